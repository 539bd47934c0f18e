#pragma once
// PNG pages through libpng, a row at a time: a page is fitted while it decodes and never held
// whole at full size (Qt's reader makes the whole picture first, then a converted copy).
#include "imaging/JpegDecoder.h"
#include "platform/Result.h"

#include <QString>

// Decodes the PNG file at full size, row by row into `sink`, as 32-bit opaque pixels,
// transparent parts over white. A failure, with its reason, for a file that is cut short or
// damaged, a size beyond the page bounds, an interlaced file (its rows only come whole after
// the last pass: PngRowsAvailable says so first), a refusal by the sink or a cancel.
Result<void> DecodePngFileRows(const QString& fileName, PictureRowSink& sink);

// False for a PNG whose rows cannot be had one at a time (an interlaced one), which is then
// left to a whole-picture reader; true for every other file, readable or not.
bool PngRowsAvailable(const QString& fileName);
