#pragma once
// The two kinds of book list entry and the comparisons the list operations use.
//
// Each operation compares entries its own way: adding an opened book, the editor's adding,
// merging and renaming compare exactly (plain QString equality); the favourites update
// ignores case (SameIgnoringCase); the editor's new-list test trims and ignores case
// (SameTrimmedIgnoringCase); the library screen trims an entry before the kind test and the
// built-in names (TrimEntry, IsMainListName, IsFavoritesListName) but uses a book's line as
// stored for its path.
#include <QString>
#include <QStringView>

// Names of the two built-in lists, as headers and as list entries.
inline const QString kMainListName = QStringLiteral("main");
inline const QString kFavoritesListName = QStringLiteral("favorites");

// True when the entry names a book: its fourth character from the end (its first when it has
// 3 or fewer) is ".". Any other entry, the empty one included, names a list.
bool IsBookEntry(QStringView entry);

// The entry without the characters of code 32 or less at both ends.
QString TrimEntry(QStringView entry);

// The text with the letters a to z turned into A to Z and nothing else changed.
QString UpperAscii(QStringView text);

// Equal after UpperAscii.
bool SameIgnoringCase(QStringView a, QStringView b);

// Equal after TrimEntry and UpperAscii.
bool SameTrimmedIgnoringCase(QStringView a, QStringView b);

// The built-in list names, without regard to case ("MAIN", "Favorites").
bool IsMainListName(QStringView entry);
bool IsFavoritesListName(QStringView entry);
