#pragma once
// A comic's pages in reading order, and its first page. The reader and the cover maker both
// take their pages from here, so a book's cover is always the first page the reader shows and
// neither of them takes an entry for a page that could never be unpacked.
#include "archive/CustomRar.h"
#include "platform/Result.h"

#include <QString>
#include <QStringList>

// Lists the archive through `rar`, whose reader then remembers it for unpacking pages, and
// returns its page names (TCustomRar::IsPageEntry) sorted in reading order (SortPages).
// A failure, with the archive library's reason, when the archive cannot be listed; an empty
// list when it holds no page.
Result<QStringList> ListPages(TCustomRar& rar, const QString& archivePath);

// Unpacks the first page of the archive below `folder` and returns where it lies; a failure
// saying why when the archive cannot be listed, holds no page, or its first page cannot be
// unpacked (a file of the same name left there by another archive is never taken for it).
Result<QString> ExtractFirstPage(const QString& archivePath, const QString& folder);
