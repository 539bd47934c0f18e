/*
 * Decides whether a path given from outside is a comic the reader opens, and words the message
 * when it is not. One suffix list feeds both the name test and the open-dialog filter, so a suffix
 * added there is matched and offered alike. KindOfOutsideFile stats the path through NativePath
 * and joins the file's type to the name test; OutsideFileMessage turns that answer into one of the
 * two fixed texts, or into nothing for a comic.
 */
#include "platform/ComicFiles.h"

#include "platform/NativePath.h"

#include <QStringList>
#include <cerrno>
#include <sys/stat.h>

namespace {
const QStringList& ComicSuffixes() {
    // A function-local static, built once on the first call; its order is the order of the
    // filter's patterns.
    static const QStringList suffixes{QStringLiteral(".cbr"), QStringLiteral(".cbz"),
                                      QStringLiteral(".cb7"), QStringLiteral(".cbt"),
                                      QStringLiteral(".rar")};
    return suffixes;
}
} // namespace

bool IsComicFileName(const QString& path) {
    for (const QString& suffix : ComicSuffixes())
        if (path.endsWith(suffix, Qt::CaseInsensitive)) return true;
    return false;
}

QString ComicDialogFilter(const QString& caption) {
    QStringList patterns;
    for (const QString& suffix : ComicSuffixes())
        patterns << QLatin1Char('*') + suffix;
    // With caption "Comic Files" this gives "Comic Files (*.cbr *.cbz *.cb7 *.cbt *.rar)".
    return caption + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

OutsideFile KindOfOutsideFile(const QString& path) {
    if (path.isEmpty()) return OutsideFile::Missing;
    struct stat status {};
    // Through a link: a link to a comic is that comic, a dangling one names nothing.
    if (::stat(NativePath(path).constData(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR ? OutsideFile::Missing : OutsideFile::NotAComic;
    // Both tests must hold: a regular "book.pdf" and a folder named "x.cbz" are each NotAComic; a
    // stat failure other than ENOENT or ENOTDIR (a refused permission) lands there too.
    return S_ISREG(status.st_mode) && IsComicFileName(path) ? OutsideFile::Comic
                                                            : OutsideFile::NotAComic;
}

QString FileNotFoundMessage(const QString& path) {
    return DisplayPath(path) + QStringLiteral(" : File Not Found.");
}

QString CannotOpenMessage(const QString& path) {
    return DisplayPath(path) + QStringLiteral(" : This kind of file cannot be opened.");
}

QString OutsideFileMessage(const QString& path) {
    switch (KindOfOutsideFile(path)) {
    case OutsideFile::Comic:
        return {};
    case OutsideFile::Missing:
        return FileNotFoundMessage(path);
    case OutsideFile::NotAComic:
        break;
    }
    // Reached only from the NotAComic case.
    return CannotOpenMessage(path);
}
