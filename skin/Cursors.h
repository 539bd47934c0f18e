#pragma once
// Drawing of the page cursors listed in CursorHotspots.h.
#include "platform/CursorId.h"

#include <QImage>

namespace skin {

// The 32 × 32 picture of one of the page cursors; a null image for any other id.
QImage DrawCursor(CursorId id);

} // namespace skin
