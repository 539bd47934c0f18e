#pragma once
// Comic pages of every common picture type. The file's first bytes, not its name, choose the
// decoder: JPEG keeps its scaled DCT decode, WebP scales while it decodes, PNG, GIF (its
// first frame) and BMP go through Qt's readers. Every decoder refuses a header that declares
// more than the picture bounds before it allocates the pixels.
#include "imaging/JpegDecoder.h"
#include "platform/Bitmap.h"

#include <QByteArray>
#include <QString>

enum class PageFormat { Unknown, Jpeg, Png, WebP, Gif, Bmp };

// The picture type its first bytes declare.
PageFormat SniffPageFormat(const QByteArray& head);

// Decodes the page no smaller than minWidth × minHeight where the decoder can scale (JPEG
// down to 1/coarsest, WebP to any size), at full size otherwise, row by row into `sink`.
// False on anything that is not a page picture, a refusal by the sink or a cancel.
bool DecodePageFileRows(const QString& fileName, int minWidth, int minHeight, unsigned coarsest,
                        JpegRowSink& sink);

// The same into a bitmap, for covers. A failure leaves `target` untouched.
bool LoadPageScaled(Bitmap& target, const QString& fileName, int minWidth, int minHeight);
