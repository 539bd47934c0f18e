#include "archive/ArchiveReader.h"

#include "archive/ArchiveBackend.h"
#include "archive/ArchiveFormat.h"
#include "archive/EntryName.h"
#include "archive/ExtractionFolder.h"
#include "archive/PageLimits.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <cstddef>
#include <memory>

namespace {

// Collects the requested entries into one folder during a pass over the archive, and why each
// one that is not written was not.
class ExtractRun : public ExtractionRun {
public:
    // `repeated` counts the names the listing met more than once.
    ExtractRun(const QString& folder, bool recreateFolders, const QStringList& names,
               const QHash<QString, int>& repeated, const std::function<bool()>& stopRequested)
        : folder_(folder), recreateFolders_(recreateFolders), names_(names),
          wanted_(names.begin(), names.end()), stopRequested_(stopRequested) {
        for (const QString& name : std::as_const(wanted_))
            entriesLeft_.insert(name, repeated.value(name, 1));
    }

    bool CanWrite() const { return folder_.IsOpen(); }
    bool AllWritten() const { return written_.size() == wanted_.size(); }

    // A page wanted near the front of a large archive costs no pass over the rest of it: a
    // solid archive is decoded only up to the last entry asked for, and the entries after it
    // are not even skipped past.
    bool Finished() const override { return namesDone_ == entriesLeft_.size() || StopRequested(); }
    bool StopRequested() const override { return stopRequested_ && stopRequested_(); }

    EntryOutput* Begin(const ArchiveEntry& entry) override {
        if (!wanted_.contains(entry.FileName)) return nullptr;
        if (int& left = entriesLeft_[entry.FileName]; --left == 0) ++namesDone_;
        if (entry.Type != ArchiveEntry::Kind::File)
            return Refuse(entry, FailureKind::Unsupported, "not a regular file");
        if (entry.Encrypted) return Refuse(entry, FailureKind::Password, "encrypted");
        if (!FitsPageLimits(entry))
            return Refuse(entry, FailureKind::TooLarge, "beyond the page size limits");
        std::optional<QStringList> parts = SafeEntryParts(entry.FileName);
        if (!parts) return Refuse(entry, FailureKind::Refused, "unsafe name");
        if (!recreateFolders_) parts = QStringList{parts->last()};
        current_ = folder_.CreateFile(*parts, PageSizeLimit(entry));
        if (!current_) return Refuse(entry, FailureKind::Other, "cannot create the file");
        return current_.get();
    }

    void End(const ArchiveEntry& entry, const Result<void>& verified) override {
        if (!verified)
            Note(entry.FileName,
                 current_ && current_->OutOfRoom()
                     ? Failure{FailureKind::NoRoom,
                               QStringLiteral("no room left on the disk to unpack it")}
                     : verified.error());
        else if (current_ && current_->Commit())
            written_.insert(entry.FileName);
        else
            Note(entry.FileName, Failure{QStringLiteral("cannot put the file in place")});
        current_.reset();
    }

    // Why the first requested name that was not written was not; `archive` is how the pass
    // over the archive itself ended.
    Failure Why(const Result<void>& archive) const {
        const qsizetype missing = wanted_.size() - written_.size();
        for (const QString& name : names_) {
            if (written_.contains(name)) continue;
            Failure why = reasons_.value(name);
            if (!reasons_.contains(name))
                why = archive ? Failure{FailureKind::NotFound, QStringLiteral("no such entry")}
                              : Failure{archive.error().kind,
                                        QStringLiteral("not reached: ") + archive.error().reason};
            return {why.kind, QStringLiteral("%1 of %2 entries not written; %3: %4")
                                  .arg(missing)
                                  .arg(wanted_.size())
                                  .arg(name, why.reason)};
        }
        return Failure{QStringLiteral("entries not written")};
    }

private:
    std::nullptr_t Refuse(const ArchiveEntry& entry, FailureKind kind, const char* why) {
        Note(entry.FileName, Failure{kind, QLatin1String(why)});
        return nullptr;
    }
    // The first reason for a name is kept; a later entry of the same name may still succeed.
    void Note(const QString& name, const Failure& why) {
        if (!reasons_.contains(name)) reasons_.insert(name, why);
    }

