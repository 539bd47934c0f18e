#include "platform/AtomicFile.h"

#include "platform/ErrnoFailure.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// The system's words for `code`, of the kind the code tells.
Failure SystemFailure(int code, const QString& what = {}) {
    return {FailureKindOfErrno(code), what + QString::fromLocal8Bit(std::strerror(code))};
}

// The temporary file, made beside the file it replaces (a rename stays in one file system)
// and removed again unless it took the file's name.
class TemporaryBeside {
public:
    explicit TemporaryBeside(const QByteArray& target) {
        for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
            name_ = target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36) +
                    ".tmp";
            // 0666 less the umask, as any new file of the user's; never through a link.
            fd_ = ::open(name_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                         0666);
            if (fd_ < 0 && errno != EEXIST) break;
        }
        if (fd_ < 0) openError_ = errno;
    }
    ~TemporaryBeside() {
        if (fd_ >= 0) ::close(fd_);
        if (!renamed_) ::unlink(name_.constData());
    }
    TemporaryBeside(const TemporaryBeside&) = delete;
    TemporaryBeside& operator=(const TemporaryBeside&) = delete;

    int Fd() const { return fd_; }
    int OpenError() const { return openError_; }

    // Closes the file; false with errno set when the system reports a late write error.
    bool Close() {
        const int fd = std::exchange(fd_, -1);
        return ::close(fd) == 0;
    }
    bool RenameTo(const QByteArray& target) {
        renamed_ = ::rename(name_.constData(), target.constData()) == 0;
        return renamed_;
    }

private:
    QByteArray name_;
    int fd_ = -1;
    int openError_ = 0;
    bool renamed_ = false;
};

bool WriteAll(int fd, QByteArrayView bytes) {
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = ENOSPC;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

} // namespace

Result<void> WriteFileAtomically(const QString& path, QByteArrayView bytes) {
    const QByteArray target = QFile::encodeName(path);
    // What stands at the name now, the name itself rather than what a link there points at.
    struct stat old {};
    const bool replacingRegular = ::lstat(target.constData(), &old) == 0 && S_ISREG(old.st_mode);

    TemporaryBeside temporary(target);
    if (temporary.Fd() < 0) return SystemFailure(temporary.OpenError());
    if (replacingRegular) ::fchmod(temporary.Fd(), old.st_mode & 07777);
    if (!WriteAll(temporary.Fd(), bytes))
        return SystemFailure(errno, QStringLiteral("the file could not be written in full: "));
    // On the disk before it takes the name: a power cut must not leave an empty file there.
    if (::fsync(temporary.Fd()) != 0 || !temporary.Close()) return SystemFailure(errno);
    if (!temporary.RenameTo(target)) return SystemFailure(errno);
    return {};
}

QString DamagedFilePath(const QString& path) {
    return path + QStringLiteral(".damaged");
}

Result<void> KeepDamagedFileAside(const QString& path) {
    const QByteArray from = QFile::encodeName(path);
    const QByteArray to = QFile::encodeName(DamagedFilePath(path));
    if (::rename(from.constData(), to.constData()) == 0 || errno == ENOENT) return {};
    return SystemFailure(errno);
}
