#pragma once
// Bytes no compressor shrinks, so that an archive of them is as large as its entries.
#include <QByteArray>
#include <QRandomGenerator>

inline QByteArray NoiseBytes(qsizetype size, quint32 seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    random.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}
