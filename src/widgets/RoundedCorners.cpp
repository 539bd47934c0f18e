#include "widgets/RoundedCorners.h"

#include <cmath>

bool CutRoundedCorners(Bitmap& box, int radius, TColor colour) {
    const int r = radius, w = box.Width(), h = box.Height();
    if (r > w || r > h) return false;
    // Square corners need no pixel written, and a write would copy a picture shared with
    // the tile it was made from.
    if (r == 0 || r == w || r == h) return true;
    const QRgb pixel = ColorToPixel(colour);
    for (int i = 0; i <= r; ++i) {
        // Left and top arcs are centred on column r and row r, the right and bottom arcs on
        // column w - r - 1 and row h - r - 1.
        QRgb* top = box.ScanLine(r - i);
        QRgb* bottom = box.ScanLine(h - r - 1 + i);
        for (int j = 0; j <= r; ++j) {
            if (static_cast<int>(std::sqrt(static_cast<double>(i * i + j * j))) <= r) continue;
            top[r - j] = pixel;
            bottom[w - r - 1 + j] = pixel;
            bottom[r - j] = pixel;
            top[w - r - 1 + j] = pixel;
        }
    }
    return true;
}
