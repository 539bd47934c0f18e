/*
 * Checks that TColor keeps red in its low byte, and that ColorToPixel and PixelToColor swap that
 * order and ignore the top byte.
 */
#include "platform/Color.h"

#include <gtest/gtest.h>

TEST(Color, PixelAndColourRoundTripKeepBlueGreenRedOrder) {
    // 0x00BBGGRR: red 0x11, green 0x22, blue 0x33.
    const TColor c = 0x00332211u;
    EXPECT_EQ(ColorToPixel(c), 0xFF112233u);
    EXPECT_EQ(PixelToColor(0xFF112233u), c);
    EXPECT_EQ(PixelToColor(0x00112233u), c) << "the unused byte is ignored";
    EXPECT_EQ(RGBColor(66, 255, 79), 0x4FFF42u);
}
