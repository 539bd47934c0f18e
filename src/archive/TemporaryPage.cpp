#include "archive/TemporaryPage.h"

#include "archive/FolderTree.h"
#include "archive/UniqueFd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString CleanFolder(const QString& folder) {
    return QDir::cleanPath(folder);
}

} // namespace

TemporaryPage::TemporaryPage(const QString& folder, const QString& file)
    : folder_(CleanFolder(folder)), file_(QDir::cleanPath(file)) {}

TemporaryPage::~TemporaryPage() {
    if (folder_.isEmpty() || file_.isEmpty() || !file_.startsWith(folder_ + QLatin1Char('/')))
        return;
    // unlink removes a link itself, never what it points to.
    ::unlink(QFile::encodeName(file_).constData());
    // rmdir only ever takes an empty folder: one still holding the other page stays.
    for (QString dir = QFileInfo(file_).path(); dir.startsWith(folder_ + QLatin1Char('/'));
         dir = QFileInfo(dir).path()) {
        if (::rmdir(QFile::encodeName(dir).constData()) != 0) break;
    }
}

void ClearPagesFolder(const QString& folder) {
    const QString root = CleanFolder(folder);
    if (root.isEmpty() || root == QLatin1String("/")) return;
    // The folder itself is the caller's choice and taken as it is; below it nothing is trusted.
    const UniqueFd fd(
        ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Valid()) EmptyFolderAt(fd.Get());
}
