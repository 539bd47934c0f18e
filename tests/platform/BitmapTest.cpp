#include "platform/Bitmap.h"

#include <gtest/gtest.h>

namespace {
constexpr TColor kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;

Bitmap Solid(int w, int h, TColor c) {
    Bitmap b(w, h);
    b.Fill(c);
    return b;
}
} // namespace

TEST(Bitmap, ColoursReadBackExactly) {
    Bitmap b(4, 4);
    for (TColor c : {0x000001u, 0x4FFF42u, 0xFA0000u, 16384000u}) {
        b.SetPixel(1, 2, c);
        EXPECT_EQ(b.Pixel(1, 2), c);
    }
    EXPECT_EQ(b.Pixel(-1, 0), kNoColor);
    EXPECT_EQ(b.Pixel(4, 0), kNoColor);
}

TEST(Bitmap, SetSizeKeepsSharedPixelsAndBlackensNewOnes) {
    Bitmap b = Solid(2, 2, kRed);
    b.SetSize(3, 1);
    EXPECT_EQ(b.Pixel(1, 0), kRed);
    EXPECT_EQ(b.Pixel(2, 0), 0u);
    b.SetSize(0, 5);
    EXPECT_TRUE(b.IsEmpty());
}

TEST(Bitmap, CopiesClipOnEverySide) {
    struct Case {
        int dx, dy;
        QRect src;
        QPoint inside, outside;
    };
    const Case cases[] = {
        {-5, -5, QRect(0, 0, 10, 10), {4, 4}, {5, 5}}, // off the top-left
        {7, 7, QRect(0, 0, 10, 10), {9, 9}, {6, 6}},   // off the bottom-right
        {0, 0, QRect(-3, -3, 6, 6), {3, 3}, {2, 2}},   // source origin outside: shifted in
        {2, 0, QRect(8, 0, 10, 2), {3, 1}, {4, 1}},    // source cut at its right edge
    };
    for (const Case& c : cases) {
        Bitmap dst = Solid(10, 10, kBlue);
        dst.Draw(Solid(10, 10, kRed), c.dx, c.dy, c.src);
        EXPECT_EQ(dst.Pixel(c.inside.x(), c.inside.y()), kRed) << c.dx << "," << c.dy;
        EXPECT_EQ(dst.Pixel(c.outside.x(), c.outside.y()), kBlue) << c.dx << "," << c.dy;
    }
}

TEST(Bitmap, KeyedCopiesSkipExactlyTheKeyColour) {
    Bitmap src = Solid(4, 4, kRed);
    src.SetPixel(1, 1, kGreen);
    src.SetPixel(2, 2, kGreen + 1); // one step off the key is drawn
    Bitmap dst = Solid(4, 4, kBlue);
    dst.DrawKeyed(src, 0, 0, kGreen);
    EXPECT_EQ(dst.Pixel(1, 1), kBlue);
    EXPECT_EQ(dst.Pixel(2, 2), kGreen + 1);
    EXPECT_EQ(dst.Pixel(0, 0), kRed);

    Bitmap big = Solid(8, 8, kBlue);
    big.StretchKeyed(src, src.Rect(), big.Rect(), kGreen);
    EXPECT_EQ(big.Pixel(2, 2), kBlue) << "the key pixel, doubled";
    EXPECT_EQ(big.Pixel(3, 3), kBlue);
    EXPECT_EQ(big.Pixel(0, 0), kRed);
}

// The keyed copy goes four pixels a step with the rest one by one: every row length and an
// odd offset, with the key here and there, give what a pixel-by-pixel copy gives.
TEST(Bitmap, KeyedCopyMatchesEachPixelAtEveryRowLength) {
    for (const TColor key : {kGreen, kNoColor}) {
        for (int width = 1; width <= 9; ++width) {
            Bitmap src(width, 2);
            for (int x = 0; x < width; ++x) {
                src.SetPixel(x, 0, x % 3 == 1 ? kGreen : RGBColor(x, 2 * x, 200));
                src.SetPixel(x, 1, x % 2 == 0 ? kGreen : kRed);
            }
            Bitmap dst = Solid(width + 2, 3, kBlue);
            dst.DrawKeyed(src, 1, 1, key);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < width; ++x) {
                    const TColor drawn = src.Pixel(x, y);
                    EXPECT_EQ(dst.Pixel(x + 1, y + 1), drawn == key ? kBlue : drawn)
                        << "width " << width << " at " << x << "," << y << " key " << key;
                }
            EXPECT_EQ(dst.Pixel(0, 1), kBlue) << "left of the copy, width " << width;
            EXPECT_EQ(dst.Pixel(width + 1, 2), kBlue) << "right of the copy, width " << width;
        }
    }
}

