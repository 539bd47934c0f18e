/*
 * Builds a one-entry ZIP archive by hand. The data is raw-deflated with zlib at the best level and
 * its CRC-32 is taken over the unpacked bytes. ZipOfDeflatedEntry then writes the local header,
 * the name and the packed bytes, followed by a central directory record and the end record that
 * points back at it. Both headers get their shared fields from AppendCommonFields, so a declared
 * size that differs from the data still matches in both places.
 */
#include "support/DeflatedZipWriter.h"

#include <zlib.h>

namespace {

// Low byte first: AppendLe(out, 0x0102, 2) appends 02 and then 01.
void AppendLe(QByteArray& out, quint64 value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Raw deflate, as ZIP stores it (no zlib header or trailer).
QByteArray Deflate(const QByteArray& data) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound sizes the output up front, so one deflate call with Z_FINISH can write the
    // whole stream; total_out then trims it to what was written.
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(data.size()))),
                   '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.truncate(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// The fields that the local header and the central directory share.
void AppendCommonFields(QByteArray& out, quint32 crc, qsizetype packed, qint64 declared,
                        qsizetype nameSize) {
    AppendLe(out, 20, 2);     // version needed
    AppendLe(out, 0x0800, 2); // UTF-8 name
    AppendLe(out, 8, 2);      // deflate
    AppendLe(out, 0, 2);      // time
    AppendLe(out, 0x5021, 2); // date: 2020-01-01
    AppendLe(out, crc, 4);
    AppendLe(out, static_cast<quint64>(packed), 4);
    // Only the low 32 bits of the declared size fit: a declared 0x100000010 is written as 0x10.
    AppendLe(out, static_cast<quint64>(declared) & 0xFFFFFFFF, 4);
    AppendLe(out, static_cast<quint64>(nameSize), 2);
    AppendLe(out, 0, 2); // no extra field
}

} // namespace

QByteArray WriteDeflatedZip(const QString& name, const QByteArray& data, qint64 declaredSize) {
    const auto crc = static_cast<quint32>(crc32(
        0L, reinterpret_cast<const Bytef*>(data.constData()), static_cast<uInt>(data.size())));
    return ZipOfDeflatedEntry(name, Deflate(data), crc, declaredSize);
}

QByteArray ZipOfDeflatedEntry(const QString& name, const QByteArray& packed, quint32 crc,
                              qint64 declaredSize) {
    const QByteArray utf8 = name.toUtf8();
    QByteArray out;
    AppendLe(out, 0x04034b50, 4);
    AppendCommonFields(out, crc, packed.size(), declaredSize, utf8.size());
    out += utf8 + packed;

    // The offset where the central directory starts, which the end record needs; the local header
    // sits at offset 0, which is why the directory entry stores 0 for it.
    const qsizetype directory = out.size();
    AppendLe(out, 0x02014b50, 4);
    AppendLe(out, 0x031E, 2); // made by: Unix
    AppendCommonFields(out, crc, packed.size(), declaredSize, utf8.size());
    AppendLe(out, 0, 2);                      // comment
    AppendLe(out, 0, 2);                      // disk
    AppendLe(out, 0, 2);                      // internal attributes
    AppendLe(out, quint64(0100644) << 16, 4); // external attributes: a plain file
    AppendLe(out, 0, 4);                      // local header offset
    out += utf8;
    const qsizetype directorySize = out.size() - directory;

    AppendLe(out, 0x06054b50, 4);
    AppendLe(out, 0, 4); // disk numbers
    // One entry on this disk and one entry in all.
    AppendLe(out, 1, 2);
    AppendLe(out, 1, 2);
    AppendLe(out, static_cast<quint64>(directorySize), 4);
    AppendLe(out, static_cast<quint64>(directory), 4);
    AppendLe(out, 0, 2);
    return out;
}
