/*
 * Paints each library tile on an opaque black image of kTilePictureSize. DrawCard lays a gradient,
 * a halftone of dots and a two-line frame over the whole tile. Each tile then adds a centred
 * title, an icon in a centred square and usually a short caption. The tiles differ only in
 * colours, words and icon, so layout changes belong in the helpers.
 */
#include "TilePictures.h"

#include "Icons.h"
#include "SkinStyle.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace skin {

namespace {
struct CardStyle {
    QColor top;
    QColor bottom;
    QColor dots;
};

// A cover-like card: a deep gradient with a comic halftone fading out from the top right.
void DrawCard(QPainter& p, const CardStyle& style) {
    const QRectF card(0, 0, kTilePictureSize.width(), kTilePictureSize.height());
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(card.topLeft(), card.bottomLeft());
    fill.setColorAt(0, style.top);
    fill.setColorAt(1, style.bottom);
    p.fillRect(card, fill);
    p.setPen(Qt::NoPen);
    p.setBrush(style.dots);
    constexpr double step = 7.0;
    for (double y = 3; y < card.height(); y += step) {
        // Every second row is shifted half a step: y 3 is row 0 with no shift, y 10 is row 1 with
        // 3.5 pixels, and y 17 is row 2 with none again.
        const double shift = (int(y / step) % 2) * step / 2;
        for (double x = 3 + shift; x < card.width(); x += step) {
            // Dot radius falls with distance from the top-right corner, where d is that distance
            // over 150. Dots smaller than 0.3 are skipped, so none appear beyond 131.25 pixels
            // from the corner.
            const double d = std::hypot(card.width() - x, y) / 150.0;
            const double radius = 2.4 * (1.0 - d);
            if (radius > 0.3) p.drawEllipse(QPointF(x, y), radius, radius);
        }
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 46), 1.0));
    // Half-pixel insets put each one-pixel line on pixel centres: a faint light line sits inside a
    // darker outer edge.
    p.drawRect(card.adjusted(1.5, 1.5, -1.5, -1.5));
    p.setPen(QPen(QColor(0, 0, 0, 110), 1.0));
    p.drawRect(card.adjusted(0.5, 0.5, -0.5, -0.5));
}

// A line of text centred on x, with a dark drop shadow so it reads on any part of the card.
void DrawCentredText(QPainter& p, double baseline, const QString& text, const QFont& font,
                     const QColor& ink, const QColor& shadow) {
    // Centring uses the text's advance width in this font. The shadow is drawn first, 1 right and
    // 1.5 down, so the ink covers it.
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    const QPointF at((kTilePictureSize.width() - width) / 2, baseline);
    p.setFont(font);
    p.setPen(shadow);
    p.drawText(at + QPointF(1, 1.5), text);
    p.setPen(ink);
    p.drawText(at, text);
}

// A square of the given side, centred across the tile and on centreY; on a 115-wide tile,
// IconBox(72, 80) spans x 21.5 to 93.5 and y 44 to 116.
QRectF IconBox(double size, double centreY) {
    return QRectF((kTilePictureSize.width() - size) / 2, centreY - size / 2, size, size);
}

QImage NewTile() {
    // RGB32 carries no alpha, matching the opaque kind these tiles have in the manifest.
    QImage image(kTilePictureSize, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}
} // namespace

QImage DrawFavoritesTile() {
    QImage image = NewTile();
    QPainter p(&image);
    DrawCard(p, {QColor(233, 160, 62), QColor(170, 74, 28), QColor(255, 226, 150, 90)});
    DrawCentredText(p, 27, "FAVORITES", TitleFont(16), Qt::white, QColor(90, 34, 6, 170));
    DrawStarIcon(p, IconBox(72, 80), QColor(255, 247, 222), QColor(92, 40, 8));
    DrawCentredText(p, 138, "recently read", UiFont(12, false), QColor(255, 240, 214),
                    QColor(90, 34, 6, 150));
    return image;
}

