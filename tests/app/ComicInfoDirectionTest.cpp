// A book whose ComicInfo.xml says it reads right to left opens so when it has no direction of
// its own; the direction it was left in wins once it has one.
#include "RootFixtures.h"
#include "support/LibarchiveWriter.h"

namespace {

QString WriteManga(const Sandbox& box, const QString& name, const char* manga) {
    std::vector<ArchiveItem> items;
    for (int n = 1; n <= 4; ++n)
        items.push_back(ArchiveItem::File(QStringLiteral("%1.jpg").arg(n, 2, 10, QChar('0')),
                                          SolidJpegBytes(40, 60, RGBColor(40 * n, 40, 200))));
    items.push_back(ArchiveItem::File("ComicInfo.xml", QByteArray("<ComicInfo><Manga>") + manga +
                                                           "</Manga></ComicInfo>"));
    return box.Write(QStringLiteral("comics/") + name, WriteZip(items));
}

} // namespace

TEST_F(RootGroupTest, AMangaComicInfoOpensRightToLeftUnlessTheBookKeepsADirection) {
    const QString manga = WriteManga(box, QStringLiteral("Manga.cbz"), "YesAndRightToLeft");
    const QString western = WriteManga(box, QStringLiteral("Western.cbz"), "No");
    const QString damaged =
        WriteManga(box, QStringLiteral("Damaged.cbz"), "YesAndRightToLeft</Mang");
    MakeRoot();
    TReaderGroup& reader = *root->ReaderScreen;

    root->OpenComic(manga);
    EXPECT_TRUE(reader.Comic->RightToLeft()) << "no saved direction: the comic's own";
    EXPECT_TRUE(reader.DirectionSwitch->Switched());
    root->Opener->BackToLibrary();

    root->OpenComic(western);
    EXPECT_FALSE(reader.Comic->RightToLeft()) << "Manga=No leaves the default";
    root->Opener->BackToLibrary();

    root->OpenComic(damaged);
    EXPECT_TRUE(reader.Visible()) << "a damaged ComicInfo.xml is no error for the book";
    EXPECT_EQ(reader.Comic->PageCount(), 4);
    EXPECT_FALSE(reader.Comic->RightToLeft()) << "and says nothing";
    root->Opener->BackToLibrary();

    // Turned to left to right by the reader's switch, the book keeps that.
    root->OpenComic(manga);
    ASSERT_TRUE(reader.Comic->RightToLeft());
    ClickOn(*reader.DirectionSwitch);
    ASSERT_FALSE(reader.Comic->RightToLeft());
    root->Opener->BackToLibrary();
    root->OpenComic(manga);
    EXPECT_FALSE(reader.Comic->RightToLeft()) << "the saved left to right wins";
    EXPECT_TRUE(Scripted().messages.isEmpty());
}
