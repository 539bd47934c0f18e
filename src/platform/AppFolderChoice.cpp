#include "platform/AppFolderChoice.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

constexpr char kUserFolderName[] = "quillzen";
// Where an installed executable finds its shared files: <prefix>/bin -> <prefix>/share.
constexpr char kInstalledFromExecutable[] = "/../share/quillzen";

bool IsPortableFolder(const QString& folder) {
    if (folder.isEmpty()) return false;
    const QFileInfo data(folder + QStringLiteral("/Data"));
    return data.isDir() && QFileInfo(folder).isWritable() && data.isWritable();
}

bool MakeUserFolder(const QString& folder) {
    if (QFileInfo(folder).isDir()) return QFileInfo(folder).isWritable();
    if (!QDir().mkpath(folder)) return false;
    // Reading lists and thumbnails say what the user reads; nobody else needs to see them.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

} // namespace

AppFolderPlaces ThisProcessAppFolderPlaces(const QString& explicitFolder) {
    AppFolderPlaces places;
    places.explicitFolder = explicitFolder;
    places.executableFolder = QCoreApplication::applicationDirPath();
    places.userDataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    places.installedFolder =
        QDir::cleanPath(places.executableFolder + QLatin1String(kInstalledFromExecutable));
    return places;
}

QString ChooseAppFolder(const AppFolderPlaces& places) {
    // A folder named on the command line is filled like the per-user one, so that a new,
    // empty one starts with the installed skin and lists.
    const bool named = !places.explicitFolder.isEmpty();
    if (!named && IsPortableFolder(places.executableFolder)) return places.executableFolder;
    if (!named && places.userDataHome.isEmpty()) return places.executableFolder;
    const QString folder = QDir::cleanPath(named ? places.explicitFolder
                                                 : places.userDataHome + QLatin1Char('/') +
                                                       QLatin1String(kUserFolderName));
    if (!MakeUserFolder(folder)) return named ? folder : places.executableFolder;
    // A file that cannot be copied leaves its default in place: the reader still starts.
    if (!places.installedFolder.isEmpty() && QFileInfo(places.installedFolder).isDir())
        CopyMissingFiles(places.installedFolder, folder);
    return folder;
}

bool CopyMissingFiles(const QString& from, const QString& to) {
    bool allCopied = true;
    const QDir source(from);
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(file);
        // A link counts as present even when it points nowhere: it is the user's, not ours.
        if (QFileInfo(target).exists() || QFileInfo(target).isSymLink()) continue;
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(file, target)) {
            allCopied = false;
            continue;
        }
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    return allCopied;
}
