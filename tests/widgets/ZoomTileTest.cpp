// The zoom tile (the book and the link tile are this tile under two names): its frames, its
// zoom on the window, and how the zoom's thread ends.
#include "imaging/Pictures.h"
#include "support/PaintLog.h"
#include "support/PictureFixtures.h"
#include "support/Watchdog.h"
#include "widgets/ZoomTileGroup.h"

#include <QFile>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The tile with its picture file in reach, as the book and link tiles give it.
class PictureTile : public TZoomTileWidget {
public:
    using TZoomTileWidget::PictureFile;
    using TZoomTileWidget::SetPictureFile;
};

// A BMP of one colour under the sandbox; returns its full path.
QString WriteSolidPicture(const Sandbox& box, const QString& relative, int width, int height,
                          TColor colour) {
    return WritePicture(box, relative, SolidImage(width, height, colour), "BMP");
}

// kShelf fills the group's background picture and kCover fills the tile's picture, so each window
// pixel tells which of the two lies there.
constexpr TColor kShelf = 0x204060;
constexpr TColor kCover = 0x30C0E0;
constexpr TColor kBlack = 0x000000;
constexpr TColor kWhite = 0xFFFFFF;

// One tile at (40, 30) of a 300 × 250 group whose first child is its background.
class OneTileShelf : public TZoomTileGroup {
public:
    // The group is created at 300 × 250, and the tile pointer returned by AddTile is kept so tests
    // can reach the tile after the group is moved onto the board.
    OneTileShelf() : TZoomTileGroup(QSize(300, 250)) {
        auto tile = std::make_unique<PictureTile>();
        tile->SetPosition(40, 30);
        Tile = AddTile(std::move(tile));
    }
    PictureTile* Tile = nullptr;
};

// The group at (10, 20) of a 400 × 300 board: the tile's top-left is (50, 50) on the board.
struct TileOnBoard : ::testing::Test {
    Sandbox box;
    PaintLogBoard t{400, 300};
    OneTileShelf* shelf = nullptr;
    PictureTile* tile = nullptr;
    QString cover;

    // The background is a 16 × 16 shelf-coloured picture. ZoomDelay 0 lets zooms run without
    // pausing between frames unless a test sets a delay, and the cover is 30 × 40, far smaller
    // than any frame rectangle.
    void SetUp() override {
        auto group = std::make_unique<OneTileShelf>();
        group->SetPosition(10, 20);
        group->Resize(300, 250);
        group->SetBackgroundPicture(WriteSolidPicture(box, "Data/shelf.bmp", 16, 16, kShelf),
                                    false);
        shelf = t.board.Add(std::move(group));
        tile = shelf->Tile;
        tile->ZoomDelay = 0;
        cover = WriteSolidPicture(box, "Library/cover.bmp", 30, 40, kCover);
    }

    // The group's position (10, 20) plus the tile's position (40, 30) within it gives (50, 50).
    static constexpr QPoint kTileOnBoard{50, 50};
    // Converts tile coordinates to the host window's front buffer.
    TColor Front(int x, int y) const {
        return t.host.FrontPixel(kTileOnBoard.x() + x, kTileOnBoard.y() + y);
    }
    // The painted pictures as frame numbers of the tile; -1 for anything else.
    std::vector<int> FramesPainted() const {
        // Frames are matched by image content; the loop stops at the first equal frame, so a frame
        // identical to an earlier one would be reported under the lower number.
        std::vector<int> frames;
        for (const PaintedPicture& p : t.host.paints) {
            int found = -1;
            for (int k = 0; k < TZoomTileWidget::kFrameCount && found < 0; ++k)
                if (p.image == tile->Frame(k).Image()) found = k;
            frames.push_back(found);
        }
        return frames;
    }
    // Spins the event loop until the tile has stopped zooming and returns SpinUntil's result, so a
    // zoom that never ends fails the caller's ASSERT.
    bool WaitForZoom() const {
        return SpinUntil([this] { return !tile->Zooming(); });
    }
};

// Inclusive at both ends and counts downward when from > to: Range(14, 0) gives the 15 values
// 14..0, and Range(0, 15) gives all 16 frame numbers.
std::vector<int> Range(int from, int to) {
    std::vector<int> r;
    for (int k = from; from <= to ? k <= to : k >= to; k += from <= to ? 1 : -1)
        r.push_back(k);
    return r;
}

} // namespace

