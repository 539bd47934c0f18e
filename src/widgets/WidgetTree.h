#pragma once
// Questions asked of the widget tree.
#include "widgets/WidgetGroup.h"

#include <QPoint>

class TWidgetBoard;

struct TBoardPosition {
    TWidgetBoard* Board = nullptr; // none when w is not below a board
    QPoint Position;               // w's top-left in board coordinates
};

TBoardPosition BoardPosition(const TWidget* w);
TWidgetBoard* BoardOf(const TWidget* w);
// True when g and every ancestor are visible; no group counts as shown.
bool IsShown(const TWidget* g);
// Depth first in list order; an entry's own match wins over its descendants'.
TWidget* FindByHitColor(const std::vector<TChildEntry>& list, TColor colour);
// Board coordinates to w's own coordinates.
QPoint WidgetCoordinates(const TWidget* w, int bx, int by);
