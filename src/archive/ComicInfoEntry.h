#pragma once
// Where a comic keeps its ComicInfo.xml: an entry of that name, in any letter case, at the top
// of the archive its pages come from. The entry is unpacked through the same checked door as a
// page, within the metadata file's own bound, and removed again once read.
#include "archive/ArchiveReader.h"
#include "archive/ComicInfo.h"

#include <QHash>
#include <QString>
#include <functional>
#include <optional>

// Watches the listings `reader` runs while it lives, on top of whatever listens already, for
// each archive's ComicInfo.xml. The first name that matches in an archive is the one taken;
// every entry of that exact name must fit the bound (a plain, unencrypted file that declares at
// most kMaxComicInfoBytes), since unpacking a name writes each of its entries in turn.
class ComicInfoListener {
public:
    explicit ComicInfoListener(TArchiveReader& reader);
    ~ComicInfoListener();
    ComicInfoListener(const ComicInfoListener&) = delete;
    ComicInfoListener& operator=(const ComicInfoListener&) = delete;

    // The entry name of the ComicInfo.xml the archive listed at `archivePath` holds, when it
    // has one that fits the bound.
    std::optional<QString> Found(const QString& archivePath) const;

private:
    struct Spotted {
        QString name;
        bool fits = true;
    };
    void Listed(const QString& archivePath, const ArchiveEntry& entry);

    TArchiveReader& reader_;
    std::function<void(TArchiveReader*, const ArchiveEntry&)> before_;
    QHash<QString, Spotted> spotted_; // by archive path
};

// Reads and removes the ComicInfo.xml unpacked for the entry `entryName` below `folder`, and
// answers what it says. Nothing when `unpacked` is false (whatever lies at its path is removed
// unread, since it is not this comic's) or the file says nothing we read; standard error then
// names `archivePath` and why. Never an error for the comic.
std::optional<ComicInfo> TakeComicInfo(const QString& archivePath, const QString& folder,
                                       const QString& entryName, const Result<void>& unpacked);

// What the ComicInfo.xml of the comic at `archivePath` says (of the one archive it wraps, when
// it is read through that one), unpacked below `folder`; nothing when it has none we read.
std::optional<ComicInfo> ReadComicInfo(const QString& archivePath, const QString& folder);
