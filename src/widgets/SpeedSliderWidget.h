#pragma once
// A knob dragged along a horizontal or vertical track to choose a position from 0 to Max.
// While dragging, the knob is painted straight onto the window over a snapshot of what lies
// beneath the slider; the tree is recomposed once, when the button is released.
#include "widgets/WidgetGroup.h"

using TonPositionChanged = std::function<void(TWidget* sender, int position)>;
using TonEndSliding = std::function<void(TWidget* sender, int position)>;

class TSpeedSliderWidget : public TWidgetGroup {
public:
    TSpeedSliderWidget();

    // Takes the size and places the knob for the current position again.
    void Resize(int width, int height) override;

    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool horizontal);
    int Max() const { return max_; }
    // 0 or below is refused. A position beyond the new Max is lowered to it, but the knob
    // stays where it is until the next Resize or position change.
    void SetMax(int max);
    int Position() const { return position_; }
    // Out-of-range values and the current value are ignored; raises no event.
    void SetPosition(int position);
    // Max and Position at once, for a slider whose range follows what it stands for (a
    // comic's pages): the knob goes to the place of the position on that range, also when
    // neither changed but the knob stands elsewhere (a new range before, or a drag that
    // ended between places). Ignored when max is 0 or below or position is outside 0 to max.
    void SetRange(int max, int position);
    const QString& SliderFile() const { return sliderFile_; }
    void SetSliderFile(const QString& fileName);

    // Raised on every pointer move while dragging.
    TonPositionChanged onPositionChanged;
    // Raised when the mouse button is released over the knob or after dragging it.
    TonEndSliding onEndSliding;

    TWidget* Knob() const;
    bool Dragging() const { return dragging_; }
    // Length the knob can travel: the slider's extent less the knob's along the axis.
    int FreeLength() const;

private:
    class KnobWidget;

    void PressKnob(int boardX, int boardY);
    void DragKnob(int boardX, int boardY);
    void ReleaseKnob();
    void PaintDragFrame();

    KnobWidget* knob_ = nullptr;
    bool horizontal_ = true;
    int max_ = 100;
    int position_ = 0;
    QString sliderFile_;
    bool dragging_ = false;
    QPoint dragStartKnob_;
    QPoint dragStartPointer_;
    Bitmap snapshot_;
};
