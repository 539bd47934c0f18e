#pragma once
// Entry names as the rest of the reader sees them, and which of them may become paths.
#include <QString>
#include <QStringList>
#include <optional>

// The one place where an archive's stored name becomes an entry name: every "\" turns into
// "/", whatever the archive's host system stored, and a trailing "/" is dropped.
QString MakeEntryName(const QString& storedName);

// The plain folder and file names that `entryName` is made of, outermost first, or nothing
// when the name must never become a path: empty, absolute ("/x", "C:x"), or holding a ".."
// part. Empty and "." parts are dropped, as the file system would ignore them.
std::optional<QStringList> SafeEntryParts(const QString& entryName);
