/*
 * Builds a 200×30 track picture and a 182×29 slider placed 8 pixels right and one pixel up over
 * it.
 */
#include "widgets/SliderGroup.h"

TSliderGroup::TSliderGroup() {
    auto track = std::make_unique<TImageWidget>();
    track->Resize(200, 30);
    track->SetTransparentWidget(true);
    Track = Add(std::move(track));

    auto slider = std::make_unique<TSpeedSliderWidget>();
    slider->Resize(182, 29);
    slider->SetX(8);
    slider->SetY(-1);
    Slider = Add(std::move(slider));
}

void TSliderGroup::Resize(int width, int height) {
    SetSize(width, height);
    Fill(TransparentColor);
    // Given the same size again, the slider only re-places its knob before DrawGroup recomposes.
    Slider->Resize(Slider->Width(), Slider->Height());
    DrawGroup();
}
