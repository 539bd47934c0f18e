/*
 * Holds a background box as child 0 with the tiles added above it, and renders every tile's zoom
 * frames again whenever the background they copy changes.
 */
#include "widgets/ZoomTileGroup.h"

TZoomTileGroup::TZoomTileGroup(QSize background) {
    auto box = std::make_unique<TTiledBoxWidget>();
    box->Resize(background.width(), background.height());
    box->SetEdgeRadius(0);
    Background = Add(std::move(box));
}

void TZoomTileGroup::SetBackgroundPicture(const QString& fileName, bool stretched) {
    const QString oldFile = Background->TileFile();
    const bool oldStretched = Background->Stretched();
    Background->SetTileFile(fileName);
    Background->SetStretched(stretched);
    // The values are compared after the setters run, so a picture the box reads back unchanged
    // costs no new rendering.
    if (Background->TileFile() == oldFile && Background->Stretched() == oldStretched) return;
    RenderTileFrames();
}

void TZoomTileGroup::SetZoomDelay(double delay) {
    for (TZoomTileWidget* tile : zoomTiles_)
        tile->ZoomDelay = delay;
}

void TZoomTileGroup::RenderTileFrames() {
    for (TZoomTileWidget* tile : zoomTiles_) {
        tile->RenderFrames();
        // The tile's Resize ignores its arguments; it takes frame 0 as the picture and rebuilds
        // the hit map.
        tile->Resize(tile->Width(), tile->Height());
    }
    DrawGroup(); // also recomposes every group above
}
