#pragma once
// Entry names as the rest of the reader sees them, and which of them may become paths.
#include <QString>
#include <QStringList>
#include <optional>

// The one place where an archive's stored name becomes an entry name: every "\" turns into
// "/", whatever the archive's host system stored, and a trailing "/" is dropped.
QString MakeEntryName(const QString& storedName);

// How deep and how long an entry name may be and still become a path. Real comics keep their
// pages at most a few folders down (series, volume, chapter) under names well below 200 bytes;
// the bounds leave ample room for that while a page's path, pages folder included, stays far
// under PATH_MAX (4096), so every page can be removed by its path and no hostile name builds
// tens of thousands of nested folders.
constexpr int kMaxEntryFolders = 32;
constexpr int kMaxEntryNameBytes = 1024;

// The plain folder and file names that `entryName` is made of, outermost first, or nothing
// when the name must never become a path: empty, absolute ("/x", "C:x"), holding a ".."
// part, more than kMaxEntryFolders folders deep or longer than kMaxEntryNameBytes in UTF-8.
// Empty and "." parts are dropped, as the file system would ignore them.
std::optional<QStringList> SafeEntryParts(const QString& entryName);
