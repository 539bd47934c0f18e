#pragma once
// What a book's cover is made from: its first page and, read in the same pass over the
// archive, what its ComicInfo.xml says.
#include "archive/ComicInfo.h"
#include "platform/Result.h"

#include <QString>
#include <functional>
#include <optional>

struct CoverSource {
    QString page;                  // the first page, unpacked; the caller removes it
    std::optional<ComicInfo> info; // nothing when the comic has no ComicInfo.xml we read
};

// As ExtractFirstPage, and the comic's ComicInfo.xml unpacked with the page, read and removed.
// A ComicInfo.xml that is damaged, too large or odd is left out, never a failure; when its data
// cannot be unpacked, the page is unpacked again on its own. A ComicInfo.xml stored after the
// first page lengthens the pass up to it (in a solid archive, its decoding). `stopRequested`
// (may be empty) ends the unpacking at its next check, as for ExtractFirstPage.
Result<CoverSource> ExtractCoverSource(const QString& archivePath, const QString& folder,
                                       const std::function<bool()>& stopRequested = {});
