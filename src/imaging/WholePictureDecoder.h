#pragma once
// GIF, BMP and interlaced PNG pages, which Qt's readers only give whole: the picture is made
// once at full size, within the tighter whole-page bounds, and handed on a band of rows at a
// time (never a second converted copy of it), transparent parts over white. A GIF shows its
// first frame.
#include "imaging/JpegDecoder.h"
#include "platform/Result.h"

#include <QString>

// `format` is Qt's name of the reader: "gif", "bmp" or "png". A failure says why; a picture
// declaring more than kWholePageLimits is refused before its reader allocates anything.
Result<void> DecodeWholePictureRows(const QString& fileName, const char* format,
                                    PictureRowSink& sink);
