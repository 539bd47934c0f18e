#pragma once
// Writes ZIP and 7z archives through libarchive, for the archives that carry a ".cbr" name
// without being RAR. Names are stored as UTF-8; ZIP data is stored uncompressed, 7z data is
// compressed.
#include "support/ArchiveItem.h"

#include <QByteArray>
#include <vector>

QByteArray WriteZip(const std::vector<ArchiveItem>& items);
QByteArray Write7z(const std::vector<ArchiveItem>& items);
// A 7z archive as Write7z makes it (every file in one solid stream), compressed with deflate:
// megabytes of pages are written in a blink where LZMA takes seconds.
QByteArray WriteQuick7z(const std::vector<ArchiveItem>& items);
QByteArray WriteTar(const std::vector<ArchiveItem>& items);
