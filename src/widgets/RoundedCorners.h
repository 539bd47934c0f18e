#pragma once
// The corner cut shared by the tiled box and the shaded box.
#include "platform/Bitmap.h"

// Paints the four corners outside a quarter circle of the given radius with `colour`.
// Returns false, touching nothing, when the radius is larger than the box: the box then
// keeps square corners and its owner keeps its previous hit map. A radius equal to the
// box's width or height cuts nothing.
bool CutRoundedCorners(Bitmap& box, int radius, TColor colour);
