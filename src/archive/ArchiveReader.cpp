#include "archive/ArchiveReader.h"

#include "archive/ArchiveBackend.h"
#include "archive/ArchiveFormat.h"
#include "archive/EntryName.h"
#include "archive/ExtractionFolder.h"
#include "archive/PageLimits.h"

#include <QSet>
#include <memory>

namespace {

// Collects the requested entries into one folder during a pass over the archive.
class ExtractRun : public ExtractionRun {
public:
    ExtractRun(const QString& folder, bool recreateFolders, const QStringList& names)
        : folder_(folder), recreateFolders_(recreateFolders), wanted_(names.begin(), names.end()) {}

    bool CanWrite() const { return folder_.IsOpen(); }
    bool AllWritten() const { return written_.size() == wanted_.size(); }

    EntryOutput* Begin(const ArchiveEntry& entry) override {
        if (!wanted_.contains(entry.FileName)) return nullptr;
        if (entry.Type != ArchiveEntry::Kind::File || entry.Encrypted) return nullptr;
        if (!FitsPageLimits(entry)) return nullptr;
        std::optional<QStringList> parts = SafeEntryParts(entry.FileName);
        if (!parts) return nullptr;
        if (!recreateFolders_) parts = QStringList{parts->last()};
        current_ = folder_.CreateFile(*parts, PageSizeLimit(entry));
        return current_.get();
    }

    void End(const ArchiveEntry& entry, bool verified) override {
        if (verified && current_ && current_->Commit()) written_.insert(entry.FileName);
        current_.reset();
    }

private:
    ExtractionFolder folder_;
    bool recreateFolders_;
    QSet<QString> wanted_;
    QSet<QString> written_;
    std::unique_ptr<ExtractedFile> current_;
};

} // namespace

bool TRAR::ListArchive(const QString& archivePath) {
    archivePath_ = archivePath;
    int count = 0;
    const EntryVisitor visit = [this, &count](const ArchiveEntry& entry) {
        ++count;
        if (OnListFile) OnListFile(this, entry);
    };
    bool read = false;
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
        break;
    }
    // A bare signature, or one followed by noise, reads as an archive without entries; no
    // comic is empty, so such a file counts as unreadable.
    return read && count > 0;
}

bool TRAR::ExtractEntries(const QString& folder, bool recreateFolders, const QStringList& names) {
    if (archivePath_.isEmpty()) return false;
    if (names.isEmpty()) return true;
    ExtractRun run(folder, recreateFolders, names);
    if (!run.CanWrite()) return false;
    switch (SniffArchiveFormat(archivePath_)) {
    case ArchiveFormat::Rar:
        ExtractWithUnrar(archivePath_, run);
        break;
    case ArchiveFormat::Zip:
    case ArchiveFormat::SevenZip:
    case ArchiveFormat::Tar:
        ExtractWithLibarchive(archivePath_, run);
        break;
    case ArchiveFormat::Unknown:
        return false;
    }
    return run.AllWritten();
}

QString TRAR::ExtractionPath(const QString& folder, const QString& entryName,
                             bool recreateFolders) {
    const std::optional<QStringList> parts = SafeEntryParts(entryName);
    if (!parts) return {};
    QString path = folder;
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return path + (recreateFolders ? parts->join(QLatin1Char('/')) : parts->last());
}
