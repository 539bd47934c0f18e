#pragma once
// The one palette and the fonts of the skin, so that every picture speaks the same look:
// dark slate surfaces, light text, amber for what can be pressed, sky blue for what informs.
#include <QColor>
#include <QFont>

namespace skin {

// Colour key of every picture that is drawn colour-keyed. The reader takes the key from a
// picture's top-left pixel; magenta is far from every colour the skin uses, so no real pixel
// can be mistaken for it.
inline constexpr QColor kKey{255, 0, 255};

// Colour key that widget groups use for their own empty space (red 66, green 255, blue 79).
// No picture may contain it, or holes would open where the picture is composed into a group.
inline constexpr QColor kGroupKey{66, 255, 79};

// Bars (top and bottom of the library, the reader's tool bar, the browser's top bar).
inline constexpr QColor kBarHighlight{58, 69, 92};
inline constexpr QColor kBarTop{39, 47, 64};
inline constexpr QColor kBarBottom{26, 32, 45};
inline constexpr QColor kBarShadow{10, 13, 19};

// Buttons at rest.
inline constexpr QColor kButtonTop{52, 62, 83};
inline constexpr QColor kButtonBottom{40, 48, 66};
inline constexpr QColor kButtonBorder{74, 87, 114};
inline constexpr QColor kButtonText{223, 230, 242};

// Amber: the accent of everything the user can press, and of a button under the pointer.
inline constexpr QColor kAmberLight{255, 210, 112};
inline constexpr QColor kAmber{245, 170, 62};
inline constexpr QColor kAmberDark{196, 118, 30};
inline constexpr QColor kOnAmber{30, 26, 22};

// Sky blue: counters and the zoom knob (the page counters of the screens use this hue).
inline constexpr QColor kSkyLight{196, 224, 255};
inline constexpr QColor kSky{128, 182, 242};
inline constexpr QColor kSkyDark{62, 112, 176};

// Screen background and the shelves.
inline constexpr QColor kScreenTop{20, 25, 36};
inline constexpr QColor kScreenBottom{12, 15, 22};
inline constexpr QColor kWallTop{27, 33, 48};
inline constexpr QColor kWallBottom{31, 38, 55};
inline constexpr QColor kLedgeBack{48, 58, 79};
inline constexpr QColor kLedgeFront{76, 90, 118};
inline constexpr QColor kLedgeEdge{96, 112, 142};
inline constexpr QColor kLedgeFaceTop{41, 50, 69};
inline constexpr QColor kLedgeFaceBottom{31, 38, 54};

// Linear mix of two colours, t from 0 (a) to 1 (b).
QColor Mix(const QColor& a, const QColor& b, double t);

// Fonts: DejaVu and Liberation ship with the reader's dependencies on every machine.
QFont UiFont(int pixelSize, bool bold = true);    // condensed sans for labels
QFont TitleFont(int pixelSize);                   // heavy sans for tile titles
QFont TextFont(int pixelSize, bool bold = false); // plain sans

} // namespace skin
