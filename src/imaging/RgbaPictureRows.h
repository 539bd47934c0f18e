#pragma once
// Hands a picture decoded whole as 8-bit RGBA bytes (as libavif and libjxl give it) to a row
// sink: transparent parts over white, turned as its orientation says.
#include "imaging/PictureRowSink.h"
#include "platform/Result.h"

#include <QImage>

// How the alpha of the decoded bytes is stored.
enum class RgbaAlpha { Straight, Premultiplied };

// `rgba` holds the picture as stored, bytes R, G, B, A per pixel (QImage::Format_RGBA8888);
// it is made opaque in place. `orientation` is an EXIF Orientation value (1 to 8). A failure
// says why: a refusal by the sink or a cancel.
Result<void> FeedRgbaPicture(QImage& rgba, RgbaAlpha alpha, int orientation, PictureRowSink& sink);
