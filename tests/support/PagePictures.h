#pragma once
// Comic page files of every picture type a page may be, as bytes, and hostile ones whose
// headers declare far more than any page.
#include <QByteArray>
#include <QColor>
#include <QImage>

// "jpg", "png", "bmp" through Qt's writers, "webp" through libwebp's lossless encoder, "gif"
// as a two-colour picture of the colour at the centre, "avif" and "jxl" lossless through
// libavif and libjxl. Empty when the type is unknown.
QByteArray PageBytes(const QImage& image, const QByteArray& type);

// One colour, width × height, in the given type.
QByteArray SolidPageBytes(int width, int height, QColor colour, const QByteArray& type);

// A small picture of the type whose header declares width × height (PNG with its header's
// checksum made right, "png-interlaced" the same marked Adam7-interlaced, WebP lossless up to
// 16,384 on a side, GIF up to 65,535, AVIF and JPEG XL any size).
QByteArray ClaimingPage(const QByteArray& type, int width, int height);

// The JPEG with an EXIF (APP1) segment right after its start holding the Orientation tag,
// in big-endian ("MM") or little-endian ("II") byte order.
QByteArray WithExifOrientation(const QByteArray& jpeg, int orientation, bool bigEndian);

// "png", "webp", "gif", "avif" or "jxl": the left half fully transparent with black hidden
// under it, the right half opaque `colour`.
QByteArray HalfTransparentPageBytes(int width, int height, QColor colour, const QByteArray& type);

// "webp", "gif", "avif" or "jxl": an animation of two frames, the first all `first`, the
// second all `second`.
QByteArray AnimatedPageBytes(int width, int height, QColor first, QColor second,
                             const QByteArray& type);
