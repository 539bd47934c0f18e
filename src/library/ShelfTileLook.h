#pragma once
// What a shelf tile shows for one line of a book list.
#include <QString>

struct ShelfTileLook {
    // What a click on the tile opens: the book's path as its line holds it, or a list's name.
    QString comicBook;
    // The caption; empty for none.
    QString text;
    // The caption while the pointer rests on the tile: a book's title, its file name without
    // the extension, so that books with like covers can be told apart.
    QString title;
    // The tile's picture, a full path.
    QString picture;
    // Shown instead when `picture` cannot be loaded; empty to keep what the tile shows.
    QString fallback;
};

// The look of a list line (the header included). The kind is told by the line without the
// blanks at its ends; a book keeps its line as stored for its path. A book that exists gets
// its cover (ShelfCoverPicture), which is made here when the library has none that decodes,
// and shown even when the library cannot keep it; a book whose archive gives no cover shows
// the skin's "no cover" picture; a missing book shows the skin's "not found" picture with its
// file name as caption, and keeps its path so that a click can say which file is gone. A list
// shows its list thumbnail, or the skin's folder picture; the main and favourites lists show
// their own pictures without a caption.
ShelfTileLook ShelfTileLookOf(const QString& line);
