#pragma once
// "Data/Settings.ini" and "Data/Theme.ini": the user's speeds and theme between runs. Both are
// read once while the root group is built and written once when it goes, section "settings",
// keys compared without regard to case. A missing, partly written or damaged file never stops
// the start: every value that cannot be read takes its default. A file of more than a megabyte
// is damage, as is anything but a regular file (a link to a device): it is not read, and not
// written over (its values take their defaults). A link to a regular file is read through, and
// replaced by a file of our own when the settings are written; what it pointed at is untouched.
#include "app/Settings.h"
#include "platform/Result.h"

#include <QLocale>
#include <QString>
#include <optional>

// Full paths of the two files in the application folder.
QString SettingsFilePath();
QString ThemeFilePath();

// Fills the speeds of `settings` from the settings file, each kept within what the library
// editor offers (menuSpeed 0 to 5, comicBookMenuSpeed 0 to 5, bookIconSpeed 0 to 10), then
// copies bookIconSpeed into linkIconSpeed; linkServer from "linkserver" (empty when
// missing); readerZoom from "readerzoom" (0 to 100), readerDoublePage from
// "readerdoublepage" (0 or 1) and readRightToLeft, the direction of books without one of
// their own, from "righttoleft"; mainWindowPlacement from "windowstate" ("normal",
// "maximized" or "fullscreen", any other text is normal) and "windowleft", "windowtop",
// "windowwidth", "windowheight" (all four whole numbers within X11's 16-bit range and a
// positive size, or no bounds), nothing when the file has neither. The theme is left as it
// is. A failure, naming the file, when it exists but cannot be read: its values then all
// take their defaults and WriteSettings leaves it alone.
Result<void> ReadSettings(Settings& settings);

// Writes the three speeds, the link server and the reader's layout into the settings file:
// each key's value is replaced where it stands or appended, so other keys and comments stay;
// a missing file is created with the keys in the order menuspeed, bookIconspeed,
// comicbookmenuspeed, linkserver, readerzoom, readerdoublepage, righttoleft, followed by the
// window's keys when mainWindowPlacement holds a placement (the bounds only when not empty).
// The file is replaced in one step, and not at all when it exists but cannot be read (its
// other values would be lost). A failure, naming the file, when nothing was written.
Result<void> WriteSettings(const Settings& settings);

// Fills the eight theme values from the theme file. A missing file gives all defaults
// (DefaultTheme) and is not created; an empty picture path in the file stays empty. A
// failure as ReadSettings'.
Result<void> ReadTheme(ThemeValues& theme);

// Writes the eight theme keys, by the same rules as WriteSettings. At exit the theme is taken
// from the live boxes, which the theme editor changes.
Result<void> WriteTheme(const ThemeValues& theme);

// Numbers as the files hold them: general notation with up to 15 significant digits, the
// locale's decimal separator and no group separators; a whole number has no decimal point.
QString FormatIniNumber(double value, const QLocale& locale = QLocale::system());

// The number in text by the same locale rules, or nothing for an empty text, a text that is
// not a number, and infinities and NaN.
std::optional<double> ParseIniNumber(const QString& text,
                                     const QLocale& locale = QLocale::system());
