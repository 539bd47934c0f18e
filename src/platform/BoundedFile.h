#pragma once
// The one door every file of the reader's own is read through (book lists, the settings and
// theme files, the reading places): a regular file, read to no more than a bound. A name that
// leads to a device, a pipe or a folder (directly or through a link) is refused before a byte
// is read, so that no file can make the reader wait or swell; a link to a regular file reads
// as that file.
#include "platform/Result.h"

#include <QByteArray>
#include <QString>

// The whole file at path when it is a regular file of at most maxBytes bytes. Whatever a
// file's size says, no more than maxBytes + 1 bytes are ever read. The failure's reason is
// "path: why"; its kind NotFound for nothing at the name, Unsupported for a device, a pipe, a
// socket or a folder, TooLarge for more bytes than the bound, and the kind of the system's
// error when it would not open or read the file (FailureKindOfErrno).
Result<QByteArray> ReadBoundedFile(const QString& path, qint64 maxBytes);
