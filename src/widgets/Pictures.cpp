#include "widgets/Pictures.h"

#include "widgets/JpegDecoder.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <cstdlib>

namespace {

// The extension from the last dot of the file's own name, dot included, upper-cased.
QString UpperExtension(const QString& fileName) {
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot).toUpper();
}

quint32 LittleEndian(const QByteArray& bytes, int at, int size) {
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Qt's reader accepts an uncompressed BMP whose pixel rows stop early and leaves the
// missing rows as whatever memory held; such a file is refused as cut short instead.
bool BmpHoldsItsPixels(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray header = file.read(34);
    if (header.size() < 26) return true; // too short to tell: Qt's reader decides
    const quint32 pixelsAt = LittleEndian(header, 10, 4);
    const bool core = LittleEndian(header, 14, 4) == 12;
    long long width = 0, height = 0, bits = 0;
    if (core) {
        width = LittleEndian(header, 18, 2);
        height = LittleEndian(header, 20, 2);
        bits = LittleEndian(header, 24, 2);
    } else {
        if (header.size() < 34) return true;
        width = static_cast<qint32>(LittleEndian(header, 18, 4));
        height = static_cast<qint32>(LittleEndian(header, 22, 4));
        bits = LittleEndian(header, 28, 2);
        const quint32 compression = LittleEndian(header, 30, 4);
        const bool uncompressed = compression == 0 || compression == 3 || compression == 6;
        if (!uncompressed) return true;
    }
    if (width <= 0 || height == 0 || bits == 0) return true;
    const long long rowBytes = (width * bits + 31) / 32 * 4;
    return file.size() >= pixelsAt + rowBytes * std::llabs(height);
}

// BMP and PNG through Qt's readers, held to the named format: a PNG called ".bmp" fails.
bool LoadWithQt(Bitmap& target, const QString& fileName, const char* format) {
    QImageReader reader(fileName, format);
    reader.setAutoDetectImageFormat(false);
    // The bounds below are ours; Qt's own allocation limit would refuse smaller pictures.
    reader.setAllocationLimit(static_cast<int>(kMaxPicturePixels * 4 / (1024 * 1024)) + 1);
    const QSize size = reader.size();
    if (size.isValid() && !PictureSizeAcceptable(size.width(), size.height())) return false;
    QImage image;
    if (!reader.read(&image) || image.isNull()) return false;
    if (!PictureSizeAcceptable(image.width(), image.height())) return false;
    target.Assign(image);
    return true;
}

} // namespace

bool PictureSizeAcceptable(long long width, long long height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

bool LoadPicture(Bitmap& target, const QString& fileName) {
    if (!QFileInfo(fileName).isFile()) return false;
    const QString extension = UpperExtension(fileName);
    if (extension == QLatin1String(".JPG")) return DecodeJpegFile(target, fileName);
    if (extension == QLatin1String(".BMP"))
        return BmpHoldsItsPixels(fileName) && LoadWithQt(target, fileName, "bmp");
    if (extension == QLatin1String(".PNG")) return LoadWithQt(target, fileName, "png");
    return false;
}

bool LoadJpegScaled(Bitmap& target, const QString& fileName, int minWidth, int minHeight) {
    return DecodeJpegFileScaled(target, fileName, minWidth, minHeight);
}
