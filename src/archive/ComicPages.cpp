#include "archive/ComicPages.h"

#include "archive/ContentCensus.h"
#include "archive/PageLimits.h"
#include "archive/PageOrder.h"

#include <functional>

namespace {

// Hands every entry to the census as well while the pages are collected, and only as long as
// the listing runs.
class CensusDuringListing {
public:
    CensusDuringListing(TRAR& reader, ContentCensus* census)
        : reader_(reader), pagesOnly_(reader.OnListFile) {
        if (!census) return;
        reader_.OnListFile = [this, census](TRAR* sender, const ArchiveEntry& entry) {
            if (pagesOnly_) pagesOnly_(sender, entry);
            census->Count(entry);
        };
    }
    ~CensusDuringListing() { reader_.OnListFile = pagesOnly_; }
    CensusDuringListing(const CensusDuringListing&) = delete;
    CensusDuringListing& operator=(const CensusDuringListing&) = delete;

private:
    TRAR& reader_;
    std::function<void(TRAR*, const ArchiveEntry&)> pagesOnly_;
};

ComicFailure NoPagesIn(const QString& archivePath, const ContentCensus& census) {
    const ComicProblem problem = ProblemOf(census);
    return {problem,
            {QStringLiteral("no pages in %1 (%2)").arg(archivePath, ComicProblemText(problem))},
            true};
}

ComicFailure TooManyPages(const QString& archivePath, qsizetype count) {
    return {ComicProblem::TooManyPages,
            {QStringLiteral("%1 pages in %2, more than %3")
                 .arg(count)
                 .arg(archivePath)
                 .arg(kMaxComicPages)},
            true};
}

// The pages of the one comic archive inside `outer`, read through `rar`.
Result<ComicContents, ComicFailure> OpenInner(TCustomRar& rar, const ArchiveEntry& entry,
                                              const QString& scratchFolder) {
    if (entry.Encrypted)
        return ComicFailure{
            ComicProblem::Password, {QStringLiteral("%1: encrypted").arg(entry.FileName)}, true};
    if (!FitsPageLimits(entry))
        return ComicFailure{ComicProblem::InnerTooLarge,
                            {QStringLiteral("%1: %2 bytes, beyond the page size limits")
                                 .arg(entry.FileName)
                                 .arg(entry.UnpackedSize)},
                            true};
    Result<std::unique_ptr<UnpackedArchive>> unpacked =
        UnpackedArchive::Unpack(rar.Reader, entry, scratchFolder);
    if (!unpacked) {
        const Failure& why = unpacked.error();
        return ComicFailure{OutOfRoom(why) ? ComicProblem::NoRoom : ComicProblem::Damaged, why,
                            true};
    }
    const QString innerPath = (*unpacked)->Path();
    ContentCensus census;
    Result<QStringList> pages = ListPages(rar, innerPath, &census);
    if (!pages)
        return ComicFailure{WhyNoPages(innerPath, Result<void>(pages.error())),
                            {QStringLiteral("%1: %2").arg(entry.FileName, pages.error().reason)},
                            true};
    if (pages->isEmpty()) return NoPagesIn(entry.FileName, census);
    if (pages->size() > kMaxComicPages) return TooManyPages(entry.FileName, pages->size());
    return ComicContents{std::move(*pages), innerPath, std::move(*unpacked)};
}

} // namespace

Result<QStringList> ListPages(TCustomRar& rar, const QString& archivePath, ContentCensus* census) {
    rar.Entries.clear();
    {
        const CensusDuringListing counting(rar.Reader, census);
        if (Result<void> listed = rar.Reader.ListArchive(archivePath); !listed)
            return listed.error();
    }
    QStringList pages = std::move(rar.Entries);
    rar.Entries.clear();
    if (pages.size() <= kMaxComicPages) SortPages(pages);
    return pages;
}

Result<ComicContents, ComicFailure> OpenComic(TCustomRar& rar, const QString& archivePath,
                                              const QString& scratchFolder) {
    ContentCensus census;
    Result<QStringList> pages = ListPages(rar, archivePath, &census);
    if (!pages)
        return ComicFailure{WhyNoPages(archivePath, Result<void>(pages.error())), pages.error(),
                            false};
    if (pages->size() > kMaxComicPages) return TooManyPages(archivePath, pages->size());
    if (!pages->isEmpty()) return ComicContents{std::move(*pages), archivePath, nullptr};
    if (census.lockedPages || census.comicArchives.size() != 1)
        return NoPagesIn(archivePath, census);
    return OpenInner(rar, census.comicArchives.front(), scratchFolder);
}

Result<QString> ExtractFirstPage(const QString& archivePath, const QString& folder) {
    TCustomRar rar;
    const Result<ComicContents, ComicFailure> comic = OpenComic(rar, archivePath, folder);
    if (!comic) return comic.error().why;
    const QString& first = comic->pages.first();
    if (Result<void> written = rar.Reader.ExtractEntries(folder, true, {first}); !written)
        return written.error();
    const QString file = TRAR::ExtractionPath(folder, first);
    if (file.isEmpty()) return Failure{QStringLiteral("%1: unsafe name").arg(first)};
    return file;
}
