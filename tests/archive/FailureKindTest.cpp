// Why a comic gives no pages was told by matching the libraries' words ("password",
// "passphrase", "no entries", "no room left"): the back ends now give every failure a kind, once,
// from the libraries' own codes, and the user's problem follows from the kind alone.
#include "ArchiveTestSupport.h"
#include "archive/ArchiveBackend.h"
#include "archive/ComicPages.h"
#include "archive/ComicProblem.h"
#include "platform/AppFolder.h"
#include "support/FileSizeLimit.h"
#include "support/Sandbox.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <optional>

// Last: the library's headers define macros that clash with Qt's names; rar.hpp comes before
// dll.hpp, which relies on the types it defines.
// clang-format off
#include <unrar/rar.hpp>
#include <unrar/dll.hpp>
// clang-format on

namespace {

TEST(FailureKinds, UnrarCodesMapToKindsAtTheBackEnd) {
    const struct {
        int code;
        FailureKind kind;
    } cases[] = {
        {ERAR_MISSING_PASSWORD, FailureKind::Password},
        {ERAR_BAD_PASSWORD, FailureKind::Password},
        {ERAR_BAD_DATA, FailureKind::Damaged},
        {ERAR_BAD_ARCHIVE, FailureKind::Damaged},
        {ERAR_END_ARCHIVE, FailureKind::Damaged},
        {ERAR_UNKNOWN_FORMAT, FailureKind::Unsupported},
        {ERAR_EOPEN, FailureKind::NotFound},
        {ERAR_NO_MEMORY, FailureKind::TooLarge},
        {ERAR_EREAD, FailureKind::Other},
        {ERAR_SMALL_BUF, FailureKind::Other},
    };
    for (const auto& c : cases) {
        const Failure failure = UnrarFailure(c.code);
        EXPECT_EQ(failure.kind, c.kind) << c.code;
        EXPECT_TRUE(failure.reason.startsWith(QStringLiteral("UnRAR code %1 (").arg(c.code)))
            << failure.reason.toStdString();
    }
}

TEST(FailureKinds, LibarchiveCodesMapToKindsAtTheBackEnd) {
    const struct {
        int error;
        bool encrypted;
        FailureKind kind;
    } cases[] = {
        {ENOENT, false, FailureKind::NotFound},
        {EACCES, false, FailureKind::Refused},
        {ENOSPC, false, FailureKind::NoRoom},
        {EILSEQ, false, FailureKind::Damaged}, // ARCHIVE_ERRNO_FILE_FORMAT
        {-1, false, FailureKind::Damaged},     // ARCHIVE_ERRNO_MISC
        {EINVAL, false, FailureKind::Other},   // ARCHIVE_ERRNO_PROGRAMMER
        {EIO, false, FailureKind::Other},
        // An encrypted archive fails with the generic code: the password is what is missing.
        {-1, true, FailureKind::Password},
        {EILSEQ, true, FailureKind::Password},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LibarchiveFailureKind(c.error, c.encrypted), c.kind)
            << c.error << (c.encrypted ? " encrypted" : "");
}

// The problem follows the kind, whatever the words: a damaged archive whose reason happens to
// say "password" is damaged, and a password failure in words that never say so needs one.
TEST(FailureKinds, TheProblemFollowsTheKindNeverTheWords) {
    const struct {
        Failure failure;
        ComicProblem problem;
    } cases[] = {
        {{FailureKind::Damaged, QStringLiteral("libarchive: wrong password in a header")},
         ComicProblem::Damaged},
        {{FailureKind::Password, QStringLiteral("UnRAR code 24")}, ComicProblem::Password},
        {{FailureKind::Empty, QStringLiteral("nothing")}, ComicProblem::NoPictures},
        {{FailureKind::NoRoom, QStringLiteral("write error")}, ComicProblem::NoRoom},
        {{FailureKind::Other, QStringLiteral("no entries")}, ComicProblem::Damaged},
        {{FailureKind::Unsupported, QStringLiteral("passphrase")}, ComicProblem::Damaged},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProblemOfFailure(c.failure), c.problem) << c.failure.reason.toStdString();
}

// Bytes no compressor shrinks, the same for the same seed.
QByteArray Noise(int size, quint32 seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 state = seed * 2654435761u + 1;
    for (char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

QByteArray CutShort(const QByteArray& archive) {
    return archive.left(archive.size() / 2);
}

std::vector<ArchiveItem> Pages() {
    std::vector<ArchiveItem> pages;
    for (int i = 1; i <= 6; ++i)
        pages.push_back(
            ArchiveItem::File(QStringLiteral("%1.jpg").arg(i), QByteArray(4000, char(i))));
    return pages;
}

// Archives damaged, empty, locked or without room to unpack: each fails with its kind, and the
// user's problem comes from it.
TEST(FailureKinds, ArchiveFixturesTellTheirProblemByKind) {
    Sandbox box;
    // A comic wrapped in another, unpacked while it is open: its unpack meets the full disk.
    std::vector<ArchiveItem> noise;
    for (int i = 1; i <= 4; ++i)
        noise.push_back(ArchiveItem::File(QStringLiteral("%1.jpg").arg(i), Noise(8192, i)));
    const QString wrapped =
        box.Write(QStringLiteral("wrapped.zip"),
                  WriteZip({ArchiveItem::File(QStringLiteral("book.cbz"), WriteZip(noise))}));
    struct Case {
        const char* name;
        QString path;
        FailureKind kind;
        ComicProblem problem;
        bool fullDisk;
    };
    std::vector<Case> cases = {
        {"cut ZIP", box.Write(QStringLiteral("cut.cbz"), CutShort(WriteZip(Pages()))),
         FailureKind::Damaged, ComicProblem::Damaged, false},
        {"RAR of noise",
         box.Write(QStringLiteral("noise.cbr"),
                   QByteArray("Rar!\x1A\x07\x01\x00", 8) + Noise(4096, 3)),
         FailureKind::Damaged, ComicProblem::Damaged, false},
        {"empty ZIP",
         box.Write(QStringLiteral("empty.cbz"), QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0')),
         FailureKind::Empty, ComicProblem::NoPictures, false},
        {"full disk", wrapped, FailureKind::NoRoom, ComicProblem::NoRoom, true},
    };
    if (!SharedDir().isEmpty())
        cases.push_back({"listing needs a password",
                         SharedDir() + QStringLiteral("/testdata/rar/rarfile/rar5-hpsw.rar"),
                         FailureKind::Password, ComicProblem::Password, false});
    for (const Case& c : cases) {
        TArchivePageNames rar;
        std::optional<FileSizeLimit> full;
        if (c.fullDisk) full.emplace(1024);
        const Result<ComicContents, ComicFailure> comic = OpenComic(rar, c.path, PagesTempFolder());
        full.reset();
        ASSERT_FALSE(comic.has_value()) << c.name;
        EXPECT_EQ(comic.error().why.kind, c.kind)
            << c.name << ": " << comic.error().why.reason.toStdString();
        EXPECT_EQ(comic.error().problem, c.problem) << c.name;
    }
}

} // namespace
