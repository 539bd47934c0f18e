#pragma once
// The user's animation speeds and the library screen's theme, shared by every screen. They
// are filled from "Data/Settings.ini" and "Data/Theme.ini" at start; the screens take them
// when they are built, and the library editor changes the speeds while the reader runs.
// Only touched on the user-interface thread.
#include "platform/Color.h"

#include <QRect>
#include <QString>
#include <optional>

inline constexpr double kDefaultMenuSpeed = 1;
inline constexpr double kDefaultComicBookMenuSpeed = 1;
inline constexpr double kDefaultBookIconSpeed = 5;
inline constexpr int kDefaultReaderZoom = 0;
inline constexpr TColor kDefaultThemeShadeLeft = 7819053; // red 45, green 79, blue 119
inline constexpr TColor kDefaultThemeShadeRight = 0;

// Delay factor of the screen and shelf transitions.
inline double MenuSpeed = kDefaultMenuSpeed;
// Milliseconds between two steps of a page turn (truncated).
inline double ComicBookMenuSpeed = kDefaultComicBookMenuSpeed;
// Milliseconds between two frames of a book tile's zoom (truncated).
inline double BookIconSpeed = kDefaultBookIconSpeed;
// The same for the link tiles; always set together with BookIconSpeed, never stored.
inline double LinkIconSpeed = kDefaultBookIconSpeed;
// How the reader shows the next comic, as last chosen: the zoom (0 fits the page or spread
// to the height, 100 fills the width) and two pages side by side or one.
inline int ReaderZoom = kDefaultReaderZoom;
inline bool ReaderDoublePage = true;
// Whether a book is read right to left (manga) unless it has a direction of its own.
inline bool ReadRightToLeft = false;
// Host (and optional port) of the server the link tiles are refreshed from. Empty: the
// reader makes no network request.
inline QString LinkServer;

// How the main window was left, so that it comes back the same way: full screen (a comic
// named on the command line then opens straight at the screen's size), maximised, or as a
// window. `bounds` is the windowed client rectangle in screen coordinates, the one full
// screen and maximise return to; empty when it was unreadable (the default place then).
enum class WindowShow { Normal, Maximized, FullScreen };
struct WindowPlacement {
    WindowShow show = WindowShow::Normal;
    QRect bounds;
    bool operator==(const WindowPlacement&) const = default;
};
// Nothing until a settings file or a closing window has said where the window was.
inline std::optional<WindowPlacement> MainWindowPlacement;

// The two colours of the shared background gradient.
inline TColor ThemeShadeLeft = kDefaultThemeShadeLeft;
inline TColor ThemeShadeRight = kDefaultThemeShadeRight;
// Full paths of the pictures behind the library screen, the book tiles and the link tiles,
// and whether each is stretched rather than tiled.
inline QString ThemeBackground;
inline QString ThemeLibrary;
inline QString ThemeURL;
inline bool ThemeBackgroundStretched = false;
inline bool ThemeLibraryStretched = false;
inline bool ThemeURLStretched = false;

// The default pictures, in the application folder's Data.
QString DefaultThemeBackground();
QString DefaultThemeLibrary();
QString DefaultThemeURL();

// Puts every speed and theme value back to its default. The default pictures are full paths
// in the application folder, so call this once that folder is known.
void ResetAppSettings();
