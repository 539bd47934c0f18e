#include "library/ShelfTileLook.h"

#include "library/BookList.h"
#include "library/CoverThumbnails.h"
#include "platform/AppFolder.h"

#include <QFileInfo>

namespace {

ShelfTileLook ListLook(const QString& name) {
    if (IsFavoritesListName(name)) return {name, {}, DataFile("favorites.jpg"), {}};
    if (IsMainListName(name)) return {name, {}, DataFile("main.jpg"), {}};
    // A name that cannot be a list file (a separator, "..") has no thumbnail either.
    const std::optional<QString> thumbnail = ListThumbnailPath(ListFileOfName(name));
    if (thumbnail && QFileInfo(*thumbnail).isFile()) return {name, name, *thumbnail, {}};
    return {name, name, DataFile("folder.jpg"), {}};
}

ShelfTileLook BookLook(const QString& path) {
    if (!QFileInfo(path).isFile())
        return {path, BookFileName(path), DataFile("error_FileNotFound.jpg"), {}};
    const QString noCover = DataFile("nocover.jpg");
    const std::optional<QString> cover = ShelfCoverPicture(path);
    if (!cover) return {path, {}, noCover, {}};
    return {path, {}, *cover, noCover};
}

} // namespace

ShelfTileLook ShelfTileLookOf(const QString& line) {
    const QString entry = TrimEntry(line);
    return IsBookEntry(entry) ? BookLook(line) : ListLook(entry);
}
