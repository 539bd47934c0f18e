#include "widgets/BitmapEffects.h"

#include "support/ImageCompare.h"

#include <gtest/gtest.h>

namespace {

constexpr TColor kBackground = 0x123456;

// Every pixel a different colour, so any misplaced pixel shows.
Bitmap Numbered(int width, int height) {
    Bitmap b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.SetPixel(x, y, RGBColor(x * 3 + 1, y * 5 + 1, 7));
    return b;
}

Bitmap Turned(const Bitmap& source, double angle) {
    Bitmap destination;
    RotateBitmap(destination, source.Width() / 2, source.Height() / 2, angle, kBackground, source);
    return destination;
}

TEST(RotateBitmap, ZeroDegreesCopiesTheSource) {
    for (const QSize size : {QSize(8, 8), QSize(7, 7), QSize(20, 10), QSize(9, 14)}) {
        const Bitmap source = Numbered(size.width(), size.height());
        EXPECT_TRUE(ImagesMatch(Turned(source, 0).Image(), source.Image(), 0))
            << size.width() << " x " << size.height();
    }
}

TEST(RotateBitmap, NinetyDegreesTurnsASquareAQuarterTurnClockwise) {
    for (const int n : {8, 16}) {
        const Bitmap source = Numbered(n, n);
        const Bitmap turned = Turned(source, 90);
        ASSERT_EQ(turned.Rect().size(), source.Rect().size());
        // Clockwise on screen: the top-left corner goes to the top-right.
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                ASSERT_EQ(turned.Pixel(x, y), source.Pixel(y, n - 1 - x))
                    << n << ": " << x << ", " << y;
    }
}

// With an odd size the source's centre (3, 3) is a pixel corner while the destination's is
// a pixel's middle: the turned picture sits half a pixel off, one column short.
TEST(RotateBitmap, NinetyDegreesOnAnOddSquareKeepsTheCentringRule) {
    const int n = 7;
    const Bitmap source = Numbered(n, n);
    const Bitmap turned = Turned(source, 90);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n - 1; ++x)
            ASSERT_EQ(turned.Pixel(x, y), source.Pixel(y, n - 2 - x)) << x << ", " << y;
        ASSERT_EQ(turned.Pixel(n - 1, y), kBackground) << y;
    }
}

TEST(RotateBitmap, NinetyDegreesCutsANonSquareSourceToItsOwnSize) {
    const Bitmap source = Numbered(20, 10);
    const Bitmap turned = Turned(source, 90);
    ASSERT_EQ(turned.Rect().size(), QSize(20, 10));
    // The turned picture is 10 wide and 20 tall about the centre (10, 5): columns 5 to 14
    // hold rows cut from it, the rest is background.
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            if (x < 5 || x >= 15)
                ASSERT_EQ(turned.Pixel(x, y), kBackground) << x << ", " << y;
            else
                ASSERT_EQ(turned.Pixel(x, y), source.Pixel(y + 5, 14 - x)) << x << ", " << y;
        }
    }
}

TEST(RotateBitmap, SourceCentreLandsOnTheDestinationCentre) {
    Bitmap source(20, 20);
    source.Fill(0xFFFFFF);
    source.SetPixel(4, 6, 0x0000FF);
    Bitmap destination;
    // Turning by 180 degrees about (4, 6) puts that pixel's far corner on (10, 10).
    RotateBitmap(destination, 4, 6, 180, kBackground, source);
    EXPECT_EQ(destination.Pixel(9, 9), 0x0000FFu);
    // The turned source covers columns -6 to 13 and rows -4 to 15.
    EXPECT_EQ(destination.Pixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(destination.Pixel(14, 10), kBackground) << "nothing of the source falls there";
    EXPECT_EQ(destination.Pixel(10, 16), kBackground);
}

TEST(MaskColors, KeyBecomesReplacementAndEverythingElseTheOtherColour) {
    Bitmap b(4, 3);
    b.Fill(0x00FF00);
    b.SetPixel(1, 1, 0x0000FF);
    b.SetPixel(3, 2, 0x0000FE); // one step from the key is not the key
    MaskColors(b, 0x0000FF, 0xABCDEF, 0);
    EXPECT_EQ(b.Pixel(1, 1), 0u);
    EXPECT_EQ(b.Pixel(3, 2), 0xABCDEFu);
    EXPECT_EQ(b.Pixel(0, 0), 0xABCDEFu);
}

TEST(MaskColors, WithoutKeyPixelsEverythingTakesTheOtherColour) {
    Bitmap b(5, 2);
    b.Fill(0x00FF00);
    b.SetPixel(2, 1, 0x123456);
    MaskColors(b, 0x0000FF, 0xABCDEF, 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x)
            ASSERT_EQ(b.Pixel(x, y), 0xABCDEFu) << x << ", " << y;
}

} // namespace
