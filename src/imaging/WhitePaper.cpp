#include "imaging/WhitePaper.h"

#include <algorithm>

namespace {

// c·a + 255·(255 − a), divided by 255 with rounding.
unsigned Over(unsigned colour, unsigned alpha) {
    const unsigned sum = colour * alpha + 255 * (255 - alpha) + 128;
    return (sum + (sum >> 8)) >> 8;
}

} // namespace

void ComposeOverWhite(QRgb* row, int width) {
    for (int x = 0; x < width; ++x) {
        const QRgb p = row[x];
        const unsigned a = qAlpha(p);
        if (a == 255) continue;
        row[x] = qRgb(static_cast<int>(Over(qRed(p), a)), static_cast<int>(Over(qGreen(p), a)),
                      static_cast<int>(Over(qBlue(p), a)));
    }
}

void ComposePremultipliedOverWhite(QRgb* row, int width) {
    for (int x = 0; x < width; ++x) {
        const QRgb p = row[x];
        const int paper = 255 - qAlpha(p);
        // A premultiplied colour is never above its alpha; the bound only keeps a byte a byte.
        row[x] = qRgb(std::min(255, qRed(p) + paper), std::min(255, qGreen(p) + paper),
                      std::min(255, qBlue(p) + paper));
    }
}
