#pragma once
// A comic's pages in reading order, and its first page. The reader and the cover maker both
// take their pages from here, so a book's cover is always the first page the reader shows and
// neither of them takes an entry for a page that could never be unpacked.
#include "archive/CustomRar.h"

#include <QString>
#include <QStringList>
#include <optional>

// Lists the archive through `rar`, whose reader then remembers it for unpacking pages, and
// returns its page names (TCustomRar::IsPageEntry) sorted in reading order (SortPages).
// Nothing when the archive cannot be listed; an empty list when it holds no page.
std::optional<QStringList> ListPages(TCustomRar& rar, const QString& archivePath);

// Unpacks the first page of the archive below `folder` and returns where it lies; nothing
// when the archive cannot be listed, holds no page, or its first page cannot be unpacked (a
// file of the same name left there by another archive is never taken for it).
std::optional<QString> ExtractFirstPage(const QString& archivePath, const QString& folder);
