#include "library/CoverStamp.h"

#include <QImageReader>

namespace {
// The comment's key; the reader of JPEG comments takes "key: value".
constexpr QLatin1String kKey("QuillzenComic");
} // namespace

std::optional<QByteArray> StampedJpeg(const QByteArray& jpeg, const FileIdentity& comic) {
    if (jpeg.size() < 4 || static_cast<unsigned char>(jpeg[0]) != 0xFF ||
        static_cast<unsigned char>(jpeg[1]) != 0xD8)
        return std::nullopt;
    const QByteArray text = (kKey + QLatin1String(": ") + comic.ToText()).toLatin1();
    // A comment segment (FF FE, then its length with the two length bytes) right after the
    // start of image: decoders pass over it.
    const int length = static_cast<int>(text.size()) + 2;
    QByteArray stamped = jpeg.left(2);
    stamped.append(char(0xFF)).append(char(0xFE));
    stamped.append(char((length >> 8) & 0xFF)).append(char(length & 0xFF));
    stamped.append(text);
    stamped.append(jpeg.mid(2));
    return stamped;
}

std::optional<FileIdentity> CoverStamp(const QString& coverPath) {
    QImageReader reader(coverPath, "jpeg");
    const QString text = reader.text(kKey);
    if (text.isEmpty()) return std::nullopt;
    return FileIdentity::FromText(text);
}
