/*
 * Makes colour-keyed pictures. Each art is composited over a shared backdrop, and every pixel that
 * no art in the group covers is set to the key. Before that, Opaque nudges any existing pixel that
 * equals a reserved key so that it is not dropped as see-through.
 */
#include "Keying.h"

#include "SkinStyle.h"

#include <QPainter>

namespace skin {

namespace {
// Art fainter than this is invisible over the bar anyway; keying it keeps the edge clean.
constexpr int kMinCoverage = 8;

bool Covered(const std::vector<QImage>& arts, int x, int y) {
    for (const QImage& art : arts) {
        // Every art is read at the backdrop's coordinates, so all arts in a group are expected to
        // share the backdrop's size.
        if (qAlpha(art.pixel(x, y)) >= kMinCoverage) return true;
    }
    return false;
}

QRgb Nudged(QRgb pixel) {
    if (pixel == kKey.rgb() || pixel == kGroupKey.rgb()) {
        const int green = qGreen(pixel);
        // Only exact matches with either key change. A green of 0 becomes 1, and any other green
        // loses one, so the pixel leaves the key while red and blue stay the same.
        return qRgb(qRed(pixel), green > 0 ? green - 1 : green + 1, qBlue(pixel));
    }
    return pixel;
}
} // namespace

QImage NewArt(QSize size) {
    QImage art(size, QImage::Format_ARGB32_Premultiplied);
    art.fill(Qt::transparent);
    return art;
}

QImage Opaque(const QImage& image) {
    QImage out = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = Nudged(line[x]);
    }
    return out;
}

std::vector<QImage> KeyOverBackdrop(const std::vector<QImage>& arts, const QImage& backdrop) {
    std::vector<QImage> keyed;
    for (const QImage& art : arts) {
        QImage picture = backdrop.convertToFormat(QImage::Format_RGB32);
        {
            QPainter painter(&picture);
            painter.drawImage(0, 0, art);
        }
        // Nudging comes before keying, so art pixels that happen to equal the key survive, and the
        // key written afterwards is the only real key in the picture.
        picture = Opaque(picture);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                // The test is against the union of all arts, not only this one, so every picture
                // in the group keys exactly the same pixels.
                if (!Covered(arts, x, y)) picture.setPixel(x, y, kKey.rgb());
            }
        }
        keyed.push_back(picture);
    }
    return keyed;
}

} // namespace skin
