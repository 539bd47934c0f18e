// The JPEG entry collector, over archives of every format the reader takes.
#include "archive/CustomRar.h"

#include "ArchiveTestSupport.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

namespace {

TEST(CustomRarNameTest, KeepsNamesEndingInJpgWhateverTheirCase) {
    struct Case {
        const char* name;
        bool jpeg;
    };
    // The rule by cases: the name must end in ".jpg" with ASCII letters in any case. ".jpg" alone
    // counts, ".jpeg" does not, and a trailing space or any other character before "jpg" fails.
    const Case cases[] = {
        {"a.jpg", true},      {"B.JPG", true},       {"c.Jpg", true},   {"sub/d.jPG", true},
        {".jpg", true},       {"e.jpeg", false},     {"f.png", false},  {"jpg", false},
        {"", false},          {"g.jpg.txt", false},  {"h.jpg ", false}, {"i_jpg", false},
        {"\u00e9.jpg", true}, {"j.\u0131pg", false}, // dotless i is no ASCII letter
    };
    for (const Case& c : cases)
        EXPECT_EQ(TCustomRar::IsJpegName(QString::fromUtf8(c.name)), c.jpeg) << c.name;
}

TEST(CustomRarNameTest, KeepsNamesOfEveryPagePictureTypeWhateverTheirCase) {
    struct Case {
        const char* name;
        bool page;
    };
    // jpg, jpeg, jpe, png, webp, gif and bmp are accepted in any ASCII case; tif, longer or
    // shorter extensions, and trailing characters are not.
    const Case cases[] = {
        {"a.jpg", true},       {"b.JPEG", true},     {"c.jpe", true}, {"d.Png", true},
        {"e.webp", true},      {"f.GIF", true},      {"g.bmp", true}, {"sub/h.WebP", true},
        {"i.tif", false},      {"j.png.txt", false}, {"png", false},  {"k.png ", false},
        {"l_png", false},      {"", false},          {"m.jp", false}, {"n.jpegs", false},
        {"o.g\u0131f", false}, // dotless i is no ASCII letter
    };
    for (const Case& c : cases)
        EXPECT_EQ(TCustomRar::IsPageName(QString::fromUtf8(c.name)), c.page) << c.name;
}

class CustomRarTest : public testing::TestWithParam<TestFormat> {
protected:
    QString Write(const std::vector<ArchiveItem>& items) {
        return sandbox_.Write(QStringLiteral("Comics/book.cbr"), BuildArchive(GetParam(), items));
    }
    Sandbox sandbox_;
};

TEST_P(CustomRarTest, CollectsPageNamesInStoredOrderWithDuplicates) {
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
    TCustomRar rar;
    // Listing through rar.Reader is what fills rar.Entries.
    ASSERT_TRUE(rar.Reader.ListArchive(path));
    // Page names of every picture type are kept in stored order, including cover.jpeg and
    // back.png. Folders are left out, even one named scans.jpg, and the second b.jpg is kept as a
    // duplicate.
    EXPECT_EQ(rar.Entries, (QStringList{"b.jpg", "A.JPG", "sub/c.jpg", "cover.jpeg", "back.png",
                                        "a.Jpg", "b.jpg"}));
}

TEST_P(CustomRarTest, AnArchiveWithoutPicturesListsSuccessfullyAndEmpty) {
    const QString path = Write({ArchiveItem::File(QStringLiteral("readme.txt"), "x"),
                                ArchiveItem::File(QStringLiteral("page.tif"), "y")});
    TCustomRar rar;
    // An archive with no pictures still lists as a success.
    EXPECT_TRUE(rar.Reader.ListArchive(path));
    EXPECT_TRUE(rar.Entries.isEmpty());
}

TEST_P(CustomRarTest, LeavesClearingTheListToTheCaller) {
    const QString path = Write({ArchiveItem::File(QStringLiteral("p1.jpg"), "1")});
    TCustomRar rar;
    ASSERT_TRUE(rar.Reader.ListArchive(path));
    ASSERT_TRUE(rar.Reader.ListArchive(path));
    // Entries is never cleared between listings, so listing twice gives two copies.
    EXPECT_EQ(rar.Entries, (QStringList{"p1.jpg", "p1.jpg"}));
}

INSTANTIATE_TEST_SUITE_P(Formats, CustomRarTest, testing::ValuesIn(AllTestFormats()),
                         FormatParamName);

} // namespace
