#pragma once
// Book lists: the ".bks" files of the Library folder, and the two updates that run when a
// book is opened. Line 1 of a list is its header (the list its first tile leads back to:
// "favorites" in the main list, "main" in every other); the other lines are entries, each a
// book path or a list name (BookListEntries.h). Everything the screens and editors need about
// lists is reachable through this header.
#include "library/BookListEntries.h"
#include "library/BookListFiles.h"
#include "platform/LineFileText.h"
#include "platform/Result.h"

#include <QString>
#include <QStringList>

// The favourites list after the book at path was opened from a shelf: the header dropped, the
// first line equal to path without regard to case removed, then path and the header "main" put
// on top, and line 16 removed when there are more than 15. Only that one line goes, so a list
// that had grown longer through other ways of adding stays longer.
QStringList FavoritesAfterOpening(const QStringList& favorites, const QString& path);

// Moves path to the top of the favourites file. A missing or empty file is made anew with the
// header and path. Fails, with the reason, when the file cannot be read or written.
[[nodiscard]] Result<void> UpdateFavorites(const QString& path);

// Appends path to the held lines of the shown list and writes them all to listFile (relative,
// as ListFilePath takes it), unless a line, the header included, already equals path exactly.
// Succeeds when path was already there or the list was written. On failure the held lines
// are left as they were and the failure says why.
[[nodiscard]] Result<void> AddBookToList(QStringList& lines, const QString& listFile,
                                         const QString& path);
