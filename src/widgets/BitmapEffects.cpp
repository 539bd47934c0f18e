#include "widgets/BitmapEffects.h"

#include <cmath>

void MaskColors(Bitmap& bitmap, TColor key, TColor other, TColor replacement) {
    const QRgb otherPixel = ColorToPixel(other);
    const QRgb replacementPixel = ColorToPixel(replacement);
    for (int y = 0; y < bitmap.Height(); ++y) {
        QRgb* row = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x)
            row[x] = PixelToColor(row[x]) == key ? replacementPixel : otherPixel;
    }
}

void RotateBitmap(Bitmap& destination, int cx, int cy, double angle, TColor background,
                  const Bitmap& source) {
    destination.SetSize(source.Width(), source.Height());
    destination.Fill(background);
    // 57.3 stands for 180/pi, as the reader has always turned its pictures.
    const double a = angle / 57.3;
    const QTransform world(std::cos(a), std::sin(a), -std::sin(a), std::cos(a), 0, 0);
    // The device centre in logical coordinates: the far corner mapped back to whole logical
    // units (as a device-to-logical conversion gives them), halved. Halving the unrounded
    // corner would shift a turned picture by a pixel, since 57.3 is not quite 180/pi.
    const QPoint farCorner =
        world.inverted().map(QPointF(destination.Width(), destination.Height())).toPoint();
    const int lx = farCorner.x() / 2 - cx;
    const int ly = farCorner.y() / 2 - cy;
    destination.DrawTransformed(source, world, lx, ly);
}
