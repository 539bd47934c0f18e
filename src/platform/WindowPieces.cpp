#include "platform/WindowPieces.h"

#include <QPainter>

void WindowPieces::Add(const Bitmap& src, const QRect& srcRect, QPoint to, TColor key) {
    const QRect cut = srcRect.intersected(src.Rect());
    if (cut.isEmpty()) return;
    const QPoint at = to + cut.topLeft() - srcRect.topLeft();
    pieces_.push_back({&src, cut, at, key});
    region_ += QRect(at, cut.size());
}

void WindowPieces::Clear() {
    pieces_.clear();
    region_ = QRegion();
}

namespace {
// The keyed part as a picture with holes: the key colour becomes transparent. Keyed paints
// are the small ones (buttons, tiles, labels); the large frames are plain copies.
QImage WithoutKey(const Bitmap& src, const QRect& srcRect, TColor key) {
    QImage out(srcRect.size(), QImage::Format_ARGB32);
    for (int row = 0; row < srcRect.height(); ++row) {
        const QRgb* from = src.ScanLine(srcRect.y() + row) + srcRect.x();
        QRgb* to = reinterpret_cast<QRgb*>(out.scanLine(row));
        for (int col = 0; col < srcRect.width(); ++col)
            to[col] = PixelToColor(from[col]) == key ? 0u : from[col] | 0xFF000000u;
    }
    return out;
}
} // namespace

void WindowPieces::PaintOnto(QPainter& painter) const {
    for (const Piece& p : pieces_) {
        if (p.key == kNoColor) {
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(p.to, p.src->Image(), p.srcRect);
        } else {
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.drawImage(p.to, WithoutKey(*p.src, p.srcRect, p.key));
        }
    }
}
