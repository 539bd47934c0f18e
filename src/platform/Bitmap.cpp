#include "platform/Bitmap.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

QImage BlankImage(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(0xFF000000u);
    return image;
}

// Clips a copy of srcRect (inside src) to (dx, dy) of a destination of size dstSize.
// Returns false when nothing remains; otherwise adjusts all three in place.
bool ClipCopy(const QRect& srcBounds, const QSize& dstSize, QRect& srcRect, int& dx, int& dy) {
    QRect s = srcRect.intersected(srcBounds);
    dx += s.x() - srcRect.x();
    dy += s.y() - srcRect.y();
    const QRect d = QRect(dx, dy, s.width(), s.height()).intersected(QRect(QPoint(0, 0), dstSize));
    if (d.isEmpty()) return false;
    s = QRect(s.x() + d.x() - dx, s.y() + d.y() - dy, d.width(), d.height());
    srcRect = s;
    dx = d.x();
    dy = d.y();
    return true;
}

unsigned Lerp(unsigned a, unsigned b, long long i, long long n) {
    return static_cast<unsigned>(static_cast<long long>(a) +
                                 (static_cast<long long>(b) - static_cast<long long>(a)) * i / n);
}

} // namespace

Bitmap::Bitmap(int width, int height) : image_(BlankImage(width, height)) {}

void Bitmap::SetSize(int width, int height) {
    if (width == Width() && height == Height()) return;
    QImage next = BlankImage(width, height);
    if (!next.isNull() && !image_.isNull()) {
        const int w = std::min(width, Width());
        const int h = std::min(height, Height());
        for (int y = 0; y < h; ++y)
            std::memcpy(next.scanLine(y), image_.constScanLine(y), static_cast<size_t>(w) * 4);
    }
    image_ = std::move(next);
}

void Bitmap::Reshape(int width, int height) {
    if (width == Width() && height == Height()) return;
    image_ = width > 0 && height > 0 ? QImage(width, height, QImage::Format_RGB32) : QImage();
}

void Bitmap::Renew() {
    if (!IsEmpty()) image_ = QImage(Width(), Height(), QImage::Format_RGB32);
}

void Bitmap::Assign(const QImage& image) {
    image_ = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
}

TColor Bitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return kNoColor;
    return PixelToColor(ScanLine(y)[x]);
}

void Bitmap::SetPixel(int x, int y, TColor c) {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    ScanLine(y)[x] = ColorToPixel(c);
}

void Bitmap::Fill(TColor c) {
    if (image_.isNull()) return;
    // A picture shared with a copy (an effect's, a caller's) would first be copied whole by
    // QImage's detach, only to be overwritten: it gets fresh pixels instead.
    if (!image_.isDetached()) image_ = QImage(Width(), Height(), QImage::Format_RGB32);
    image_.fill(ColorToPixel(c));
}

void Bitmap::FillRect(const QRect& r, TColor c) {
    const QRect clipped = r.intersected(Rect());
    const QRgb p = ColorToPixel(c);
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        std::fill_n(ScanLine(y) + clipped.left(), clipped.width(), p);
}

void Bitmap::Draw(const Bitmap& src, int dx, int dy, const QRect& srcRect) {
    QRect s = srcRect;
    if (src.IsEmpty() || IsEmpty() || !ClipCopy(src.Rect(), image_.size(), s, dx, dy)) return;
    const size_t bytes = static_cast<size_t>(s.width()) * 4;
    for (int row = 0; row < s.height(); ++row)
        std::memmove(ScanLine(dy + row) + dx, src.ScanLine(s.y() + row) + s.x(), bytes);
}

namespace {
// Four pixels a step. Every recomposition of the window draws its transparent groups this way
// at full window size, so the keyed copy is written to compile to vector compares and blends
// at any optimisation level; per pixel with a branch it took about six times as long.
using Pixels4 = std::uint32_t __attribute__((vector_size(16)));
// A pixel's colour bits, without the byte RGB32 leaves unused.
constexpr Pixels4 kColourBits4 = {0xFFFFFFu, 0xFFFFFFu, 0xFFFFFFu, 0xFFFFFFu};

void DrawKeyedRow(const QRgb* from, QRgb* to, int n, QRgb keyRgb) {
    constexpr Pixels4 opaque = {0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u};
    const Pixels4 key = {keyRgb, keyRgb, keyRgb, keyRgb};
    int col = 0;
    for (; col + 4 <= n; col += 4) {
        Pixels4 source;
        Pixels4 target;
        std::memcpy(&source, from + col, sizeof source);
        std::memcpy(&target, to + col, sizeof target);
        const auto keyed =
            reinterpret_cast<Pixels4>((source & kColourBits4) == key); // all ones: keep
        target = (target & keyed) | ((source | opaque) & ~keyed);
        std::memcpy(to + col, &target, sizeof target);
    }
    for (; col < n; ++col)
        if ((from[col] & 0xFFFFFFu) != keyRgb) to[col] = from[col] | 0xFF000000u;
}
} // namespace

void Bitmap::DrawKeyed(const Bitmap& src, int dx, int dy, const QRect& srcRect, TColor key) {
    QRect s = srcRect;
    if (src.IsEmpty() || IsEmpty() || !ClipCopy(src.Rect(), image_.size(), s, dx, dy)) return;
    // The key as a pixel's colour bits; a key that is no colour (kNoColor) gets a value no
    // masked pixel can have, and every pixel is drawn.
    const QRgb keyRgb = key > 0xFFFFFFu ? 0xFF000000u : ColorToPixel(key) & 0xFFFFFFu;
    for (int row = 0; row < s.height(); ++row)
        DrawKeyedRow(src.ScanLine(s.y() + row) + s.x(), ScanLine(dy + row) + dx, s.width(), keyRgb);
}

