/*
 * Sorts the entries of one listing by their name's extension into pages, unread pictures and comic
 * archives, each entry into one category at most, for the census.
 */
#include "archive/ContentCensus.h"

#include "archive/ArchivePageNames.h"
#include "archive/JunkEntries.h"

#include <initializer_list>

namespace {

// ASCII case folding only: a name's kind must not depend on the user's locale.
bool HasExtension(const QString& name, std::initializer_list<const char*> extensions) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot followed by a slash belongs to a folder, so "v1.2/page" has no extension.
    if (dot < 0 || name.indexOf(QLatin1Char('/'), dot) >= 0) return false;
    // The extension keeps its dot, which is how the known extensions are written.
    const QString extension = name.mid(dot);
    for (const char* known : extensions)
        if (extension.compare(QLatin1String(known), Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace

bool IsComicArchiveName(const QString& name) {
    return HasExtension(name, {".cbr", ".cbz", ".cb7", ".cbt", ".rar", ".zip", ".7z", ".tar"});
}

bool IsUnreadPictureName(const QString& name) {
    return HasExtension(name, {".heic", ".heif", ".jp2", ".j2k", ".jpf", ".jpx", ".tif", ".tiff"});
}

void ContentCensus::Count(const ArchiveEntry& entry) {
    if (IsJunkEntryName(entry.FileName) || entry.Type != ArchiveEntry::Kind::File) return;
    // Page names are tested first, so a page is never counted as a comic archive. lockedPages,
    // once true, stays true.
    if (TArchivePageNames::IsPageName(entry.FileName))
        lockedPages = lockedPages || entry.Encrypted;
    else if (IsUnreadPictureName(entry.FileName))
        unreadPictures = true;
    else if (IsComicArchiveName(entry.FileName))
        comicArchives.push_back(entry);
}
