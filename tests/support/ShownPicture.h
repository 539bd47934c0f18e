#pragma once
// What a shown top-level window has handed to the display (on the offscreen platform: its
// backing store's picture). Paints that went straight to the window, not through the board,
// show here only; a grab() of the widget paints it afresh from the board instead. A null
// image for a window not shown.
#include <QImage>

class QWidget;

QImage ShownPicture(QWidget& window);
