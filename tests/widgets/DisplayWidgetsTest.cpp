/*
 * Tests the display widgets: a label, an image, a tiled box and a shaded box, along with the
 * rounded-corner cut that both boxes share. Pictures are written into a sandbox and loaded from
 * file. Cases check sizes, pixels, transparent key colours and hit maps. On a TestBoard they also
 * check window pixels and the host's paint and copy counts after setters. Several cases fix rules
 * about input: refused or unchanged values leave the widget as it was and redraw nothing, and
 * failed loads keep the last good picture.
 */
#include "support/ImageCompare.h"
#include "support/PictureFixtures.h"
#include "support/TestWidgets.h"
#include "widgets/ImageWidget.h"
#include "widgets/LabelWidget.h"
#include "widgets/ShadedBox2Widget.h"
#include "widgets/TiledBoxWidget.h"

#include <gtest/gtest.h>

namespace {

constexpr TColor kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kWhite = 0xFFFFFF,
                 kBlack = 0x000000, kYellow = 0x00FFFF, kMagenta = 0xFF00FF;

// ---- Label ----------------------------------------------------------------------------

TEST(LabelWidget, AutoSizeIsTheTextPlusFivePixelsWhateverSizeWasGiven) {
    // Auto-size ignores the size passed to Resize.
    TLabelWidget label;
    label.SetFontSize(16);
    label.SetText(QStringLiteral("0"));
    label.SetAutoSize(true);
    label.Resize(300, 200);
    // The expected size is measured in Times New Roman at the same point size, so the label must
    // render its text in that family.
    const QSize text =
        MeasureText(QStringLiteral("0"), MakeFont(QStringLiteral("Times New Roman"), 16));
    EXPECT_EQ(label.TextWidth(), text.width());
    EXPECT_EQ(label.TextHeight(), text.height());
    EXPECT_EQ(label.Width(), text.width() + 5);
    EXPECT_EQ(label.Height(), text.height() + 5);
    // The bottom-right pixel lies in the five-pixel margin, so it shows the white background.
    EXPECT_EQ(label.Pixel(label.Width() - 1, label.Height() - 1), kWhite)
        << "the margin is background";
    label.Resize(1, 1);
    EXPECT_EQ(label.Width(), text.width() + 5) << "also when the given size is smaller";
}

// With no setters called, the label's text is "Text", drawn black on white.
TEST(LabelWidget, WithoutAutoSizeTakesTheGivenSizeAndDrawsTheText) {
    TLabelWidget label;
    label.Resize(120, 40);
    EXPECT_EQ(label.Width(), 120);
    EXPECT_EQ(label.Height(), 40);
    EXPECT_EQ(label.Text(), QStringLiteral("Text"));
    EXPECT_EQ(label.TransparentColor, kWhite) << "the background colour is the key";
    int ink = 0;
    for (int y = 0; y < label.Height(); ++y)
        for (int x = 0; x < label.Width(); ++x)
            ink += label.Pixel(x, y) == kBlack;
    EXPECT_GT(ink, 10) << "black text on white";
}

TEST(LabelWidget, SettersRerenderAtTheCurrentSizeAndRefuseBadSizes) {
    // The label sits at the board's origin, so pixel (149, 49) is its bottom-right corner.
    TestBoard t(200, 100);
    auto* label = t.board.Add(std::make_unique<TLabelWidget>());
    label->Resize(150, 50);
    label->SetBGColor(kBlue);
    EXPECT_EQ(t.host.FrontPixel(149, 49), kBlue) << "re-rendered and refreshed";
    EXPECT_EQ(label->Width(), 150);

    // Each of the following calls is either a repeat of the current value or a refused font size,
    // so none of them may paint or copy.
    t.host.ResetCounts();
    label->SetBGColor(kBlue);
    label->SetText(QStringLiteral("Text"));
    label->SetFontSize(0);
    label->SetFontSize(-3);
    // Sizes 0 and -3 are refused, and the label keeps its default size of 24.
    EXPECT_EQ(label->FontSize(), 24);
    EXPECT_EQ(t.host.PaintCount() + t.host.CopyCount(), 0)
        << "unchanged or refused values redraw nothing";

    // A new valid size re-renders the label and paints it exactly once.
    label->SetFontSize(8);
    EXPECT_EQ(label->FontSize(), 8);
    EXPECT_EQ(t.host.PaintCount(), 1);
    const int smallWidth = label->TextWidth();
    label->SetBold(true);
    label->SetFontSize(30);
    EXPECT_GT(label->TextWidth(), smallWidth);
}

// The label sits at the board's origin, so label and board coordinates coincide in the loop below.
TEST(LabelWidget, TransparentLabelShowsAndReactsOnlyWithItsText) {
    TestBoard t(200, 100);
    auto* below = t.board.Add(Solid(kRed, 0, 0, 200, 100));
    auto label = std::make_unique<TLabelWidget>();
    label->SetText(QStringLiteral("WWW"));
    label->SetFontColor(kGreen);
    label->Resize(150, 60);
    label->SetTransparentWidget(true);
    auto* raw = t.board.Add(std::move(label));
    ASSERT_EQ(raw->TransparentColor, kWhite);
    int textPixels = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 150; ++x) {
            const TColor own = raw->Pixel(x, y);
            const TColor hit = t.board.HitMap.Pixel(x, y);
            // Pixels of the key colour show the red block below on the window and pass hits to it;
            // every other pixel hits the label.
            if (own == kWhite) {
                ASSERT_EQ(t.host.FrontPixel(x, y), kRed) << x << ", " << y;
                ASSERT_EQ(hit, below->HitColor) << x << ", " << y;
            } else {
                ++textPixels;
                ASSERT_EQ(hit, raw->HitColor) << x << ", " << y;
            }
        }
    }
    EXPECT_GT(textPixels, 20);
}

