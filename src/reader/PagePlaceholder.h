#pragma once
// What a slot shows for a page that cannot be shown: a light grey page with a broken-picture
// mark, the page's name and why, so that a damaged or unsupported page is never a blank one
// without a word.
#include "platform/Bitmap.h"

#include <QString>

// A portrait page `width` wide (its height half as much again, as comic pages are) naming the
// page and the reason. Empty for a width of 0 or less.
Bitmap PagePlaceholder(int width, const QString& pageName, const QString& reason);

// The placeholder's paper, for tests and for anyone telling it from a page.
inline constexpr QRgb kPlaceholderPaper = 0xFFE4E4E4u;
