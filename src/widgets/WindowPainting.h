#pragma once
// Ways for often-changing widgets to reach the screen without recomposing the tree. Each
// does nothing when the widget is not below a board.
#include "widgets/Widget.h"

// w's picture onto the window at its board position (colour-keyed when w is transparent).
// Widgets above w are not respected.
void PaintToWindow(TWidget* w);
// Only the pixels of w that are visible on the board, onto the window.
void PaintVisibleToWindow(TWidget* w);
// w's visible pixels into the board's own picture; the window is not touched.
void UpdateBoardWhereVisible(TWidget* w);
// The leaf widgets drawn before w, cut to w's rectangle, painted into `bitmap`.
void SnapshotBeneath(TWidget* w, Bitmap& bitmap);
