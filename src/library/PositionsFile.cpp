#include "library/PositionsFile.h"

#include "platform/AtomicFile.h"

#include <QFile>

namespace {

// What the file holds; `replaceable` turns false when the file is there but cannot be read.
Result<ReadingPositions> ReadPositions(const QString& path, bool& replaceable) {
    QFile file(path);
    if (!file.exists()) return ReadingPositions();
    if (!file.open(QIODevice::ReadOnly)) {
        replaceable = false;
        return Failure{file.errorString()};
    }
    // Read no more than a sound file can hold, whatever the size says (a device may lie).
    const QByteArray bytes = file.read(PositionsFile::kMaxFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        replaceable = false;
        return Failure{file.errorString()};
    }
    if (bytes.size() > PositionsFile::kMaxFileSize)
        return Failure{QStringLiteral("the file is larger than any the reader writes")};
    return ReadingPositions::Parse(bytes);
}

} // namespace

PositionsFile::PositionsFile(QString path) : path_(std::move(path)) {
    Result<ReadingPositions> read = ReadPositions(path_, replaceable_);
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
    if (!replaceable_)
        return Failure{path_ + QStringLiteral(": left as it was, since it could not be read")};
    QString error;
    if (!WriteFileAtomically(path_, positions_.Text(), &error))
        return Failure{path_ + QStringLiteral(": ") + error};
    return {};
}
