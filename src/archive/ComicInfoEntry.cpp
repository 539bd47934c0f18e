/*
 * Finds, unpacks and reads a comic's ComicInfo.xml. ComicInfoListener hooks itself into the
 * reader's OnListFile handler while it lives. For each archive path it records the first top-level
 * ComicInfo.xml entry and whether every entry of that exact name fits the metadata bound. Once
 * OpenComic has listed the comic, Found names the entry for the archive the pages come from, and
 * the caller unpacks it. TakeComicInfo then reads and parses the unpacked file. ReadComicInfo runs
 * these steps in order on a reader of its own.
 */
#include "archive/ComicInfoEntry.h"

#include "archive/ArchivePageNames.h"
#include "archive/ComicPages.h"
#include "archive/EntryName.h"
#include "archive/TemporaryPage.h"
#include "platform/BoundedFile.h"

namespace {

// Only a name of exactly one part matches, so "extras/ComicInfo.xml" is not taken, and neither is
// a name SafeEntryParts refuses.
bool IsComicInfoName(const QString& entryName) {
    const std::optional<QStringList> parts = SafeEntryParts(entryName);
    return parts && parts->size() == 1 &&
           parts->first().compare(u"ComicInfo.xml", Qt::CaseInsensitive) == 0;
}

// What unpacking may write for the entry stays within the metadata file's bound.
bool FitsBound(const ArchiveEntry& entry) {
    // An entry whose unpacked size the archive does not declare fails the bound, whatever its real
    // size.
    return entry.Type == ArchiveEntry::Kind::File && !entry.Encrypted && entry.SizeKnown &&
           entry.UnpackedSize >= 0 && entry.UnpackedSize <= kMaxComicInfoBytes;
}

void Ignored(const QString& archivePath, const QString& why) {
    WarnFailure(QStringLiteral("The ComicInfo.xml of %1 is ignored").arg(archivePath),
                Failure(why));
}

} // namespace

ComicInfoListener::ComicInfoListener(TArchiveReader& reader)
    : reader_(reader), before_(reader.OnListFile) {
    // The handler captures `this`, so the listener must outlive every listing run while it is
    // installed. The earlier handler runs first, so page collection goes on as before.
    reader_.OnListFile = [this](TArchiveReader* sender, const ArchiveEntry& entry) {
        if (before_) before_(sender, entry);
        Listed(sender->ArchivePath(), entry);
    };
}

ComicInfoListener::~ComicInfoListener() {
    // Handlers stack, so listeners on one reader are to be destroyed in the reverse order of their
    // construction.
    reader_.OnListFile = before_;
}

void ComicInfoListener::Listed(const QString& archivePath, const ArchiveEntry& entry) {
    const auto spotted = spotted_.find(archivePath);
    if (spotted == spotted_.end()) {
        if (IsComicInfoName(entry.FileName))
            spotted_.insert(archivePath, {entry.FileName, FitsBound(entry)});
        return;
    }
    // Once a name is spotted, each later entry of that exact name ANDs its fit into the flag. With
    // a 2 KB "ComicInfo.xml" followed by a 5 MB one, fits ends false, since unpacking the name
    // would write both. "comicinfo.xml" after "ComicInfo.xml" is no such entry, because this
    // comparison keeps letter case.
    if (entry.FileName == spotted->name) spotted->fits = spotted->fits && FitsBound(entry);
}

std::optional<QString> ComicInfoListener::Found(const QString& archivePath) const {
    const auto spotted = spotted_.find(archivePath);
    if (spotted == spotted_.end()) return std::nullopt;
    // Each call for an unfit entry logs the refusal to standard error again.
    if (!spotted->fits) {
        Ignored(archivePath, QStringLiteral("%1 is no plain file of at most %2 bytes")
                                 .arg(spotted->name, QString::number(kMaxComicInfoBytes)));
        return std::nullopt;
    }
    return spotted->name;
}

std::optional<ComicInfo> TakeComicInfo(const QString& archivePath, const QString& folder,
                                       const QString& entryName, const Result<void>& unpacked) {
    const QString file = TArchiveReader::ExtractionPath(folder, entryName);
    if (file.isEmpty()) return std::nullopt;
    // The removal guard is set up before `unpacked` is checked, so the file is removed on every
    // return from here on, even when unpacking failed.
    const TemporaryPage removed(folder, file);
    if (!unpacked) {
        Ignored(archivePath, unpacked.error().reason);
        return std::nullopt;
    }
    // The size FitsBound checked is only what the archive declares, so the read is bounded again.
    const Result<QByteArray> text = ReadBoundedFile(file, kMaxComicInfoBytes);
    if (!text) {
        Ignored(archivePath, text.error().reason);
        return std::nullopt;
    }
    std::optional<ComicInfo> info = ParseComicInfo(*text);
    if (!info) Ignored(archivePath, QStringLiteral("not a ComicInfo document that reads safely"));
    return info;
}

std::optional<ComicInfo> ReadComicInfo(const QString& archivePath, const QString& folder) {
    TArchivePageNames rar;
    const ComicInfoListener listener(rar.Reader);
    const Result<ComicContents, ComicFailure> comic = OpenComic(rar, archivePath, folder);
    if (!comic) return std::nullopt;
    // This is pagesArchive, not archivePath: for a comic wrapping one comic archive, the second
    // listing, the inner one, holds the ComicInfo.xml that is taken.
    const std::optional<QString> name = listener.Found(comic->pagesArchive);
    if (!name) return std::nullopt;
    return TakeComicInfo(archivePath, folder, *name,
                         rar.Reader.ExtractEntries(folder, true, {*name}));
}
