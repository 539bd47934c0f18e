#pragma once
// Drawing of the page cursors listed in CursorHotspots.h.
#include <QImage>

namespace skin {

// The 32 × 32 picture of cursor 200, 201 or 202; a null image for any other id.
QImage DrawCursor(int id);

} // namespace skin