QImage DrawMainTile() {
    QImage image = NewTile();
    QPainter p(&image);
    DrawCard(p, {QColor(48, 132, 196), QColor(21, 58, 104), QColor(160, 214, 255, 70)});
    DrawCentredText(p, 27, "LIBRARY", TitleFont(16), Qt::white, QColor(8, 26, 52, 170));
    DrawBooksIcon(p, IconBox(74, 80), QColor(12, 26, 46));
    DrawCentredText(p, 138, "all books", UiFont(12, false), QColor(226, 240, 255),
                    QColor(8, 26, 52, 150));
    return image;
}

QImage DrawFolderTile() {
    QImage image = NewTile();
    QPainter p(&image);
    DrawCard(p, {QColor(94, 96, 170), QColor(40, 41, 96), QColor(196, 196, 255, 60)});
    DrawCentredText(p, 27, "BOOK LIST", TitleFont(16), Qt::white, QColor(16, 14, 48, 170));
    DrawFolderIcon(p, IconBox(76, 82), QColor(244, 194, 82), QColor(86, 60, 14));
    return image;
}

QImage DrawMissingBookTile() {
    QImage image = NewTile();
    QPainter p(&image);
    DrawCard(p, {QColor(140, 52, 64), QColor(60, 18, 26), QColor(255, 170, 180, 50)});
    DrawCentredText(p, 27, "NOT FOUND", TitleFont(16), Qt::white, QColor(40, 6, 12, 170));
    DrawMissingPageIcon(p, IconBox(58, 74), QColor(246, 236, 232), QColor(74, 16, 24));
    DrawCentredText(p, 122, "moved or deleted", UiFont(11, false), QColor(255, 226, 226),
                    QColor(40, 6, 12, 150));
    return image;
}

QImage DrawNoCoverTile() {
    QImage image = NewTile();
    QPainter p(&image);
    DrawCard(p, {QColor(84, 96, 116), QColor(34, 40, 52), QColor(200, 214, 236, 50)});
    DrawCentredText(p, 27, "NO COVER", TitleFont(16), Qt::white, QColor(10, 14, 22, 170));
    DrawSinglePageIcon(p, IconBox(64, 78), QColor(232, 238, 248));
    DrawCentredText(p, 128, "no page to show", UiFont(11, false), QColor(226, 232, 244),
                    QColor(10, 14, 22, 150));
    return image;
}

QImage DrawCoverComingTile() {
    QImage image = NewTile();
    QPainter p(&image);
    DrawCard(p, {QColor(70, 80, 96), QColor(30, 34, 44), QColor(200, 214, 236, 40)});
    DrawCentredText(p, 27, "COVER", TitleFont(16), Qt::white, QColor(10, 14, 22, 170));
    DrawSinglePageIcon(p, IconBox(64, 78), QColor(150, 160, 178));
    DrawCentredText(p, 128, "on its way", UiFont(11, false), QColor(214, 222, 236),
                    QColor(10, 14, 22, 150));
    return image;
}

QImage DrawLinkTile(int number) {
    static const CardStyle kStyles[] = {
        {QColor(36, 70, 102), QColor(14, 26, 40), QColor(120, 190, 255, 50)},
        {QColor(70, 50, 104), QColor(24, 16, 40), QColor(200, 170, 255, 50)},
        {QColor(30, 84, 74), QColor(12, 30, 28), QColor(130, 230, 200, 50)},
    };
    // The number picks one of three colour styles after clamping to 1..3, while the label shows
    // the number itself: 5 uses the third style and reads 5.
    const int index = std::clamp(number, 1, 3) - 1;
    QImage image = NewTile();
    QPainter p(&image);
    DrawCard(p, kStyles[index]);
    DrawCentredText(p, 27, "WEB LINK", TitleFont(16), Qt::white, QColor(0, 0, 0, 150));
    DrawGlobeIcon(p, IconBox(62, 78), kSkyLight);
    DrawCentredText(p, 134, QString::number(number), TitleFont(22), kSkyLight,
                    QColor(0, 0, 0, 150));
    return image;
}

} // namespace skin
