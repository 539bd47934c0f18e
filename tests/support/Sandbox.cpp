/*
 * Makes a fresh temporary application folder for each test, builds paths and files below it, and
 * finds the shared fixtures folder and any pages left after unpacking.
 */
#include "support/Sandbox.h"

#include "platform/AppFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

Sandbox::Sandbox() {
    QDir root(dir_.path());
    for (const char* sub : {"Data", "Library", "Help", "Temp"})
        root.mkpath(QString::fromLatin1(sub));
    SetAppFolder(dir_.path());
    // Temp, made above, becomes the pages folder, so PagesLeft looks only inside this sandbox.
    SetPagesTempFolder(Path(QStringLiteral("Temp")));
}

QString Sandbox::Path(const QString& relative) const {
    // An empty path gives the root itself, with no trailing slash.
    return relative.isEmpty() ? dir_.path() : dir_.path() + QLatin1Char('/') + relative;
}

QString Sandbox::Write(const QString& relative, const QByteArray& bytes) const {
    const QString path = Path(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // The path is returned even when the file could not be opened.
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    return path;
}

QString SharedDir() {
    QString dir = qEnvironmentVariable("QUILLZEN_SHARED_DIR");
    if (dir.isEmpty()) dir = QStringLiteral(QUILLZEN_SHARED_DIR_DEFAULT);
    // The environment variable wins over the built-in default; either one is kept only when it has
    // a testdata subfolder.
    return QFileInfo(dir + QStringLiteral("/testdata")).isDir() ? dir : QString();
}

QStringList PagesLeft() {
    QStringList files;
    // Hidden files count too, and each entry is a full path.
    QDirIterator it(PagesTempFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}
