#include "platform/ComicFiles.h"

#include <QStringList>

namespace {
const QStringList& ComicSuffixes() {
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
    return caption + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}
