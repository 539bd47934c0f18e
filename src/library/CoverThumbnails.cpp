#include "library/CoverThumbnails.h"

#include "archive/CoverSource.h"
#include "archive/TemporaryPage.h"
#include "imaging/JpegEncoder.h"
#include "imaging/PageDecoder.h"
#include "imaging/Pictures.h"
#include "library/BookListEntries.h"
#include "library/BookListFiles.h"
#include "library/CoverStamp.h"
#include "platform/AppFolder.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace {

QString LibraryFolder() {
    return QDir::cleanPath(AppPath(QStringLiteral("Library")));
}

// True when folder names the application's Library folder: relative as the screens spell
// it, in any letter case and with either separator, or as a full path.
bool IsLibraryFolder(const QString& folder) {
    QString cleaned = folder;
    cleaned.replace(u'\\', u'/');
    cleaned = QDir::cleanPath(cleaned);
    if (QDir::isAbsolutePath(cleaned)) return cleaned == LibraryFolder();
    return UpperAscii(cleaned) == u"LIBRARY";
}

// The cover's name comes from the archive's file name, which is outside input: the path is
// only used when it really is a file directly inside the Library folder.
std::optional<QString> LibraryThumbnail(const QString& path) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(QChar(0)))
        return std::nullopt;
    if (QDir::cleanPath(info.absolutePath()) != LibraryFolder()) return std::nullopt;
    return path;
}

// A cover file that is there and decodes. One that does not (cut short, overwritten, not a
// picture) would otherwise show the "no cover" picture for good.
bool Decodes(const QString& path) {
    if (!QFileInfo(path).isFile()) return false;
    Bitmap probe;
    return LoadJpegScaled(probe, path, 1, 1);
}

// A cover that decodes and was made from the comic as it is now. A comic replaced by another
// of the same name (a better scan, the next edition) is another file, whatever its time says:
// a copy that kept an older time would otherwise keep the old comic's cover for good.
bool CurrentCover(const QString& path, const QString& archivePath) {
    if (!Decodes(path)) return false;
    const std::optional<FileIdentity> madeFrom = CoverStamp(path);
    return madeFrom && FileIdentityOf(archivePath) == *madeFrom;
}

// The first page of the archive stretched to width × height, unpacked below `pagesFolder`;
// nothing when the archive gives no page that decodes or changed while it was unpacked.
std::optional<MadeCover> CoverFromArchive(const QString& archivePath, const QString& pagesFolder,
                                          int width, int height,
                                          const std::function<bool()>& stopRequested = {}) {
    const Result<FileIdentity> before = FileIdentityOf(archivePath);
    if (!before) {
        WarnFailure(QStringLiteral("No cover from %1").arg(archivePath), before.error());
        return std::nullopt;
    }
    const Result<CoverSource> unpacked =
        ExtractCoverSource(archivePath, pagesFolder, stopRequested);
    if (!unpacked) {
        // A cover given up because the shelves went away is no failure.
        if (stopRequested && stopRequested()) return std::nullopt;
        WarnFailure(QStringLiteral("No cover from %1").arg(archivePath), unpacked.error());
        return std::nullopt;
    }
    const QString& page = unpacked->page;
    const TemporaryPage pageFile(pagesFolder, page);
    // The page may be another file's: the cover would carry the wrong comic's identity.
    if (!(FileIdentityOf(archivePath) == *before)) {
        WarnFailure(QStringLiteral("No cover from %1").arg(archivePath),
                    Failure{QStringLiteral("the file changed while its first page was unpacked")});
        return std::nullopt;
    }
    // The page is decoded at the smallest scale that still covers the thumbnail: the halftone
    // stretch below then gives the same picture for a fraction of a full decode.
    Bitmap source;
    if (Result<void> decoded = LoadPageScaled(source, page, width, height); !decoded) {
        WarnFailure(QStringLiteral("No cover from %1").arg(archivePath), decoded.error());
        return std::nullopt;
    }
    MadeCover cover{Bitmap(width, height), *before, unpacked->info};
    cover.picture.StretchHalftone(source, cover.picture.Rect());
    return cover;
}

