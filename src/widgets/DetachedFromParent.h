#pragma once
// Keeps a widget out of its parent group's redraws while it changes: inside the scope the
// widget has no parent group, so its own Refresh recomposes and paints nothing above it. On
// every way out of the scope (an early return and an exception included) it is back in its
// group. It never leaves the group's list of children, so its place in the drawing order,
// its position and the board's keyboard focus and mouse capture all stay as they were.
#include "widgets/Widget.h"

class DetachedFromParent {
public:
    explicit DetachedFromParent(TWidget& widget) : widget_(widget), parent_(widget.ParentGroup) {
        widget_.ParentGroup = nullptr;
    }
    ~DetachedFromParent() { widget_.ParentGroup = parent_; }
    DetachedFromParent(const DetachedFromParent&) = delete;
    DetachedFromParent& operator=(const DetachedFromParent&) = delete;

private:
    TWidget& widget_;
    TWidgetGroup* parent_;
};
