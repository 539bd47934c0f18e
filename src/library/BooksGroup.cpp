/*
 * Places the fifteen hidden book tiles in a five-column grid, each capped at the cover thumbnail
 * size.
 */
#include "library/BooksGroup.h"

#include "library/CoverThumbnails.h"

namespace {
constexpr int kColumns = 5;
constexpr int kColumnStep = 150;
constexpr int kTop = 15;
constexpr int kRowStep = 195;
} // namespace

TBooksGroup::TBooksGroup() : TZoomTileGroup(QSize(748, 600)) {
    for (int i = 0; i < kTilesPerPage; ++i) {
        auto tile = std::make_unique<TBookWidget>();
        tile->SetVisible(false);
        // Tile i = 6 lands in column 1, row 1: x = 150, y = 15 + 195 = 210.
        tile->SetPosition(kColumnStep * (i % kColumns), kTop + kRowStep * (i / kColumns));
        tile->maxWidth = kThumbnailWidth;
        tile->maxHeight = kThumbnailHeight;
        Tiles[static_cast<size_t>(i)] = AddTile(std::move(tile));
    }
}
