#include "library/BookList.h"

#include <QFileInfo>

namespace {

// The header and the 14 most recent books.
constexpr qsizetype kFavoritesLines = 15;

void SetError(QString* error, const QString& text) {
    if (error) *error = text;
}

bool Written(const Result<void>& written, QString* error) {
    if (!written) SetError(error, written.error().reason);
    return written.has_value();
}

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

bool UpdateFavorites(const QString& path, QString* error) {
    const std::optional<QString> file = ListFilePath(kFavoritesListFile);
    if (!file) return false;
    // A missing file is an empty list: nothing else ever makes the favourites file again, so
    // leaving it out would keep the favourites tile empty for good.
    QStringList favorites;
    if (QFileInfo::exists(*file)) {
        const Result<QStringList> read = ReadBookList(*file);
        if (!read) {
            SetError(error, read.error().reason);
            return false;
        }
        favorites = *read;
    }
    return Written(WriteBookList(*file, FavoritesAfterOpening(favorites, path)), error);
}

bool AddBookToList(QStringList& lines, const QString& listFile, const QString& path,
                   QString* error) {
    if (lines.contains(path)) return true;
    const std::optional<QString> file = ListFilePath(listFile);
    if (!file) {
        SetError(error, QStringLiteral("%1: not a list of the library").arg(listFile));
        return false;
    }
    QStringList added = lines;
    added.append(path);
    if (!Written(WriteBookList(*file, added), error)) return false;
    lines = std::move(added);
    return true;
}
