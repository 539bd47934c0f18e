/*
 * Lists a comic's pages and opens it, going one level into a wrapped comic archive. ListPages
 * installs ListingHooks on the shared reader for the length of one listing. The hooks stop the
 * listing once there are too many pages, and pass each entry to a ContentCensus after the page
 * collector has seen it. When a listing gives no pages, OpenComic uses the census either to
 * explain why or to find the single inner comic archive. OpenInner unpacks and lists that archive
 * through the same TArchivePageNames, so the reader then remembers the inner archive.
 */
#include "archive/ComicPages.h"

#include "archive/ContentCensus.h"
#include "archive/PageLimits.h"
#include "archive/PageOrder.h"

#include <functional>

namespace {

// While one listing runs: hands every entry to the census as well as the pages are collected,
// and ends the listing once the pages are more than a comic may have (a ZIP of 300 000 tiny
// pictures takes seconds to list to its end, only to be refused).
class ListingHooks {
public:
    ListingHooks(TArchivePageNames& rar, ContentCensus* census)
        : reader_(rar.Reader), pagesOnly_(rar.Reader.OnListFile),
          listingDone_(rar.Reader.ListingDone) {
        // The listing stops at one page past the limit (kMaxComicPages + 1 entries), which is
        // enough for the callers' `> kMaxComicPages` test.
        reader_.ListingDone = [&rar] { return rar.Entries.size() > kMaxComicPages; };
        // Without a census, only ListingDone is replaced; OnListFile stays as it was.
        if (!census) return;
        reader_.OnListFile = [this, census](TArchiveReader* sender, const ArchiveEntry& entry) {
            // The earlier handler runs first: the page collector, and any listener stacked on it.
            if (pagesOnly_) pagesOnly_(sender, entry);
            census->Count(entry);
        };
    }
    ~ListingHooks() {
        reader_.OnListFile = pagesOnly_;
        reader_.ListingDone = listingDone_;
    }
    ListingHooks(const ListingHooks&) = delete;
    ListingHooks& operator=(const ListingHooks&) = delete;

private:
    TArchiveReader& reader_;
    std::function<void(TArchiveReader*, const ArchiveEntry&)> pagesOnly_;
    std::function<bool()> listingDone_;
};

ComicFailure NoPagesIn(const QString& archivePath, const ContentCensus& census) {
    const ComicProblem problem = ProblemOf(census);
    // Locked pages take precedence over unread pictures through ProblemOf. Only a census with
    // neither reads as Empty.
    const FailureKind kind = problem == ComicProblem::Password         ? FailureKind::Password
                             : problem == ComicProblem::UnreadPictures ? FailureKind::Unsupported
                                                                       : FailureKind::Empty;
    return {
        problem,
        {kind, QStringLiteral("no pages in %1 (%2)").arg(archivePath, ComicProblemText(problem))}};
}

ComicFailure TooManyPages(const QString& archivePath) {
    return {ComicProblem::TooManyPages,
            {FailureKind::TooLarge, QStringLiteral("more than %1 pages in %2")
                                        .arg(QString::number(kMaxComicPages), archivePath)}};
}

// The pages of the one comic archive inside `outer`, read through `rar`.
Result<ComicContents, ComicFailure> OpenInner(TArchivePageNames& rar, const ArchiveEntry& entry,
                                              const QString& scratchFolder) {
    // Both checks come before anything is unpacked, so an encrypted or oversized inner archive
    // costs no disk space.
    if (entry.Encrypted)
        return ComicFailure{
            ComicProblem::Password,
            {FailureKind::Password, QStringLiteral("%1: encrypted").arg(entry.FileName)}};
    if (!FitsPageLimits(entry))
        return ComicFailure{
            ComicProblem::InnerTooLarge,
            {FailureKind::TooLarge, QStringLiteral("%1: %2 bytes, beyond the page size limits")
                                        .arg(entry.FileName, QString::number(entry.UnpackedSize))}};
    // The unpacked archive's owner passes to the ComicContents only on success; on every failure
    // return it is dropped with this scope.
    Result<std::unique_ptr<UnpackedArchive>> unpacked =
        UnpackedArchive::Unpack(rar.Reader, entry, scratchFolder);
    if (!unpacked) {
        const Failure& why = unpacked.error();
        return ComicFailure{ProblemOfFailure(why), why};
    }
    const QString innerPath = (*unpacked)->Path();
    ContentCensus census;
    // This second listing, through the same reader, replaces the outer archive the reader
    // remembered with the inner one.
    Result<QStringList> pages = ListPages(rar, innerPath, &census);
    if (!pages)
        return ComicFailure{WhyNoPages(innerPath, Result<void>(pages.error())),
                            {pages.error().kind,
                             QStringLiteral("%1: %2").arg(entry.FileName, pages.error().reason)}};
    // Messages name the inner entry rather than innerPath, which is a scratch path.
    if (pages->isEmpty()) return NoPagesIn(entry.FileName, census);
    if (pages->size() > kMaxComicPages) return TooManyPages(entry.FileName);
    return ComicContents{std::move(*pages), innerPath, std::move(*unpacked)};
}

} // namespace

Result<QStringList> ListPages(TArchivePageNames& rar, const QString& archivePath,
                              ContentCensus* census) {
    // The page collector appends to rar.Entries, which ListingDone also counts, so leftovers from
    // an earlier listing would inflate the count.
    rar.Entries.clear();
    {
        // The scope restores the handlers before Entries is taken, including when the listing
        // fails.
        const ListingHooks hooks(rar, census);
        if (Result<void> listed = rar.Reader.ListArchive(archivePath); !listed)
            return listed.error();
    }
    // Clearing after the move leaves `rar` in a known empty state for its next listing.
    QStringList pages = std::move(rar.Entries);
    rar.Entries.clear();
    if (pages.size() <= kMaxComicPages) SortPages(pages);
    return pages;
}

Result<ComicContents, ComicFailure> OpenComic(TArchivePageNames& rar, const QString& archivePath,
                                              const QString& scratchFolder) {
    ContentCensus census;
    Result<QStringList> pages = ListPages(rar, archivePath, &census);
    if (!pages)
        return ComicFailure{WhyNoPages(archivePath, Result<void>(pages.error())), pages.error()};
    // The limit is checked first: a listing that was stopped early holds pages but is unsorted.
    if (pages->size() > kMaxComicPages) return TooManyPages(archivePath);
    if (!pages->isEmpty()) return ComicContents{std::move(*pages), archivePath, nullptr};
    // Any other page-less archive fails. A ZIP holding only one.cbz and two.cbz gives NoPictures,
    // since an inner archive is opened only when it is the sole one.
    if (census.lockedPages || census.comicArchives.size() != 1)
        return NoPagesIn(archivePath, census);
    return OpenInner(rar, census.comicArchives.front(), scratchFolder);
}

Result<QString> ExtractFirstPage(const QString& archivePath, const QString& folder,
                                 const std::function<bool()>& stopRequested) {
    TArchivePageNames rar;
    const Result<ComicContents, ComicFailure> comic = OpenComic(rar, archivePath, folder);
    if (!comic) return comic.error().why;
    // OpenComic returns contents only with at least one page, so first() is valid.
    const QString& first = comic->pages.first();
    if (Result<void> written = rar.Reader.ExtractEntries(folder, true, {first}, stopRequested);
        !written)
        return written.error();
    // An empty path means the name is refused, which is reported after the unpacking.
    const QString file = TArchiveReader::ExtractionPath(folder, first);
    if (file.isEmpty())
        return Failure{FailureKind::Refused, QStringLiteral("%1: unsafe name").arg(first)};
    return file;
}
