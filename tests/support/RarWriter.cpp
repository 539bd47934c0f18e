/*
 * Writes stored RAR 4 and RAR 5 archives byte by byte: each header is assembled, then wrapped by
 * Rar5Block or Rar4Block, which add its size or CRC, and the entry's data follows its header. RAR
 * 5 uses variable-length integers and a full CRC-32 over size and header; RAR 4 uses fixed
 * little-endian fields and the low 16 bits of a CRC-32. In a solid RAR 5 archive every entry but
 * the first is marked as continuing the one before.
 */
#include "support/RarWriter.h"

#include <QtEndian>
#include <zlib.h>

namespace {

quint32 Crc32(const QByteArray& bytes) {
    // zlib's CRC-32 started from 0; an empty array gives 0.
    return static_cast<quint32>(
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.constData()), bytes.size()));
}

void AppendLe(QByteArray& out, quint64 value, int bytes) {
    // Least significant byte first; bits beyond `bytes` are dropped, so 0x1234 written in one byte
    // gives 0x34.
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// ---- RAR 5: variable-length integers, 32-bit header CRCs --------------------------------

void AppendVint(QByteArray& out, quint64 value) {
    // Seven bits per byte, low group first, with the high bit set while more follow: 300 gives
    // 0xAC 0x02, and 0 still gives one byte, 0x00.
    do {
        quint8 byte = value & 0x7F;
        value >>= 7;
        if (value) byte |= 0x80;
        out.append(static_cast<char>(byte));
    } while (value);
}

// CRC-32, header size, then the header from its type field on.
QByteArray Rar5Block(const QByteArray& header) {
    QByteArray sized;
    // The CRC covers the size field too: a 3-byte header becomes 0x03 plus those 3 bytes, and the
    // block is 8 bytes with its CRC.
    AppendVint(sized, static_cast<quint64>(header.size()));
    sized += header;
    QByteArray block;
    AppendLe(block, Crc32(sized), 4);
    return block + sized;
}

// Zero means no redirection; Rar5FileBlock uses the value as a true/false test.
quint64 Rar5RedirType(ArchiveItem::Kind kind) {
    switch (kind) {
    case ArchiveItem::Kind::Symlink:
        return 1;
    case ArchiveItem::Kind::Hardlink:
        return 4;
    case ArchiveItem::Kind::FileCopy:
        return 5;
    default:
        return 0;
    }
}

// POSIX mode words in octal: a directory 0755, a symbolic link 0777, any other item a regular file
// 0644.
quint64 UnixMode(ArchiveItem::Kind kind) {
    switch (kind) {
    case ArchiveItem::Kind::Folder:
        return 040755;
    case ArchiveItem::Kind::Symlink:
        return 0120777;
    default:
        return 0100644;
    }
}

quint64 WindowsAttributes(ArchiveItem::Kind kind) {
    // 0x10 is the Windows directory attribute, 0x20 the archive attribute.
    return kind == ArchiveItem::Kind::Folder ? 0x10 : 0x20;
}

QByteArray Rar5FileBlock(const ArchiveItem& item, RarHost host, bool solidAfterFirst = false) {
    const bool folder = item.kind == ArchiveItem::Kind::Folder;
    const quint64 redir = Rar5RedirType(item.kind);
    // Folders and links carry no data, so their sizes and CRC are those of an empty array.
    const QByteArray data = redir || folder ? QByteArray() : item.data;

    QByteArray extra;
    if (item.encrypted) {
        // Encryption record: version 0, no password check, 2^15 key rounds, zero salt and IV.
        QByteArray record;
        AppendVint(record, 1);
        AppendVint(record, 0);
        AppendVint(record, 0);
        record.append(static_cast<char>(15));
        record.append(QByteArray(32, '\0'));
        AppendVint(extra, static_cast<quint64>(record.size()));
        extra += record;
    }
    // The link target goes in as its raw UTF-8 bytes after their length.
    if (redir) {
        const QByteArray target = item.target.toUtf8();
        QByteArray record;
        AppendVint(record, 5); // redirection record
        AppendVint(record, redir);
        AppendVint(record, 0);
        AppendVint(record, static_cast<quint64>(target.size()));
        record += target;
        AppendVint(extra, static_cast<quint64>(record.size()));
        extra += record;
    }

    const QByteArray name = item.name.toUtf8();
    QByteArray header;
    AppendVint(header, 2); // file header
    // The 0x01 bit goes with the extra area, whose size is written only when that bit is set.
    AppendVint(header, 0x02 | (extra.isEmpty() ? 0 : 0x01));
    if (!extra.isEmpty()) AppendVint(header, static_cast<quint64>(extra.size()));
    AppendVint(header, static_cast<quint64>(data.size()));
    AppendVint(header, (folder ? 0x01 : 0) | 0x04); // folder flag, CRC present
    AppendVint(header,
               static_cast<quint64>(item.declaredSize < 0 ? data.size() : item.declaredSize));
    AppendVint(header, host == RarHost::Unix ? UnixMode(item.kind) : WindowsAttributes(item.kind));
    AppendLe(header, Crc32(data), 4);
    // Stored; in a solid archive every file after the first continues the one before.
    AppendVint(header,
               (static_cast<quint64>(item.dictionaryLog) << 10) | (solidAfterFirst ? 0x40 : 0));
    // Host field: 1 for Unix and 0 otherwise, matching the choice of mode or attributes above.
    AppendVint(header, host == RarHost::Unix ? 1 : 0);
    AppendVint(header, static_cast<quint64>(name.size()));
    // The name comes before the extra area built above.
    header += name + extra;
    return Rar5Block(header) + data;
}

QByteArray WriteRar5(const std::vector<ArchiveItem>& items, RarHost host, bool solid = false) {
    QByteArray out("Rar!\x1A\x07\x01\x00", 8);
    // Main header: no header flags; the archive flags say whether it is solid.
    out += Rar5Block(QByteArray(solid ? "\x01\x00\x04" : "\x01\x00\x00", 3));
    // Only the first entry keeps the solid bit clear: with three items in a solid archive, the
    // second and third are marked.
    bool first = true;
    for (const ArchiveItem& item : items) {
        out += Rar5FileBlock(item, host, solid && !first);
        first = false;
    }
    out += Rar5Block(QByteArray("\x05\x00\x00", 3)); // end of archive
    return out;
}

// ---- RAR 4: fixed headers with a 16-bit CRC ----------------------------------------------

// Fills in HEAD_CRC: the low half of the CRC-32 of the header from HEAD_TYPE on.
QByteArray Rar4Block(QByteArray header) {
    // mid(2) skips the two CRC bytes, so they must be present as placeholders and every other
    // field, sizes included, final before the call.
    const quint32 crc = Crc32(header.mid(2)) & 0xFFFF;
    header[0] = static_cast<char>(crc & 0xFF);
    header[1] = static_cast<char>(crc >> 8);
    return header;
}

// RAR 4's Unicode name: an 8-bit name, a zero, then the UTF-16 units, each written as
// "two bytes follow" (mode 2), four modes to a flag byte.
QByteArray Rar4UnicodeName(const QString& name) {
    QByteArray out = name.toUtf8();
    out.append('\0');
    out.append('\0'); // high byte for modes that use one; unused
    for (qsizetype i = 0; i < name.size(); ++i) {
        // A flag byte goes before units 0, 4, 8 and so on: a five-unit name gets two flag bytes
        // and ten unit bytes.
        if (i % 4 == 0) out.append(static_cast<char>(0xAA));
        AppendLe(out, name.at(i).unicode(), 2);
    }
    return out;
}

bool IsAscii(const QString& text) {
    // An empty name counts as ASCII and is written as Latin-1.
    for (QChar c : text)
        if (c.unicode() > 0x7F) return false;
    return true;
}

QByteArray Rar4FileBlock(const ArchiveItem& item, RarHost host) {
    const bool folder = item.kind == ArchiveItem::Kind::Folder;
    const bool symlink = item.kind == ArchiveItem::Kind::Symlink;
    // A symbolic link's target is stored as its data.
    const QByteArray data = folder ? QByteArray() : symlink ? item.target.toUtf8() : item.data;
    const bool unicode = !IsAscii(item.name);
    const QByteArray name = unicode ? Rar4UnicodeName(item.name) : item.name.toLatin1();

    quint16 flags = 0x8000;
    if (unicode) flags |= 0x0200;
    if (item.encrypted) flags |= 0x0004;
    if (folder) flags |= 0x00E0;
    QByteArray header;
    AppendLe(header, 0, 2);
    header.append(static_cast<char>(0x74));
    AppendLe(header, flags, 2);
    // 32 fixed bytes: CRC 2, type 1, flags 2, size 2, packed 4, unpacked 4, host 1, CRC 4, time 4,
    // version 1, method 1, name size 2, attributes 4; the name follows.
    AppendLe(header, static_cast<quint64>(32 + name.size()), 2);
    AppendLe(header, static_cast<quint64>(data.size()), 4); // packed
    // Kept to 32 bits, so a declared size of 2^32 + 5 reads as 5.
    AppendLe(header,
             static_cast<quint64>(item.declaredSize < 0 ? data.size() : item.declaredSize) &
                 0xFFFFFFFF,
             4); // unpacked
    header.append(static_cast<char>(host == RarHost::Unix ? 3 : 2));
    AppendLe(header, Crc32(data), 4);
    AppendLe(header, 0x50210000, 4); // 2020-01-01 00:00
    header.append(static_cast<char>(29));
    header.append(static_cast<char>(0x30)); // stored
    AppendLe(header, static_cast<quint64>(name.size()), 2);
    AppendLe(header, host == RarHost::Unix ? UnixMode(item.kind) : WindowsAttributes(item.kind), 4);
    header += name;
    return Rar4Block(header) + data;
}

QByteArray WriteRar4(const std::vector<ArchiveItem>& items, RarHost host) {
    QByteArray out("Rar!\x1A\x07\x00", 7);
    out += Rar4Block(QByteArray("\0\0\x73\0\0\x0D\0\0\0\0\0\0\0", 13));
    for (const ArchiveItem& item : items) {
        // Hard links and copies are skipped, so the archive can hold fewer entries than there are
        // items.
        if (item.kind == ArchiveItem::Kind::Hardlink || item.kind == ArchiveItem::Kind::FileCopy)
            continue;
        out += Rar4FileBlock(item, host);
    }
    out += Rar4Block(QByteArray("\0\0\x7B\0\x40\x07\0", 7));
    return out;
}

} // namespace

QByteArray WriteRar(RarFormat format, const std::vector<ArchiveItem>& items, RarHost host) {
    // Any format other than Rar5 is written as RAR 4, and never solid.
    return format == RarFormat::Rar5 ? WriteRar5(items, host) : WriteRar4(items, host);
}

QByteArray WriteSolidRar(const std::vector<ArchiveItem>& items) {
    // Always the Unix host.
    return WriteRar5(items, RarHost::Unix, true);
}
