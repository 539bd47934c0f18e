#pragma once
// JPEG decoding straight into a bitmap's 32-bit rows.
#include "platform/Bitmap.h"

#include <QByteArray>
#include <QString>

// Decodes the whole picture at full size. A decoder error leaves the target untouched and
// returns false. A file that ends early still loads: the decoder fills the missing rows with
// grey, as picture viewers show it.
bool DecodeJpegFile(Bitmap& target, const QString& fileName);

// The same at the smallest of the scales 1/8, 1/4, 1/2 and 1 whose result still reaches
// minWidth × minHeight.
bool DecodeJpegFileScaled(Bitmap& target, const QString& fileName, int minWidth, int minHeight);

// True when JPEG data in memory has a header the decoder reads and a picture size within
// bounds. Says nothing about the pixels that follow.
bool JpegHeaderReadable(const QByteArray& bytes);
