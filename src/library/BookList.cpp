#include "library/BookList.h"

#include <QFileInfo>

namespace {

// The header and the 14 most recent books.
constexpr qsizetype kFavoritesLines = 15;

} // namespace

QStringList FavoritesAfterOpening(const QStringList& favorites, const QString& path) {
    QStringList lines = favorites.mid(1);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (SameIgnoringCase(lines.at(i), path)) {
            lines.removeAt(i);
            break;
        }
    }
    lines.prepend(path);
    lines.prepend(kMainListName);
    if (lines.size() > kFavoritesLines) lines.removeAt(kFavoritesLines);
    return lines;
}

Result<void> UpdateFavorites(const QString& path) {
    const std::optional<QString> file = ListFilePath(kFavoritesListFile);
    if (!file) return Failure{QStringLiteral("the favourites list has no file in the library")};
    // A missing file is an empty list: nothing else ever makes the favourites file again, so
    // leaving it out would keep the favourites tile empty for good.
    QStringList favorites;
    if (QFileInfo::exists(*file)) {
        const Result<QStringList> read = ReadBookList(*file);
        if (!read) return read.error();
        favorites = *read;
    }
    return WriteBookList(*file, FavoritesAfterOpening(favorites, path));
}

Result<void> AddBookToList(QStringList& lines, const QString& listFile, const QString& path) {
    if (lines.contains(path)) return {};
    const std::optional<QString> file = ListFilePath(listFile);
    if (!file) return Failure{QStringLiteral("%1: not a list of the library").arg(listFile)};
    QStringList added = lines;
    added.append(path);
    Result<void> written = WriteBookList(*file, added);
    if (written) lines = std::move(added);
    return written;
}
