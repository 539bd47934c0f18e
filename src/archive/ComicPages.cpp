#include "archive/ComicPages.h"

#include "archive/PageOrder.h"

std::optional<QStringList> ListPages(TCustomRar& rar, const QString& archivePath) {
    rar.Entries.clear();
    if (!rar.Reader.ListArchive(archivePath)) return std::nullopt;
    QStringList pages = rar.Entries;
    SortPages(pages);
    return pages;
}

std::optional<QString> ExtractFirstPage(const QString& archivePath, const QString& folder) {
    TCustomRar rar;
    const std::optional<QStringList> pages = ListPages(rar, archivePath);
    if (!pages || pages->isEmpty()) return std::nullopt;
    const QString& first = pages->first();
    if (!rar.Reader.ExtractEntries(folder, true, {first})) return std::nullopt;
    const QString file = TRAR::ExtractionPath(folder, first);
    if (file.isEmpty()) return std::nullopt;
    return file;
}
