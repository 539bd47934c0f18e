#pragma once
// The column of three link tiles beside the shelves, over their own background. Each tile's
// address and picture come from files in Data that the link updater keeps current:
// "Data/URL0n.txt" (the first line is the address) and "Data/URL0n.jpg", n from 1 to 3.
#include "links/URLWidget.h"
#include "widgets/ZoomTileGroup.h"

#include <array>

inline constexpr int kLinkTiles = 3;

class TURLGroup : public TZoomTileGroup {
public:
    // The background (158 × 600) and the three tiles, top to bottom, each with its address
    // and picture read from its files.
    TURLGroup();

    // Reads link tile n's (1 to 3) files again after the link updater replaced them: a
    // missing or empty text file leaves the address as it was, a picture that cannot be
    // loaded leaves the picture as it was. The group is not recomposed (RefreshTiles).
    void ReloadLinkTile(int n);
    // Recomposes the group with the tiles' resting looks.
    void RefreshTiles() { Tiles.back()->Refresh(); }

    // Tiles[0] is link tile 1, at the top.
    std::array<TURLWidget*, kLinkTiles> Tiles{};
};

// The files of link tile n (1 to 3), full paths.
QString LinkTextFile(int n);
QString LinkPictureFile(int n);
