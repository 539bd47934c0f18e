#pragma once
// Turns and mirrors a decoded picture the way an EXIF Orientation value (1 to 8) says it is
// to be shown. The picture is turned after the decode, at the size it was decoded at, and can
// be handed on row by row without a second whole copy.
#include <QImage>
#include <QRgb>
#include <QSize>

// True for the orientations (5 to 8) that swap width and height.
constexpr bool OrientationTransposes(int orientation) {
    return orientation >= 5 && orientation <= 8;
}

// The size a picture stored at `stored` shows at.
QSize OrientedSize(QSize stored, int orientation);

// Row y of the picture as it shows, from `stored` (RGB32 or ARGB32) into `out`, which holds
// OrientedSize(stored.size()).width() pixels.
void OrientedRow(const QImage& stored, int orientation, int y, QRgb* out);
