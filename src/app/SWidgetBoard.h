#pragma once
// The application's board: the shade box goes down first, so its gradient shows wherever the
// screens leave the window uncovered (around the centred library in a large window).
#include "widgets/WidgetBoard.h"

class TSWidgetBoard : public TWidgetBoard {
public:
    using TWidgetBoard::TWidgetBoard;

protected:
    // Without a shade box the board is filled like any group.
    void PaintBackground(const QRect& area) override;
    TBackgroundLook BackgroundLook() const override;
};
