/*
 * Builds preview images of the reader's screens from the skin's own pictures, which
 * DrawSkinPicture renders by path. MockLibraryScreen and MockReaderBar paint layers in a fixed
 * order: backdrop, tiled group areas, bars, then keyed buttons and sliders on top. DrawKeyed
 * imitates the reader's colour keying, and MockCover supplies made-up covers for the shelf tiles.
 */
#include "ScreenMock.h"

#include "SkinManifest.h"
#include "SkinStyle.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <cmath>

namespace skin {

namespace {
constexpr QSize kScreen(950, 725);
constexpr QSize kTile(138, 192);
constexpr QPoint kCoverAtRest(11, 16);

QImage Picture(const char* path) {
    return DrawSkinPicture(QString::fromLatin1(path));
}

// Moving the brush origin makes the tiling start at the area's own top-left corner instead of the
// painter's origin, so each area begins with a whole tile.
void FillTiled(QPainter& p, const QRect& area, const QImage& tile) {
    p.save();
    p.setBrushOrigin(area.topLeft());
    p.fillRect(area, QBrush(tile));
    p.restore();
}

// A shelf tile at rest: its picture shrunk to 115 × 160, with the caption box when it has one.
void DrawTile(QPainter& p, QPoint at, const QImage& picture, const QString& caption = {}) {
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The cover is scaled into 115 × 160 at offset (11, 16) inside the 138 × 192 tile.
    p.drawImage(QRect(at + kCoverAtRest, QSize(115, 160)), picture);
    if (!caption.isEmpty()) {
        p.setRenderHint(QPainter::Antialiasing);
        // The caption box is 118 × 25 and starts 35 pixels above the tile's bottom, overlapping
        // the lower part of the cover.
        const QRectF box(at.x() + 10, at.y() + kTile.height() - 35, kTile.width() - 20, 25);
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawRoundedRect(box, 5, 5);
        p.setFont(TextFont(12));
        p.drawText(box.adjusted(5, 3, -5, -3), Qt::AlignLeft | Qt::AlignTop, caption);
    }
    p.restore();
}

void DrawLabel(QPainter& p, QPoint at, int points, const QString& text) {
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSize(points);
    p.setFont(font);
    p.setPen(QColor(166, 202, 240));
    p.drawText(QRect(at, QSize(300, 40)), Qt::AlignLeft | Qt::AlignTop, text);
}

void DrawSlider(QPainter& p, QPoint at, const char* knob, int position) {
    DrawKeyed(p, at, Picture("Data/SliderBase.bmp"));
    const QImage knobPicture = Picture(knob);
    // The knob travels over 182 pixels minus its own width, and position is a percentage. With a
    // 22-wide knob at 50, run is 160 and the knob's x offset is 8 + 80 = 88 (integer division).
    const int run = 182 - knobPicture.width();
    DrawKeyed(p, at + QPoint(8 + run * position / 100, -1), knobPicture);
}

void DrawBar(QPainter& p, const QRect& area) {
    FillTiled(p, area, Picture("Data/bar1.bmp"));
}

void DrawShelves(QPainter& p) {
    const QRect group(178, 50, 738, 598);
    p.save();
    p.setClipRect(group);
    FillTiled(p, group, Picture("Data/JR1.png"));
    for (int n = 0; n < 15; ++n) {
        // Five columns 150 apart and rows 195 apart. Tile 8 falls in column 3, row 1, at (628,
        // 260).
        const QPoint at = group.topLeft() + QPoint(150 * (n % 5), 15 + 195 * (n / 5));
        if (n == 0)
            DrawTile(p, at, Picture("Data/favorites.jpg"));
        else if (n == 3)
            DrawTile(p, at, Picture("Data/folder.jpg"), "Space Opera");
        else if (n == 8)
            DrawTile(p, at, Picture("Data/error_FileNotFound.jpg"), "Issue 9.cbr");
        else
            DrawTile(p, at, MockCover(n));
    }
    p.restore();
}

void DrawLinkColumn(QPainter& p) {
    const QRect group(10, 50, 158, 600);
    FillTiled(p, group, Picture("Data/JR1.png"));
    const char* links[] = {"Data/URL01.jpg", "Data/URL02.jpg", "Data/URL03.jpg"};
    for (int n = 0; n < 3; ++n) {
        DrawTile(p, group.topLeft() + QPoint(5, 15 + 195 * n), Picture(links[n]));
    }
}
} // namespace

void DrawKeyed(QPainter& p, QPoint at, const QImage& picture) {
    QImage see = picture.convertToFormat(QImage::Format_ARGB32);
    // The top-left pixel defines the key, so a picture whose corner is not the key colour loses
    // every pixel that matches that corner instead.
    const QRgb key = see.pixel(0, 0);
    for (int y = 0; y < see.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(see.scanLine(y));
        for (int x = 0; x < see.width(); ++x) {
            // Zero is fully transparent in ARGB32, so drawImage skips these pixels.
            if (line[x] == key) line[x] = 0;
        }
    }
    p.drawImage(at, see);
}

QImage MockCover(int number) {
    static const QColor kInks[][2] = {
        {QColor(220, 64, 52), QColor(250, 200, 60)},  {QColor(40, 110, 200), QColor(240, 240, 240)},
        {QColor(30, 30, 40), QColor(240, 90, 60)},    {QColor(250, 210, 70), QColor(40, 40, 60)},
        {QColor(90, 170, 90), QColor(250, 250, 220)}, {QColor(130, 60, 160), QColor(255, 190, 80)},
        {QColor(240, 120, 40), QColor(30, 40, 80)},
    };
    static const char* kTitles[] = {"SKY PATROL", "NIGHT OWL", "IRON TIDE", "STARLING",
                                    "RED COMET",  "THE VAULT", "MOONSHOT"};
    // Seven ink pairs and titles repeat every seven numbers. The starburst's position still
    // depends on the full number: number 1 puts it at (67, 93).
    const int kind = number % 7;
    QImage cover(115, 160, QImage::Format_RGB32);
    QPainter p(&cover);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 115, 160);
    fill.setColorAt(0, kInks[kind][0].lighter(115));
    fill.setColorAt(1, kInks[kind][0].darker(160));
    p.fillRect(cover.rect(), fill);
    p.setPen(Qt::NoPen);
    p.setBrush(kInks[kind][1]);
    const QPointF burst(30 + (number * 37) % 60, 70 + (number * 23) % 50);
    QPolygonF star;
    // 24 vertices, 15° apart, alternating radius 44 and 26, make a twelve-pointed burst.
    for (int i = 0; i < 24; ++i) {
        const double r = (i % 2 == 0) ? 44 : 26;
        const double a = i * M_PI / 12;
        star << burst + QPointF(r * std::cos(a), r * std::sin(a));
    }
    p.drawPolygon(star);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRect(QRectF(0, 0, 115, 30));
    p.setFont(TitleFont(14));
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 115, 30), Qt::AlignCenter, kTitles[kind]);
    p.setFont(TitleFont(12));
    p.drawText(QRectF(0, 136, 108, 20), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("#%1").arg(number + 1));
    return cover;
}

