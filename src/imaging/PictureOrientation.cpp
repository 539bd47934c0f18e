#include "imaging/PictureOrientation.h"

#include <algorithm>
#include <cstring>

QSize OrientedSize(QSize stored, int orientation) {
    return OrientationTransposes(orientation) ? stored.transposed() : stored;
}

void OrientedRow(const QImage& stored, int orientation, int y, QRgb* out) {
    const int w = stored.width(), h = stored.height();
    auto row = [&](int sy) { return reinterpret_cast<const QRgb*>(stored.constScanLine(sy)); };
    // For the turned orientations the shown row is a stored column, read top to bottom or
    // bottom to top.
    auto column = [&](int sx, bool upwards) {
        for (int x = 0; x < h; ++x)
            out[x] = row(upwards ? h - 1 - x : x)[sx];
    };
    switch (orientation) {
    case 2: // mirrored left to right
        std::reverse_copy(row(y), row(y) + w, out);
        return;
    case 3: // turned half round
        std::reverse_copy(row(h - 1 - y), row(h - 1 - y) + w, out);
        return;
    case 4: // mirrored top to bottom
        std::memcpy(out, row(h - 1 - y), static_cast<size_t>(w) * sizeof(QRgb));
        return;
    case 5: // mirrored across the diagonal from the top left
        column(y, false);
        return;
    case 6: // stored turned a quarter anticlockwise: shown a quarter clockwise
        column(y, true);
        return;
    case 7: // mirrored across the other diagonal
        column(w - 1 - y, true);
        return;
    case 8: // stored turned a quarter clockwise: shown a quarter anticlockwise
        column(w - 1 - y, false);
        return;
    default:
        std::memcpy(out, row(y), static_cast<size_t>(w) * sizeof(QRgb));
        return;
    }
}
