#pragma once
// What an archive holds besides its pages: enough to tell a user why a comic without pages
// has none, and to find the one comic archive a download wraps in another.
#include "archive/ArchiveReader.h"

#include <vector>

// True for a name that ends, in any letter case, in the extension of a comic archive or of
// an archive such comics come in: ".cbr", ".cbz", ".cb7", ".cbt", ".rar", ".zip", ".7z",
// ".tar".
bool IsComicArchiveName(const QString& name);

// True for a picture of a kind that is no page here: HEIF, JPEG 2000, TIFF.
bool IsUnreadPictureName(const QString& name);

// Counts what one listing met, junk entries left out (IsJunkEntryName).
struct ContentCensus {
    bool lockedPages = false;    // a page entry that needs a password
    bool unreadPictures = false; // a picture of a kind the reader does not read
    // Regular files named as comic archives, in stored order.
    std::vector<ArchiveEntry> comicArchives;

    void Count(const ArchiveEntry& entry);
};
