#include "archive/ScratchFolder.h"

#include "archive/FolderTree.h"
#include "archive/UniqueFd.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

ScratchFolder::ScratchFolder(const QString& parent) {
    QByteArray pattern = QFile::encodeName(QDir::cleanPath(parent)) + "/.worker-XXXXXX";
    // mkdtemp picks a name nobody holds and makes the folder for this user alone.
    if (!::mkdtemp(pattern.data())) {
        made_ = Failure{QStringLiteral("cannot make a scratch folder below %1: %2")
                            .arg(parent, QString::fromLocal8Bit(std::strerror(errno)))};
        return;
    }
    path_ = QFile::decodeName(pattern) + QLatin1Char('/');
}

ScratchFolder::~ScratchFolder() {
    if (path_.isEmpty()) return;
    const QByteArray path = QFile::encodeName(path_);
    {
        // Opened without following a link: only the folder made here is emptied.
        const UniqueFd folder(
            ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (folder.Valid()) EmptyFolderAt(folder.Get());
    }
    ::rmdir(path.constData());
}
