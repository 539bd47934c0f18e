/*
 * Works out the application folder and the folder extracted pages go to, each kept in a
 * function-local static that is empty until set. AppFolder returns the folder given to
 * SetAppFolder, else the executable's folder; AppPath and DataFile build their paths on it.
 * PagesTempFolder works out its default once and keeps it in the same static, so later calls reuse
 * it until SetPagesTempFolder replaces it, or clears it with an empty string so the next call
 * works it out again.
 */
#include "platform/AppFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString& OverriddenAppFolder() {
    static QString folder;
    return folder;
}

QString& OverriddenTempFolder() {
    static QString folder;
    return folder;
}

// A folder is ours when it is a real directory (not a link), owned by us and closed
// to everybody else. Anything else under the shared temporary folder could be a trap.
bool IsPrivateFolderOfOurs(const QByteArray& path) {
    struct stat st {};
    if (lstat(path.constData(), &st) != 0) return false;
    // lstat describes a link itself, so a link to a directory fails S_ISDIR; mask 077 demands no
    // group or other bits.
    return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

bool MakePrivateFolder(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    // EEXIST is accepted because an existing folder still has to pass the ownership and mode check
    // below.
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return false;
    return IsPrivateFolderOfOurs(path);
}

QString DefaultPagesTempFolder() {
    const QString user = QString::number(geteuid());
    const QString folder = QDir::tempPath() + QStringLiteral("/quillzen-") + user;
    if (MakePrivateFolder(folder) && MakePrivateFolder(folder + QStringLiteral("/Pages")))
        return folder + QStringLiteral("/Pages/");
    // Used when either level fails, e.g. a folder another user made under the shared temporary
    // folder.
    const QString fallback = AppPath(QStringLiteral("Temp/Pages"));
    QDir().mkpath(fallback);
    return fallback + QLatin1Char('/');
}

} // namespace

QString AppFolder() {
    if (!OverriddenAppFolder().isEmpty()) return OverriddenAppFolder();
    return ExecutableFolder();
}

QString ExecutableFolder() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void SetAppFolder(const QString& folder) {
    OverriddenAppFolder() = QDir::cleanPath(folder);
}

QString AppPath(const QString& relative) {
    return AppFolder() + QLatin1Char('/') + relative;
}

QString DataFile(const char* name) {
    return AppPath(QStringLiteral("Data/") + QLatin1String(name));
}

QString PagesTempFolder() {
    QString& folder = OverriddenTempFolder();
    if (folder.isEmpty()) folder = DefaultPagesTempFolder();
    return folder;
}

void SetPagesTempFolder(const QString& folder) {
    if (folder.isEmpty()) {
        OverriddenTempFolder().clear();
        return;
    }
    QString f = QDir::cleanPath(folder);
    // cleanPath drops a trailing separator, so "/tmp/x/" becomes "/tmp/x" and gets its "/" back
    // here.
    if (!f.endsWith(QLatin1Char('/'))) f += QLatin1Char('/');
    OverriddenTempFolder() = f;
}
