#include "widgets/TiledBoxWidget.h"

#include "imaging/Pictures.h"
#include "widgets/RoundedCorners.h"

QSize TileCount(QSize box, QSize tile) {
    if (tile.isEmpty()) return {0, 0};
    return {box.width() / tile.width() + 2, box.height() / tile.height() + 2};
}

void TTiledBoxWidget::Resize(int width, int height) {
    if (!tile_.IsEmpty() && tile_.Rect().size() == QSize(width, height)) {
        // A picture made for the box (the library's background at the library's size) is
        // shown as it is, tiled or stretched: the box shares its pixels instead of holding a
        // copy of them.
        Assign(tile_);
    } else {
        SetSize(width, height);
        if (tile_.IsEmpty()) return;
        PaintTiles();
    }
    if (CutRoundedCorners(*this, edgeRadius_, TransparentColor)) RebuildHitMap();
}

void TTiledBoxWidget::PaintTiles() {
    if (stretched_) {
        StretchHalftone(tile_, Rect());
    } else {
        const int tw = tile_.Width(), th = tile_.Height();
        const QSize count = TileCount(Rect().size(), tile_.Rect().size());
        for (int c = 0; c < count.width(); ++c)
            for (int r = 0; r < count.height(); ++r)
                Draw(tile_, c * tw, r * th);
    }
}

void TTiledBoxWidget::Rerender() {
    Resize(Width(), Height());
    Refresh();
}

void TTiledBoxWidget::SetTileFile(const QString& fileName) {
    if (fileName == fileName_ || !LoadPicture(tile_, fileName)) return;
    fileName_ = fileName;
    TransparentColor = tile_.Pixel(0, 0);
    Rerender();
}

void TTiledBoxWidget::SetEdgeRadius(int radius) {
    if (radius == edgeRadius_ || radius < 0) return;
    edgeRadius_ = radius;
    Rerender();
}

void TTiledBoxWidget::SetStretched(bool stretched) {
    if (stretched == stretched_) return;
    stretched_ = stretched;
    Rerender();
}
