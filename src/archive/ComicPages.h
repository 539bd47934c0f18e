#pragma once
// A comic's pages in reading order, and its first page. The reader and the cover maker both
// take their pages from here, so a book's cover is always the first page the reader shows and
// neither of them takes an entry for a page that could never be unpacked.
#include "archive/ArchivePageNames.h"
#include "archive/ComicProblem.h"
#include "archive/UnpackedArchive.h"
#include "platform/Result.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

struct ContentCensus;

// Lists the archive through `rar`, whose reader then remembers it for unpacking pages, and
// returns its page names (TArchivePageNames::IsPageEntry) sorted in reading order (SortPages).
// A failure, with the archive library's reason, when the archive cannot be listed; an empty
// list when it holds no page. `census` (may be null) counts what else the listing met. The
// listing ends once it found more than kMaxComicPages pages, and such a list is not sorted:
// nobody reads it.
Result<QStringList> ListPages(TArchivePageNames& rar, const QString& archivePath,
                              ContentCensus* census = nullptr);

// A comic ready to read: its pages, and the archive they are unpacked from.
struct ComicContents {
    QStringList pages; // in reading order, never empty
    // The comic itself, or the one comic archive it wraps, unpacked (`inner` keeps it).
    QString pagesArchive;
    std::unique_ptr<UnpackedArchive> inner;
};

// Why a comic gives no pages: the user's reason, and the library's for standard error.
struct ComicFailure {
    ComicProblem problem = ComicProblem::NoPictures;
    Failure why;
};

// Lists the comic at `archivePath` through `rar`, whose reader then remembers the archive its
// pages are unpacked from. An archive whose only comic content is one comic archive (no page
// of its own, exactly one comic archive besides junk) is read through that one: it is
// unpacked below `scratchFolder` under the bounds of a page, and its pages are the comic's.
// Only one level deep: archives inside that one are not opened. More than kMaxComicPages
// pages fail as TooManyPages.
Result<ComicContents, ComicFailure> OpenComic(TArchivePageNames& rar, const QString& archivePath,
                                              const QString& scratchFolder);

// Unpacks the first page of the archive below `folder` and returns where it lies; a failure
// saying why when the archive cannot be listed, holds no page, or its first page cannot be
// unpacked (a file of the same name left there by another archive is never taken for it).
// The first page of a comic that wraps one comic archive is that archive's first page.
// `stopRequested` (may be empty) ends the unpacking at its next check (kStoppedReason).
Result<QString> ExtractFirstPage(const QString& archivePath, const QString& folder,
                                 const std::function<bool()>& stopRequested = {});
