#pragma once
// The library screen's backdrop and the shelf tile behind the book and link tiles.
#include <QImage>

namespace skin {

// 950 × 725, the library screen's size: one copy covers the screen.
QImage DrawScreenBackground();

// One period of the bookcase, repeated in both directions: tiles stand every 195 pixels
// (rows at 15, 210 and 405, covers resting from 16 to 176 rows below that), so every cover
// stands on a ledge. Its width is free; the pattern is the same in every column.
QImage DrawShelfTile();

} // namespace skin
