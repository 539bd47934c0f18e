/*
 * Gathers the page names of one RAR archive: the constructor points Reader's OnListFile at
 * RarListFile, which appends an entry's FileName to Entries when IsPageEntry accepts it.
 */
#include "archive/CustomRar.h"

#include "archive/EntryName.h"

TCustomRar::TCustomRar() {
    // The callback holds this, which is why the class cannot be copied.
    Reader.OnListFile = [this](TRAR* sender, const ArchiveEntry& entry) {
        RarListFile(sender, entry);
    };
}

bool TCustomRar::IsJpegName(const QString& name) {
    if (name.size() < 4) return false;
    QString tail = name.right(4);
    // Only ASCII letters are raised, so "x.jpg" becomes ".JPG".
    for (QChar& c : tail)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
    return tail == QLatin1String(".JPG");
}

bool TCustomRar::IsPageEntry(const ArchiveEntry& entry) {
    // A folder called "scans.jpg" is no page, nor is a link, whatever it points to.
    return entry.Type == ArchiveEntry::Kind::File && !entry.Encrypted &&
           IsJpegName(entry.FileName) && SafeEntryParts(entry.FileName).has_value();
}

void TCustomRar::RarListFile(TRAR*, const ArchiveEntry& entry) {
    if (IsPageEntry(entry)) Entries.append(entry.FileName);
}
