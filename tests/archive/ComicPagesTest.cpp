// A comic's page list and its first page, over archives of every format the reader takes.
#include "archive/ComicPages.h"

#include "ArchiveTestSupport.h"
#include "platform/AppFolder.h"
#include "support/FailureReason.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

namespace {

using Kind = ArchiveItem::Kind;

class ComicPagesTest : public testing::TestWithParam<TestFormat> {
protected:
    // The default name is book.cbr; passing another name lets one test keep two archives side by
    // side.
    QString Write(const std::vector<ArchiveItem>& items, const QString& name = "book.cbr") {
        return sandbox_.Write(QStringLiteral("Comics/") + name, BuildArchive(GetParam(), items));
    }
    // Every test extracts into the same pages folder, and paths are formed by appending stored
    // names to it.
    QString Dest() const { return PagesTempFolder(); }
    Sandbox sandbox_;
};

// JPEG entries that extraction never writes, as far as each format can store them: encrypted
// (only the RAR writer marks entries so), links (only RAR 5 keeps hard links and file copies;
// ZIP and 7z make them plain files, RAR 4 has none), and names that would leave the folder.
std::vector<ArchiveItem> UnshowableJpegs(TestFormat format) {
    // The links point at 5.jpg, which callers add themselves when they want it present.
    std::vector<ArchiveItem> items = {
        ArchiveItem::Link(Kind::Symlink, QStringLiteral("1 link.jpg"), QStringLiteral("5.jpg")),
        ArchiveItem::File(QStringLiteral("../4 up.jpg"), "outside"),
        ArchiveItem::File(QStringLiteral("sub/../../4 up2.jpg"), "outside"),
        ArchiveItem::File(QStringLiteral("/tmp/4 absolute.jpg"), "outside"),
    };
    if (format == TestFormat::Rar4 || format == TestFormat::Rar5)
        items.push_back(ArchiveItem::EncryptedFile(QStringLiteral("0 locked.jpg"), "secret page"));
    if (format == TestFormat::Rar5) {
        items.push_back(ArchiveItem::Link(Kind::Hardlink, QStringLiteral("2 hard.jpg"),
                                          QStringLiteral("5.jpg")));
        items.push_back(ArchiveItem::Link(Kind::FileCopy, QStringLiteral("3 copy.jpg"),
                                          QStringLiteral("5.jpg")));
    }
    return items;
}

TEST_P(ComicPagesTest, UnshowableEntriesAreNotPages) {
    // Only the two plain files, 5.jpg and 6.jpg, should survive as pages.
    std::vector<ArchiveItem> items = UnshowableJpegs(GetParam());
    items.push_back(ArchiveItem::File(QStringLiteral("5.jpg"), "five"));
    items.push_back(ArchiveItem::File(QStringLiteral("6.jpg"), "six"));
    TArchivePageNames rar;
    const Result<QStringList> pages = ListPages(rar, Write(items));
    ASSERT_TRUE(pages.has_value());
    EXPECT_EQ(*pages, (QStringList{"5.jpg", "6.jpg"}));
    // Every listed page extracts, showing that nothing unshowable slipped into the list.
    EXPECT_TRUE(rar.Reader.ExtractEntries(Dest(), true, *pages)) << "every page unpacks";
}

TEST_P(ComicPagesTest, AnArchiveOfUnshowableEntriesHasNoPage) {
    TArchivePageNames rar;
    const Result<QStringList> pages = ListPages(rar, Write(UnshowableJpegs(GetParam())));
    ASSERT_TRUE(pages.has_value()) << "the archive itself reads";
    EXPECT_TRUE(pages->isEmpty());
    // ListPages treats an archive with no pages as a success with an empty list, while
    // ExtractFirstPage reports it as a failure.
    EXPECT_TRUE(FailedWith(
        ExtractFirstPage(Write(UnshowableJpegs(GetParam()), "other.cbr"), Dest()), "no pages"));
}

TEST_P(ComicPagesTest, PagesComeInReadingOrderAndTheListStartsAfresh) {
    TArchivePageNames rar;
    // The first listing on the same reader, whose x.jpg must not carry over into the second.
    ASSERT_TRUE(ListPages(rar, Write({ArchiveItem::File(QStringLiteral("x.jpg"), "x")})));
    const Result<QStringList> pages =
        ListPages(rar, Write({ArchiveItem::File(QStringLiteral("b/2.jpg"), "1"),
                              ArchiveItem::File(QStringLiteral("B/1.jpg"), "2"),
                              ArchiveItem::File(QStringLiteral("a.JPG"), "3"),
                              ArchiveItem::File(QStringLiteral("10.jpg"), "4"),
                              ArchiveItem::File(QStringLiteral("9.jpg"), "5"),
                              ArchiveItem::File(QStringLiteral("cover.jpeg"), "6")},
                             "second.cbr"));
    ASSERT_TRUE(pages.has_value());
    // Stored order is b/2, B/1, a, 10, 9, cover. Numbers compare by value, so 9 comes before 10,
    // and letters ignore case, so a.JPG comes before B/1.jpg and B/1.jpg before b/2.jpg.
    EXPECT_EQ(*pages,
              (QStringList{"9.jpg", "10.jpg", "a.JPG", "B/1.jpg", "b/2.jpg", "cover.jpeg"}));
    // After the second listing, the reader holds that archive's path.
    EXPECT_EQ(rar.Reader.ArchivePath(), sandbox_.Path(QStringLiteral("Comics/second.cbr")))
        << "the reader remembers the archive for unpacking";
}

TEST_P(ComicPagesTest, FirstPageIsUnpackedAndNamed) {
    const QString path = Write({ArchiveItem::File(QStringLiteral("pages/2.jpg"), "two"),
                                ArchiveItem::File(QStringLiteral("pages/1.jpg"), "one")});
    const Result<QString> first = ExtractFirstPage(path, Dest());
    ASSERT_TRUE(first.has_value());
    // The result is the folder plus the stored name, with its subfolder recreated.
    EXPECT_EQ(*first, Dest() + QStringLiteral("pages/1.jpg"));
    EXPECT_EQ(ReadAll(*first), "one");
    // Only the first page is written, under its folder; 2.jpg stays in the archive.
    EXPECT_EQ(TreeOf(Dest()), (QStringList{"pages/", "pages/1.jpg"})) << "only the first page";
}

INSTANTIATE_TEST_SUITE_P(Formats, ComicPagesTest, testing::ValuesIn(AllTestFormats()),
                         FormatParamName);

TEST(ComicPagesFailureTest, NothingForUnreadableArchivesOrAnUnpackableFirstPage) {
    Sandbox box;
    TArchivePageNames rar;
    EXPECT_TRUE(FailedWith(ListPages(rar, box.Write(QStringLiteral("junk.cbr"), "not an archive")),
                           "not a RAR, ZIP"));
    EXPECT_TRUE(
        FailedWith(ExtractFirstPage(box.Path(QStringLiteral("missing.cbr")), PagesTempFolder()),
                   "cannot open: No such file or directory"));
    // .tif is not a page type, so an archive holding only a.tif has no pages.
    EXPECT_TRUE(FailedWith(
        ExtractFirstPage(
            box.Write(QStringLiteral("none.cbr"),
                      WriteRar(RarFormat::Rar4, {ArchiveItem::File(QStringLiteral("a.tif"), "x")})),
            PagesTempFolder()),
        "no pages"));

    // A stale file of the first page's name must not be taken for it when its data is bad.
    box.Write(QStringLiteral("Temp/1.jpg"), "from another comic");
    QByteArray damaged =
        WriteRar(RarFormat::Rar4, {ArchiveItem::File(QStringLiteral("1.jpg"), "x")});
    // XOR with 0x55 changes the byte whatever its value, so the one-byte entry no longer matches
    // its checksum.
    damaged[damaged.size() - 8] = char(damaged[damaged.size() - 8] ^ 0x55); // the data byte
    EXPECT_TRUE(FailedWith(
        ExtractFirstPage(box.Write(QStringLiteral("bad.cbr"), damaged), PagesTempFolder()),
        "1.jpg: UnRAR code 12 (damaged data)"));
    // The failed extraction left the stale file byte for byte and did not report it as the page.
    EXPECT_EQ(ReadAll(box.Path(QStringLiteral("Temp/1.jpg"))), "from another comic");
}

} // namespace
