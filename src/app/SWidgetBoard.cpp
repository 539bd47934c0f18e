#include "app/SWidgetBoard.h"

#include "app/ShadeBox.h"

void TSWidgetBoard::DrawGroup() {
    if (const TShadedbox2Widget* shade = ShadeBox())
        Draw(*shade, 0, 0);
    else
        Fill(TransparentColor);
    DrawChildren();
    CopyToWindow();
}
