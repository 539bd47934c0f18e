#pragma once
// What a comic's ComicInfo.xml says of it, as far as the shelves and the reader use it: the
// series, the issue number, the title and whether it reads right to left. The file comes from
// inside an archive, so it is outside input: it is read within a size and depth bound, with no
// DTD, and anything odd about it makes it count as absent, never as a fault of the comic.
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

struct ComicInfo {
    QString series; // each field simplified (one space between words), empty when absent
    QString number;
    QString title;
    bool rightToLeft = false; // Manga="YesAndRightToLeft"
    friend bool operator==(const ComicInfo&, const ComicInfo&) = default;
};

// The metadata file is a few kilobytes; one larger than this is refused before it is read.
constexpr qint64 kMaxComicInfoBytes = qint64(1) << 20;
// A field longer than this is cut: no caption shows more, and the cover keeps the fields.
constexpr int kMaxComicInfoFieldChars = 256;

// What `xml` says, or nothing when it is larger than kMaxComicInfoBytes, is no well-formed
// XML document, declares a DTD (whose entities could expand without end), nests deeper than
// any ComicInfo does, or has another root element than <ComicInfo>. A declared encoding other
// than UTF-8 is honoured when Qt knows it.
std::optional<ComicInfo> ParseComicInfo(const QByteArray& xml);

// The caption a book's tile shows for it: "Series #Number: Title", of the parts that exist
// ("Series #Number", "Series: Title", "#Number: Title", "Title"); empty when it names neither a
// series nor a title, and the file name then stands for the book.
QString ComicInfoCaption(const ComicInfo& info);
