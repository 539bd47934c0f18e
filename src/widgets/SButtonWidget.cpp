/*
 * Shows a base picture as the button's own look. While the pointer is over the button, the hover
 * picture is painted straight onto the host window, and leaving paints the base back the same way,
 * so hovering never changes the board's picture. SetBaseFile loads the base, keys it on its
 * top-left pixel and redraws through Resize; SetHoverFile only stores its picture.
 */
#include "widgets/SButtonWidget.h"

#include "imaging/Pictures.h"
#include "widgets/WidgetBoard.h"
#include "widgets/WidgetTree.h"

TSButtonWidget::TSButtonWidget() {
    onMouseEnter = [this](TWidget*) { ShowOnWindow(hover_); };
    onMouseLeave = [this](TWidget*) { ShowOnWindow(base_); };
}

void TSButtonWidget::Resize(int width, int height) {
    SetSize(width, height);
    // Pixels the base does not cover hold the key colour first, so a transparent button's hit map
    // leaves them out.
    Fill(TransparentColor);
    if (TransparentWidget())
        StretchKeyed(base_, base_.Rect(), Rect(), TransparentColor);
    else
        Draw(base_, 0, 0);
    RebuildHitMap();
}

void TSButtonWidget::SetBaseFile(const QString& fileName) {
    if (fileName == baseFile_ || !LoadPicture(base_, fileName)) return;
    baseFile_ = fileName;
    TransparentColor = base_.Pixel(0, 0);
    Resize(Width(), Height());
    Refresh();
}

void TSButtonWidget::SetHoverFile(const QString& fileName) {
    if (fileName == hoverFile_ || !LoadPicture(hover_, fileName)) return;
    hoverFile_ = fileName;
}

void TSButtonWidget::ShowOnWindow(const Bitmap& picture) {
    // Nothing is painted before a hover file has loaded, or while IsShown reports the parent group
    // as not shown.
    if (picture.IsEmpty() || !IsShown(ParentGroup)) return;
    const TBoardPosition at = BoardPosition(this);
    HostWindow* window = at.Board ? at.Board->Parent() : nullptr;
    if (!window) return;
    if (!TransparentWidget()) {
        window->PaintToWindow(picture, QRect(0, 0, Width(), Height()), at.Position.x(),
                              at.Position.y());
        return;
    }
    Bitmap scaled(Width(), Height());
    scaled.Fill(TransparentColor);
    scaled.StretchKeyed(picture, picture.Rect(), scaled.Rect(), TransparentColor);
    window->PaintToWindow(scaled, scaled.Rect(), at.Position.x(), at.Position.y(),
                          TransparentColor);
}