// 138 × 192 is the 115 × 160 rest size enlarged by 20 %. For k = 7 the expected width is 115 + 23
// × 7 / 15 = 125.7, truncated to 125; the left edge 11.5 × 8 / 15 = 6.1 becomes 6 and the top 16 ×
// 8 / 15 = 8.5 becomes 8.
TEST(ZoomFrameRect, GrowsFromRestToTheWholeTileByTruncation) {
    struct Case {
        int k;
        QRect expected;
    };
    // (138 − 115) / 2 = 11.5 and 23 × k / 15 are truncated, never rounded.
    for (const Case& c :
         {Case{0, {11, 16, 115, 160}}, Case{1, {10, 14, 116, 162}}, Case{7, {6, 8, 125, 174}},
          Case{14, {0, 1, 136, 189}}, Case{15, {0, 0, 138, 192}}})
        EXPECT_EQ(ZoomFrameRect(c.k, QSize(138, 192), 115, 160, 20), c.expected) << "k " << c.k;
}

// With no picture the tile has nothing to hit, and Resize leaves it at the default size.
TEST(ZoomTile, TakesItsSizeFromTheDefaultsOnce) {
    PictureTile tile;
    EXPECT_EQ(tile.Rect().size(), QSize(138, 192));
    EXPECT_EQ(tile.maxWidth, 115);
    EXPECT_EQ(tile.maxHeight, 160);
    EXPECT_EQ(tile.ZoomPercentage, 20);
    EXPECT_TRUE(tile.PictureFile().isEmpty());
    EXPECT_TRUE(tile.HitMap.IsEmpty()) << "no picture, nothing to hit";
    tile.Resize(10, 10);
    EXPECT_EQ(tile.Rect().size(), QSize(138, 192)) << "without a picture Resize does nothing";
}

// For each frame, the cover must fill exactly the frame rectangle, with the shelf one pixel beyond
// every edge that does not touch the tile's border. Painting frames to the window leaves the board
// at rest, where (11, 16) is the top-left of the frame-0 rectangle.
TEST_F(TileOnBoard, FramesShowTheCoverWhereTheZoomPutsItOnTheWindow) {
    tile->SetPictureFile(cover);
    tile->Refresh();
    for (int k : {0, 7, 15}) {
        tile->PaintFrame(k);
        const QRect r = ZoomFrameRect(k, QSize(138, 192), 115, 160, 20);
        EXPECT_EQ(Front(r.left(), r.top()), kCover) << k;
        EXPECT_EQ(Front(r.right(), r.bottom()), kCover) << k;
        if (r.left() > 0) {
            EXPECT_EQ(Front(r.left() - 1, r.top()), kShelf) << k;
        }
        if (r.top() > 0) {
            EXPECT_EQ(Front(r.left(), r.top() - 1), kShelf) << k;
        }
        if (r.right() < 137) {
            EXPECT_EQ(Front(r.right() + 1, r.bottom()), kShelf) << k;
        }
        if (r.bottom() < 191) {
            EXPECT_EQ(Front(r.right(), r.bottom() + 1), kShelf) << k;
        }
    }
    // The board keeps the resting look: its own bitmap was never painted.
    EXPECT_EQ(t.board.Pixel(kTileOnBoard.x(), kTileOnBoard.y()), kShelf);
    EXPECT_EQ(t.board.Pixel(kTileOnBoard.x() + 11, kTileOnBoard.y() + 16), kCover);
}

