#include "library/PositionsFile.h"

#include "platform/AtomicFile.h"
#include "platform/BoundedFile.h"

namespace {

// What the file holds, or why it holds nothing. `state` says what may become of the file.
Result<ReadingPositions> ReadPositions(const QString& path, PositionsFile::FileState& state) {
    // Read no more than a sound file can hold, whatever the size says (a device may lie).
    const Result<QByteArray> bytes = ReadBoundedFile(path, PositionsFile::kMaxFileSize);
    if (!bytes) {
        const FailureKind kind = bytes.error().kind;
        if (kind == FailureKind::NotFound) return ReadingPositions();
        state = kind == FailureKind::Unsupported || kind == FailureKind::TooLarge
                    ? PositionsFile::FileState::Damaged
                    : PositionsFile::FileState::Unreadable;
        return bytes.error();
    }
    Result<ReadingPositions> positions = ReadingPositions::Parse(*bytes);
    if (!positions) state = PositionsFile::FileState::Damaged;
    return positions;
}

} // namespace

PositionsFile::PositionsFile(QString path) : path_(std::move(path)) {
    Result<ReadingPositions> read = ReadPositions(path_, state_);
    if (read)
        positions_ = std::move(*read);
    else
        WarnFailure(path_ + QStringLiteral(": no reading place remembered"), read.error());
}

std::optional<ReadingPosition> PositionsFile::Find(const QString& book) const {
    return positions_.Find(ReadingPositions::BookKey(book));
}

Result<void> PositionsFile::Remember(const QString& book, const ReadingPosition& position) {
    positions_.Remember(ReadingPositions::BookKey(book), position);
    if (state_ == FileState::Unreadable)
        return Failure{path_ + QStringLiteral(": left as it was, since it could not be read")};
    // What is there is not ours to drop: it goes aside, and only then does a new file take
    // its name.
    if (state_ == FileState::Damaged) {
        if (const Result<void> aside = KeepDamagedFileAside(path_); !aside)
            return Failure{aside.error().kind,
                           path_ + QStringLiteral(": damaged, and could not be kept aside: ") +
                               aside.error().reason};
        qWarning("%s: kept as %s", qUtf8Printable(path_), qUtf8Printable(DamagedFilePath(path_)));
        state_ = FileState::Sound;
    }
    if (const Result<void> written = WriteFileAtomically(path_, positions_.Text()); !written)
        return Failure{written.error().kind, path_ + QStringLiteral(": ") + written.error().reason};
    return {};
}
