#include "archive/ComicPages.h"

#include "archive/PageOrder.h"

Result<QStringList> ListPages(TCustomRar& rar, const QString& archivePath) {
    rar.Entries.clear();
    if (Result<void> listed = rar.Reader.ListArchive(archivePath); !listed) return listed.error();
    QStringList pages = rar.Entries;
    SortPages(pages);
    return pages;
}

Result<QString> ExtractFirstPage(const QString& archivePath, const QString& folder) {
    TCustomRar rar;
    const Result<QStringList> pages = ListPages(rar, archivePath);
    if (!pages) return pages.error();
    if (pages->isEmpty()) return Failure{QStringLiteral("no pages")};
    const QString& first = pages->first();
    if (Result<void> written = rar.Reader.ExtractEntries(folder, true, {first}); !written)
        return written.error();
    const QString file = TRAR::ExtractionPath(folder, first);
    if (file.isEmpty()) return Failure{QStringLiteral("%1: unsafe name").arg(first)};
    return file;
}