// ---- Image ----------------------------------------------------------------------------

struct ImageFiles {
    // The square is 40 × 40 white, with a magenta top-left pixel and a blue top-right quarter. The
    // wide picture is 200 × 100 green with a magenta corner. The other picture is a BMP, 30 × 20
    // yellow with a red corner.
    Sandbox sandbox;
    QString square, wide, other;
    ImageFiles() {
        // A square with a marked top-right quarter, to see which way it turns.
        QImage sq = SolidImage(40, 40, kWhite, kMagenta);
        for (int y = 0; y < 20; ++y)
            for (int x = 20; x < 40; ++x)
                sq.setPixel(x, y, ColorToPixel(kBlue));
        square = WritePicture(sandbox, QStringLiteral("square.png"), sq, "PNG");
        wide = WritePicture(sandbox, QStringLiteral("wide.png"),
                            SolidImage(200, 100, kGreen, kMagenta), "PNG");
        other = WritePicture(sandbox, QStringLiteral("other.bmp"),
                             SolidImage(30, 20, kYellow, kRed), "BMP");
    }
};

// The widget takes its size from the picture and its key from the picture's top-left pixel, and it
// builds a hit map of the same size.
TEST(ImageWidget, LoadingTakesThePicturesSizeAndTopLeftKey) {
    ImageFiles f;
    TImageWidget image;
    image.SetJpgBmpOrPngFile(f.wide);
    EXPECT_EQ(image.JpgBmpOrPngFile(), f.wide);
    EXPECT_EQ(image.Rect().size(), QSize(200, 100));
    EXPECT_EQ(image.TransparentColor, kMagenta);
    EXPECT_EQ(image.Pixel(10, 10), kGreen);
    EXPECT_EQ(image.HitMap.Rect().size(), QSize(200, 100));
}

// A quarter turn clockwise on an even square maps source (x, y) to (39 - y, x), so (0, 0) goes to
// (39, 0).
TEST(ImageWidget, RotationNinetyTurnsASquareClockwise) {
    ImageFiles f;
    TImageWidget image;
    image.SetJpgBmpOrPngFile(f.square);
    image.SetRotation(90);
    EXPECT_EQ(image.Rotation(), 90);
    // The blue top-right quarter turns to the bottom right.
    EXPECT_EQ(image.Pixel(30, 30), kBlue);
    EXPECT_EQ(image.Pixel(30, 10), kWhite);
    EXPECT_EQ(image.Pixel(39, 0), kMagenta) << "the top-left pixel went to the top right";
}

