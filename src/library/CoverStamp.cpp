#include "library/CoverStamp.h"

#include <QImageReader>
#include <QUrl>

namespace {
// The comments' keys; the reader of JPEG comments takes "key: value".
constexpr QLatin1String kKey("QuillzenComic");
constexpr QLatin1String kInfoKey("QuillzenComicInfo");
// The value of a cover whose comic has no ComicInfo.xml we read.
constexpr QLatin1String kNoInfo("none");

// A comment segment (FF FE, then its length with the two length bytes): decoders pass over it.
// Its text is ASCII, since readers differ in how they decode anything else.
QByteArray Comment(QLatin1String key, const QByteArray& value) {
    const QByteArray text = QByteArray(key.data(), key.size()) + ": " + value;
    const int length = static_cast<int>(text.size()) + 2;
    QByteArray segment;
    segment.append(char(0xFF)).append(char(0xFE));
    segment.append(char((length >> 8) & 0xFF)).append(char(length & 0xFF));
    return segment + text;
}

// The fields percent-encoded, so that the value is one ASCII word whatever the comic says (the
// comment reader folds spaces and splits at blank lines). Fields are bounded in length, so the
// comment stays far below a segment's 64 KB.
QByteArray InfoText(const std::optional<ComicInfo>& info) {
    if (!info) return QByteArray(kNoInfo.data(), kNoInfo.size());
    return "series=" + QUrl::toPercentEncoding(info->series) +
           "&number=" + QUrl::toPercentEncoding(info->number) +
           "&title=" + QUrl::toPercentEncoding(info->title) +
           "&manga=" + (info->rightToLeft ? "1" : "0");
}

std::optional<ComicInfo> InfoOfText(const QString& text) {
    if (text.isEmpty() || text == kNoInfo) return std::nullopt;
    ComicInfo info;
    for (const QString& pair : text.split(QLatin1Char('&'))) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        if (equals < 0) continue;
        const QStringView key = QStringView(pair).left(equals);
        const QString value = QUrl::fromPercentEncoding(pair.mid(equals + 1).toLatin1())
                                  .left(kMaxComicInfoFieldChars);
        if (key == u"series")
            info.series = value;
        else if (key == u"number")
            info.number = value;
        else if (key == u"title")
            info.title = value;
        else if (key == u"manga")
            info.rightToLeft = value == u"1";
    }
    return info;
}

QString CommentText(const QString& coverPath, QLatin1String key) {
    QImageReader reader(coverPath, "jpeg");
    return reader.text(key);
}

} // namespace

std::optional<QByteArray> StampedJpeg(const QByteArray& jpeg, const FileIdentity& comic,
                                      const std::optional<ComicInfo>& info) {
    if (jpeg.size() < 4 || static_cast<unsigned char>(jpeg[0]) != 0xFF ||
        static_cast<unsigned char>(jpeg[1]) != 0xD8)
        return std::nullopt;
    // Right after the start of image.
    return jpeg.left(2) + Comment(kKey, comic.ToText().toLatin1()) +
           Comment(kInfoKey, InfoText(info)) + jpeg.mid(2);
}

std::optional<FileIdentity> CoverStamp(const QString& coverPath) {
    QImageReader reader(coverPath, "jpeg");
    const QString text = reader.text(kKey);
    if (text.isEmpty() || reader.text(kInfoKey).isEmpty()) return std::nullopt;
    return FileIdentity::FromText(text);
}

std::optional<ComicInfo> CoverComicInfo(const QString& coverPath) {
    return InfoOfText(CommentText(coverPath, kInfoKey));
}
