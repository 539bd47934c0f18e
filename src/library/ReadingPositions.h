#pragma once
// Where the reader left each comic, most recently left first, and the text of the file that
// keeps it between runs: a section per book named by its full path, with the page on show,
// the page mode and the reading direction.
//
//     [/home/ann/Comics/Issue 1.cbz]
//     Page=11
//     DoublePage=1
//     RightToLeft=0
//
// A path is data, never a place the reader writes to. Inside the brackets it stands as it
// is, except that "%" and control characters are written as "%" and two hex digits, so that
// any path (one holding "]", a line break) reads back the same.
#include "platform/Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

struct ReadingPosition {
    // The page on show in single-page mode, the spread's left page in two-page mode.
    int pageIndex = 0;
    bool doublePage = true;
    bool rightToLeft = false;
    friend bool operator==(const ReadingPosition&, const ReadingPosition&) = default;
};

class ReadingPositions {
public:
    // The file keeps no more books than this; the ones left longest ago go first.
    static constexpr int kMaxBooks = 1000;

    // The key a book is kept under: its absolute path, cleaned (no "." or "..", no doubled
    // separators), so that every way of naming the same path finds the same place.
    static QString BookKey(const QString& path);

    std::optional<ReadingPosition> Find(const QString& book) const;
    // The book becomes the first, at `position`; its older place goes, and so does the
    // oldest book once there are more than kMaxBooks.
    void Remember(const QString& book, const ReadingPosition& position);

    int Count() const { return static_cast<int>(books_.size()); }
    // The book keys, most recently left first.
    std::vector<QString> Books() const;

    // The file's text.
    QByteArray Text() const;
    // What a file's text holds. A text that is not UTF-8, holds a NUL byte, a line that is
    // neither a section, a key nor a comment, a key before the first section, a value out of
    // its range, or a section without its page or mode is damaged: the failure says where.
    // Sections beyond kMaxBooks are not read; a book named twice keeps its first place.
    static Result<ReadingPositions> Parse(QByteArrayView text);

private:
    std::vector<std::pair<QString, ReadingPosition>> books_;
};
