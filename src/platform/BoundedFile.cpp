/*
 * Reads a whole file into memory only when it holds no more than a given number of bytes, turning
 * each refusal into a Failure whose text begins with the path. ReadBoundedFile opens the file
 * without blocking and asks fstat on that same descriptor whether it is a regular file within the
 * bound. Then it reads in 64 KiB chunks. Descriptor closes the descriptor on every return.
 */
#include "platform/BoundedFile.h"

#include "platform/ErrnoFailure.h"
#include "platform/NativePath.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The descriptor, closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

Failure Refusal(FailureKind kind, const QString& path, const QString& why) {
    return {kind, path + QStringLiteral(": ") + why};
}

Failure SystemRefusal(const QString& path, int code) {
    return ErrnoFailure(path, code);
}

} // namespace

Result<QByteArray> ReadBoundedFile(const QString& path, qint64 maxBytes) {
    using Kind = FailureKind;
    // Not blocking: opening a named pipe for reading would otherwise wait for a writer.
    const Descriptor file(
        ::open(NativePath(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.Get() < 0) {
        const int code = errno;
        if (code == ENOENT) return Refusal(Kind::NotFound, path, QStringLiteral("file not found"));
        return SystemRefusal(path, code);
    }
    struct stat status {};
    // fstat on the descriptor describes the file that was opened, not whatever stands at the path
    // by now.
    if (::fstat(file.Get(), &status) != 0) return SystemRefusal(path, errno);
    if (!S_ISREG(status.st_mode))
        return Refusal(Kind::Unsupported, path, QStringLiteral("not a regular file"));
    if (status.st_size > maxBytes)
        return Refusal(Kind::TooLarge, path,
                       QStringLiteral("%1 bytes, more than the %2 such a file may hold")
                           .arg(status.st_size)
                           .arg(maxBytes));
    // The size may change while it is read (or lie, on some file systems): the bound holds.
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(status.st_size));
    char chunk[64 * 1024];
    // Reads at most maxBytes + 1 bytes: with maxBytes 10 and a file grown to 20, the last read
    // asks for 11, the size reaches 11 and the loop stops.
    while (bytes.size() <= maxBytes) {
        const qint64 wanted = std::min<qint64>(sizeof chunk, maxBytes + 1 - bytes.size());
        const ssize_t got = ::read(file.Get(), chunk, static_cast<size_t>(wanted));
        // A read cut short by a signal is tried again rather than reported.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return SystemRefusal(path, errno);
        if (got == 0) break;
        bytes.append(chunk, got);
    }
    // Reached when the file grew past the bound after fstat.
    if (bytes.size() > maxBytes)
        return Refusal(Kind::TooLarge, path,
                       QStringLiteral("more than the %1 bytes such a file may hold").arg(maxBytes));
    return bytes;
}
