// Why a file gives no pages, as the user is told: one file for each of the four reasons, made
// on the spot, and the shared archive whose very listing needs a password.
#include "ComicFixtures.h"
#include "archive/PageLimits.h"
#include "reader/ComicPageStore.h"
#include "support/LibarchiveWriter.h"

#include <gtest/gtest.h>

namespace {

// Keeps the first half of the bytes and drops the rest, so 1000 bytes become 500 and an odd 1001
// also become 500 through integer division.
QByteArray CutShort(const QByteArray& archive) {
    return archive.left(archive.size() / 2);
}

} // namespace

// Each case writes its bytes into the sandbox under the case's name and opens that file with a new
// store. The case then checks four things: the returned state, the problem, the text the user
// reads for that problem, and that the store still reports the same problem afterwards.
TEST(OpenProblem, EachUnreadableFileSaysWhy) {
    Sandbox box;
    const QByteArray page = JpegBytes(40, 60, Qt::red);
    std::vector<ArchiveItem> manyPages;
    // Six JPEG pages share one picture, but each has 4000 extra bytes of its own index appended,
    // so no two entries have the same content.
    for (int i = 1; i <= 6; ++i)
        manyPages.push_back(
            ArchiveItem::File(QStringLiteral("%1.jpg").arg(i), page + QByteArray(4000, char(i))));
    std::vector<ArchiveItem> heap;
    // The loop runs from 0 through kMaxComicPages inclusive, which makes one entry more than the
    // limit allows. That single extra entry is what makes the archive fail as TooManyPages.
    for (int i = 0; i <= kMaxComicPages; ++i)
        heap.push_back(ArchiveItem::File(QStringLiteral("%1.gif").arg(i), "GIF89a"));
    struct Case {
        const char* name;
        QByteArray bytes;
        ComicProblem problem;
        const char* text;
    };
    // The order of the cases does not matter, because every iteration below builds its own store
    // and file.
    const Case cases[] = {
        {"empty.cbz", QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'), ComicProblem::NoPictures,
         "No pictures were found in this archive."},
        {"notes.cbz", WriteZip({ArchiveItem::File(QStringLiteral("notes.txt"), "text")}),
         ComicProblem::NoPictures, "No pictures were found in this archive."},
        {"locked.cbr",
         WriteRar(RarFormat::Rar5, {ArchiveItem::EncryptedFile(QStringLiteral("1.jpg"), page)}),
         ComicProblem::Password, "This archive is protected by a password."},
        {"cut.cbz", CutShort(WriteZip(manyPages)), ComicProblem::Damaged,
         "This archive is damaged."},
        {"text.cbz", "Chapter one. It was a dark and stormy night.", ComicProblem::NotAComic,
         "This kind of file is not a comic archive."},
        // Pages of a kind the reader does not read said "No pictures were found".
        {"heif.cbz",
         WriteZip({ArchiveItem::File(QStringLiteral("1.heic"), "heic"),
                   ArchiveItem::File(QStringLiteral("2.JP2"), "jp2"),
                   ArchiveItem::File(QStringLiteral("__MACOSX/._3.jpg"), "fork")}),
         ComicProblem::UnreadPictures, "Its pictures are of a kind this reader does not read."},
        {"heap.cbz", WriteZip(heap), ComicProblem::TooManyPages,
         "This comic has more than 10000 pages."},
        {"wrapped.zip",
         WriteZip({ArchiveItem::File(QStringLiteral("book.cbz"),
                                     WriteZip({ArchiveItem::File(QStringLiteral("1.tif"), "")}))}),
         ComicProblem::UnreadPictures, "Its pictures are of a kind this reader does not read."},
    };
    // A fresh ComicPageStore per case keeps a failure from one file from carrying over into the
    // next.
    for (const Case& c : cases) {
        ComicPageStore store;
        const QString path = box.Write(QString::fromLatin1(c.name), c.bytes);
        const ComicLoading& loading = store.Open(path);
        EXPECT_EQ(loading.state, ComicLoading::State::LoadingFailed) << c.name;
        EXPECT_EQ(loading.problem, c.problem) << c.name;
        // ComicProblemText turns the problem into the sentence shown to the user, so this pins the
        // exact wording for each problem.
        EXPECT_EQ(ComicProblemText(loading.problem), QString::fromLatin1(c.text)) << c.name;
        EXPECT_EQ(store.Loading().problem, c.problem) << "the store holds it: " << c.name;
    }
}

