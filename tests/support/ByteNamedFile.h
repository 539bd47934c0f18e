#pragma once
// A file moved to a name that is not UTF-8 (bytes, as an old disc names its files) for the
// length of a test, and removed by those bytes after it: Qt cannot name such a file, so a
// sandbox's own clean-up would leave it behind.
#include "platform/NativePath.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdio>
#include <unistd.h>

class ByteNamedFile {
public:
    // Moves `from` to `folder` + "/" + `name`; Moved() says whether that worked.
    ByteNamedFile(const QString& from, const QString& folder, const QByteArray& name)
        : bytes_(QFile::encodeName(folder) + '/' + name),
          moved_(std::rename(QFile::encodeName(from).constData(), bytes_.constData()) == 0) {}
    ~ByteNamedFile() {
        if (moved_) ::unlink(bytes_.constData());
    }
    ByteNamedFile(const ByteNamedFile&) = delete;
    ByteNamedFile& operator=(const ByteNamedFile&) = delete;

    bool Moved() const { return moved_; }
    const QByteArray& Bytes() const { return bytes_; }
    // The path as the reader holds it (PathFromNative).
    QString Path() const { return PathFromNative(bytes_); }

private:
    QByteArray bytes_;
    bool moved_;
};
