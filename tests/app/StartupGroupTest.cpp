/*
 * Checks the top bar group, which holds a tiled strip and a library button, in that order. Each
 * test first writes the bar's pictures into a sandbox with TopBarSkin, so they exist before the
 * group is built. It then lays the group out at several widths on a test board and reads back
 * drawn pixels and counts clicks. StripColourAt predicts the tiled strip's colour for any column.
 */
#include "app/StartupGroup.h"

#include "support/Sandbox.h"
#include "support/TestWidgets.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {
// kBlue is 0xFF0000 because a TColor keeps blue in its high byte, the same order the theme
// editor's bars follow.
constexpr TColor kStripA = 0x204060, kStripB = 0x6080A0, kBlue = 0xFF0000, kYellow = 0x00FFFF,
                 kMagenta = 0xFF00FF;

// Fills the whole image with one colour, then overwrites only pixel (0, 0), so a button picture
// can carry a single magenta key pixel in an otherwise solid picture.
QImage Solid(int w, int h, TColor colour, TColor topLeft) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(ColorToPixel(colour));
    image.setPixel(0, 0, ColorToPixel(topLeft));
    return image;
}

// The bar's pictures: a strip tile of two colours, two columns each, and the two looks of
// the button with a magenta key in their top-left corner.
struct TopBarSkin {
    Sandbox box;
    explicit TopBarSkin(bool withStrip = true) {
        if (withStrip) {
            // The tile starts all kStripA, then the loop repaints columns 2 and 3, giving a
            // 4-pixel period of A A B B.
            QImage tile = Solid(4, 35, kStripA, kStripA);
            for (int y = 0; y < 35; ++y)
                for (int x = 2; x < 4; ++x)
                    tile.setPixel(x, y, ColorToPixel(kStripB));
            tile.save(box.Path(QStringLiteral("Data/bar1.bmp")), "BMP");
        }
        Solid(58, 26, kBlue, kMagenta).save(box.Path(QStringLiteral("Data/ToLibrary.png")));
        Solid(58, 26, kYellow, kMagenta).save(box.Path(QStringLiteral("Data/ToLibrary1.png")));
    }
};

// Assumes tiling starts at x = 0: x = 70 gives 70 % 4 = 2, so kStripB, and x = 6 likewise gives
// kStripB.
TColor StripColourAt(int x) {
    return x % 4 < 2 ? kStripA : kStripB;
}
} // namespace

TEST(StartupGroup, StripThenLibraryButtonAtTheirPlaces) {
    TopBarSkin skin;
    TStartupGroup bar;
    ASSERT_EQ(bar.Children().size(), 2u);
    EXPECT_EQ(bar.Children()[0].Widget.get(), bar.BarStrip);
    EXPECT_EQ(bar.Children()[1].Widget.get(), bar.LibraryButton);

    EXPECT_EQ(bar.BarStrip->WidgetName, QStringLiteral("top"));
    EXPECT_EQ(
        QRect(bar.BarStrip->X(), bar.BarStrip->Y(), bar.BarStrip->Width(), bar.BarStrip->Height()),
        QRect(0, 0, 950, 35));
    EXPECT_FALSE(bar.BarStrip->TransparentWidget());
    EXPECT_FALSE(bar.BarStrip->Stretched());
    EXPECT_EQ(bar.BarStrip->EdgeRadius(), 0);
    EXPECT_EQ(bar.BarStrip->TileFile(), skin.box.Path(QStringLiteral("Data/bar1.bmp")));

    const TSButtonWidget* button = bar.LibraryButton;
    EXPECT_EQ(button->WidgetName, QStringLiteral("library"));
    EXPECT_EQ(QRect(button->X(), button->Y(), button->Width(), button->Height()),
              QRect(6, 2, 58, 26));
    EXPECT_TRUE(button->TransparentWidget());
    EXPECT_EQ(button->BaseFile(), skin.box.Path(QStringLiteral("Data/ToLibrary.png")));
    EXPECT_EQ(button->HoverFile(), skin.box.Path(QStringLiteral("Data/ToLibrary1.png")));
}

TEST(StartupGroup, StripSpansAnyWidthTiledAndTheButtonStaysAtTheLeft) {
    TopBarSkin skin;
    for (int width : {950, 1920, 700}) {
        TestBoard t(width, 35);
        TStartupGroup* bar = t.board.Add(std::make_unique<TStartupGroup>());
        bar->Resize(width, 35);
        EXPECT_EQ(bar->Width(), width);
        EXPECT_EQ(bar->BarStrip->Width(), width);
        EXPECT_EQ(bar->BarStrip->Height(), 35);
        // Row 30 lies below the button (rows 2 to 27), so only the strip shows there; width - 1
        // checks that the tile reaches the right edge.
        for (int x : {0, 70, 699, width - 2, width - 1})
            EXPECT_EQ(t.host.FrontPixel(x, 30), StripColourAt(x)) << width << " at " << x;
        // (35, 15) is the centre of the 58 by 26 button placed at (6, 2).
        EXPECT_EQ(t.host.FrontPixel(6 + 29, 2 + 13), kBlue) << width;
        // Pixel (6, 2) is the button's magenta corner; seeing the strip there shows the magenta
        // key is drawn as transparent.
        EXPECT_EQ(t.host.FrontPixel(6, 2), StripColourAt(6)) << "the button's key shows the strip";
    }
}

TEST(StartupGroup, LibraryButtonAnswersClicksInAWideWindowAndWithoutTheStripPicture) {
    // Without bar1.bmp the strip has no picture, yet the button must still draw and answer clicks.
    for (bool withStrip : {true, false}) {
        TopBarSkin skin(withStrip);
        TestBoard t(1920, 35);
        TStartupGroup* bar = t.board.Add(std::make_unique<TStartupGroup>());
        bar->Resize(1920, 35);
        int clicks = 0;
        bar->LibraryButton->onMouseClick = [&clicks](TWidget*, int, int, int, int) { ++clicks; };
        t.host.ClickAt(6 + 29, 2 + 13);
        // x = 1000 lies past the 950-pixel design width, on the strip only, so this click must not
        // reach the button's handler.
        t.host.ClickAt(1000, 20); // the strip is no button
        EXPECT_EQ(clicks, 1) << (withStrip ? "with" : "without") << " the strip picture";
        EXPECT_EQ(t.host.FrontPixel(6 + 29, 2 + 13), kBlue);
    }
}
