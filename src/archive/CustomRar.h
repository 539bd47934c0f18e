#pragma once
// Collects the JPEG entry names of one archive.
#include "archive/ArchiveReader.h"

#include <QStringList>

class TCustomRar {
public:
    TCustomRar();
    TCustomRar(const TCustomRar&) = delete;
    TCustomRar& operator=(const TCustomRar&) = delete;

    // Reader.ListArchive(path) appends to Entries, in stored order and with duplicates, the
    // name of every entry that passes IsJpegName. Entries is never cleared here: the caller
    // clears it before each listing.
    TRAR Reader;
    QStringList Entries;

    // True when the last four characters of `name`, upper-cased (ASCII letters only), are
    // ".JPG": "a.jpg", "B.JPG" and "c.Jpg" pass; "d.jpeg", "e.png" and "jpg" do not.
    static bool IsJpegName(const QString& name);

private:
    void RarListFile(TRAR* sender, const ArchiveEntry& entry);
};
