#pragma once
// A box filled with a tile picture, repeated at its own size or stretched once over the
// whole box, with optional rounded corners in the tile's top-left colour.
#include "widgets/Widget.h"

#include <QSize>

// Columns and rows of tiles drawn over a box: one more each way than fit whole, so the
// box's edge always cuts the last ones.
QSize TileCount(QSize box, QSize tile);

class TTiledBoxWidget : public TWidget {
public:
    TTiledBoxWidget() = default;

    void Resize(int width, int height) override;

    int EdgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(int radius); // negative is refused; 0 means square corners
    const QString& TileFile() const { return fileName_; }
    void SetTileFile(const QString& fileName);
    bool Stretched() const { return stretched_; }
    void SetStretched(bool stretched);

    const Bitmap& Tile() const { return tile_; }

private:
    void Rerender();
    // Covers the box with the tile, stretched or repeated from the top-left corner.
    void PaintTiles();

    Bitmap tile_;
    QString fileName_;
    int edgeRadius_ = 0;
    bool stretched_ = false;
};
