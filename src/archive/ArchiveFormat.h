#pragma once
// Tells an archive's format from its first bytes; file names lie ("x.cbr" is often a ZIP).
#include <QByteArray>
#include <QString>

enum class ArchiveFormat { Unknown, Rar, Zip, SevenZip, Tar };

// The format whose signature starts `head`.
ArchiveFormat FormatFromSignature(const QByteArray& head);

// The format of the file at `path`. A file that starts with no known signature but carries a
// RAR signature within the first 2 MiB is a self-extracting RAR archive, as the UnRAR
// library searches that far for it too.
ArchiveFormat SniffArchiveFormat(const QString& path);
