// The frame delay of a screen or shelf motion from the menu speed, as the settings hold it.
#include "app/ScreenMotion.h"

#include <gtest/gtest.h>
#include <limits>

TEST(ScreenMotion, MenuDelayIsTheTruncatedProductWithinWhatAFrameDelayHolds) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double menuSpeed;
        double factor;
        int delay;
    };
    const Case cases[] = {
        {1, 1, 1},       {1, 2, 2},         {2.5, 2, 5}, {2.9, 1, 2}, // truncated, not rounded
        {0.5, 1, 0},     {0, 2, 0},         {-3, 1, 0},  {kNaN, 1, 0},
        {1e9, 1, 65535}, {30000, 4, 65535}, // held at the largest delay, never wrapped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.menuSpeed << " x " << c.factor);
        EXPECT_EQ(MenuDelay(c.menuSpeed, c.factor), c.delay);
    }
}
