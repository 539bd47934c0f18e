#pragma once
// WebP pages through libwebp, made at the size asked for while they decode. An animated WebP
// shows its first frame, as a printed page would show one picture of it.
#include "imaging/JpegDecoder.h"
#include "platform/Result.h"

#include <QSize>
#include <QString>

// The smallest size with the picture's proportions that still reaches minWidth × minHeight,
// never larger than the picture itself.
QSize ScaledPictureSize(QSize full, int minWidth, int minHeight);

// Decodes the WebP file no smaller than minWidth × minHeight, transparent parts over white,
// row by row into `sink`. A failure says why.
Result<void> DecodeWebPFileRows(const QString& fileName, int minWidth, int minHeight,
                                PictureRowSink& sink);
