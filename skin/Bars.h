#pragma once
// The 35-pixel tool bar strip and the backdrop it gives to the controls placed on it.
#include <QColor>
#include <QImage>

namespace skin {

inline constexpr int kBarHeight = 35;

// Colour of one row of the bar (the bar is the same in every column).
QColor BarColour(int row);

// The tile that the bars repeat across their width.
QImage DrawBarTile();

// What the bar shows under a picture of this size placed `top` rows down the bar.
QImage BarBackdrop(QSize size, int top);

} // namespace skin
