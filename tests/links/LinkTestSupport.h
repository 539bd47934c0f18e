#pragma once
// Pictures and file reading shared by the link tests.
#include "imaging/JpegEncoder.h"
#include "platform/Bitmap.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// A small JPEG of one colour; different colours give different files.
inline QByteArray JpegOf(TColor colour) {
    Bitmap bitmap(16, 12);
    bitmap.Fill(colour);
    return EncodeJpeg(bitmap).value_or(QByteArray());
}

// The file's bytes, or "<missing>".
inline QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
