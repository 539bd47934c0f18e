#pragma once
// Pixel operations the widgets share.
#include "platform/Bitmap.h"

// Every pixel of `key` becomes `replacement`, every other pixel becomes `other`.
void MaskColors(Bitmap& bitmap, TColor key, TColor other, TColor replacement);

// Turns `source` by `angle` degrees (clockwise on screen) about its point (cx, cy), which
// lands on the destination's centre. The destination takes the source's size; whatever
// nothing falls on keeps `background`, and what turns outside is cut off.
void RotateBitmap(Bitmap& destination, int cx, int cy, double angle, TColor background,
                  const Bitmap& source);
