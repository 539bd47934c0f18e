/*
 * Builds test pictures in memory, saves them below a sandbox, reads files back, and forges a tiny
 * RLE8 BMP whose header claims any size.
 */
#include "support/PictureFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QImage SolidImage(int width, int height, TColor colour, TColor topLeft) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(ColorToPixel(colour));
    // The top-left pixel is changed only when a key colour is given; kNoColor leaves the picture
    // one colour.
    if (topLeft != kNoColor) image.setPixel(0, 0, ColorToPixel(topLeft));
    return image;
}

QImage BlockImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int bx = x / 16, by = y / 16;
            // Each channel steps once per 16-pixel block and wraps at 256: block bx=2, by=1 gets
            // (140, 90, 150), and at bx=4 red wraps to 24.
            image.setPixel(x, y, qRgb((bx * 70) % 256, (by * 90) % 256, ((bx + by) * 50) % 256));
        }
    return image;
}

QString WritePicture(const Sandbox& sandbox, const QString& name, const QImage& image,
                     const char* format, int quality) {
    const QString path = sandbox.Path(name);
    QDir().mkpath(QFileInfo(path).path());
    // Parent folders are made first; an empty string means the save failed.
    if (!image.save(path, format, quality)) return {};
    return path;
}

QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray CompressedBmpClaiming(int width, int height) {
    // A 14-byte file header, a 40-byte info header and a 256-entry palette make 1078 zeroed bytes,
    // written as the pixel offset before the two-byte end marker is added; the file size, written
    // last, is then 1080.
    QByteArray bytes(14 + 40 + 256 * 4, '\0');
    auto put = [&bytes](int at, quint32 value, int size) {
        for (int i = 0; i < size; ++i)
            bytes[at + i] = char((value >> (8 * i)) & 0xFF);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(10, quint32(bytes.size()), 4); // where the pixels start
    put(14, 40, 4);
    put(18, quint32(width), 4);
    put(22, quint32(height), 4);
    put(26, 1, 2);                      // planes
    put(28, 8, 2);                      // bits per pixel
    put(30, 1, 4);                      // RLE8
    put(46, 256, 4);                    // colours used
    bytes += QByteArray("\x00\x01", 2); // end of bitmap
    put(2, quint32(bytes.size()), 4);
    return bytes;
}
