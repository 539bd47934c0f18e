// Why a file gives no pages, as the user is told: one file for each of the four reasons, made
// on the spot, and the shared archive whose very listing needs a password.
#include "ComicFixtures.h"
#include "archive/PageLimits.h"
#include "reader/ComicPageStore.h"
#include "support/LibarchiveWriter.h"

#include <gtest/gtest.h>

namespace {

QByteArray CutShort(const QByteArray& archive) {
    return archive.left(archive.size() / 2);
}

} // namespace

TEST(OpenProblem, EachUnreadableFileSaysWhy) {
    Sandbox box;
    const QByteArray page = JpegBytes(40, 60, Qt::red);
    std::vector<ArchiveItem> manyPages;
    for (int i = 1; i <= 6; ++i)
        manyPages.push_back(
            ArchiveItem::File(QStringLiteral("%1.jpg").arg(i), page + QByteArray(4000, char(i))));
    std::vector<ArchiveItem> heap;
    for (int i = 0; i <= kMaxComicPages; ++i)
        heap.push_back(ArchiveItem::File(QStringLiteral("%1.gif").arg(i), "GIF89a"));
    struct Case {
        const char* name;
        QByteArray bytes;
        ComicProblem problem;
        const char* text;
    };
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
    for (const Case& c : cases) {
        ComicPageStore store;
        const QString path = box.Write(QString::fromLatin1(c.name), c.bytes);
        EXPECT_NE(store.Open(path), ComicPageStore::OpenResult::Opened) << c.name;
        EXPECT_EQ(store.Problem(), c.problem) << c.name;
        EXPECT_EQ(ComicProblemText(store.Problem()), QString::fromLatin1(c.text)) << c.name;
    }
}

TEST(OpenProblem, AnArchiveWhoseListingNeedsAPasswordSaysSo) {
    if (SharedDir().isEmpty()) GTEST_SKIP() << "the shared RAR catalogue is absent";
    for (const char* name : {"rarfile/rar5-hpsw.rar", "rarfile/rar3-comment-hpsw.rar"}) {
        ComicPageStore store;
        EXPECT_EQ(store.Open(SharedDir() + QStringLiteral("/testdata/rar/") + QLatin1String(name)),
                  ComicPageStore::OpenResult::NotListed)
            << name;
        EXPECT_EQ(store.Problem(), ComicProblem::Password) << name;
    }
}
