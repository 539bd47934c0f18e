#include "archive/ArchiveFormat.h"

#include <QFile>

namespace {

const QByteArray& Rar4Signature() {
    static const QByteArray sig("Rar!\x1A\x07\x00", 7);
    return sig;
}

const QByteArray& Rar5Signature() {
    static const QByteArray sig("Rar!\x1A\x07\x01\x00", 8);
    return sig;
}

// The UnRAR library's own limit for the stub in front of a self-extracting archive.
constexpr qint64 kMaxSfxStub = 0x200000;

} // namespace

ArchiveFormat FormatFromSignature(const QByteArray& head) {
    static const QByteArray rar14("RE~^", 4);
    static const QByteArray zipLocal("PK\x03\x04", 4);
    static const QByteArray zipEmpty("PK\x05\x06", 4);
    static const QByteArray sevenZip("7z\xBC\xAF\x27\x1C", 6);
    if (head.startsWith(Rar4Signature()) || head.startsWith(Rar5Signature()) ||
        head.startsWith(rar14))
        return ArchiveFormat::Rar;
    if (head.startsWith(zipLocal) || head.startsWith(zipEmpty)) return ArchiveFormat::Zip;
    if (head.startsWith(sevenZip)) return ArchiveFormat::SevenZip;
    // A tar archive starts with a file's header, whose POSIX and GNU forms both carry "ustar"
    // at 257. The old headers without it are not taken: nothing else tells them from noise.
    if (head.mid(257, 5) == "ustar") return ArchiveFormat::Tar;
    return ArchiveFormat::Unknown;
}

ArchiveFormat SniffArchiveFormat(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return ArchiveFormat::Unknown;
    const QByteArray head = file.read(kMaxSfxStub);
    const ArchiveFormat format = FormatFromSignature(head);
    if (format != ArchiveFormat::Unknown) return format;
    if (head.contains(Rar4Signature()) || head.contains(Rar5Signature())) return ArchiveFormat::Rar;
    return ArchiveFormat::Unknown;
}
