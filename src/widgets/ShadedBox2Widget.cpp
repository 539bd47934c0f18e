/*
 * Fills the box with a two-colour gradient and keys its corners out. Every setter goes through
 * Change, which redraws and refreshes only when the value differs.
 */
#include "widgets/ShadedBox2Widget.h"

#include "widgets/RoundedCorners.h"

TShadedbox2Widget::TShadedbox2Widget() {
    SetTransparentWidget(true);
    // Set after SetTransparentWidget, because that call takes the top-left pixel of the still
    // empty picture as the key.
    TransparentColor = kShadedBoxTransparentColor;
}

template <typename T> void TShadedbox2Widget::Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Resize(Width(), Height());
    Refresh();
}

void TShadedbox2Widget::Resize(int width, int height) {
    SetSize(width, height);
    GradientRect(Rect(), leftColor_, rightColor_, horizontal_);
    // The gradient covers the whole box first, so corners cut at an earlier size never survive.
    if (CutRoundedCorners(*this, edgeRadius_, TransparentColor)) RebuildHitMap();
}

void TShadedbox2Widget::PaintOver(Bitmap& target, const QRect& area) const {
    target.GradientRect(target.Rect(), leftColor_, rightColor_, horizontal_, area);
}

void TShadedbox2Widget::SetHorizontal(bool horizontal) {
    Change(horizontal_, horizontal);
}
void TShadedbox2Widget::SetEdgeRadius(int radius) {
    if (radius >= 1) Change(edgeRadius_, radius);
}
void TShadedbox2Widget::SetLeftColor(TColor colour) {
    Change(leftColor_, colour);
}
void TShadedbox2Widget::SetRightColor(TColor colour) {
    Change(rightColor_, colour);
}
