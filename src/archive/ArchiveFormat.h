#pragma once
// Tells an archive's format from its first bytes; file names lie ("x.cbr" is often a ZIP).
#include "archive/UniqueFd.h"
#include "platform/Result.h"

#include <QByteArray>
#include <QString>

enum class ArchiveFormat { Unknown, Rar, Zip, SevenZip, Tar };

// The format whose signature starts `head`.
ArchiveFormat FormatFromSignature(const QByteArray& head);

// Opens the file at `path` for reading when it is a regular file, and never waits on it: a FIFO,
// a device such as /proc/kmsg or a socket given as a comic would block open() or the first read
// for good on the thread that asked. Everything that reads a comic's bytes comes through here
// first; the failure says why the file is not read.
Result<UniqueFd> OpenRegularFile(const QString& path);

// The format of the file at `path`; Unknown for a file OpenRegularFile refuses. A file that starts
// with no known signature but carries a RAR signature within the first 2 MiB is a self-extracting
// RAR archive, as the UnRAR library searches that far for it too.
ArchiveFormat SniffArchiveFormat(const QString& path);