// The colour is found at any column, in the blocks scanned together and in the tail after
// them, and only inside the rectangle asked about.
TEST(Bitmap, HoldsFindsTheColourAtEveryColumnAndOnlyInsideTheRectangle) {
    for (const int width : {1, 15, 16, 17, 40})
        for (int x = 0; x < width; ++x) {
            Bitmap b = Solid(width, 3, kBlue);
            b.SetPixel(x, 2, kGreen);
            EXPECT_TRUE(b.Holds(kGreen, b.Rect())) << "width " << width << " at " << x;
            EXPECT_FALSE(b.Holds(kGreen, QRect(0, 0, width, 2))) << "width " << width;
            EXPECT_FALSE(b.Holds(kRed, b.Rect())) << "width " << width;
        }
    EXPECT_FALSE(Solid(4, 4, kGreen).Holds(kNoColor, QRect(0, 0, 4, 4)));
    EXPECT_FALSE(Solid(4, 4, kGreen).Holds(kGreen, QRect(4, 0, 4, 4))) << "outside";
}

// A fill of a picture that shares its pixels with a copy takes fresh pixels: the copy keeps
// what it held, and the filled picture is the colour everywhere.
TEST(Bitmap, FillingASharedPictureLeavesItsCopyAsItWas) {
    Bitmap picture = Solid(5, 3, kRed);
    picture.SetPixel(2, 1, kGreen);
    const Bitmap copy = picture;
    picture.Fill(kBlue);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(picture.Pixel(x, y), kBlue) << x << "," << y;
            EXPECT_EQ(copy.Pixel(x, y), x == 2 && y == 1 ? kGreen : kRed) << x << "," << y;
        }
}

TEST(Bitmap, HalftoneStretchAveragesAndFillsTheTarget) {
    Bitmap src(2, 1);
    src.SetPixel(0, 0, 0x000000);
    src.SetPixel(1, 0, 0xFFFFFF);
    Bitmap dst = Solid(1, 1, kRed);
    dst.StretchHalftone(src, dst.Rect());
    const TColor c = dst.Pixel(0, 0);
    EXPECT_NEAR(static_cast<int>(RedOf(c)), 128, 2);
    EXPECT_NEAR(static_cast<int>(BlueOf(c)), 128, 2);
}

TEST(Bitmap, GradientRunsPerChannelFromEdgeToEdge) {
    Bitmap b(256, 2);
    b.GradientRect(b.Rect(), RGBColor(0, 255, 10), RGBColor(255, 0, 10), true);
    EXPECT_EQ(b.Pixel(0, 0), RGBColor(0, 255, 10));
    EXPECT_EQ(b.Pixel(128, 1), RGBColor(127, 128, 10));
    EXPECT_EQ(b.Pixel(255, 0), RGBColor(254, 1, 10));
    Bitmap v(2, 100);
    v.GradientRect(v.Rect(), 0, RGBColor(0, 0, 200), false);
    EXPECT_EQ(v.Pixel(0, 50), RGBColor(0, 0, 100));
    EXPECT_EQ(v.Pixel(1, 50), v.Pixel(0, 50));
}

TEST(Bitmap, TextIsDrawnInItsColourAndMeasured) {
    const QFont font = MakeFont(QStringLiteral("DejaVu Sans"), 16);
    const QSize size = MeasureText(QStringLiteral("0"), font);
    EXPECT_GT(size.width(), 4);
    EXPECT_GT(size.height(), size.width());
    EXPECT_GT(MeasureText(QStringLiteral("00"), font).width(), size.width());
    Bitmap b = Solid(size.width(), size.height(), 0xFFFFFF);
    b.DrawText(0, 0, QStringLiteral("0"), font, kRed);
    int red = 0;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            red += b.Pixel(x, y) == kRed;
    EXPECT_GT(red, 5);
}
