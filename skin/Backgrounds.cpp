/*
 * Paints two bitmaps for the skin. One is a 950×725 screen background: a vertical gradient, a glow
 * from above, two halftone dot fields and a small signature. The other is a 64×195 shelf tile
 * filled row by row: ShelfRow picks each row's colour, and only the back-wall rows get a per-pixel
 * grain.
 */
#include "Backgrounds.h"

#include "SkinStyle.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace skin {

namespace {
constexpr QSize kScreenSize(950, 725);
constexpr QSize kShelfTileSize(64, 195);
// Rows of one shelf period (see the header).
constexpr int kFaceEnd = 11;     // ledge front face: rows 0..10
constexpr int kWallStart = 12;   // back wall from here
constexpr int kContactRow = 190; // where covers meet the ledge
constexpr int kLedgeTop = 191;   // ledge top face: rows 191..193, lip on 194

// A tiny fixed grain so that large surfaces do not look flat; same on every build.
int Grain(int x, int y) {
    unsigned h = unsigned(x) * 374761393u + unsigned(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // This is a fixed hash of the pixel coordinates, reduced to -1, 0 or 1, so the same pixel
    // always gets the same grain.
    return int((h >> 24) % 3) - 1;
}

QColor Shade(const QColor& c, double factor, int grain) {
    // Example: 200 × 0.55 gives 110, then the grain is added and the result is clamped to 0..255.
    auto channel = [&](int v) { return std::clamp(int(std::lround(v * factor)) + grain, 0, 255); };
    return QColor(channel(c.red()), channel(c.green()), channel(c.blue()));
}

QColor ShelfRow(int y) {
    // Rows 0..10 use t = y/10, so row 10 is exactly the bottom colour of the face.
    if (y < kFaceEnd) return Mix(kLedgeFaceTop, kLedgeFaceBottom, y / double(kFaceEnd - 1));
    if (y == kFaceEnd) return kBarShadow;
    if (y >= kLedgeTop + 3) return kLedgeEdge;
    // Rows 191, 192 and 193 take t = 0, 0.5 and 1.
    if (y >= kLedgeTop) return Mix(kLedgeBack, kLedgeFront, (y - kLedgeTop) / 2.0);
    const QColor wall = Mix(kWallTop, kWallBottom, (y - kWallStart) / double(kContactRow));
    // Row 190 is darkened to 72 % and skips the shadow ramp below.
    if (y == kContactRow) return Shade(wall, 0.72, 0);
    // The ledge above throws a soft shadow onto the wall.
    const double t = std::clamp((y - kWallStart) / 24.0, 0.0, 1.0);
    // This is a smoothstep over the first 24 wall rows. Row 12 is shaded to 0.55, row 24 to 0.775,
    // and rows from 36 on are unshaded.
    return Shade(wall, 0.55 + 0.45 * t * t * (3 - 2 * t), 0);
}

void DrawHalftone(QPainter& p, const QRectF& area, const QPointF& focus, double reach,
                  const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    constexpr double step = 9.0;
    for (double y = area.top(); y < area.bottom(); y += step) {
        // Every second row is shifted by half a step (4.5 px), so the dots sit in a staggered
        // grid.
        const double shift = (int((y - area.top()) / step) % 2) * step / 2;
        for (double x = area.left() + shift; x < area.right(); x += step) {
            const double d = std::hypot(x - focus.x(), y - focus.y()) / reach;
            // The radius is 2.6 at the focus and falls linearly to 0 at reach. Dots under 0.35 are
            // skipped, so the field ends near 0.87 of reach.
            const double radius = 2.6 * (1.0 - d);
            if (radius > 0.35) p.drawEllipse(QPointF(x, y), radius, radius);
        }
    }
}
} // namespace

QImage DrawScreenBackground() {
    QImage image(kScreenSize, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient base(0, 0, 0, kScreenSize.height());
    base.setColorAt(0, kScreenTop);
    base.setColorAt(1, kScreenBottom);
    p.fillRect(image.rect(), base);
    QRadialGradient glow(QPointF(kScreenSize.width() * 0.55, -60), 720);
    glow.setColorAt(0, QColor(70, 96, 140, 46));
    glow.setColorAt(1, QColor(70, 96, 140, 0));
    p.fillRect(image.rect(), glow);
    DrawHalftone(p, QRectF(0, 0, kScreenSize.width(), kScreenSize.height()),
                 QPointF(kScreenSize.width(), kScreenSize.height()), 520, QColor(44, 56, 80, 120));
    DrawHalftone(p, QRectF(0, 0, 420, 240), QPointF(0, 0), 300, QColor(44, 56, 80, 70));
    // A quiet signature in the band under the shelves.
    p.setFont(TitleFont(19));
    p.setPen(QColor(70, 84, 112));
    p.drawText(QPointF(16, 678), QStringLiteral("Quillzen"));
    // The name is measured in the same font so that "CBR Reader" starts 7 px after it on the same
    // baseline.
    const double nameWidth = QFontMetricsF(TitleFont(19)).horizontalAdvance("Quillzen");
    p.setFont(UiFont(12, false));
    p.setPen(QColor(58, 70, 94));
    p.drawText(QPointF(16 + nameWidth + 7, 678), QStringLiteral("CBR Reader"));
    return image;
}

QImage DrawShelfTile() {
    QImage tile(kShelfTileSize, QImage::Format_RGB32);
    for (int y = 0; y < tile.height(); ++y) {
        const QColor row = ShelfRow(y);
        // Only rows 12..189 get grain. The face, the shadow line, the contact row and the ledge
        // stay flat.
        const bool wall = y > kFaceEnd && y < kContactRow;
        for (int x = 0; x < tile.width(); ++x) {
            // A factor of 1.0 leaves the colour as it is, so only the grain changes it.
            tile.setPixel(x, y, wall ? Shade(row, 1.0, Grain(x, y)).rgb() : row.rgb());
        }
    }
    return tile;
}

} // namespace skin
