#pragma once
// The shelves of the library screen: five columns by three rows of book tiles over the
// shelves' background picture.
#include "library/BookWidget.h"
#include "widgets/ZoomTileGroup.h"

#include <array>

inline constexpr int kTilesPerPage = 15;

class TBooksGroup : public TZoomTileGroup {
public:
    // The background (748 × 600) and the 15 tiles, invisible and without a picture. Tile n
    // (from 1) stands in row (n - 1) / 5 and column (n - 1) % 5.
    TBooksGroup();

    // Tiles[0] shows the first line of the page.
    std::array<TBookWidget*, kTilesPerPage> Tiles{};
};
