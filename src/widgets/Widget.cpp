/*
 * Gives each widget an identity entry and a hit colour for its lifetime and returns both on
 * destruction. Position and visibility setters recompose the whole parent, while Refresh
 * recomposes only the widget's own rectangle.
 */
#include "widgets/Widget.h"

#include "widgets/HitColors.h"
#include "widgets/WidgetBoard.h"
#include "widgets/WidgetTree.h"

TWidget::TWidget() : Id(widgetids::Enter(this)), HitColor(hitcolors::Take()) {}

TWidget::TWidget(BoardTag) : Id(widgetids::Enter(this)), HitColor(0) {}

TWidget::~TWidget() {
    widgetids::Leave(Id);
    // The board's colour 0 was never taken, so it is not given back.
    if (HitColor != 0) hitcolors::Give(HitColor);
}

void TWidget::Resize(int width, int height) {
    SetSize(width, height);
    RebuildHitMap();
}

void TWidget::RebuildHitMap() {
    // An opaque widget is hit over its whole rectangle: its map needs no pixels.
    if (!transparentWidget_)
        HitMap.Reset(Width(), Height(), HitColor);
    else
        HitMap.MaskOf(*this, TransparentColor, HitColor);
}

void TWidget::Refresh() {
    // The rectangle is in the parent's coordinates; a hidden widget, or one with no parent,
    // redraws nothing.
    if (ParentGroup && visible_) ParentGroup->RedrawArea(QRect(x_, y_, Width(), Height()));
}

void TWidget::RecomposeParent() {
    if (ParentGroup && visible_) ParentGroup->DrawGroup();
}

void TWidget::CaptureMouse() {
    if (TWidgetBoard* board = BoardOf(this)) board->SetMouseCaptureWidget(this);
}

void TWidget::ReleaseMouse() {
    if (TWidgetBoard* board = BoardOf(this)) board->SetMouseCaptureWidget(nullptr);
}

void TWidget::SetX(int x) {
    x_ = x;
    RecomposeParent();
}

void TWidget::SetY(int y) {
    y_ = y;
    RecomposeParent();
}

void TWidget::SetVisible(bool visible) {
    if (visible == visible_) return;
    // RecomposeParent would skip a widget that has just been hidden, so the group is drawn
    // directly.
    visible_ = visible;
    // Also when just hidden: the parent must drop the widget from its picture.
    if (ParentGroup) ParentGroup->DrawGroup();
}

void TWidget::SetTransparentWidget(bool transparent) {
    if (transparent == transparentWidget_) return;
    transparentWidget_ = transparent;
    TransparentColor = IsEmpty() ? kNoColor : Pixel(0, 0);
    RebuildHitMap();
    Refresh();
}
