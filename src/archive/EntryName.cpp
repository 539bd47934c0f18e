/*
 * Normalizes stored names and judges which may become paths: SafeEntryParts refuses absolute or
 * NUL-holding names, splits the normalized name, refuses "..", drops empty and "." parts, then
 * bounds depth and UTF-8 length.
 */
#include "archive/EntryName.h"

QString MakeEntryName(const QString& storedName) {
    QString name = storedName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (name.endsWith(QLatin1Char('/')))
        name.chop(1);
    return name;
}

namespace {

bool HasDrivePrefix(const QString& name) {
    return name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter();
}

} // namespace

std::optional<QStringList> SafeEntryParts(const QString& entryName) {
    // Checked before MakeEntryName, which would turn a leading "\" into an empty part that the
    // loop drops.
    if (entryName.isEmpty() || entryName.startsWith(QLatin1Char('/')) ||
        entryName.startsWith(QLatin1Char('\\')) || HasDrivePrefix(entryName) ||
        entryName.contains(QChar(0)))
        return std::nullopt;
    QStringList parts;
    for (const QString& part : MakeEntryName(entryName).split(QLatin1Char('/'))) {
        if (part == QLatin1String("..")) return std::nullopt;
        if (part.isEmpty() || part == QLatin1String(".")) continue;
        parts.append(part);
    }
    // Folders are all parts but the last: "a/./b/c.jpg" keeps 3 parts, so 2 folders.
    if (parts.isEmpty() || parts.size() - 1 > kMaxEntryFolders ||
        parts.join(QLatin1Char('/')).toUtf8().size() > kMaxEntryNameBytes)
        return std::nullopt;
    return parts;
}