// The box's edges lie at tile x 10 and 127 and at y 157 and 181. At frame 0, x 9 is left of the
// resting cover, which starts at 11, so it shows the shelf; at frame 15 the cover fills the tile.
// Thirty W's are wider than the text area, so the column just right of it must stay white on every
// row.
TEST_F(TileOnBoard, CaptionBoxIsDrawnOverTheCoverAndClipsItsText) {
    tile->Text = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    tile->SetPictureFile(cover);
    const QRect text = CaptionTextRect(QSize(138, 192));
    for (int k : {0, 15}) {
        tile->PaintFrame(k);
        const TColor outside = k == 0 ? kShelf : kCover; // left of the box at frame 0, 15
        EXPECT_EQ(Front(9, 169), outside) << k;
        EXPECT_EQ(Front(10, 169), kBlack) << "left edge, frame " << k;
        EXPECT_EQ(Front(127, 169), kBlack) << "right edge, frame " << k;
        EXPECT_EQ(Front(69, 157), kBlack) << "top edge, frame " << k;
        EXPECT_EQ(Front(69, 181), kBlack) << "bottom edge, frame " << k;
        EXPECT_EQ(Front(69, 182), outside) << "below the box, frame " << k;
        EXPECT_EQ(Front(125, 169), kWhite) << "right of the text, frame " << k;
        EXPECT_EQ(Front(69, 159), kWhite) << "above the text, frame " << k;
        int ink = 0;
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x)
                ink += Front(x, y) != kWhite;
        EXPECT_GT(ink, 100) << "the caption is written, frame " << k;
        for (int y = text.top(); y <= text.bottom(); ++y)
            EXPECT_EQ(Front(text.right() + 1, y), kWhite) << "clipped at the right, row " << y;
    }
}

// HoverText appears only on frames 1 to 15 and is shortened with a trailing ellipsis to fit the
// box. An explicit Text is used on every frame once RenderFrames redraws them, and a short hover
// title such as "Vol 2" keeps its full length.
TEST_F(TileOnBoard, TheHoverCaptionShowsOnlyOnTheZoomedFramesElidedToTheBox) {
    const QString longTitle = QStringLiteral("The Extraordinarily Long Title of Volume 12");
    tile->HoverText = longTitle;
    tile->SetPictureFile(cover);
    EXPECT_TRUE(tile->CaptionOfFrame(0).isEmpty());
    EXPECT_EQ(tile->Frame(0).Pixel(10, 169), kShelf) << "no box at rest";
    EXPECT_EQ(tile->Frame(0).Pixel(60, 169), kCover);
    for (int k = 1; k <= 15; ++k) {
        const QString caption = tile->CaptionOfFrame(k);
        EXPECT_TRUE(caption.startsWith(QStringLiteral("The Extra"))) << caption.toStdString();
        EXPECT_TRUE(caption.endsWith(QChar(0x2026))) << "elided: " << caption.toStdString();
        EXPECT_EQ(tile->Frame(k).Pixel(69, 157), kBlack) << "the box's top edge, frame " << k;
        EXPECT_EQ(tile->Frame(k).Pixel(125, 169), kWhite) << "inside the box, frame " << k;
    }
    tile->PaintFrame(15);
    EXPECT_EQ(Front(10, 169), kBlack) << "on the window too";

    // A caption of its own wins on every frame; a short title is not elided.
    tile->Text = QStringLiteral("Own");
    tile->RenderFrames();
    for (int k : {0, 15})
        EXPECT_EQ(tile->CaptionOfFrame(k), QStringLiteral("Own"));
    tile->Text.clear();
    tile->HoverText = QStringLiteral("Vol 2");
    EXPECT_EQ(tile->CaptionOfFrame(15), QStringLiteral("Vol 2"));
}

// With neither Text nor HoverText, frame 0 has no box: (10, 169) is shelf and (60, 169) is cover.
TEST_F(TileOnBoard, NoCaptionBoxWithoutText) {
    tile->SetPictureFile(cover);
    tile->PaintFrame(0);
    EXPECT_EQ(Front(10, 169), kShelf);
    EXPECT_EQ(Front(60, 169), kCover);
}

// Passing the same path again neither rereads the changed file nor redraws with the new caption; a
// different path loads and renders with the current Text.
TEST_F(TileOnBoard, SamePathTwiceDoesNotRenderAgain) {
    tile->SetPictureFile(cover);
    tile->Text = QStringLiteral("new caption");
    WriteSolidPicture(box, "Library/cover.bmp", 30, 40, 0x0000FF); // changed on disk
    tile->SetPictureFile(cover);
    EXPECT_EQ(tile->Frame(0).Pixel(10, 169), kShelf) << "frames not rendered again";
    EXPECT_EQ(tile->Frame(0).Pixel(60, 100), kCover) << "file not read again";

    const QString other = WriteSolidPicture(box, "Library/other.bmp", 30, 40, kCover);
    tile->SetPictureFile(other);
    EXPECT_EQ(tile->Frame(0).Pixel(10, 169), kBlack) << "a new path renders with the caption";
}

