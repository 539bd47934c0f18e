#pragma once
// Where the book lists and their pictures live in the Library folder, and how a list file is
// read and replaced.
#include "platform/Result.h"

#include <QString>
#include <QStringList>
#include <optional>

// List files relative to the application folder, as the library screen keeps them.
inline const QString kMainListFile = QStringLiteral("Library/main.bks");
inline const QString kFavoritesListFile = QStringLiteral("Library/favorites.bks");

// "Library/" + name + ".bks": the list file of a list name, relative to the application folder.
// The built-in names in any letter case ("MAIN", "Favorites") give kMainListFile and
// kFavoritesListFile.
QString ListFileOfName(const QString& name);

// The full path of a relative list file. The folder may be spelt "Library" or "library" and
// be followed by "/" or "\"; both name the application folder's Library. Nothing when the rest
// is not a plain file name (a separator, "." or "..", a NUL) or the folder is not the library:
// such a list counts as missing and is never read or written. The built-in lists' file names
// in any letter case ("Library/MAIN.bks") give their files' own spelling.
std::optional<QString> ListFilePath(const QString& listFile);

// True for the main and the favourites list file, whatever the letter case and separator.
bool IsBuiltInListFile(const QString& listFile);

// The archive's file name of a book entry: what follows its last "/" or "\".
QString BookFileName(const QString& bookEntry);

// Cover thumbnail of a book: Library + the archive's file name (after the last "/" or "\")
// less its last 4 characters + ".jpg". Books with the same file name share a cover.
QString CoverThumbnailPath(const QString& bookEntry);

// List thumbnail of a list file: its full path less ".bks" + "-fol.jpg"; nothing when the list
// file has no safe path.
std::optional<QString> ListThumbnailPath(const QString& listFile);

// The longest line a list holds: a path the system can open is shorter (PATH_MAX, 4096 bytes
// with its end).
inline constexpr qsizetype kMaxBookListLine = 4095;

// No list holds more: a list is read whole into memory and drawn a shelf at a time, and even a
// library of every comic ever printed comes to less. A larger file is no list of ours.
inline constexpr qint64 kMaxBookListBytes = 16 * 1024 * 1024;
inline constexpr qsizetype kMaxBookListLines = 100000;

// The lines of the list file at path (a full path), or a failure saying why ("path: file not
// found", "path: " and the system's reason) when it is missing or cannot be read. Only a
// regular file (or a link to one) of at most kMaxBookListBytes and kMaxBookListLines lines is
// read; anything else is refused before it is read whole. A line
// longer than kMaxBookListLine is skipped with a warning on standard error: it names no book
// and no list, and drawn as a caption it would take gigabytes. Such a line is not kept when
// the list is written again, since lists are reordered and a skipped line has no place left.
Result<QStringList> ReadBookList(const QString& path);

// Replaces the list file at path in one step: the lines go to a temporary file beside it,
// which then takes the list's name (a link at the name is replaced, never written through).
// What stands there and is no list of ours (no regular file, past the bounds) is first kept
// aside as path + ".damaged". On failure the old file is untouched and the failure says why,
// starting with the path.
[[nodiscard]] Result<void> WriteBookList(const QString& path, const QStringList& lines);
