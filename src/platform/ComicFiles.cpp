#include "platform/ComicFiles.h"

#include <QStringList>

namespace {
const QStringList& ComicSuffixes() {
    static const QStringList suffixes{QStringLiteral(".cbr"), QStringLiteral(".cbz")};
    return suffixes;
}
} // namespace

bool IsComicFileName(const QString& path) {
    for (const QString& suffix : ComicSuffixes())
        if (path.endsWith(suffix, Qt::CaseInsensitive)) return true;
    return false;
}

QString ComicDialogFilter(const QString& caption) {
    QString patterns;
    for (const QString& suffix : ComicSuffixes())
        patterns += QLatin1Char('*') + suffix + QLatin1Char(' ');
    return caption + QStringLiteral(" (") + patterns + QStringLiteral("*.rar)");
}
