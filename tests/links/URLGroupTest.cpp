// The link tiles: what their group reads from the link files, and the reload after an update.
#include "links/URLGroup.h"

#include "support/Sandbox.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// The column colour is written to a BMP, which keeps it exactly, so the tiles' frames are compared
// to it with EXPECT_EQ; the JPEG pictures need Near instead.
constexpr TColor kColumn = 0x402010;

// Builds the QColor from the three channels that RedOf, GreenOf and BlueOf take out of a TColor,
// so QImage can be filled with a TColor.
QColor ToQColor(TColor c) {
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

// The picture is 115 by 160, the tiles' maxWidth and maxHeight, in one colour, so any inner pixel
// such as (60, 90) reads back that colour. With no format given, QImage takes the format from the
// file suffix, here JPEG, and quality 100 keeps the colour within Near's tolerance.
void WritePicture(const Sandbox& box, const QString& relative, TColor colour) {
    QImage image(115, 160, QImage::Format_RGB32);
    image.fill(ToQColor(colour));
    image.save(box.Path(relative), nullptr, 100);
}

// Within JPEG's tolerance.
bool Near(TColor a, TColor b) {
    // Takes the absolute difference by comparing first, so the unsigned subtraction never wraps;
    // for example, channels 0xC0 and 0xBA differ by 6, within the bound of 8.
    auto d = [](unsigned x, unsigned y) { return x > y ? x - y : y - x; };
    return d(RedOf(a), RedOf(b)) <= 8 && d(GreenOf(a), GreenOf(b)) <= 8 &&
           d(BlueOf(a), BlueOf(b)) <= 8;
}

// Each test starts in a fresh sandbox: links 1 and 3 have text files, link 2 has none, and all
// three have pictures in their own colour.
struct LinkTileFiles : ::testing::Test {
    Sandbox box;
    // The colour of link n's picture is kPictures[n - 1].
    static constexpr TColor kPictures[] = {0x0000C0, 0x00C000, 0xC00000};

    void SetUp() override {
        // Link 1's text has CRLF line ends and a second line that the tile is expected to ignore.
        box.Write("Data/URL01.txt", "http://one.example/\r\nsecond line\r\n");
        box.Write("Data/URL03.txt", "none\r\n");
        for (int n = 1; n <= 3; ++n)
            WritePicture(box, QStringLiteral("Data/URL0%1.jpg").arg(n), kPictures[n - 1]);
    }
};

} // namespace

TEST_F(LinkTileFiles, GroupReadsEachTilesAddressAndPicture) {
    TURLGroup group;
    ASSERT_EQ(group.Children().size(), 4u);
    // The background is the group's first child; the tiles follow it as children 1 to 3.
    EXPECT_EQ(group.Children()[0].Widget.get(), group.Background);
    EXPECT_EQ(group.Background->Rect(), QRect(0, 0, 158, 600));
    EXPECT_FALSE(group.Background->TransparentWidget());
    EXPECT_EQ(group.Background->EdgeRadius(), 0);

    const QString urls[] = {"http://one.example/", "", "none"}; // URL02.txt is missing
    for (int n = 1; n <= 3; ++n) {
        const TURLWidget& tile = *group.Tiles[size_t(n - 1)];
        EXPECT_EQ(group.Children()[size_t(n)].Widget.get(), &tile);
        // Tiles stack 195 apart from y 15, giving 15, 210 and 405; each is 192 high, so tile 3
        // ends at 597, inside the 600-high background.
        EXPECT_EQ(QPoint(tile.X(), tile.Y()), QPoint(5, 15 + 195 * (n - 1)));
        EXPECT_EQ(tile.Rect().size(), QSize(138, 192));
        EXPECT_TRUE(tile.Visible());
        EXPECT_EQ(tile.maxWidth, 115);
        EXPECT_EQ(tile.maxHeight, 160);
        EXPECT_EQ(tile.ZoomPercentage, 20);
        EXPECT_TRUE(tile.Text.isEmpty());
        EXPECT_EQ(tile.URL, urls[n - 1]) << "tile " << n;
        EXPECT_EQ(tile.URLImage(), LinkPictureFile(n));
        // Frame 0 holds the tile's picture. Pixel (60, 90) lies inside the 115 by 160 picture, and
        // Near absorbs the JPEG error.
        EXPECT_TRUE(Near(tile.Frame(0).Pixel(60, 90), kPictures[n - 1])) << "tile " << n;
    }
}