bool Bitmap::Holds(TColor colour, const QRect& r) const {
    const QRect area = r.intersected(Rect());
    if (area.isEmpty() || colour > 0xFFFFFFu) return false;
    // Four pixels a step, as the keyed copy: the scan runs over the area a redraw shows.
    const QRgb wanted = ColorToPixel(colour) & 0xFFFFFFu;
    const Pixels4 key = {wanted, wanted, wanted, wanted};
    const int n = area.width();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb* row = ScanLine(y) + area.x();
        int col = 0;
        for (; col + 16 <= n; col += 16) {
            Pixels4 p[4];
            std::memcpy(p, row + col, sizeof p);
            const Pixels4 hit = ((p[0] & kColourBits4) == key) | ((p[1] & kColourBits4) == key) |
                                ((p[2] & kColourBits4) == key) | ((p[3] & kColourBits4) == key);
            if (hit[0] | hit[1] | hit[2] | hit[3]) return true;
        }
        for (; col < n; ++col)
            if ((row[col] & 0xFFFFFFu) == wanted) return true;
    }
    return false;
}

void Bitmap::StretchKeyed(const Bitmap& src, const QRect& srcRect, const QRect& dstRect,
                          TColor key) {
    if (src.IsEmpty() || IsEmpty() || srcRect.isEmpty() || dstRect.isEmpty()) return;
    const QRect visible = dstRect.intersected(Rect());
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        const long long sy =
            srcRect.y() + (long long)(y - dstRect.y()) * srcRect.height() / dstRect.height();
        if (sy < 0 || sy >= src.Height()) continue;
        const QRgb* from = src.ScanLine(static_cast<int>(sy));
        QRgb* to = ScanLine(y);
        for (int x = visible.left(); x <= visible.right(); ++x) {
            const long long sx =
                srcRect.x() + (long long)(x - dstRect.x()) * srcRect.width() / dstRect.width();
            if (sx < 0 || sx >= src.Width()) continue;
            if (PixelToColor(from[sx]) != key) to[x] = from[sx] | 0xFF000000u;
        }
    }
}

void Bitmap::StretchHalftone(const Bitmap& src, const QRect& srcRect, const QRect& dstRect) {
    const QRect s = srcRect.intersected(src.Rect());
    if (s.isEmpty() || dstRect.isEmpty() || IsEmpty()) return;
    // Only the part of the destination that lies inside this bitmap is worth scaling.
    if (!dstRect.intersects(Rect())) return;
    // Scale the whole picture in place; only a part needs copying out first.
    const QImage& from = s == src.Rect() ? src.image_ : src.image_.copy(s);
    Bitmap scaled;
    scaled.image_ = from.scaled(dstRect.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    Draw(scaled, dstRect.x(), dstRect.y());
}

void Bitmap::GradientRect(const QRect& r, TColor from, TColor to, bool horizontal,
                          const QRect& clip) {
    const QRect clipped = r.intersected(clip.isNull() ? Rect() : clip.intersected(Rect()));
    if (clipped.isEmpty()) return;
    const long long span = horizontal ? r.width() : r.height();
    auto colourAt = [&](long long i) {
        return ColorToPixel(RGBColor(Lerp(RedOf(from), RedOf(to), i, span),
                                     Lerp(GreenOf(from), GreenOf(to), i, span),
                                     Lerp(BlueOf(from), BlueOf(to), i, span)));
    };
    if (horizontal) {
        std::vector<QRgb> row(static_cast<size_t>(clipped.width()));
        for (int x = 0; x < clipped.width(); ++x)
            row[static_cast<size_t>(x)] = colourAt(clipped.left() + x - r.left());
        for (int y = clipped.top(); y <= clipped.bottom(); ++y)
            std::copy(row.begin(), row.end(), ScanLine(y) + clipped.left());
    } else {
        for (int y = clipped.top(); y <= clipped.bottom(); ++y)
            std::fill_n(ScanLine(y) + clipped.left(), clipped.width(), colourAt(y - r.top()));
    }
}

void Bitmap::DrawTransformed(const Bitmap& src, const QTransform& world, int lx, int ly) {
    if (src.IsEmpty() || IsEmpty()) return;
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setTransform(world);
    painter.drawImage(QPoint(lx, ly), src.image_);
}

void Bitmap::DrawText(int x, int y, const QString& text, const QFont& font, TColor color,
                      TColor background) {
    if (IsEmpty() || text.isEmpty()) return;
    QPainter painter(&image_);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    if (background != kNoColor)
        painter.fillRect(QRect(QPoint(x, y), MeasureText(text, font)),
                         QColor::fromRgb(ColorToPixel(background)));
    painter.setPen(QColor::fromRgb(ColorToPixel(color)));
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
}

QFont MakeFont(const QString& family, int points, bool bold, bool italic, bool underline) {
    QFont font(family);
    font.setPixelSize(std::max(1, (points * 96 + 36) / 72));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

QSize MeasureText(const QString& text, const QFont& font) {
    const QFontMetrics metrics(font);
    return {metrics.horizontalAdvance(text), metrics.height()};
}
