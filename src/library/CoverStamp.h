#pragma once
// Which comic file a cover was made from, carried in the cover itself as a JPEG comment. A
// cover belongs to one identity of its comic (FileIdentity): a comic replaced by another, even
// by one with an older time or of the same size, no longer matches the cover of the old one.
#include "platform/FileIdentity.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The JPEG `jpeg` with a comment naming the comic it shows; nothing when `jpeg` does not start
// as a JPEG file does.
std::optional<QByteArray> StampedJpeg(const QByteArray& jpeg, const FileIdentity& comic);

// The comic identity the cover file carries; nothing for a cover without one (made by an
// earlier version, or not by the reader at all) or a file that is not a JPEG.
std::optional<FileIdentity> CoverStamp(const QString& coverPath);
