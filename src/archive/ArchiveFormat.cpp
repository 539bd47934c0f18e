#include "archive/ArchiveFormat.h"

#include "platform/ErrnoFailure.h"
#include "platform/NativePath.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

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
// Enough for every signature FormatFromSignature knows, tar's at 257 the farthest.
constexpr qint64 kHeadBytes = 4096;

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

Result<UniqueFd> OpenRegularFile(const QString& path) {
    const auto failure = [](const char* what) { return ErrnoFailure(QLatin1String(what), errno); };
    // O_NONBLOCK keeps open() of a FIFO without a writer from waiting; on a regular file it
    // changes nothing, so the flag can stay for the reads.
    UniqueFd fd(::open(NativePath(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.Valid()) return failure("cannot open");
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) return failure("cannot read its type");
    if (!S_ISREG(info.st_mode))
        return Failure{FailureKind::Unsupported, QStringLiteral("cannot open: not a regular file")};
    return fd;
}

ArchiveFormat SniffArchiveFormat(const QString& path) {
    const Result<UniqueFd> opened = OpenRegularFile(path);
    if (!opened) return ArchiveFormat::Unknown;
    QFile file;
    if (!file.open(opened->Get(), QIODevice::ReadOnly)) return ArchiveFormat::Unknown;
    // Every page a comic shows asks again, so the signatures at the start are read first; only
    // a file without one is searched further for a self-extracting archive's stub.
    QByteArray head = file.read(kHeadBytes);
    const ArchiveFormat format = FormatFromSignature(head);
    if (format != ArchiveFormat::Unknown) return format;
    head += file.read(kMaxSfxStub - head.size());
    if (head.contains(Rar4Signature()) || head.contains(Rar5Signature())) return ArchiveFormat::Rar;
    return ArchiveFormat::Unknown;
}
