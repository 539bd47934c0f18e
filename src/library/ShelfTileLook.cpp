#include "library/ShelfTileLook.h"

#include "library/BookList.h"
#include "library/CoverStamp.h"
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

// The title of a book with a cover: what its ComicInfo.xml says, kept with the cover, or else its
// file name.
QString CoveredBookTitle(const QString& path, const QString& cover) {
    const std::optional<ComicInfo> info = CoverComicInfo(cover);
    const QString caption = info ? ComicInfoCaption(*info) : QString();
    return caption.isEmpty() ? BookTitle(path) : caption;
}

ShelfTileLook BookLook(const QString& path) {
    if (!QFileInfo(path).isFile())
        return {path, BookFileName(path), {}, DataFile("error_FileNotFound.jpg"), {}};
    const std::optional<QString> cover = CurrentShelfCover(path);
    if (!cover)
        return {path, {}, BookTitle(path), DataFile("covercoming.jpg"), DataFile("nocover.jpg"),
                true};
    return MadeCoverLook(path, cover);
}

} // namespace

ShelfTileLook MadeCoverLook(const QString& line, const std::optional<QString>& picture) {
    const QString noCover = DataFile("nocover.jpg");
    if (!picture) return {line, {}, BookTitle(line), noCover, {}};
    return {line, {}, CoveredBookTitle(line, *picture), *picture, noCover};
}

ShelfTileLook ShelfTileLookOf(const QString& line) {
    const QString entry = TrimEntry(line);
    return IsBookEntry(entry) ? BookLook(line) : ListLook(entry);
}
