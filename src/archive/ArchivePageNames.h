#pragma once
// Collects the page names of one archive: its picture entries that extraction writes.
#include "archive/ArchiveReader.h"

#include <QStringList>

class TArchivePageNames {
public:
    TArchivePageNames();
    TArchivePageNames(const TArchivePageNames&) = delete;
    TArchivePageNames& operator=(const TArchivePageNames&) = delete;

    // Reader.ListArchive(path) appends to Entries, in stored order and with duplicates, the
    // name of every entry that passes IsPageEntry. Entries is never cleared here: the caller
    // clears it before each listing.
    TArchiveReader Reader;
    QStringList Entries;

    // True when the name ends, in any case, in one of the page picture extensions: ".jpg",
    // ".jpeg", ".jpe", ".png", ".webp", ".gif" or ".bmp" ("a.PNG", "b.Jpeg"; not "c.tif",
    // "png" or "d.png/" ).
    static bool IsPageName(const QString& name);

    // True for a page: an entry with a page name that ExtractEntries would write, so a regular
    // file, not encrypted, whose name is safe, and that no other system left there for itself
    // (IsJunkEntryName: "__MACOSX/._01.jpg" is no page). Anything else could never be shown, and a
    // comic of nothing else must read as one without pages rather than open blank.
    static bool IsPageEntry(const ArchiveEntry& entry);

private:
    void OnListedEntry(TArchiveReader* sender, const ArchiveEntry& entry);
};