// A missing file, a file that is not a picture and a .gif file holding the blue BMP's bytes are
// all rejected, leaving the path and frame 7 as they were.
TEST_F(TileOnBoard, PictureThatCannotBeLoadedChangesNothing) {
    tile->SetPictureFile(cover);
    const QImage before = tile->Frame(7).Image();
    box.Write("Library/broken.jpg", "not a picture");
    const QString gif = box.Path("Library/cover.gif");
    QFile::copy(WriteSolidPicture(box, "Library/blue.bmp", 30, 40, 0x0000FF), gif);
    for (const QString& path :
         {box.Path("Library/missing.bmp"), box.Path("Library/broken.jpg"), gif}) {
        tile->SetPictureFile(path);
        EXPECT_EQ(tile->PictureFile(), cover) << path.toStdString();
        EXPECT_EQ(tile->Frame(7).Image(), before) << path.toStdString();
    }
}

// Resize ignores the requested size, keeps 138 × 192, makes the widget's image equal frame 0 and
// fills its hit map with its hit colour.
TEST_F(TileOnBoard, ResizeCopiesFrameZeroWhateverSizeItIsGiven) {
    tile->SetPictureFile(cover);
    tile->Resize(10, 20);
    EXPECT_EQ(tile->Rect().size(), QSize(138, 192));
    EXPECT_EQ(tile->Image(), tile->Frame(0).Image());
    EXPECT_EQ(tile->HitMap.Pixel(0, 0), tile->HitColor);
}

TEST_F(TileOnBoard, HoverZoomsInThenLeavingZoomsOutFromFrame14) {
    tile->SetPictureFile(cover);
    tile->Refresh();
    tile->ZoomDelay = 40;
    // (110, 110) on the board lies inside the tile, which spans 50..187 by 50..241, and starts a
    // zoom in with a 40 ms delay between frames.
    t.host.MoveMouse(kTileOnBoard.x() + 60, kTileOnBoard.y() + 60);
    ASSERT_TRUE(tile->Zooming());
    ASSERT_TRUE(SpinUntil([this] { return t.host.paints.size() >= 3; }));
    // (30, 110) lies inside the group, at x 10 and beyond, but left of the tile at 50.
    t.host.MoveMouse(kTileOnBoard.x() - 20, kTileOnBoard.y() + 60); // onto the shelf
    ASSERT_TRUE(WaitForZoom());

    // Everything painted before the first 14 must be the zoom in, 0, 1, 2 and so on; from 14
    // onward only the zoom out, 14 down to 0, may follow, and the window ends showing frame 0.
    const std::vector<int> frames = FramesPainted();
    const auto out = std::find(frames.begin(), frames.end(), 14);
    ASSERT_NE(out, frames.end());
    const std::vector<int> in(frames.begin(), out);
    ASSERT_GE(in.size(), 3u);
    EXPECT_EQ(in, Range(0, int(in.size()) - 1)) << "zoom in: frames from 0, in order";
    EXPECT_EQ(std::vector<int>(out, frames.end()), Range(14, 0))
        << "zoom out from 14, whatever frame was last shown, and nothing of the zoom in after";
    EXPECT_EQ(t.host.Front().Image().copy(QRect(kTileOnBoard, QSize(138, 192))),
              tile->Frame(0).Image());
}

// After a full zoom in, all 16 frames have been painted in order, the animation stands at step 15
// and the window shows frame 15.
TEST_F(TileOnBoard, ZoomInShowsEverySixteenFramesAndEndsOnTheLast) {
    tile->SetPictureFile(cover);
    tile->Refresh();
    tile->ZoomIn();
    ASSERT_TRUE(WaitForZoom());
    EXPECT_EQ(FramesPainted(), Range(0, 15));
    EXPECT_EQ(tile->Animation().CurrentStep(), 15);
    EXPECT_EQ(t.host.Front().Image().copy(QRect(kTileOnBoard, QSize(138, 192))),
              tile->Frame(15).Image());
    EXPECT_EQ(t.board.Pixel(kTileOnBoard.x() + 1, kTileOnBoard.y() + 1), kShelf)
        << "the board still shows the resting look";
}

