#pragma once
// The library's own pictures: a cover thumbnail per book, made from its first page, and a
// list thumbnail per user list, made from the covers of its first four books. Both are JPEG
// files in the Library folder (CoverThumbnailPath, ListThumbnailPath), made once and reused.
#include "archive/ComicInfo.h"
#include "platform/Bitmap.h"
#include "platform/FileIdentity.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Size of every cover and list thumbnail, and of the four quarters of a list thumbnail.
inline constexpr int kThumbnailWidth = 115;
inline constexpr int kThumbnailHeight = 160;
inline constexpr int kQuarterWidth = kThumbnailWidth / 2;
inline constexpr int kQuarterHeight = kThumbnailHeight / 2;

// Makes the cover thumbnail of the archive in folder unless one that decodes and was made from
// the archive as it is now is already there (a damaged one, one made from a comic replaced or
// changed since, whatever its time, or one that does not say which file it was made from, is
// made again; see CoverStamp): the first page, in the order the reader shows them, stretched
// to width × height without keeping its proportions, written in one step. folder must name
// the application's Library folder ("library\", "Library" or its full path); thumbnails are
// never written anywhere else. True when the thumbnail exists afterwards; false when the
// archive cannot be listed, holds no page, its first page cannot be unpacked or decoded, or
// the file cannot be written.
bool MakeCoverThumbnail(const QString& archivePath, const QString& folder, int width, int height);

// The picture file a shelf tile shows for the book's cover: its cover thumbnail in the
// Library, made (again) as MakeCoverThumbnail does when it is missing, does not decode or was
// made from another file than the archive now is.
// When the Library cannot take the cover (read-only, full), the cover made is kept in the
// private pages folder for this run and that file is given instead. Nothing when the archive
// gives no cover.
std::optional<QString> ShelfCoverPicture(const QString& archivePath);

// The cover a shelf tile can show at once, without making one: the current cover in the
// Library, or the one kept for this run when the Library could not take it; nothing when the
// book has none yet (the shelves then have it made on a worker, CoverMaker).
std::optional<QString> CurrentShelfCover(const QString& archivePath);

// A cover made from a comic's first page, stretched to the thumbnail size, the identity of
// the file it was made from, and what the comic's ComicInfo.xml said (kept with the cover).
struct MadeCover {
    Bitmap picture;
    FileIdentity comic;
    std::optional<ComicInfo> info;
};
// Makes the cover of the archive, unpacking its first page below `folder` (the caller's own:
// another thread may unpack pages meanwhile); on any thread. Nothing when the archive gives no
// page that decodes, or changed while its page was unpacked. `stopRequested` (may be empty)
// ends the unpacking at its next check, with nothing made.
std::optional<MadeCover> MakeCoverPicture(const QString& archivePath, const QString& folder,
                                          const std::function<bool()>& stopRequested = {});
// Writes a made cover where the shelves take covers from, as ShelfCoverPicture does, and
// answers that file; nothing when it could be written nowhere.
std::optional<QString> KeepShelfCover(const QString& archivePath, const MadeCover& cover);

// Makes the list thumbnail of listFile (relative, "Library/" + name + ".bks") from lines, the
// list as loaded: the covers of lines 2 to 5 in the four quarters, left to right and top to
// bottom. Nothing is made, and false returned, when any of the four covers is missing or
// unreadable or the list file has no safe path; it is tried again at the next load.
bool MakeListThumbnail(const QString& listFile, const QStringList& lines);
