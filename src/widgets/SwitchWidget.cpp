/*
 * Keeps one picture per state and shows the current one as its own pixels. Loading a state's file
 * switches to that state silently. SetSwitched redraws, repaints only the switch's visible pixels,
 * then raises onSwitchChange with the new state.
 */
#include "widgets/SwitchWidget.h"

#include "imaging/Pictures.h"
#include "widgets/WindowPainting.h"

TSwitchWidget::TSwitchWidget() {
    // The second press of a quick pair arrives as a double click: it toggles as well.
    auto toggle = [this](TWidget*, int, int, int, int) { SetSwitched(!switched_); };
    onMouseClick = toggle;
    onMouseDblClick = toggle;
}

void TSwitchWidget::Resize(int width, int height) {
    SetSize(width, height);
    const Bitmap& picture = switched_ ? on_ : off_;
    // Before a picture for this state has loaded, the switch only takes the size and keeps its old
    // pixels and hit map.
    if (picture.IsEmpty()) return;
    Fill(TransparentColor);
    Draw(picture, 0, 0);
    RebuildHitMap();
}

void TSwitchWidget::LoadState(Bitmap& picture, QString& name, const QString& fileName, bool state) {
    if (fileName == name || !LoadPicture(picture, fileName)) return;
    name = fileName;
    switched_ = state;
    // Each load re-keys the switch on the loaded picture's top-left pixel.
    TransparentColor = picture.Pixel(0, 0);
    Assign(picture);
    RebuildHitMap();
    Refresh();
}

void TSwitchWidget::SetSwitchOnFile(const QString& fileName) {
    LoadState(on_, onFile_, fileName, true);
}

void TSwitchWidget::SetSwitchOffFile(const QString& fileName) {
    LoadState(off_, offFile_, fileName, false);
}

void TSwitchWidget::SetSwitched(bool switched) {
    if (switched == switched_) return;
    switched_ = switched;
    Resize(Width(), Height());
    // The parent's picture catches up at its next recomposition.
    UpdateBoardWhereVisible(this);
    PaintVisibleToWindow(this);
    if (onSwitchChange) onSwitchChange(this, switched);
}