    ExtractionFolder folder_;
    bool recreateFolders_;
    QStringList names_;
    QSet<QString> wanted_;
    const std::function<bool()>& stopRequested_;
    QSet<QString> written_;
    QHash<QString, Failure> reasons_;
    QHash<QString, int> entriesLeft_; // per wanted name, its entries not met yet
    qsizetype namesDone_ = 0;         // wanted names whose every entry was met
    std::unique_ptr<ExtractedFile> current_;
};

// Why a file without a signature we know cannot be read.
Failure NotAnArchive(const QString& path) {
    if (Result<UniqueFd> opened = OpenRegularFile(path); !opened) return opened.error();
    return {FailureKind::Unsupported, QStringLiteral("not a RAR, ZIP, 7z or tar archive")};
}

} // namespace

Result<void> TArchiveReader::ListArchive(const QString& archivePath) {
    archivePath_ = archivePath;
    repeated_.clear();
    int count = 0;
    QSet<QString> seen;
    const EntryVisitor visit = [this, &count, &seen](const ArchiveEntry& entry) {
        ++count;
        const qsizetype known = seen.size();
        seen.insert(entry.FileName);
        if (seen.size() == known)
            repeated_[entry.FileName] = repeated_.value(entry.FileName, 1) + 1;
        if (OnListFile) OnListFile(this, entry);
        return !(ListingDone && ListingDone());
    };
    Result<void> read;
    switch (SniffArchiveFormat(archivePath)) {
    case ArchiveFormat::Rar:
        read = ListWithUnrar(archivePath, visit);
        break;
    case ArchiveFormat::Zip:
    case ArchiveFormat::SevenZip:
    case ArchiveFormat::Tar:
        read = ListWithLibarchive(archivePath, visit);
        break;
    case ArchiveFormat::Unknown:
        read = NotAnArchive(archivePath);
        break;
    }
    if (!read) return read;
    // A bare signature, or one followed by noise, reads as an archive without entries; no
    // comic is empty, so such a file counts as unreadable.
    if (count == 0) return Failure{FailureKind::Empty, QStringLiteral("no entries")};
    return {};
}

Result<void> TArchiveReader::ExtractEntries(const QString& folder, bool recreateFolders,
                                            const QStringList& names,
                                            const std::function<bool()>& stopRequested) {
    if (archivePath_.isEmpty()) return Failure{QStringLiteral("no archive listed")};
    if (names.isEmpty()) return {};
    ExtractRun run(folder, recreateFolders, names, repeated_, stopRequested);
    if (!run.CanWrite()) return Failure{QStringLiteral("cannot open the folder %1").arg(folder)};
    Result<void> pass;
    switch (SniffArchiveFormat(archivePath_)) {
    case ArchiveFormat::Rar:
        pass = ExtractWithUnrar(archivePath_, run);
        break;
    case ArchiveFormat::Zip:
    case ArchiveFormat::SevenZip:
    case ArchiveFormat::Tar:
        pass = ExtractWithLibarchive(archivePath_, run);
        break;
    case ArchiveFormat::Unknown:
        return NotAnArchive(archivePath_);
    }
    if (run.AllWritten()) return {};
    if (run.StopRequested()) return Failure{FailureKind::Cancelled, kStoppedReason};
    return run.Why(pass);
}

TArchiveReader TArchiveReader::ForUnpacking() const {
    TArchiveReader reader;
    reader.archivePath_ = archivePath_;
    reader.repeated_ = repeated_;
    return reader;
}

QString TArchiveReader::ExtractionPath(const QString& folder, const QString& entryName,
                                       bool recreateFolders) {
    const std::optional<QStringList> parts = SafeEntryParts(entryName);
    if (!parts) return {};
    QString path = folder;
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return path + (recreateFolders ? parts->join(QLatin1Char('/')) : parts->last());
}
