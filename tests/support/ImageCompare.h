#pragma once
// Pictures compared with a tolerance, for anything that went through a lossy codec.
#include <QImage>
#include <gtest/gtest.h>

// Success when both pictures have the same size and no colour channel of any pixel differs
// by more than maxChannelDifference; otherwise a description of the sizes, the number of
// pixels beyond the tolerance, the first of them and the largest difference seen.
::testing::AssertionResult ImagesMatch(const QImage& actual, const QImage& expected,
                                       int maxChannelDifference);
