#pragma once
// The ways a file changes under a program that holds what it read of it: replaced by another
// file under the same path (as a download or a copy does), cut short, removed, or given an
// older time than it had.
#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QString>

// Puts `bytes` in the file's place as a new file, the way tools replace files (written beside,
// renamed over it). With `olderBy` above 0 the new file's time is that much before the old
// one's: a time check alone would take it for the file it replaced.
inline bool ReplaceFile(const QString& path, const QByteArray& bytes, int olderBySeconds = 0) {
    const QDateTime oldTime = QFileInfo(path).lastModified();
    const QString beside = path + QStringLiteral(".new");
    QFile file(beside);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return false;
    if (olderBySeconds > 0 &&
        !file.setFileTime(oldTime.addSecs(-olderBySeconds), QFileDevice::FileModificationTime))
        return false;
    file.close();
    return std::rename(QFile::encodeName(beside).constData(),
                       QFile::encodeName(path).constData()) == 0;
}

// Cuts the file in place to `size` bytes: the same file, shorter.
inline bool TruncateFile(const QString& path, qint64 size) {
    QFile file(path);
    return file.resize(size);
}
