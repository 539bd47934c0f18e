#pragma once
// A ZIP archive of one deflated entry whose headers declare any unpacked size, written byte
// by byte: libarchive's writer always declares the true size.
#include <QByteArray>
#include <QString>

QByteArray WriteDeflatedZip(const QString& name, const QByteArray& data, qint64 declaredSize);

// The same around data deflated already (raw deflate, as ZIP stores it) with its CRC-32: for
// entries too large to hold unpacked.
QByteArray ZipOfDeflatedEntry(const QString& name, const QByteArray& packed, quint32 crc,
                              qint64 declaredSize);
