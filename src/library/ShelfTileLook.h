#pragma once
// What a shelf tile shows for one line of a book list.
#include <QString>
#include <optional>

struct ShelfTileLook {
    // What a click on the tile opens: the book's path as its line holds it, or a list's name.
    QString comicBook;
    // The caption; empty for none.
    QString text;
    // The caption while the pointer rests on the tile: a book's title, so that books with like
    // covers can be told apart. That is "Series #Number: Title" when its ComicInfo.xml says so
    // (kept with its cover, CoverComicInfo), else its file name without the extension.
    QString title;
    // The tile's picture, a full path.
    QString picture;
    // Shown instead when `picture` cannot be loaded; empty to keep what the tile shows.
    QString fallback;
    // A book without a current cover: `picture` is the stand-in, and the owner has the cover
    // made off the user-interface thread (CoverMaker), then shows MadeCoverLook.
    bool coverWanted = false;
};

// The look of a list line (the header included). The kind is told by the line without the
// blanks at its ends; a book keeps its line as stored for its path. A book that exists gets
// its cover when it has a current one (CurrentShelfCover), or the skin's "cover on its way"
// picture while one is made (coverWanted); a missing book shows the skin's "not found" picture with
// its file name as caption, and keeps its path so that a click can say which file is gone. A list
// shows its list thumbnail, or the skin's folder picture; the main and favourites lists show
// their own pictures without a caption.
ShelfTileLook ShelfTileLookOf(const QString& line);

// The look of a book once its cover was made: the cover file, or the skin's "no cover" picture
// when the archive gives none.
ShelfTileLook MadeCoverLook(const QString& line, const std::optional<QString>& picture);