QImage MockLibraryScreen() {
    QImage screen(kScreen, QImage::Format_RGB32);
    QPainter p(&screen);
    // Paint order matters: the bars cover the backdrop's edges, and the keyed buttons and slider
    // are drawn after the bars so they sit on top of them.
    p.drawImage(0, 0, Picture("Data/02.png"));
    DrawShelves(p);
    DrawBar(p, QRect(0, 0, 950, 35));
    DrawBar(p, QRect(2, 690, 950, 35));
    DrawKeyed(p, QPoint(152, 4), Picture("Data/b_back.bmp"));
    DrawKeyed(p, QPoint(7, 4), Picture("Data/folder_open.bmp"));
    DrawSlider(p, QPoint(445, 694), "Data/slider1.bmp", 0);
    DrawLabel(p, QPoint(660, 690), 24, QStringLiteral("0 of 2"));
    DrawKeyed(p, QPoint(79, 4), Picture("Data/folderedit.bmp"));
    DrawLinkColumn(p);
    return screen;
}

QImage MockReaderBar(int width) {
    QImage bar(width, 35, QImage::Format_RGB32);
    QPainter p(&bar);
    DrawBar(p, bar.rect());
    DrawKeyed(p, QPoint(80, 4), Picture("Data/switch_on.bmp"));
    DrawSlider(p, QPoint(124, 4), "Data/slider2.bmp", 40);
    DrawSlider(p, QPoint(314, 5), "Data/slider1.bmp", 50);
    DrawLabel(p, QPoint(506, 8), 16, QStringLiteral("12 of 24"));
    // The reading-direction switch is drawn only when the bar is at least 742 pixels wide, so
    // narrower bars leave it out.
    if (width >= 742) DrawKeyed(p, QPoint(712, 4), Picture("Data/rtl_off.bmp"));
    DrawKeyed(p, QPoint(9, 4), Picture("Data/backbutton1.bmp"));
    return bar;
}

} // namespace skin