// Turned, the 200 × 100 picture becomes 100 wide about the centre (100, 50), so it covers only
// columns 50 to 149; the widget stays 200 × 100.
TEST(ImageWidget, RotationNinetyCutsAWidePictureToItsOwnSize) {
    ImageFiles f;
    TImageWidget image;
    image.SetJpgBmpOrPngFile(f.wide);
    image.SetRotation(90);
    EXPECT_EQ(image.Rect().size(), QSize(200, 100));
    EXPECT_EQ(image.Pixel(10, 50), kMagenta) << "TransparentColor where nothing falls";
    EXPECT_EQ(image.Pixel(190, 50), kMagenta);
    EXPECT_EQ(image.Pixel(100, 50), kGreen);
}

// Loading a new picture sets the rotation back to 0, and a BMP loads as well as a PNG.
TEST(ImageWidget, NewPictureResetsRotationAndShowsUnturned) {
    ImageFiles f;
    TImageWidget image;
    image.SetJpgBmpOrPngFile(f.square);
    image.SetRotation(90);
    image.SetJpgBmpOrPngFile(f.other);
    EXPECT_EQ(image.Rotation(), 0);
    EXPECT_EQ(image.Rect().size(), QSize(30, 20));
    EXPECT_EQ(image.Pixel(0, 0), kRed);
    EXPECT_EQ(image.Pixel(29, 19), kYellow);
}

TEST(ImageWidget, StretchedScalesThePictureToTheWidget) {
    ImageFiles f;
    TImageWidget image;
    image.SetJpgBmpOrPngFile(f.square);
    // Growing the widget past the 40 × 40 picture leaves the extra area in the key colour.
    image.Resize(80, 60);
    EXPECT_EQ(image.Pixel(70, 50), image.TransparentColor)
        << "unstretched: uncovered part is the key";
    // Stretched, the picture scales to 80 × 60, so its blue quarter covers columns 40 to 79 and
    // rows 0 to 29.
    image.SetStretched(true);
    EXPECT_EQ(image.Rect().size(), QSize(80, 60));
    EXPECT_EQ(image.Pixel(70, 10), kBlue) << "the top-right quarter now covers the top right";
    EXPECT_EQ(image.Pixel(20, 45), kWhite);
}

TEST(ImageWidget, FailedOrRepeatedLoadKeepsPictureAndNameButStillRefreshes) {
    ImageFiles f;
    TestBoard t(300, 200);
    auto* image = t.board.Add(std::make_unique<TImageWidget>());
    image->SetJpgBmpOrPngFile(f.wide);
    const QByteArray garbage(300, 'x');
    // The names are, in order: a missing file, junk in a .jpg, a cut-off PNG, PNG bytes under a
    // .gif name, and the current name itself.
    const QStringList bad = {
        f.sandbox.Path(QStringLiteral("missing.png")),
        f.sandbox.Write(QStringLiteral("corrupt.jpg"), garbage),
        f.sandbox.Write(QStringLiteral("cut.png"), ReadBytes(f.square).left(60)),
        f.sandbox.Write(QStringLiteral("picture.gif"), ReadBytes(f.square)), f.wide};
    // The same name again does not reload, even when the file changed on disk.
    WritePicture(f.sandbox, QStringLiteral("wide.png"), SolidImage(10, 10, kBlue), "PNG");
    for (const QString& name : bad) {
        t.host.ResetCounts();
        image->SetJpgBmpOrPngFile(name);
        EXPECT_EQ(image->JpgBmpOrPngFile(), f.wide) << name.toStdString();
        EXPECT_EQ(image->Rect().size(), QSize(200, 100)) << name.toStdString();
        EXPECT_EQ(image->Pixel(5, 5), kGreen);
        // Every attempt, whether refused or repeated, still refreshes the parent once.
        EXPECT_EQ(t.host.PaintCount(), 1) << "the parent is refreshed anyway";
    }
}

// ---- Tiled box ------------------------------------------------------------------------