TEST_F(TileOnBoard, DelayIsTheSpeedTruncatedAndZeroMeansNone) {
    tile->SetPictureFile(cover);
    struct Case {
        double speed;
        int delay;
    };
    for (Case c : {Case{0, 0}, Case{10, 10}, Case{2.9, 2}, Case{-3, 0}}) {
        t.host.paints.clear();
        tile->ZoomDelay = c.speed;
        tile->ZoomIn();
        EXPECT_EQ(tile->Animation().Delay(), c.delay) << c.speed;
        ASSERT_TRUE(WaitForZoom());
        ASSERT_EQ(FramesPainted(), Range(0, 15)) << c.speed;
        for (size_t i = 1; i < t.host.paints.size(); ++i)
            EXPECT_GE(t.host.paints[i].when - t.host.paints[i - 1].when,
                      std::chrono::milliseconds(c.delay))
                << "speed " << c.speed << ", between frames " << i - 1 << " and " << i;
    }
}

// The ZoomOut, issued before the event loop runs, replaces the pending zoom in, so only the frames
// 14 down to 0 appear.
TEST_F(TileOnBoard, SupersededZoomPaintsNoFrameItWasStillWaitingFor) {
    tile->SetPictureFile(cover);
    tile->Refresh();
    tile->ZoomIn(); // its first frame waits for the event loop, which has not run yet
    tile->ZoomOut();
    ASSERT_TRUE(WaitForZoom());
    EXPECT_EQ(FramesPainted(), Range(14, 0));
}

// No zoom starts without a picture, under a hidden group, under a hidden group further up, or, for
// a zoom out, when the tile itself is hidden; nothing is painted even after 20 ms.
TEST_F(TileOnBoard, NoZoomWithoutPictureUnderAHiddenGroupOrOutOfAnInvisibleTile) {
    tile->ZoomIn();
    EXPECT_FALSE(tile->Zooming()) << "no picture";

    tile->SetPictureFile(cover);
    shelf->SetVisible(false);
    tile->ZoomIn();
    tile->ZoomOut();
    EXPECT_FALSE(tile->Zooming()) << "its group hidden";
    shelf->SetVisible(true);

    // A hidden group further up.
    auto outer = std::make_unique<TWidgetGroup>();
    // Taking ownership of the shelf moves it under a new outer group while the shelf and tile
    // pointers stay valid.
    auto inner = t.board.RemoveWidget(shelf);
    outer->AddWidget(std::move(inner));
    TWidgetGroup* outerGroup = t.board.Add(std::move(outer));
    outerGroup->SetVisible(false);
    tile->ZoomIn();
    tile->ZoomOut();
    EXPECT_FALSE(tile->Zooming()) << "a group above hidden";
    outerGroup->SetVisible(true);

    tile->SetVisible(false);
    tile->ZoomOut();
    EXPECT_FALSE(tile->Zooming()) << "zooming out needs the tile visible";
    SpinFor(20ms);
    EXPECT_TRUE(t.host.paints.empty());
}

// Once the group is hidden after the first frame, the zoom runs to its end without painting
// anything more.
TEST_F(TileOnBoard, TileHiddenDuringItsZoomPaintsNoMoreFrames) {
    tile->SetPictureFile(cover);
    tile->Refresh();
    tile->ZoomDelay = 20;
    tile->ZoomIn();
    ASSERT_TRUE(SpinUntil([this] { return !t.host.paints.empty(); }));
    shelf->SetVisible(false); // the screen went away
    const size_t painted = t.host.paints.size();
    ASSERT_TRUE(WaitForZoom());
    EXPECT_EQ(t.host.paints.size(), painted);
}

// An opaque tile paints with key kNoColor; once transparent, it paints with its TransparentColor
// as the key, at (50, 50).
TEST_F(TileOnBoard, TransparentTilePaintsItsFramesColourKeyed) {
    tile->SetPictureFile(cover);
    tile->PaintFrame(3);
    EXPECT_EQ(t.host.paints.back().key, kNoColor);
    tile->SetTransparentWidget(true);
    tile->PaintFrame(3);
    EXPECT_EQ(t.host.paints.back().key, tile->TransparentColor);
    EXPECT_EQ(t.host.paints.back().at, kTileOnBoard);
}