TEST_F(LinkTileFiles, AddressIsTheFirstLineAsStored) {
    struct Case {
        QByteArray file;
        QString url;
    };
    // Spaces around the address are kept, a lone CR ends the first line, an empty file gives an
    // empty address, and a file that opens with an empty line gives an empty address even though
    // its second line holds one.
    for (const Case& c : {Case{"  http://x/  \nhttp://y/\n", "  http://x/  "},
                          Case{"http://cr/\rnext", "http://cr/"}, Case{"", ""},
                          Case{"\r\nhttp://second/\r\n", ""}}) {
        box.Write("Data/URL02.txt", c.file);
        TURLGroup group;
        EXPECT_EQ(group.Tiles[1]->URL, c.url) << c.file.toStdString();
    }
}

TEST_F(LinkTileFiles, MissingPictureLeavesABlankTileThatDoesNotZoom) {
    QFile::remove(box.Path("Data/URL02.jpg"));
    TURLGroup group;
    TURLWidget& tile = *group.Tiles[1];
    EXPECT_FALSE(tile.HasPicture());
    EXPECT_TRUE(tile.URLImage().isEmpty());
    // A tile without a picture is expected to ignore a zoom request.
    tile.ZoomIn();
    EXPECT_FALSE(tile.Zooming());
}

TEST_F(LinkTileFiles, FramesTakeTheColumnsBackground) {
    TURLGroup group;
    QImage tileImage(16, 16, QImage::Format_RGB32);
    tileImage.fill(ToQColor(kColumn));
    tileImage.save(box.Path("Data/JR1.bmp"));
    // After the background changes, every tile's frame and resting look must take the column
    // colour exactly at their corner pixel.
    group.SetBackgroundPicture(box.Path("Data/JR1.bmp"), false);
    for (const TURLWidget* tile : group.Tiles) {
        EXPECT_EQ(tile->Frame(0).Pixel(0, 0), kColumn);
        EXPECT_EQ(tile->Pixel(0, 0), kColumn) << "the resting look follows";
    }
    // The zoom delay is passed on to every tile.
    group.SetZoomDelay(3);
    for (const TURLWidget* tile : group.Tiles)
        EXPECT_EQ(tile->ZoomDelay, 3);
}

TEST_F(LinkTileFiles, ReloadReadsTheReplacedFilesAndKeepsWhatCannotBeRead) {
    TURLGroup group;
    box.Write("Data/URL01.txt", "http://new.example/\r\n");
    // The new picture keeps the old file name, so the reload must read the file again rather than
    // rely on its name.
    WritePicture(box, "Data/URL01.jpg", 0x00C0C0); // same name, new picture
    box.Write("Data/URL02.txt", "http://two.example/\r\n");
    QFile::remove(box.Path("Data/URL03.txt"));
    // Link 3 loses its text file and gets a picture file that cannot be decoded.
    box.Write("Data/URL03.jpg", "a picture cut short");

    // Tile numbers are 1-based: tile 1 is Tiles[0].
    group.ReloadLinkTile(1);
    EXPECT_EQ(group.Tiles[0]->URL, "http://new.example/");
    EXPECT_TRUE(Near(group.Tiles[0]->Frame(0).Pixel(60, 90), 0x00C0C0));
    EXPECT_TRUE(Near(group.Tiles[0]->Pixel(60, 90), 0x00C0C0));

    group.ReloadLinkTile(3);
    EXPECT_EQ(group.Tiles[2]->URL, "none") << "a missing text file leaves the address";
    EXPECT_TRUE(Near(group.Tiles[2]->Frame(0).Pixel(60, 90), kPictures[2]))
        << "a picture that cannot be read leaves the tile's own picture, not a neighbour's";
    EXPECT_EQ(group.Tiles[2]->URLImage(), LinkPictureFile(3));

    group.ReloadLinkTile(2);
    EXPECT_EQ(group.Tiles[1]->URL, "http://two.example/");
    // Numbers outside 1 to 3 are expected to change nothing and not to fail.
    group.ReloadLinkTile(0);
    group.ReloadLinkTile(4); // no such tile: nothing
}

// A tile built without a picture must take one from its file when it is reloaded.
TEST_F(LinkTileFiles, ReloadGivesATileWithoutPictureItsFirstOne) {
    QFile::remove(box.Path("Data/URL02.jpg"));
    TURLGroup group;
    ASSERT_FALSE(group.Tiles[1]->HasPicture());
    WritePicture(box, "Data/URL02.jpg", 0x808000);
    group.ReloadLinkTile(2);
    EXPECT_TRUE(Near(group.Tiles[1]->Frame(0).Pixel(60, 90), 0x808000));
}