TEST(TiledBoxWidget, TilesOneMoreColumnAndRowThanFitWhole) {
    // Each axis gets size / tile + 2 tiles: 100 / 30 = 3 gives 5, 50 / 30 = 1 gives 3, and 10 / 30
    // = 0 gives 2. A zero-sized tile gives no tiles at all.
    EXPECT_EQ(TileCount({100, 50}, {30, 30}), QSize(5, 3));
    EXPECT_EQ(TileCount({90, 30}, {30, 30}), QSize(5, 3));
    EXPECT_EQ(TileCount({10, 10}, {30, 30}), QSize(2, 2));
    EXPECT_EQ(TileCount({10, 10}, {0, 0}), QSize(0, 0));
}

// A 30 × 30 tile: the top-left pixel marks each copy, the rest is green.
struct TileFile {
    // The red top-left pixel is also the tile's key colour.
    Sandbox sandbox;
    QString path =
        WritePicture(sandbox, QStringLiteral("tile.png"), SolidImage(30, 30, kGreen, kRed), "PNG");
};

TEST(TiledBoxWidget, RepeatsTheTileAtItsOwnSizeCutByTheEdge) {
    TileFile tile;
    TTiledBoxWidget box;
    box.Resize(100, 50);
    box.SetTileFile(tile.path);
    EXPECT_EQ(box.TransparentColor, kRed);
    EXPECT_EQ(box.Rect().size(), QSize(100, 50));
    // The tile's top-left markers fall at columns 0, 30, 60 and 90 and rows 0 and 30; the copies
    // at column 90 and row 30 are cut by the box's edge.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 2; ++r)
            EXPECT_EQ(box.Pixel(c * 30, r * 30), kRed) << c << ", " << r;
    EXPECT_EQ(box.Pixel(99, 49), kGreen);
    EXPECT_EQ(box.Pixel(95, 45), kGreen);
}

TEST(TiledBoxWidget, StretchedDrawsOneTileOverTheWholeBox) {
    TileFile tile;
    TTiledBoxWidget box;
    box.Resize(100, 50);
    box.SetTileFile(tile.path);
    box.SetStretched(true);
    // Stretched, the one tile covers 100 × 50, so no marker appears at 30 or 60.
    EXPECT_EQ(box.Pixel(30, 30), kGreen) << "no second copy";
    EXPECT_EQ(box.Pixel(60, 0), kGreen);
}

// A tile made at the box's own size (the library's background) is shown without a copy of
// its pixels; corners cut from the box leave the tile whole for the next size.
TEST(TiledBoxWidget, ATileOfTheBoxesSizeIsSharedAndCornersCutOnlyTheBox) {
    // The box has the tile's own size, so its picture shares the tile's pixels (same cacheKey).
    TileFile tile;
    TTiledBoxWidget box;
    box.Resize(30, 30);
    box.SetTileFile(tile.path);
    EXPECT_EQ(box.Image().cacheKey(), box.Tile().Image().cacheKey());
    // Cutting corners changes only the box: the tile's bottom-right pixel stays green.
    box.SetEdgeRadius(10);
    EXPECT_EQ(box.Pixel(29, 29), box.TransparentColor);
    EXPECT_EQ(box.Tile().Pixel(29, 29), kGreen);
    // Resizing tiles again from the uncut tile, so (29, 29) is green and (30, 0) is the second
    // copy's marker.
    box.Resize(60, 30);
    EXPECT_EQ(box.Pixel(29, 29), kGreen) << "tiled again from the whole tile";
    EXPECT_EQ(box.Pixel(30, 0), kRed);
}

TEST(TiledBoxWidget, RadiusZeroTouchesNothingAndNegativeIsRefused) {
    TileFile tile;
    TTiledBoxWidget box;
    box.Resize(100, 50);
    box.SetTileFile(tile.path);
    // A radius of -1 is refused and leaves 0, and 0 cuts none of the four corners.
    box.SetEdgeRadius(-1);
    EXPECT_EQ(box.EdgeRadius(), 0);
    EXPECT_EQ(box.Pixel(0, 0), kRed);
    EXPECT_EQ(box.Pixel(99, 0), kGreen);
    EXPECT_EQ(box.Pixel(0, 49), kGreen);
    EXPECT_EQ(box.Pixel(99, 49), kGreen);
}

