#pragma once
// The one door every file of the reader's own is read through (book lists, the settings and
// theme files, the reading places): a regular file, read to no more than a bound. A name that
// leads to a device, a pipe or a folder (directly or through a link) is refused before a byte
// is read, so that no file can make the reader wait or swell; a link to a regular file reads
// as that file.
#include "platform/Result.h"

#include <QByteArray>
#include <QString>

struct FileReadFailure {
    enum class Kind {
        Missing,         // nothing at the name
        Unreadable,      // the system refused to open or read it
        NotARegularFile, // a device, a pipe, a socket or a folder
        TooLarge,        // more bytes than the bound
    };
    Kind kind = Kind::Unreadable;
    // "path: why", for standard error.
    QString reason;
};

// The whole file at path when it is a regular file of at most maxBytes bytes. Whatever a
// file's size says, no more than maxBytes + 1 bytes are ever read.
Result<QByteArray, FileReadFailure> ReadBoundedFile(const QString& path, qint64 maxBytes);
