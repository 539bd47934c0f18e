#pragma once
// Which comic file a cover was made from, carried in the cover itself as a JPEG comment. A
// cover belongs to one identity of its comic (FileIdentity): a comic replaced by another, even
// by one with an older time or of the same size, no longer matches the cover of the old one.
// A second comment keeps what the comic's ComicInfo.xml said when the cover was made (or that it
// said nothing), so that the shelves caption a book without opening its archive again.
#include "archive/ComicInfo.h"
#include "platform/FileIdentity.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The JPEG `jpeg` with comments naming the comic it shows and what its ComicInfo.xml said
// (`info`, nothing for none); nothing when `jpeg` does not start as a JPEG file does.
std::optional<QByteArray> StampedJpeg(const QByteArray& jpeg, const FileIdentity& comic,
                                      const std::optional<ComicInfo>& info = std::nullopt);

// The comic identity the cover file carries; nothing for a cover without one or without its
// ComicInfo comment (made by an earlier version, or not by the reader at all: it is made again)
// or a file that is not a JPEG.
std::optional<FileIdentity> CoverStamp(const QString& coverPath);

// What the comic's ComicInfo.xml said when the cover was made; nothing when it had none, or the
// cover does not say.
std::optional<ComicInfo> CoverComicInfo(const QString& coverPath);
