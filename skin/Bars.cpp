/*
 * Paints the tool bar strip from a per-row colour rule: DrawBarTile fills a 32-wide tile with it,
 * and BarBackdrop cuts out the rows a control covers so that control pictures can be keyed over
 * the same colours the bar shows.
 */
#include "Bars.h"

#include "SkinStyle.h"

namespace skin {

// With kBarHeight 35, row 0 is the highlight, row 34 the shadow, and rows 1 to 33 mix top into
// bottom by (row - 1) / 32, from 0 at row 1 through 0.5 at row 17 to 1 at row 33; rows outside the
// bar take the highlight or the shadow.
QColor BarColour(int row) {
    if (row <= 0) return kBarHighlight;
    if (row >= kBarHeight - 1) return kBarShadow;
    return Mix(kBarTop, kBarBottom, double(row - 1) / double(kBarHeight - 3));
}

QImage DrawBarTile() {
    QImage tile(32, kBarHeight, QImage::Format_RGB32);
    for (int y = 0; y < kBarHeight; ++y) {
        const QRgb colour = BarColour(y).rgb();
        for (int x = 0; x < tile.width(); ++x)
            tile.setPixel(x, y, colour);
    }
    return tile;
}

// Row y of the result takes the bar colour of row top + y, so a 26-high picture placed 4 rows down
// gets bar rows 4 to 29.
QImage BarBackdrop(QSize size, int top) {
    QImage backdrop(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        const QRgb colour = BarColour(top + y).rgb();
        for (int x = 0; x < size.width(); ++x)
            backdrop.setPixel(x, y, colour);
    }
    return backdrop;
}

} // namespace skin
