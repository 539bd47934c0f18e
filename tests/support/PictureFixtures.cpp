#include "support/PictureFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QImage SolidImage(int width, int height, TColor colour, TColor topLeft) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(ColorToPixel(colour));
    if (topLeft != kNoColor) image.setPixel(0, 0, ColorToPixel(topLeft));
    return image;
}

QImage BlockImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int bx = x / 16, by = y / 16;
            image.setPixel(x, y, qRgb((bx * 70) % 256, (by * 90) % 256, ((bx + by) * 50) % 256));
        }
    return image;
}

QString WritePicture(const Sandbox& sandbox, const QString& name, const QImage& image,
                     const char* format, int quality) {
    const QString path = sandbox.Path(name);
    QDir().mkpath(QFileInfo(path).path());
    if (!image.save(path, format, quality)) return {};
    return path;
}

QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