TEST(OpenProblem, AnArchiveWhoseListingNeedsAPasswordSaysSo) {
    // The test skips instead of failing when SharedDir() gives an empty path, because these
    // archives come only from that directory.
    if (SharedDir().isEmpty()) GTEST_SKIP() << "the shared RAR catalogue is absent";
    for (const char* name : {"rarfile/rar5-hpsw.rar", "rarfile/rar3-comment-hpsw.rar"}) {
        ComicPageStore store;
        const ComicLoading& loading =
            store.Open(SharedDir() + QStringLiteral("/testdata/rar/") + QLatin1String(name));
        EXPECT_EQ(loading.state, ComicLoading::State::LoadingFailed) << name;
        // The failure kind sits under the user-facing problem and must already be Password here,
        // set by the failed listing, before it is mapped to ComicProblem::Password.
        EXPECT_EQ(loading.failure.kind, FailureKind::Password)
            << "the listing itself failed for it: " << name;
        EXPECT_EQ(loading.problem, ComicProblem::Password) << name;
    }
}

// Opening a comic ends in one state with one reason: loaded, or failed with the problem the user
// reads and the kind of the failure under it; closing it leaves no state of it behind.
TEST(OpenProblem, LoadingStateOfAGoodDamagedEmptyAndLockedComic) {
    Sandbox box;
    const QByteArray page = JpegBytes(40, 60, Qt::red);
    std::vector<ArchiveItem> pages;
    for (int i = 1; i <= 6; ++i)
        pages.push_back(
            ArchiveItem::File(QStringLiteral("%1.jpg").arg(i), page + QByteArray(4000, char(i))));
    using State = ComicLoading::State;
    struct Case {
        const char* name;
        QByteArray bytes;
        State state;
        // The two fields marked for a failure only are left as {} in the good case and are read
        // only when the state is LoadingFailed.
        ComicProblem problem; // for a failure only
        FailureKind kind;     // for a failure only
    };
    const Case cases[] = {
        {"good.cbz", WriteZip(pages), State::Loaded, {}, {}},
        {"damaged.cbz", WriteZip(pages).left(WriteZip(pages).size() / 2), State::LoadingFailed,
         ComicProblem::Damaged, FailureKind::Damaged},
        {"empty.cbz", QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'), State::LoadingFailed,
         ComicProblem::NoPictures, FailureKind::Empty},
        {"locked.cbr",
         WriteRar(RarFormat::Rar5, {ArchiveItem::EncryptedFile(QStringLiteral("1.jpg"), page)}),
         State::LoadingFailed, ComicProblem::Password, FailureKind::Password},
    };
    for (const Case& c : cases) {
        ComicPageStore store;
        EXPECT_EQ(store.Loading().state, State::NoComic) << c.name;
        const ComicLoading& loading = store.Open(box.Write(QString::fromLatin1(c.name), c.bytes));
        // ASSERT stops this test at a wrong state, so the field checks below never run against the
        // wrong branch.
        ASSERT_EQ(loading.state, c.state) << c.name;
        if (c.state == State::LoadingFailed) {
            EXPECT_EQ(loading.problem, c.problem) << c.name;
            EXPECT_EQ(loading.failure.kind, c.kind) << c.name;
            EXPECT_FALSE(loading.failure.reason.isEmpty()) << c.name << ": a reason to log";
            // A failed open keeps no archive in the store.
            EXPECT_TRUE(store.Archive().isEmpty()) << c.name;
        } else {
            // The good archive holds the six JPEG entries built above, so it loads as six pages.
            EXPECT_EQ(store.PageCount(), 6) << c.name;
        }
        store.Close();
        EXPECT_EQ(store.Loading().state, State::NoComic) << c.name;
    }
}
