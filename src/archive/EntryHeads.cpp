#include "archive/EntryHeads.h"

#include "archive/ArchiveBackend.h"
#include "archive/ArchiveFormat.h"
#include "archive/PageLimits.h"

#include <QSet>

namespace {

// Keeps the first bytes of one entry. Where the library can skip the rest of an entry (ZIP,
// 7z, tar) the write of a full head stops it; UnRAR is always let through to the entry's end,
// since a cancelled entry leaves a solid archive unreadable from there on.
class HeadOutput : public EntryOutput {
public:
    HeadOutput(QByteArray& head, qsizetype limit, bool stopWhenFull)
        : head_(head), limit_(limit), stopWhenFull_(stopWhenFull) {}

    bool Write(const char* data, std::size_t size) override {
        const qsizetype room = limit_ - head_.size();
        if (room > 0) head_.append(data, std::min(room, static_cast<qsizetype>(size)));
        return !stopWhenFull_ || head_.size() < limit_;
    }

private:
    QByteArray& head_;
    const qsizetype limit_;
    const bool stopWhenFull_;
};

class HeadsRun : public ExtractionRun {
public:
    HeadsRun(const QStringList& names, qsizetype limit, bool stopWhenFull,
             const std::function<bool()>& stopRequested)
        : wanted_(names.begin(), names.end()), limit_(limit), stopWhenFull_(stopWhenFull),
          stopRequested_(stopRequested) {}

    EntryOutput* Begin(const ArchiveEntry& entry) override {
        if (!wanted_.contains(entry.FileName) || heads_.contains(entry.FileName)) return nullptr;
        if (entry.Type != ArchiveEntry::Kind::File || entry.Encrypted || !FitsPageLimits(entry))
            return nullptr;
        output_.emplace(heads_[entry.FileName], limit_, stopWhenFull_);
        return &*output_;
    }

    // A head cut short by our own stop, or by damage further on, still tells the header.
    void End(const ArchiveEntry&, const Result<void>&) override {
        output_.reset();
        ++ended_;
    }

    // Every wanted entry read (each is read once), or called off.
    bool Finished() const override { return ended_ >= wanted_.size() || StopRequested(); }
    bool StopRequested() const override { return stopRequested_ && stopRequested_(); }

    QHash<QString, QByteArray> heads_;

private:
    QSet<QString> wanted_;
    const qsizetype limit_;
    const bool stopWhenFull_;
    const std::function<bool()>& stopRequested_;
    qsizetype ended_ = 0;
    std::optional<HeadOutput> output_;
};

} // namespace

Result<QHash<QString, QByteArray>> ReadEntryHeads(const QString& archivePath,
                                                  const QStringList& names, qsizetype headBytes,
                                                  const std::function<bool()>& stopRequested) {
    if (names.isEmpty() || headBytes <= 0) return QHash<QString, QByteArray>();
    Result<void> pass;
    switch (SniffArchiveFormat(archivePath)) {
    case ArchiveFormat::Rar: {
        HeadsRun run(names, headBytes, false, stopRequested);
        pass = ExtractWithUnrar(archivePath, run);
        if (!pass && run.heads_.isEmpty()) return pass.error();
        return std::move(run.heads_);
    }
    case ArchiveFormat::Zip:
    case ArchiveFormat::SevenZip:
    case ArchiveFormat::Tar: {
        HeadsRun run(names, headBytes, true, stopRequested);
        pass = ExtractWithLibarchive(archivePath, run);
        if (!pass && run.heads_.isEmpty()) return pass.error();
        return std::move(run.heads_);
    }
    case ArchiveFormat::Unknown:
        break;
    }
    return Failure{FailureKind::Unsupported, QStringLiteral("not a RAR, ZIP, 7z or tar archive")};
}
