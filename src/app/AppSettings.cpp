/*
 * Gives the default theme pictures as full paths under the application folder's Data, and puts the
 * shared speed, reader, window and theme values back to those defaults.
 */
#include "app/AppSettings.h"

#include "platform/AppFolder.h"

QString DefaultThemeBackground() {
    return AppPath(QStringLiteral("Data/02.png"));
}

QString DefaultThemeLibrary() {
    return AppPath(QStringLiteral("Data/JR1.png"));
}

// The link tiles start on the same picture as the book tiles.
QString DefaultThemeURL() {
    return AppPath(QStringLiteral("Data/JR1.png"));
}

void ResetAppSettings() {
    MenuSpeed = kDefaultMenuSpeed;
    ComicBookMenuSpeed = kDefaultComicBookMenuSpeed;
    BookIconSpeed = kDefaultBookIconSpeed;
    // Takes the book tiles' default, since the two speeds move together.
    LinkIconSpeed = kDefaultBookIconSpeed;
    ReaderZoom = kDefaultReaderZoom;
    ReaderDoublePage = true;
    ReadRightToLeft = false;
    LinkServer.clear();
    MainWindowPlacement.reset();
    ThemeShadeLeft = kDefaultThemeShadeLeft;
    ThemeShadeRight = kDefaultThemeShadeRight;
    ThemeBackground = DefaultThemeBackground();
    ThemeLibrary = DefaultThemeLibrary();
    ThemeURL = DefaultThemeURL();
    ThemeBackgroundStretched = false;
    ThemeLibraryStretched = false;
    ThemeURLStretched = false;
}
