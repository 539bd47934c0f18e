#pragma once
// The bar across the top of the window while the browser pane shows below it: a tiled strip
// and the one way back, the "library" button. The root group connects the button.
#include "widgets/SButtonWidget.h"
#include "widgets/TiledBoxWidget.h"
#include "widgets/WidgetGroup.h"

class TStartupGroup : public TWidgetGroup {
public:
    static constexpr int kHeight = 35;

    TStartupGroup();

    // The strip spans the whole width at its own height; the button stays at the left.
    void Resize(int width, int height) override;

    TTiledBoxWidget* BarStrip = nullptr;
    TSButtonWidget* LibraryButton = nullptr;
};