TEST(TiledBoxWidget, TransparentRoundedCornersShowWhatIsBelow) {
    TileFile tile;
    TestBoard t(200, 100);
    auto* below = t.board.Add(Solid(kBlue, 0, 0, 200, 100));
    auto box = std::make_unique<TTiledBoxWidget>();
    box->Resize(100, 50);
    box->SetTileFile(tile.path);
    box->SetEdgeRadius(10);
    box->SetTransparentWidget(true);
    auto* raw = t.board.Add(std::move(box));
    // After the move, the box covers (20..119, 10..59).
    raw->SetX(20);
    raw->SetY(10);
    // On a transparent box the cut corners show the blue below and pass hits through to it.
    EXPECT_EQ(t.host.FrontPixel(20, 10), kBlue);
    EXPECT_EQ(t.board.HitMap.Pixel(20, 10), below->HitColor);
    EXPECT_EQ(t.host.FrontPixel(20 + 99, 10 + 49), kBlue);
    EXPECT_EQ(t.host.FrontPixel(20 + 50, 10 + 25), kGreen);
    EXPECT_EQ(t.board.HitMap.Pixel(20 + 50, 10 + 25), raw->HitColor);
}

// The box is opaque, so its cut corners are filled with the tile's top-left colour, red, instead
// of showing through.
TEST(TiledBoxWidget, OpaqueBoxShowsCutCornersInTheTilesTopLeftColour) {
    TileFile tile;
    TestBoard t(200, 100);
    auto box = std::make_unique<TTiledBoxWidget>();
    box->Resize(100, 50);
    box->SetTileFile(tile.path);
    box->SetEdgeRadius(10);
    auto* raw = t.board.Add(std::move(box));
    EXPECT_EQ(t.host.FrontPixel(99, 0), kRed);
    EXPECT_EQ(t.host.FrontPixel(0, 49), kRed);
    EXPECT_EQ(t.board.HitMap.Pixel(99, 49), raw->HitColor) << "an opaque box is hit everywhere";
}

// ---- Rounded corners (both boxes) -----------------------------------------------------

// Points of the top-left corner of a radius-10 cut and whether they are cut: a pixel is cut
// when the whole part of its distance from (10, 10) exceeds 10.
struct CornerPoint {
    // For example, (2, 3) lies sqrt(64 + 49) ≈ 10.6 from (10, 10), whose whole part is 10, so it
    // is kept; (2, 2) lies sqrt(128) ≈ 11.3, so it is cut. Likewise (0, 5) ≈ 11.2 is cut and (0,
    // 6) ≈ 10.8 is kept.
    int x, y;
    bool cut;
};
constexpr CornerPoint kCorner10[] = {
    {0, 0, true},  {2, 2, true},  {2, 3, false},  {3, 2, false},  {1, 3, true},
    {3, 1, true},  {1, 4, false}, {4, 1, false},  {0, 5, true},   {5, 0, true},
    {0, 6, false}, {6, 0, false}, {10, 0, false}, {0, 10, false}, {10, 10, false},
};

TEST(RoundedCorners, CutsTheSameShapeInAllFourCorners) {
    TShadedbox2Widget box;
    box.SetEdgeRadius(10);
    box.Resize(60, 40);
    for (const CornerPoint& p : kCorner10) {
        // On a 60 × 40 box, x mirrors to 59 - x and y to 39 - y.
        const QPoint mirrored[] = {
            {p.x, p.y}, {59 - p.x, p.y}, {p.x, 39 - p.y}, {59 - p.x, 39 - p.y}};
        for (const QPoint& m : mirrored) {
            // A cut pixel takes the shaded box's key colour and a hit value of 0.
            const bool cut = box.Pixel(m.x(), m.y()) == kShadedBoxTransparentColor;
            EXPECT_EQ(cut, p.cut) << m.x() << ", " << m.y();
            EXPECT_EQ(box.HitMap.Pixel(m.x(), m.y()) == 0u, p.cut) << m.x() << ", " << m.y();
        }
    }
}

