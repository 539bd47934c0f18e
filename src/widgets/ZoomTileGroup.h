#pragma once
// A group of shelf tiles over one background box, its first child: the tiles take what
// the box shows under them into their zoom frames.
#include "widgets/TiledBoxWidget.h"
#include "widgets/WidgetGroup.h"
#include "widgets/ZoomTileWidget.h"

#include <vector>

class TZoomTileGroup : public TWidgetGroup {
public:
    // The background picture (tiled, or stretched over the whole box). The tiles' frames are
    // rendered again when it changes, and the group is recomposed.
    void SetBackgroundPicture(const QString& fileName, bool stretched);
    // The pause between two zoom frames of every tile, in milliseconds.
    void SetZoomDelay(double delay);
    // Renders every tile's frames again and gives each its new resting look.
    void RenderTileFrames();

    TTiledBoxWidget* Background = nullptr;
    const std::vector<TZoomTileWidget*>& ZoomTiles() const { return zoomTiles_; }

protected:
    // Adds the background box: the given size at (0, 0), not transparent, square corners.
    explicit TZoomTileGroup(QSize background);

    // Adds a tile built completely, on top of the others.
    template <typename T> T* AddTile(std::unique_ptr<T> tile) {
        T* raw = Add(std::move(tile));
        zoomTiles_.push_back(raw);
        return raw;
    }

private:
    std::vector<TZoomTileWidget*> zoomTiles_;
};
