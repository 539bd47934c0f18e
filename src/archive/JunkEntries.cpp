/*
 * Decides junk by path parts: backslashes become slashes and empty parts are skipped. A hidden or
 * "__MACOSX" part anywhere marks the whole name, while folder-cache names count only as the last
 * part.
 */
#include "archive/JunkEntries.h"

#include <QStringList>

namespace {

bool IsHidden(const QString& part) {
    return part.startsWith(QLatin1Char('.')) && part != QLatin1String(".") &&
           part != QLatin1String("..");
}

bool IsFolderCache(const QString& part) {
    // Compared ignoring case, so "THUMBS.DB" and ".DS_Store" both match.
    static const char* const kCaches[] = {"thumbs.db", "ehthumbs.db", "desktop.ini", ".ds_store"};
    for (const char* cache : kCaches)
        if (part.compare(QLatin1String(cache), Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace

bool IsJunkEntryName(const QString& entryName) {
    QString name = entryName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts)
        if (IsHidden(part) || part.compare(QLatin1String("__MACOSX"), Qt::CaseInsensitive) == 0)
            return true;
    return !parts.isEmpty() && IsFolderCache(parts.last());
}
