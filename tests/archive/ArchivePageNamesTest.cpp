// The page name collector, over archives of every format the reader takes.
#include "archive/ArchivePageNames.h"

#include "ArchiveTestSupport.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

namespace {

// Endings match regardless of ASCII case, and only as the whole final extension. A second
// extension, a trailing space, a missing dot, a shortened or lengthened ending, or an unlisted
// type such as .tif is rejected.
TEST(PageNameTest, KeepsNamesOfEveryPagePictureTypeWhateverTheirCase) {
    struct Case {
        const char* name;
        bool page;
    };
    const Case cases[] = {
        {"a.jpg", true},       {"b.JPEG", true},     {"c.jpe", true}, {"d.Png", true},
        {"e.webp", true},      {"f.GIF", true},      {"g.bmp", true}, {"sub/h.WebP", true},
        {"i.tif", false},      {"j.png.txt", false}, {"png", false},  {"k.png ", false},
        {"l_png", false},      {"", false},          {"m.jp", false}, {"n.jpegs", false},
        {"o.g\u0131f", false}, // dotless i is no ASCII letter
    };
    for (const Case& c : cases)
        EXPECT_EQ(TArchivePageNames::IsPageName(QString::fromUtf8(c.name)), c.page) << c.name;
}

class ArchivePageNamesTest : public testing::TestWithParam<TestFormat> {
protected:
    QString Write(const std::vector<ArchiveItem>& items) {
        return sandbox_.Write(QStringLiteral("Comics/book.cbr"), BuildArchive(GetParam(), items));
    }
    Sandbox sandbox_;
};

// Listing through rar.Reader fills rar.Entries with page names in stored order. Text files and the
// folder named scans.jpg are left out, case variants are kept as written, and b.jpg appears twice
// because two entries carry it.
TEST_P(ArchivePageNamesTest, CollectsPageNamesInStoredOrderWithDuplicates) {
    const QString path = Write({
        ArchiveItem::File(QStringLiteral("b.jpg"), "1"),
        ArchiveItem::File(QStringLiteral("A.JPG"), "2"),
        ArchiveItem::Folder(QStringLiteral("sub")),
        ArchiveItem::File(QStringLiteral("sub/c.jpg"), "3"),
        ArchiveItem::File(QStringLiteral("notes.txt"), "4"),
        ArchiveItem::File(QStringLiteral("cover.jpeg"), "5"),
        ArchiveItem::File(QStringLiteral("back.png"), "6"),
        ArchiveItem::Folder(QStringLiteral("scans.jpg")),
        ArchiveItem::File(QStringLiteral("a.Jpg"), "7"),
        ArchiveItem::File(QStringLiteral("b.jpg"), "8"),
    });
    TArchivePageNames rar;
    ASSERT_TRUE(rar.Reader.ListArchive(path));
    EXPECT_EQ(rar.Entries, (QStringList{"b.jpg", "A.JPG", "sub/c.jpg", "cover.jpeg", "back.png",
                                        "a.Jpg", "b.jpg"}));
}

// An archive without pictures is no error: the listing succeeds and Entries stays empty.
TEST_P(ArchivePageNamesTest, AnArchiveWithoutPicturesListsSuccessfullyAndEmpty) {
    const QString path = Write({ArchiveItem::File(QStringLiteral("readme.txt"), "x"),
                                ArchiveItem::File(QStringLiteral("page.tif"), "y")});
    TArchivePageNames rar;
    EXPECT_TRUE(rar.Reader.ListArchive(path));
    EXPECT_TRUE(rar.Entries.isEmpty());
}

// A second listing of the same archive appends to Entries instead of replacing it. A caller that
// lists again must clear Entries first.
TEST_P(ArchivePageNamesTest, LeavesClearingTheListToTheCaller) {
    const QString path = Write({ArchiveItem::File(QStringLiteral("p1.jpg"), "1")});
    TArchivePageNames rar;
    ASSERT_TRUE(rar.Reader.ListArchive(path));
    ASSERT_TRUE(rar.Reader.ListArchive(path));
    EXPECT_EQ(rar.Entries, (QStringList{"p1.jpg", "p1.jpg"}));
}

INSTANTIATE_TEST_SUITE_P(Formats, ArchivePageNamesTest, testing::ValuesIn(AllTestFormats()),
                         FormatParamName);

} // namespace
