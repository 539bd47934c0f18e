#pragma once
// How many bytes this process has read through read() and its kin so far (the kernel's
// count, /proc/self/io "rchar"), whichever library asked: what unpacking an entry cost in
// reads of its archive, the library's read-ahead included.
#include <QFile>
#include <QtGlobal>

inline qint64 BytesReadSoFar() {
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly)) return -1;
    // Read in one go, before the count moves on by our own read of the file.
    const QByteArray text = io.readAll();
    for (const QByteArray& line : text.split('\n'))
        if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
    return -1;
}
