#pragma once
// A ZIP archive of one deflated entry whose headers declare any unpacked size, written byte
// by byte: libarchive's writer always declares the true size.
#include <QByteArray>
#include <QString>

QByteArray WriteDeflatedZip(const QString& name, const QByteArray& data, qint64 declaredSize);
