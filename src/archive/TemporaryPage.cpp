#include "archive/TemporaryPage.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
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
    QStringList folders;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories); // does not descend into linked folders
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QByteArray path = QFile::encodeName(info.filePath());
        if (info.isDir() && !info.isSymLink())
            folders.append(info.filePath());
        else
            ::unlink(path.constData());
    }
    // Deepest first, so that each folder is empty when its turn comes.
    std::sort(folders.begin(), folders.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& dir : folders)
        ::rmdir(QFile::encodeName(dir).constData());
}
