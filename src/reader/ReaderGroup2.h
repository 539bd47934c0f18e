#pragma once
// The screen a comic is read on: a tool bar with a back button, the page-mode switch, zoom
// and page sliders and a page counter, and the comic book widget below it.
#include "reader/ComicBookWidget.h"
#include "widgets/LabelWidget.h"
#include "widgets/SButtonWidget.h"
#include "widgets/SliderGroup.h"
#include "widgets/SwitchWidget.h"
#include "widgets/TiledBoxWidget.h"
#include "widgets/WidgetGroup.h"

class TReaderGroup2 : public TWidgetGroup {
public:
    TReaderGroup2();

    void Resize(int width, int height) override;
    // Makes the comic the board's keyboard input widget.
    void FocusComic();
    // Fits the page on show between the area's height (0) and its full width (100).
    void Zoom(int z);

    TTiledBoxWidget* Bar = nullptr;
    TSwitchWidget* PageModeSwitch = nullptr;
    TComicBookWidget* Comic = nullptr;
    TSliderGroup* ZoomSlider = nullptr;
    TSliderGroup* PageSlider = nullptr;
    TLabelWidget* Counter = nullptr;
    TSButtonWidget* BackButton = nullptr;

    bool ZoomMode() const { return zoomMode_; }
    int PendingZoom() const { return pendingZoom_; }

private:
    void SwitchChanged(bool position);
    void PageChanged(int index);
    void ComicOpened();
    void KeyDown(int key);
    void KeyUp();
    void ComicWheel(bool down);
    void PageSliderMoving(int position);
    void PageSliderReleased(int position);
    void SetCounterQuietly(int page);

    TonMouseEvent comicWheelDown_;
    TonMouseEvent comicWheelUp_;
    bool zoomMode_ = false;
    bool zoomChanged_ = false;
    int pendingZoom_ = 0;
    bool restoringSwitch_ = false;
};
