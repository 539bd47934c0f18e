#include "library/ShelfTileLook.h"

#include "library/BookList.h"
#include "library/CoverThumbnails.h"
#include "platform/AppFolder.h"

#include <QFileInfo>

namespace {

ShelfTileLook ListLook(const QString& name) {
    if (IsFavoritesListName(name)) return {name, {}, {}, DataFile("favorites.jpg"), {}};
    if (IsMainListName(name)) return {name, {}, {}, DataFile("main.jpg"), {}};
    // A name that cannot be a list file (a separator, "..") has no thumbnail either.
    const std::optional<QString> thumbnail = ListThumbnailPath(ListFileOfName(name));
    if (thumbnail && QFileInfo(*thumbnail).isFile()) return {name, name, {}, *thumbnail, {}};
    return {name, name, {}, DataFile("folder.jpg"), {}};
}

// The file name without its extension ("Issue 1.cbz" gives "Issue 1"); a name without one,
// or only a leading dot, stays whole.
QString BookTitle(const QString& path) {
    const QString name = BookFileName(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}

ShelfTileLook BookLook(const QString& path) {
    if (!QFileInfo(path).isFile())
        return {path, BookFileName(path), {}, DataFile("error_FileNotFound.jpg"), {}};
    const QString noCover = DataFile("nocover.jpg");
    const std::optional<QString> cover = ShelfCoverPicture(path);
    if (!cover) return {path, {}, BookTitle(path), noCover, {}};
    return {path, {}, BookTitle(path), *cover, noCover};
}

} // namespace

ShelfTileLook ShelfTileLookOf(const QString& line) {
    const QString entry = TrimEntry(line);
    return IsBookEntry(entry) ? BookLook(line) : ListLook(entry);
}