// Writes the cover in one step, with the identity of the comic it was made from.
bool SaveCover(const MadeCover& cover, const QString& target) {
    const std::optional<QByteArray> jpeg = EncodeJpeg(cover.picture);
    if (!jpeg) return false;
    const std::optional<QByteArray> stamped = StampedJpeg(*jpeg, cover.comic, cover.info);
    if (!stamped) return false;
    const Result<void> written = WriteFileAtomically(target, *stamped);
    if (written) return true;
    WarnFailure(QStringLiteral("The cover %1 was not written").arg(target), written.error());
    return false;
}

// Covers the Library could not take, kept for this run beside the unpacked pages (the pages
// folder is emptied at every start).
QString KeptCoversFolder() {
    return PagesTempFolder() + QStringLiteral("covers/");
}

} // namespace

bool MakeCoverThumbnail(const QString& archivePath, const QString& folder, int width, int height) {
    if (width <= 0 || height <= 0 || !IsLibraryFolder(folder)) return false;
    const std::optional<QString> target = LibraryThumbnail(CoverThumbnailPath(archivePath));
    if (!target) return false;
    if (CurrentCover(*target, archivePath)) return true;
    const std::optional<MadeCover> cover =
        CoverFromArchive(archivePath, PagesTempFolder(), width, height);
    return cover && SaveCover(*cover, *target);
}

std::optional<QString> CurrentShelfCover(const QString& archivePath) {
    const std::optional<QString> target = LibraryThumbnail(CoverThumbnailPath(archivePath));
    if (!target) return std::nullopt;
    if (CurrentCover(*target, archivePath)) return target;
    const QString kept = KeptCoversFolder() + QFileInfo(*target).fileName();
    if (CurrentCover(kept, archivePath)) return kept;
    return std::nullopt;
}

std::optional<MadeCover> MakeCoverPicture(const QString& archivePath, const QString& folder,
                                          const std::function<bool()>& stopRequested) {
    return CoverFromArchive(archivePath, folder, kThumbnailWidth, kThumbnailHeight, stopRequested);
}

std::optional<QString> KeepShelfCover(const QString& archivePath, const MadeCover& cover) {
    const std::optional<QString> target = LibraryThumbnail(CoverThumbnailPath(archivePath));
    if (!target) return std::nullopt;
    if (SaveCover(cover, *target)) return target;
    // The Library cannot take it (a read-only folder, a full disk): the cover made here is
    // shown all the same, from the private folder, and made for the Library at the next start.
    const QString kept = KeptCoversFolder() + QFileInfo(*target).fileName();
    if (QDir().mkpath(KeptCoversFolder()) && SaveCover(cover, kept)) return kept;
    return std::nullopt;
}

std::optional<QString> ShelfCoverPicture(const QString& archivePath) {
    if (std::optional<QString> current = CurrentShelfCover(archivePath)) return current;
    if (!LibraryThumbnail(CoverThumbnailPath(archivePath))) return std::nullopt;
    const std::optional<MadeCover> cover = MakeCoverPicture(archivePath, PagesTempFolder());
    if (!cover) return std::nullopt;
    return KeepShelfCover(archivePath, *cover);
}

bool MakeListThumbnail(const QString& listFile, const QStringList& lines) {
    const std::optional<QString> target = ListThumbnailPath(listFile);
    if (!target || lines.size() < 5) return false;
    QStringList covers;
    for (int line = 1; line <= 4; ++line) {
        const QString cover = CoverThumbnailPath(lines.at(line));
        if (!QFileInfo(cover).isFile()) return false;
        covers.append(cover);
    }
    Bitmap thumbnail(kThumbnailWidth, kThumbnailHeight);
    thumbnail.Fill(RGBColor(0, 0, 0)); // the column that no quarter covers stays black
    for (int i = 0; i < covers.size(); ++i) {
        Bitmap cover;
        if (!LoadJpegScaled(cover, covers.at(i), kQuarterWidth, kQuarterHeight)) return false;
        const QRect quarter((i % 2) * kQuarterWidth, (i / 2) * kQuarterHeight, kQuarterWidth,
                            kQuarterHeight);
        thumbnail.StretchHalftone(cover, quarter);
    }
    return SaveJpegFile(thumbnail, *target);
}
