#include "platform/WindowFront.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {
constexpr int kW = 40, kH = 30;
constexpr TColor kKey = 0x010203;

// A picture whose every pixel differs from its neighbours and from every other picture's.
Bitmap Pattern(int w, int h, int seed) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y,
                       RGBColor((x * 7 + seed * 50) & 0xFF, (y * 11 + seed * 30) & 0xFF, seed));
    return b;
}

// A window's backing store: keeps what was painted; a paint event paints only its region.
struct Window {
    WindowFront front;
    QImage screen{kW, kH, QImage::Format_RGB32};
    Bitmap expected{kW, kH}; // every paint drawn straight, in order

    Window() {
        screen.fill(Qt::magenta);
        front.SetSize(kW, kH);
    }
    void PaintEvent(const QRegion& region) {
        if (region.isEmpty()) return;
        QPainter painter(&screen);
        painter.setClipRegion(region);
        front.PaintOnto(painter, region);
    }
    void ShowWhole(const Bitmap& board) {
        expected.Draw(board, 0, 0);
        PaintEvent(front.ShowWhole(board));
    }
    QRegion Paint(const Bitmap& src, QPoint at, TColor key = kNoColor) {
        if (key == kNoColor)
            expected.Draw(src, at.x(), at.y());
        else
            expected.DrawKeyed(src, at.x(), at.y(), key);
        return front.Paint(src, src.Rect(), at, key);
    }
    // The sheet of a page turn in frame `a`: the new page moving in, the old one
    // uncovered in a strip.
    void CurlFrame(const Bitmap& moving, const Bitmap& still, int a) {
        front.BeginFrame();
        Paint(still, QPoint(20, 5));
        Paint(moving, QPoint(20 - 4 * a, 5));
        PaintEvent(front.EndFrame());
    }
    ::testing::AssertionResult ScreenShowsAll(const char* step) {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (PixelToColor(screen.pixel(x, y)) != expected.Pixel(x, y))
                    return ::testing::AssertionFailure()
                           << step << ": the screen at " << x << ", " << y;
        if (front.Picture().Image() != expected.Image())
            return ::testing::AssertionFailure() << step << ": the front's picture";
        return ::testing::AssertionSuccess();
    }
};

// Frames are painted onto the screen from their own pictures and taken into the whole picture
// later; whatever comes between (an expose, a keyed paint, a frame never shown, a plain paint,
// a new size), the screen and the picture show every paint in the order it was made.
TEST(WindowFront, TheScreenShowsEveryPaintInOrderWhateverComesBetween) {
    Window w;
    w.ShowWhole(Pattern(kW, kH, 1));
    EXPECT_TRUE(w.ScreenShowsAll("board"));

    Bitmap moving = Pattern(15, 20, 2);
    const Bitmap still = Pattern(15, 20, 3);
    for (int a = 0; a < 3; ++a)
        w.CurlFrame(moving, still, a);
    // The frames' pictures may change once shown: a change copies them, not the frames.
    moving.Fill(kKey);
    // The window lost what it showed and paints it all again.
    w.screen.fill(Qt::magenta);
    w.PaintEvent(QRegion(0, 0, kW, kH));
    EXPECT_TRUE(w.ScreenShowsAll("three frames, then all painted again"));

    // Two paints of a frame a column apart: the frame's repaint is the rectangle round both,
    // and the column between shows what the frame before painted there.
    moving = Pattern(15, 20, 4);
    w.front.BeginFrame();
    w.Paint(moving, QPoint(10, 5));
    w.PaintEvent(w.front.EndFrame());
    Bitmap narrow(10, 20);
    narrow.Draw(still, 0, 0);
    w.front.BeginFrame();
    w.Paint(narrow, QPoint(5, 5));
    w.Paint(still, QPoint(16, 5));
    const QRegion repainted = w.front.EndFrame();
    EXPECT_EQ(repainted, QRegion(5, 5, 26, 20));
    w.PaintEvent(repainted);
    EXPECT_TRUE(w.ScreenShowsAll("a column between"));

    // An expose between a frame's paints and its own repaint.
    w.front.BeginFrame();
    w.Paint(moving, QPoint(3, 5));
    w.PaintEvent(QRegion(0, 0, 10, 10));
    w.Paint(still, QPoint(10, 12));
    w.PaintEvent(w.front.EndFrame());
    EXPECT_TRUE(w.ScreenShowsAll("exposed mid-frame"));

    // A keyed paint between plain ones in one frame.
    Bitmap holed = Pattern(10, 10, 5);
    holed.FillRect(QRect(2, 2, 4, 4), kKey);
    w.front.BeginFrame();
    w.Paint(still, QPoint(0, 0));
    w.Paint(holed, QPoint(5, 5), kKey);
    w.Paint(moving, QPoint(12, 8));
    w.PaintEvent(w.front.EndFrame());
    EXPECT_TRUE(w.ScreenShowsAll("keyed in a frame"));

    // A frame the window never painted (it was hidden), then a plain paint elsewhere: the
    // paint's repaint brings the frame along.
    w.front.BeginFrame();
    w.Paint(moving, QPoint(0, 10));
    w.front.EndFrame();
    const Bitmap corner = Pattern(5, 5, 6);
    w.PaintEvent(w.Paint(corner, QPoint(35, 0)));
    EXPECT_TRUE(w.ScreenShowsAll("a frame shown late"));

    // A new size keeps what both sizes share.
    w.CurlFrame(moving, still, 1);
    w.front.SetSize(kW, kH - 10);
    EXPECT_EQ(w.front.Picture().Image(), w.expected.Image().copy(0, 0, kW, kH - 10));
}

// Outside a frame only rows that differ from what the window shows are repainted, the frames'
// paints counted: a redraw of the last frame's pixels repaints nothing.
TEST(WindowFront, APaintOfWhatTheLastFrameShowsRepaintsNothing) {
    Window w;
    w.ShowWhole(Pattern(kW, kH, 1));
    const Bitmap moving = Pattern(15, 20, 2), still = Pattern(15, 20, 3);
    for (int a = 0; a < 4; ++a)
        w.CurlFrame(moving, still, a);
    Bitmap settled = w.expected;
    EXPECT_TRUE(w.Paint(settled, QPoint(0, 0)).isEmpty());
    settled.SetPixel(9, 17, 0x123456);
    EXPECT_EQ(w.Paint(settled, QPoint(0, 0)), QRegion(0, 17, kW, 1));
}
} // namespace
