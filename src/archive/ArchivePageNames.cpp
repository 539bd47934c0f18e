#include "archive/ArchivePageNames.h"

#include "archive/EntryName.h"
#include "archive/JunkEntries.h"

TArchivePageNames::TArchivePageNames() {
    Reader.OnListFile = [this](TArchiveReader* sender, const ArchiveEntry& entry) {
        OnListedEntry(sender, entry);
    };
}

bool TArchivePageNames::IsPageName(const QString& name) {
    static const char* const kPageExtensions[] = {".jpg", ".jpeg", ".jpe",  ".png", ".webp",
                                                  ".gif", ".bmp",  ".avif", ".jxl"};
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) return false;
    // ASCII case folding only: a name's case must not depend on the user's locale.
    QString extension = name.mid(dot);
    for (QChar& c : extension)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() - 'A' + 'a');
    for (const char* page : kPageExtensions)
        if (extension == QLatin1String(page)) return true;
    return false;
}

bool TArchivePageNames::IsPageEntry(const ArchiveEntry& entry) {
    // A folder called "scans.jpg" is no page, nor is a link, whatever it points to.
    return entry.Type == ArchiveEntry::Kind::File && !entry.Encrypted &&
           IsPageName(entry.FileName) && !IsJunkEntryName(entry.FileName) &&
           SafeEntryParts(entry.FileName).has_value();
}

void TArchivePageNames::OnListedEntry(TArchiveReader*, const ArchiveEntry& entry) {
    if (IsPageEntry(entry)) Entries.append(entry.FileName);
}
