#pragma once
// Pages are printed matter: what a picture leaves transparent shows the white of the paper,
// not whatever colour the file happens to keep under a transparent pixel.
#include <QRgb>

// Composes a row of ARGB32 pixels (alpha not premultiplied) over white, opaque.
void ComposeOverWhite(QRgb* row, int width);

// The same for premultiplied pixels, as libwebp gives them.
void ComposePremultipliedOverWhite(QRgb* row, int width);
