#pragma once
// The screen a comic is read on: a tool bar with a back button, the page-mode switch, zoom
// and page sliders and a page counter, and the comic book widget below it.
#include "reader/ComicBookWidget.h"
#include "reader/PageViewport.h"
#include "widgets/LabelWidget.h"
#include "widgets/SButtonWidget.h"
#include "widgets/SliderGroup.h"
#include "widgets/SwitchWidget.h"
#include "widgets/TiledBoxWidget.h"
#include "widgets/WidgetGroup.h"

#include <functional>
#include <optional>

class TReaderGroup : public TWidgetGroup {
public:
    TReaderGroup();

    void Resize(int width, int height) override;
    // Makes the comic the board's keyboard input widget.
    void FocusComic();
    // Fits the page or spread on show between the area's height (0) and its full width
    // (100), from the top of the page.
    void Zoom(int z);
    // The page mode and zoom to read in, with or without a comic (as kept between runs); the
    // switch and the knob follow without a page turn.
    void SetLayout(bool doublePage, int zoom);
    // The zoom on the knob: the one applied.
    int ZoomLevel() const;
    // The reading direction of the comic on show, as its owner keeps it for the book; the
    // switch follows without raising onDirectionChanged.
    void SetRightToLeft(bool rightToLeft);
    bool RightToLeft() const { return Comic->RightToLeft(); }
    // The user turned the direction switch.
    std::function<void(bool rightToLeft)> onDirectionChanged;

    TTiledBoxWidget* Bar = nullptr;
    TSwitchWidget* PageModeSwitch = nullptr;
    TComicBookWidget* Comic = nullptr;
    TSliderGroup* ZoomSlider = nullptr;
    TSliderGroup* PageSlider = nullptr;
    TLabelWidget* Counter = nullptr;
    TSButtonWidget* BackButton = nullptr;
    TSwitchWidget* DirectionSwitch = nullptr; // on: right to left

    bool ZoomMode() const { return zoomMode_; }
    int PendingZoom() const { return pendingZoom_; }

private:
    std::optional<ShownPages> ShownShapes() const;
    // The comic's rectangle at zoom z: its place, and the area's height under the bar.
    QRect ComicBounds(int z) const;
    void LayOutComic(int z);
    void ComicOpened();
    void PlaceComicForItsPages();
    void SwitchChanged(bool position);
    void DirectionSwitched(bool rightToLeft);
    void PageChanged(int index);
    void KeyDown(int key);
    void KeyUp(int key);
    void Turn(Step step);
    void ReadOn(bool forward);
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
    bool shiftHeld_ = false; // Shift+Space reads back
};