TEST(RoundedCorners, RadiusAtTheBoxSizeCutsNothingAndAboveKeepsTheOldHitMap) {
    TShadedbox2Widget box;
    // Radius 20 on a 60 × 40 box cuts (0, 0), which gets hit value 0.
    box.SetEdgeRadius(20);
    box.Resize(60, 40);
    ASSERT_EQ(box.HitMap.Pixel(0, 0), 0u);
    // Radius 20 on a box 20 wide cuts nothing and builds a new 20 × 30 hit map that is hit
    // everywhere.
    box.Resize(20, 30); // radius equal to the width: nothing cut, hit map rebuilt
    EXPECT_NE(box.Pixel(0, 0), kShadedBoxTransparentColor);
    EXPECT_EQ(box.HitMap.Rect().size(), QSize(20, 30));
    EXPECT_EQ(box.HitMap.Pixel(0, 0), box.HitColor);

    box.Resize(60, 40);
    const HitColorMap before = box.HitMap;
    // With a radius larger than the box, the corners stay square and the hit map is left as it was
    // for 60 × 40.
    box.Resize(15, 15); // smaller than its radius: square corners, previous hit map
    EXPECT_NE(box.Pixel(0, 0), kShadedBoxTransparentColor);
    EXPECT_TRUE(ImagesMatch(box.HitMap.Image(), before.Image(), 0));
}

// ---- Shaded box -----------------------------------------------------------------------

TEST(ShadedBox2Widget, DefaultsAndRefusedRadius) {
    // Unlike the tiled box, the shaded box refuses 0 as well as negative radii and keeps its
    // default of 8.
    TShadedbox2Widget box;
    EXPECT_TRUE(box.TransparentWidget());
    EXPECT_EQ(box.TransparentColor, 0xABCDEFu);
    EXPECT_EQ(box.EdgeRadius(), 8);
    EXPECT_TRUE(box.Horizontal());
    EXPECT_EQ(box.LeftColor(), RGBColor(0, 128, 128));
    EXPECT_EQ(box.RightColor(), RGBColor(0, 0, 255));
    box.SetEdgeRadius(0);
    EXPECT_EQ(box.EdgeRadius(), 8);
    box.SetEdgeRadius(-4);
    EXPECT_EQ(box.EdgeRadius(), 8);
}

// Red runs from 0 to 255 and green from 200 to 0 across 256 columns, so column 128 lands near 127
// and 100; the tolerance of one allows for rounding.
TEST(ShadedBox2Widget, GradientRunsPerChannelAlongTheChosenDirection) {
    TShadedbox2Widget box;
    box.SetLeftColor(RGBColor(0, 200, 50));
    box.SetRightColor(RGBColor(255, 0, 50));
    box.Resize(256, 40);
    const TColor left = box.Pixel(0, 20), middle = box.Pixel(128, 20), right = box.Pixel(255, 20);
    EXPECT_EQ(left, RGBColor(0, 200, 50));
    EXPECT_NEAR(RedOf(middle), 127, 1);
    EXPECT_NEAR(GreenOf(middle), 100, 1);
    EXPECT_EQ(BlueOf(middle), 50u) << "a channel that does not change stays put";
    EXPECT_NEAR(RedOf(right), 254, 1);
    EXPECT_NEAR(GreenOf(right), 1, 1);
    EXPECT_EQ(box.Pixel(128, 10), middle) << "columns are uniform";

    // Vertical, the colour changes down the 40 rows, so row 20 is the midpoint and every column in
    // a row matches.
    box.SetHorizontal(false);
    EXPECT_EQ(box.Pixel(10, 20), box.Pixel(200, 20)) << "rows are uniform";
    EXPECT_NEAR(RedOf(box.Pixel(100, 20)), 127, 1);
}

// The box is transparent by default with radius 8, so its cut corner (0, 0) shows the yellow
// below.
TEST(ShadedBox2Widget, ColourChangeRedrawsOnTheWindowWithSeeThroughCorners) {
    TestBoard t(100, 100);
    t.board.Add(Solid(kYellow, 0, 0, 100, 100));
    auto* box = t.board.Add(std::make_unique<TShadedbox2Widget>());
    box->Resize(50, 50);
    box->SetLeftColor(kRed);
    box->SetRightColor(kRed);
    EXPECT_EQ(t.host.FrontPixel(25, 25), kRed);
    EXPECT_EQ(t.host.FrontPixel(0, 0), kYellow) << "the cut corner shows what lies below";
    t.host.ResetCounts();
    // Setting the same colour again draws nothing.
    box->SetRightColor(kRed);
    EXPECT_EQ(t.host.PaintCount() + t.host.CopyCount(), 0);
}

} // namespace
