// Whether a book's ComicInfo.xml asks for right-to-left reading, as the reader opens it.
#include "library/BookComicInfo.h"

#include "ShelfFixtures.h"
#include "library/CoverStamp.h"
#include "library/CoverThumbnails.h"
#include "support/LibarchiveWriter.h"

#include <gtest/gtest.h>

namespace {

QString WriteCbz(const Sandbox& box, const QString& name, const QByteArray& manga) {
    std::vector<ArchiveItem> items{ArchiveItem::File("01.jpg", SolidJpegBytes(40, 60, 0x2060C0))};
    if (!manga.isNull())
        items.push_back(ArchiveItem::File("ComicInfo.xml",
                                          "<ComicInfo><Manga>" + manga + "</Manga></ComicInfo>"));
    return box.Write(QStringLiteral("comics/") + name, WriteZip(items));
}

TEST(BookComicInfo, OnlyYesAndRightToLeftReadsRightToLeft) {
    Sandbox box;
    struct Case {
        QByteArray manga; // null for no ComicInfo.xml
        bool rightToLeft;
    };
    // Only the exact value "YesAndRightToLeft" counts. An empty element and a missing
    // ComicInfo.xml both read as left to right.
    const Case cases[] = {{"YesAndRightToLeft", true},
                          {"Yes", false},
                          {"No", false},
                          {"", false},
                          {QByteArray(), false}};
    // Numbering the books gives each case a file of its own: 1.cbz, 2.cbz and so on.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.manga.isNull() ? "none" : c.manga.constData());
        const QString book = WriteCbz(box, QStringLiteral("%1.cbz").arg(++n), c.manga);
        EXPECT_EQ(ComicInfoReadsRightToLeft(book), c.rightToLeft) << "from the archive";
        // The same question is asked before and after a shelf cover exists, so both the archive
        // and the cover must give the case's answer.
        ASSERT_TRUE(ShelfCoverPicture(book));
        EXPECT_EQ(ComicInfoReadsRightToLeft(book), c.rightToLeft) << "from the cover";
    }
    // A missing file and a file that is no archive both read as left to right.
    EXPECT_FALSE(ComicInfoReadsRightToLeft(box.Path(QStringLiteral("comics/missing.cbz"))));
    EXPECT_FALSE(ComicInfoReadsRightToLeft(box.Write(QStringLiteral("comics/junk.cbz"), "junk")));
}

// The shelves made the cover, and with it read the file: opening the book does not open its
// archive for it again.
TEST(BookComicInfo, ACurrentCoverAnswersForTheArchive) {
    Sandbox box;
    // The archive has no ComicInfo.xml, so a true answer can only come from the stamped cover.
    const QString book = WriteCbz(box, QStringLiteral("Plain.cbz"), QByteArray());
    ComicInfo manga;
    manga.rightToLeft = true;
    const std::optional<QByteArray> cover =
        StampedJpeg(SolidJpegBytes(115, 160, 0x102030), *FileIdentityOf(book), manga);
    ASSERT_TRUE(cover);
    box.Write(QStringLiteral("Library/Plain.jpg"), *cover);
    ASSERT_TRUE(CurrentShelfCover(book));
    EXPECT_TRUE(ComicInfoReadsRightToLeft(book));
}

} // namespace
