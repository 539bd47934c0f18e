// The settings and theme files as the root group keeps them: read while it is built, the
// speeds handed to the screens, and both files written when the window closes down.
#include "app/ComicExeGroup.h"
#include "platform/Dialogs.h"

namespace {

// A file that exists but cannot be read is not written over at exit (what it holds would be
// lost), so every change of this run goes with the program: the user hears so once, now.
void TellChangesWillNotBeSaved(const Result<void>& read, const QString& path) {
    if (read) return;
    WarnFailure(QStringLiteral("Settings will not be saved"), read.error());
    AppDialogs().ShowMessage(
        QStringLiteral("The settings file %1 cannot be read.\nThe program starts with its "
                       "default settings, and changes made now will not be saved.")
            .arg(path));
}

} // namespace

void TComicExeGroup::LoadTheme() {
    TellChangesWillNotBeSaved(ReadTheme(settings_.theme), ThemeFilePath());
}

void TComicExeGroup::LoadSettings() {
    TellChangesWillNotBeSaved(ReadSettings(settings_), SettingsFilePath());
    ApplySpeeds();
    ReaderScreen->SetLayout(settings_.readerDoublePage, settings_.readerZoom);
}

void TComicExeGroup::ApplySpeeds() {
    ReaderScreen->Comic->PageTurnDelay = settings_.comicBookMenuSpeed;
    LibraryScreen->Shelves->SetZoomDelay(settings_.bookIconSpeed);
    LinkTiles->SetZoomDelay(settings_.linkIconSpeed);
}

// The theme as the widgets show it: the theme editor changes the boxes themselves.
ThemeValues TComicExeGroup::LiveTheme() const {
    ThemeValues theme;
    theme.shadeLeft = shade_->Box().LeftColor();
    theme.shadeRight = shade_->Box().RightColor();
    theme.background = LibraryScreen->Background->TileFile();
    theme.backgroundStretched = LibraryScreen->Background->Stretched();
    theme.library = LibraryScreen->Shelves->Background->TileFile();
    theme.libraryStretched = LibraryScreen->Shelves->Background->Stretched();
    theme.url = LinkTiles->Background->TileFile();
    theme.urlStretched = LinkTiles->Background->Stretched();
    return theme;
}

void TComicExeGroup::SaveSettings() {
    // The layout last read in, kept for the next comic.
    settings_.readerZoom = ReaderScreen->ZoomLevel();
    settings_.readerDoublePage = ReaderScreen->Comic->DoublePage();
    // A file that cannot be written keeps what it held, and the program ends all the same; but
    // the changes of this run are lost, which standard error says.
    if (const Result<void> saved = WriteSettings(settings_); !saved)
        WarnFailure(QStringLiteral("The settings were not saved"), saved.error());
    if (const Result<void> saved = WriteTheme(LiveTheme()); !saved)
        WarnFailure(QStringLiteral("The theme was not saved"), saved.error());
}
