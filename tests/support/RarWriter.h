#pragma once
// Writes RAR archives with stored (uncompressed) entries: signature, main header, one header
// per entry with its CRC-32s, the data, and the end-of-archive header.
#include "support/ArchiveItem.h"

#include <QByteArray>
#include <vector>

enum class RarFormat { Rar4, Rar5 };
enum class RarHost { Unix, Windows };

// RAR 4 archives store no hard links or file copies; such items are left out there, and
// symbolic links exist only with the Unix host. Non-ASCII names get RAR 4's Unicode name field.
QByteArray WriteRar(RarFormat format, const std::vector<ArchiveItem>& items,
                    RarHost host = RarHost::Unix);

// A solid RAR 5 archive of the items: the library then reads through every entry before the
// one it unpacks, as it must for a real solid archive, although the data is stored.
QByteArray WriteSolidRar(const std::vector<ArchiveItem>& items);
