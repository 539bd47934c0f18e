#pragma once
// The file that keeps where the reader left each comic ("Library/Positions.ini" in the
// application folder): read once when the reader starts, replaced in one step every time a
// comic is left. A file that cannot be read or is damaged remembers nothing; the reason goes
// to standard error and the start goes on. A damaged file (one that does not read as places,
// is larger than any the reader writes, or is no regular file) is kept aside as
// "Positions.ini.damaged" before the first place is written.
#include "library/ReadingPositions.h"

#include <QString>

inline const QString kPositionsFile = QStringLiteral("Library/Positions.ini");

class PositionsFile {
public:
    // No file holds more than this: kMaxBooks sections of the longest paths come to less.
    static constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

    // Reads the file at `path`, a full path; a missing file holds nothing.
    explicit PositionsFile(QString path);

    // Where `book` (any path naming it) was left, if it was.
    std::optional<ReadingPosition> Find(const QString& book) const;
    // Keeps `position` as the place of `book`, first in the file, and replaces the file. A
    // file that is there but could not be read is left as it is, since it may hold sound
    // places that a later run can read; the place is then kept for this run only. A damaged
    // file is moved aside first (DamagedFilePath), and stays if it cannot be.
    Result<void> Remember(const QString& book, const ReadingPosition& position);

    const ReadingPositions& Positions() const { return positions_; }

    // What was found at the path: nothing or a sound file (replaced as it is), a file the
    // system would not read (left alone), or a damaged one (kept aside before it is replaced).
    enum class FileState { Sound, Unreadable, Damaged };

private:
    QString path_;
    ReadingPositions positions_;
    FileState state_ = FileState::Sound;
};
