#include "app/SingleInstance.h"

#include <QDir>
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
} // namespace

SingleInstance::SingleInstance(const QString& lockPath)
    : lock_(std::make_unique<QLockFile>(lockPath.isEmpty() ? DefaultLockPath() : lockPath)) {
    // A copy that crashed leaves its lock behind; QLockFile sees that its process is gone.
    lock_->setStaleLockTime(0);
    first_ = lock_->tryLock(0);
}
