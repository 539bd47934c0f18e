#include "app/SWidgetBoard.h"

#include "app/ShadeBox.h"

void TSWidgetBoard::PaintBackground(const QRect& area) {
    if (const TShadedbox2Widget* shade = ShadeBox())
        shade->PaintOver(*this, area);
    else
        TWidgetBoard::PaintBackground(area);
}

// The theme editor recolours the shade box in place: its picture, not the box, tells.
TBackgroundLook TSWidgetBoard::BackgroundLook() const {
    if (const TShadedbox2Widget* shade = ShadeBox()) return {shade->Image().cacheKey(), kNoColor};
    return TWidgetBoard::BackgroundLook();
}
