/*
 * Keeps a position from 0 to max_ in step with the knob's pixel offset along the axis: offset =
 * FreeLength × position ÷ max. A press captures the mouse on the knob and snapshots what lies
 * beneath the slider. Each move stores the knob's place, paints snapshot and knob onto the window
 * and raises onPositionChanged. The release drops the capture, refreshes the knob and raises
 * onEndSliding. Position setters store the knob's place without recomposing, then Refresh the
 * knob.
 */
#include "widgets/SpeedSliderWidget.h"

#include "imaging/Pictures.h"
#include "widgets/WidgetBoard.h"
#include "widgets/WidgetTree.h"
#include "widgets/WindowPainting.h"

#include <algorithm>

// A plain picture holder whose place can change without recomposing anything: during a
// drag only the window shows the knob's new place.
class TSpeedSliderWidget::KnobWidget : public TWidget {
public:
    using TWidget::SetPosition;
};

namespace {
// trunc(length ÷ max × position) and trunc(offset ÷ (length ÷ max)) in exact arithmetic, so
// the far end of the track always gives Max.
int KnobOffsetFor(int length, int max, int position) {
    // The product is taken in long long so that length × position cannot overflow int; length 150,
    // max 100 and position 50 give 75.
    return static_cast<int>(static_cast<long long>(length) * position / max);
}
int PositionFor(int offset, int length, int max) {
    // A knob as long as the slider or longer has no travel, so every offset means 0.
    if (length <= 0) return 0;
    return static_cast<int>(static_cast<long long>(offset) * max / length);
}
} // namespace

TSpeedSliderWidget::TSpeedSliderWidget() {
    auto knob = std::make_unique<KnobWidget>();
    // The handlers use the board coordinates, the only real ones the board gives a captured
    // widget.
    knob->onMouseDown = [this](TWidget*, int, int, int bx, int by) { PressKnob(bx, by); };
    knob->onMouseMove = [this](TWidget*, int, int, int bx, int by) { DragKnob(bx, by); };
    knob->onMouseUp = [this](TWidget*, int, int, int, int) { ReleaseKnob(); };
    knob_ = Add(std::move(knob));
}

TWidget* TSpeedSliderWidget::Knob() const {
    return knob_;
}

int TSpeedSliderWidget::FreeLength() const {
    return horizontal_ ? Width() - knob_->Width() : Height() - knob_->Height();
}

void TSpeedSliderWidget::Resize(int width, int height) {
    SetSize(width, height);
    Fill(TransparentColor);
    // Force the setter to place the knob even when the position is unchanged.
    const int p = position_;
    // This value surely differs from p: max_ is at least 1, so p = 0 gets max_ and any other p
    // gets 0.
    position_ = p != 0 ? 0 : max_;
    SetPosition(p);
}

void TSpeedSliderWidget::SetPosition(int position) {
    if (position == position_ || position < 0 || position > max_) return;
    position_ = position;
    // Clamped at 0 because FreeLength is negative when the knob is larger than the slider.
    const int offset = std::max(0, KnobOffsetFor(FreeLength(), max_, position));
    if (horizontal_)
        knob_->SetPosition(offset, knob_->Y());
    else
        knob_->SetPosition(knob_->X(), offset);
    knob_->Refresh();
}

void TSpeedSliderWidget::SetRange(int max, int position) {
    if (max <= 0 || position < 0 || position > max) return;
    max_ = max;
    const int offset = std::max(0, KnobOffsetFor(FreeLength(), max_, position));
    const QPoint place = horizontal_ ? QPoint(offset, knob_->Y()) : QPoint(knob_->X(), offset);
    // max_ is kept even when this returns.
    if (position == position_ && QPoint(knob_->X(), knob_->Y()) == place) return;
    position_ = position;
    knob_->SetPosition(place.x(), place.y());
    knob_->Refresh();
}

void TSpeedSliderWidget::SetMax(int max) {
    if (max <= 0) return;
    max_ = max;
    if (position_ > max_) position_ = max_;
}

void TSpeedSliderWidget::SetHorizontal(bool horizontal) {
    if (horizontal == horizontal_) return;
    horizontal_ = horizontal;
    // SetPosition keeps the cross-axis coordinate, so both coordinates are zeroed first. Otherwise
    // the old offset would stay as the cross position, and SetPosition(0) returns at once when the
    // position is already 0.
    knob_->SetPosition(0, 0);
    SetPosition(0);
}

void TSpeedSliderWidget::SetSliderFile(const QString& fileName) {
    if (fileName == sliderFile_ || !LoadPicture(*knob_, fileName)) return;
    sliderFile_ = fileName;
    // The slider keys the knob on the knob's top-left pixel, and PaintDragFrame paints with this
    // key.
    TransparentColor = knob_->Pixel(0, 0);
    knob_->RebuildHitMap();
    knob_->Refresh();
    RebuildHitMap();
    Refresh();
}

void TSpeedSliderWidget::PressKnob(int boardX, int boardY) {
    knob_->CaptureMouse();
    dragging_ = true;
    dragStartKnob_ = {knob_->X(), knob_->Y()};
    dragStartPointer_ = {boardX, boardY};
    SnapshotBeneath(this, snapshot_);
}

void TSpeedSliderWidget::DragKnob(int boardX, int boardY) {
    if (!dragging_) return;
    const int along = horizontal_ ? boardX - dragStartPointer_.x() + dragStartKnob_.x()
                                  : boardY - dragStartPointer_.y() + dragStartKnob_.y();
    const int extent = horizontal_ ? Width() : Height();
    const int knobExtent = horizontal_ ? knob_->Width() : knob_->Height();
    // For example, with the knob at 100, the pointer 40 right of the press, a 200-pixel slider and
    // a 50-pixel knob: along is 140, which lies within 0 to 150, and the position becomes 140 ×
    // 100 ÷ 150 = 93.
    const int offset = std::max(0, std::min(along, extent - knobExtent));
    if (horizontal_)
        knob_->SetPosition(offset, knob_->Y());
    else
        knob_->SetPosition(knob_->X(), offset);
    position_ = PositionFor(offset, FreeLength(), max_);
    PaintDragFrame();
    // Also without a window to paint on: the position still follows the pointer.
    if (onPositionChanged) onPositionChanged(this, position_);
}

void TSpeedSliderWidget::PaintDragFrame() {
    const TBoardPosition at = BoardPosition(knob_);
    HostWindow* window = at.Board ? at.Board->Parent() : nullptr;
    if (!window) return;
    // The snapshot goes where the slider is, erasing the knob's previous image.
    window->PaintToWindow(snapshot_, snapshot_.Rect(), at.Position.x() - knob_->X(),
                          at.Position.y() - knob_->Y());
    window->PaintToWindow(*knob_, knob_->Rect(), at.Position.x(), at.Position.y(),
                          TransparentWidget() ? TransparentColor : kNoColor);
}

void TSpeedSliderWidget::ReleaseKnob() {
    dragging_ = false;
    knob_->ReleaseMouse();
    knob_->Refresh();
    if (onEndSliding) onEndSliding(this, position_);
}
