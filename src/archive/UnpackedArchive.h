#pragma once
// The one comic archive that a download wraps in another (a ".cbz" inside a ".zip"),
// unpacked to a private file for as long as its pages are read.
#include "archive/ArchiveReader.h"
#include "platform/Result.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

class UnpackedArchive {
public:
    // Unpacks the entry `entry` of the archive `outer` last listed into a new private folder
    // below `scratchFolder`, through the same door as pages (regular, unencrypted files of a
    // safe name within the page limits, data verified, nothing written through a link). The
    // folder's name starts with "." so that no page's path can ever meet it: a hidden part
    // makes an entry junk, never a page. A failure says why the entry was not unpacked.
    static Result<std::unique_ptr<UnpackedArchive>>
    Unpack(TArchiveReader& outer, const ArchiveEntry& entry, const QString& scratchFolder);
    // Removes the unpacked archive and its folder.
    ~UnpackedArchive() = default;
    UnpackedArchive(const UnpackedArchive&) = delete;
    UnpackedArchive& operator=(const UnpackedArchive&) = delete;

    const QString& Path() const { return path_; }

private:
    explicit UnpackedArchive(const QString& scratchFolder);

    QTemporaryDir folder_;
    QString path_;
};
