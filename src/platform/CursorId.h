#pragma once
// Cursor identifiers: the arrow, and the reader's own three page cursors. The numbers are
// the ones the cursor pictures are named by ("cursor200.png").
enum class CursorId { Arrow = 0, PointLeft = 200, PointRight = 201, DragScroll = 202 };
