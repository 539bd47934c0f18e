#include "archive/CoverSource.h"

#include "archive/ArchivePageNames.h"
#include "archive/ComicInfoEntry.h"
#include "archive/ComicPages.h"

Result<CoverSource> ExtractCoverSource(const QString& archivePath, const QString& folder,
                                       const std::function<bool()>& stopRequested) {
    TArchivePageNames rar;
    const ComicInfoListener listener(rar.Reader);
    const Result<ComicContents, ComicFailure> comic = OpenComic(rar, archivePath, folder);
    if (!comic) return comic.error().why;
    const QString& first = comic->pages.first();
    CoverSource source;
    const std::optional<QString> infoName = listener.Found(comic->pagesArchive);
    if (infoName) {
        // One pass for both: a solid archive is not decoded twice.
        const Result<void> both =
            rar.Reader.ExtractEntries(folder, true, {first, *infoName}, stopRequested);
        source.info = TakeComicInfo(archivePath, folder, *infoName, both);
        // Which of the two was not written the failure does not say; the page, which the
        // cover needs, is unpacked again on its own.
        if (!both) {
            if (Result<void> page = rar.Reader.ExtractEntries(folder, true, {first}, stopRequested);
                !page)
                return page.error();
        }
    } else if (Result<void> page = rar.Reader.ExtractEntries(folder, true, {first}, stopRequested);
               !page) {
        return page.error();
    }
    source.page = TArchiveReader::ExtractionPath(folder, first);
    if (source.page.isEmpty()) return Failure{QStringLiteral("%1: unsafe name").arg(first)};
    return source;
}
