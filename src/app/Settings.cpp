/*
 * Builds the default theme pictures as full paths under the application folder's Data.
 * DefaultTheme sets only the three pictures and leaves the colours and stretch flags at their
 * defaults.
 */
#include "app/Settings.h"

#include "platform/AppFolder.h"

QString DefaultThemeBackground() {
    return AppPath(QStringLiteral("Data/02.png"));
}

QString DefaultThemeLibrary() {
    return AppPath(QStringLiteral("Data/JR1.png"));
}

QString DefaultThemeURL() {
    return AppPath(QStringLiteral("Data/JR1.png"));
}

ThemeValues DefaultTheme() {
    ThemeValues theme;
    theme.background = DefaultThemeBackground();
    theme.library = DefaultThemeLibrary();
    theme.url = DefaultThemeURL();
    return theme;
}
