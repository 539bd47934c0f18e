#pragma once
// Comic pages of every common picture type. The file's first bytes, not its name, choose the
// decoder: JPEG keeps its scaled DCT decode and is turned as its EXIF says, WebP scales while
// it decodes (an animated one shows its first frame), PNG comes row by row from libpng, and
// GIF (its first frame), BMP and interlaced PNG come whole from Qt's readers within tighter
// bounds, AVIF and JPEG XL (their first frames) whole from libavif and libjxl. Transparent parts
// show white, as on paper. Every decoder refuses a header that declares more than its bounds before
// it allocates the pixels, and every failure says why.
#include "imaging/JpegDecoder.h"
#include "platform/Bitmap.h"
#include "platform/Result.h"

#include <QByteArray>
#include <QString>

enum class PageFormat { Unknown, Jpeg, Png, WebP, Gif, Bmp, Avif, JpegXl };

// The picture type its first bytes declare.
PageFormat SniffPageFormat(const QByteArray& head);

// Decodes the page no smaller than minWidth × minHeight where the decoder can scale (JPEG
// down to 1/coarsest, WebP to any size), at full size otherwise, row by row into `sink`.
// A failure says why: anything that is not a page picture, a damaged one, a refusal by the
// sink or a cancel ("Cancelled").
Result<void> DecodePageFileRows(const QString& fileName, int minWidth, int minHeight,
                                unsigned coarsest, PictureRowSink& sink);

// The same into a bitmap, for covers. A failure leaves `target` untouched.
Result<void> LoadPageScaled(Bitmap& target, const QString& fileName, int minWidth, int minHeight);
