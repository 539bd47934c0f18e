#pragma once
// A slider over its track picture, at the offsets the skin's tracks are drawn for.
#include "widgets/ImageWidget.h"
#include "widgets/SpeedSliderWidget.h"

class TSliderGroup : public TWidgetGroup {
public:
    TSliderGroup();

    // Takes the size and re-lays the slider; the track and the slider keep their own sizes
    // and places.
    void Resize(int width, int height) override;

    // The owner gives the track its picture and the slider its knob and handlers.
    TImageWidget* Track = nullptr;
    TSpeedSliderWidget* Slider = nullptr;
};