// Each case removes the group mid-zoom and expects the removal to return within the Watchdog's 5 s
// and no later frame to be painted. A 60000 ms delay catches the zoom's thread asleep after its
// first frame; a delay of 0 with no spin catches it waiting for the user-interface thread.
TEST_F(TileOnBoard, DestroyingTheTileMidZoomReturns) {
    struct Case {
        const char* when;
        double delay;
        bool spin; // let frames be painted before the tile goes
    };
    for (Case c : {Case{"while its thread sleeps between frames", 60000, true},
                   Case{"while its thread waits for the user-interface thread", 0, false}}) {
        // After the first case has removed the group, SetUp rebuilds a new group and tile on the
        // same board and sandbox.
        if (!shelf) SetUp();
        tile->SetPictureFile(cover);
        tile->ZoomDelay = c.delay;
        const Watchdog watchdog(5s, c.when);
        tile->ZoomIn();
        if (c.spin) {
            ASSERT_TRUE(SpinUntil([this] { return !t.host.paints.empty(); })) << c.when;
        }
        const size_t painted = t.host.paints.size();
        // The returned owner is discarded at the end of the statement, which destroys the group
        // and its tile there.
        t.board.RemoveWidget(shelf); // destroys the group and its tile
        shelf = nullptr;
        tile = nullptr;
        SpinFor(30ms); // a hand-over queued for the tile finds nothing to run
        EXPECT_EQ(t.host.paints.size(), painted) << c.when;
    }
}

// The threadsafe style runs the body in a freshly started child process. There the event loop
// stops 10 ms into a zoom with a 200 ms delay, and the tree is then removed. Exit code 0 requires
// the zoom to be still running when the loop stops, and requires the removal to return.
TEST_F(TileOnBoard, ProgramEndingMidZoomExits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    tile->SetPictureFile(cover);
    tile->ZoomDelay = 200;
    EXPECT_EXIT(
        {
            const Watchdog watchdog(5s, "exit in the middle of a zoom");
            tile->ZoomIn();
            // The event loop ends while the zoom hands frames over, as when the main window
            // closes; then the tree goes, as the window's destruction takes the board with it.
            QTimer::singleShot(10, [] { QCoreApplication::quit(); });
            QCoreApplication::exec();
            const bool zooming = tile->Zooming();
            t.board.RemoveWidget(shelf);
            std::exit(zooming ? 0 : 4);
        },
        ::testing::ExitedWithCode(0), "");
}

// An idle shelf holds one frame per tile; a zoom makes the frames it shows and lets them go
// once the tile is back at rest, and a zoomed frame is the one drawn whole.
TEST_F(TileOnBoard, OnlyTheRestingFrameIsHeldWhileNoZoomRuns) {
    // The tile holds one frame at rest and all 16 while zoomed in, and goes back to one after
    // zooming out. Frame 7 is then compared with a picture built by hand: the background's part
    // under the tile, overlaid with the cover stretched into the rectangle (6, 8, 125, 174).
    tile->SetPictureFile(cover);
    tile->Refresh();
    EXPECT_EQ(tile->FramesHeld(), 1);
    tile->ZoomIn();
    ASSERT_TRUE(WaitForZoom());
    EXPECT_EQ(tile->FramesHeld(), TZoomTileWidget::kFrameCount) << "held while zoomed in";
    tile->ZoomOut();
    ASSERT_TRUE(WaitForZoom());
    EXPECT_EQ(tile->FramesHeld(), 1);

    // Frame 7 drawn whole: the shelf under the tile, then the picture grown to its rectangle.
    Bitmap whole(138, 192);
    // The group's first child is its background; the tile's position minus the background's gives
    // the part of the background that lies under the tile.
    const TWidget& background = *shelf->Children().front().Widget;
    whole.Draw(background, 0, 0,
               QRect(tile->X() - background.X(), tile->Y() - background.Y(), 138, 192));
    Bitmap picture;
    ASSERT_TRUE(LoadPicture(picture, cover));
    whole.StretchHalftone(picture, ZoomFrameRect(7, QSize(138, 192), 115, 160, 20));
    // (1, 1) lies outside the frame-7 rectangle, which starts at (6, 8), so the hand-built picture
    // must show the shelf there.
    ASSERT_EQ(whole.Pixel(1, 1), kShelf);
    EXPECT_EQ(tile->Frame(7).Image(), whole.Image());
    tile->RenderFrames();
    EXPECT_EQ(tile->FramesHeld(), 1) << "a new look lets the old zoomed frames go";
}
