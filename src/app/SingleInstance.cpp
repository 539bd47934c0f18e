#include "app/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <unistd.h>

QString RuntimeFolder() {
    const QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!folder.isEmpty() && QDir(folder).exists()) return folder;
    return QDir::tempPath();
}

namespace {

QString DefaultLockPath() {
    return RuntimeFolder() + QStringLiteral("/quillzen-") + QString::number(geteuid()) +
           QStringLiteral(".lock");
}

// QLockFile answers "held" also for the lock of a copy that is gone when it cannot remove that
// lock (a read-only folder): only a process that still runs holds it.
bool HeldByARunningProcess(const QLockFile& lock) {
    qint64 pid = 0;
    QString host;
    QString app;
    if (!lock.getLockInfo(&pid, &host, &app) || pid <= 0) return true;
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

Failure LockFailure(QLockFile::LockError error, const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    switch (error) {
    case QLockFile::PermissionError:
        return {FailureKind::Refused,
                folder + QStringLiteral(": no permission to create the lock file ") + path};
    case QLockFile::LockFailedError:
        return Failure{folder + QStringLiteral(": the lock file ") + path +
                       QStringLiteral(" of a copy that has ended cannot be removed")};
    case QLockFile::NoError:
    case QLockFile::UnknownError:
        break;
    }
    if (!QFileInfo(folder).isDir())
        return {FailureKind::NotFound, folder + QStringLiteral(": no such folder")};
    return Failure{folder + QStringLiteral(": the lock file ") + path +
                   QStringLiteral(" cannot be written (a full or read-only folder)")};
}

} // namespace

SingleInstance::SingleInstance(const QString& lockPath) {
    const QString path = lockPath.isEmpty() ? DefaultLockPath() : lockPath;
    lock_ = std::make_unique<QLockFile>(path);
    // A copy that crashed leaves its lock behind; QLockFile sees that its process is gone.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) return;
    anotherCopy_ = lock_->error() == QLockFile::LockFailedError && HeldByARunningProcess(*lock_);
    taken_ = anotherCopy_ ? Failure{path + QStringLiteral(": held by another running copy")}
                          : LockFailure(lock_->error(), path);
}
