#include "archive/CustomRar.h"

TCustomRar::TCustomRar() {
    Reader.OnListFile = [this](TRAR* sender, const ArchiveEntry& entry) { RarListFile(sender, entry); };
}

bool TCustomRar::IsJpegName(const QString& name) {
    if (name.size() < 4) return false;
    QString tail = name.right(4);
    for (QChar& c : tail)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
    return tail == QLatin1String(".JPG");
}

void TCustomRar::RarListFile(TRAR*, const ArchiveEntry& entry) {
    // A folder called "scans.jpg" is no page.
    if (entry.Type == ArchiveEntry::Kind::Folder) return;
    if (IsJpegName(entry.FileName)) Entries.append(entry.FileName);
}
