#pragma once
// JPEG encoding of thumbnails: a bitmap's 32-bit rows straight into the encoder, with the
// library's default settings (quality 75, 4:2:0 chroma, baseline).
#include "platform/Bitmap.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The JPEG file of the bitmap, or nothing when the bitmap is empty or the encoder fails.
std::optional<QByteArray> EncodeJpeg(const Bitmap& bitmap);

// Writes the bitmap as a JPEG file in one step: the bytes go to a temporary file beside
// fileName, which takes the name only once complete. A crash or a full disk therefore never
// leaves half a picture that would later pass for a finished one. On failure the file that
// was there, if any, is untouched and false is returned.
bool SaveJpegFile(const Bitmap& bitmap, const QString& fileName);
