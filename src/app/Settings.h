#pragma once
// The user's settings as a run keeps them: the animation speeds, the reader's layout and the
// reading direction of new books, the link server, how the main window was left, and the
// library screen's theme. The root group owns the one value of a run: it fills it from
// "Data/Settings.ini" and "Data/Theme.ini" when it is built (SettingsFiles.h), hands it, or
// the part needed, to whatever takes a value from it, and writes it back when the window
// closes down; the library editor changes the speeds in it while the reader runs. Only
// touched on the user-interface thread.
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

// The library screen's theme, as the theme file keeps it.
struct ThemeValues {
    // The two colours of the shared background gradient.
    TColor shadeLeft = kDefaultThemeShadeLeft;
    TColor shadeRight = kDefaultThemeShadeRight;
    // Full paths of the pictures behind the library screen, the book tiles and the link
    // tiles, and whether each is stretched rather than tiled.
    QString background;
    QString library;
    QString url;
    bool backgroundStretched = false;
    bool libraryStretched = false;
    bool urlStretched = false;
    bool operator==(const ThemeValues&) const = default;
};

struct Settings {
    // Delay factor of the screen and shelf transitions.
    double menuSpeed = kDefaultMenuSpeed;
    // Milliseconds between two steps of a page turn (truncated).
    double comicBookMenuSpeed = kDefaultComicBookMenuSpeed;
    // Milliseconds between two frames of a book tile's zoom (truncated).
    double bookIconSpeed = kDefaultBookIconSpeed;
    // The same for the link tiles; always set together with bookIconSpeed, never stored.
    double linkIconSpeed = kDefaultBookIconSpeed;
    // How the reader shows the next comic, as last chosen: the zoom (0 fits the page or
    // spread to the height, 100 fills the width) and two pages side by side or one.
    int readerZoom = kDefaultReaderZoom;
    bool readerDoublePage = true;
    // Whether a book is read right to left (manga) unless it has a direction of its own.
    bool readRightToLeft = false;
    // Host (and optional port) of the server the link tiles are refreshed from. Empty: the
    // reader makes no network request.
    QString linkServer;
    // Nothing until a settings file or a closing window has said where the window was.
    std::optional<WindowPlacement> mainWindowPlacement;
    // Its pictures are empty until the theme file is read (DefaultTheme).
    ThemeValues theme;
    bool operator==(const Settings&) const = default;
};

// The default pictures, in the application folder's Data.
QString DefaultThemeBackground();
QString DefaultThemeLibrary();
QString DefaultThemeURL();

// The theme of a first run. The default pictures are full paths in the application folder,
// so call this once that folder is known.
ThemeValues DefaultTheme();
