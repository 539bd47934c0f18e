#include "library/BookComicInfo.h"

#include "archive/ComicInfoEntry.h"
#include "library/CoverStamp.h"
#include "library/CoverThumbnails.h"
#include "platform/AppFolder.h"

namespace {
// Below the private pages folder, apart from the pages the reader unpacks meanwhile.
QString InfoFolder() {
    return PagesTempFolder() + QStringLiteral(".comicinfo-being-read/");
}
} // namespace

bool ComicInfoReadsRightToLeft(const QString& archivePath) {
    const std::optional<ComicInfo> info = [&archivePath] {
        if (const std::optional<QString> cover = CurrentShelfCover(archivePath))
            return CoverComicInfo(*cover);
        return ReadComicInfo(archivePath, InfoFolder());
    }();
    return info && info->rightToLeft;
}
