#pragma once
// Colours as the widget toolkit speaks them, and their link to our pixels.
//
// TColor is 0x00BBGGRR: red in the low byte. Our bitmaps are QImage::Format_RGB32,
// whose pixels are the 32-bit value 0xFFRRGGBB (bytes blue, green, red, unused).
#include <QtGui/qrgb.h>
#include <cstdint>

using TColor = std::uint32_t;

// An invalid colour: it matches no pixel of any bitmap.
inline constexpr TColor kNoColor = 0xFFFFFFFFu;

constexpr TColor RGBColor(unsigned r, unsigned g, unsigned b) {
    return (r & 0xFFu) | ((g & 0xFFu) << 8) | ((b & 0xFFu) << 16);
}
constexpr unsigned RedOf(TColor c) {
    return c & 0xFFu;
}
constexpr unsigned GreenOf(TColor c) {
    return (c >> 8) & 0xFFu;
}
constexpr unsigned BlueOf(TColor c) {
    return (c >> 16) & 0xFFu;
}

// Pixel to colour: the unused byte is ignored.
constexpr TColor PixelToColor(QRgb p) {
    return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

// Colour to pixel. The invalid colour has no pixel; callers compare before converting.
constexpr QRgb ColorToPixel(TColor c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
