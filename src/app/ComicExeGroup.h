#pragma once
// The group that holds every screen: the library screen, the reader screen and the bar above
// the browser pane. It builds them and wires every button, tile and slider of the screens to
// the part whose job it is: the comic opener (opening comics from every source at the place
// they were left, leaving the reader), the shelf navigator (book lists, shelf pages and their
// counter, the library editor) and the link refresher (the link updater and the link tiles
// it changed). It keeps the jobs that span the screens itself: their size, help and links in
// the browser pane, the settings and theme files, read when it is made and written when the
// window closes down, and the shared shade box.
//
// Its own work lies in one file per job: construction and size here, the screens it builds
// in ComicExeGroupScreens.cpp, the browser pane in ComicExeGroupPane.cpp, the settings and
// theme files in ComicExeGroupSettings.cpp and the theme editor's hooks in
// ComicExeGroupTheme.cpp.
#include "app/ComicOpener.h"
#include "app/LinkRefresher.h"
#include "app/RootGroup.h"
#include "app/RootScreens.h"
#include "app/SettingsFiles.h"
#include "app/ShadeBox.h"
#include "app/ShelfNavigator.h"
#include "app/StartupGroup.h"
#include "appearance/ThemeBinding.h"
#include "effects/MotionEffectMaker.h"
#include "library/BookWidget.h"
#include "library/EditorSpeeds.h"
#include "library/LibraryGroup.h"
#include "links/URLGroup.h"
#include "reader/ReaderGroup.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;
class TFrameWebBrowser;

class TComicExeGroup : public TRootGroup, public RootScreens {
public:
    // What the group needs of the main window.
    struct MainWindowLink {
        // The browser frame's parent while the pane shows; none: the pane is never shown.
        QWidget* window = nullptr;
        // Starts the window's one-shot timer that reloads the link tiles.
        std::function<void()> startLinkTileTimer;
        // Whether pages can show inside the window (asked when the pane is about to show);
        // when not, addresses go to the user's default browser.
        std::function<bool()> paneAvailable;
    };

    // Reads the theme, builds the three screens and the effects, reads the settings, makes
    // the comic opener (which reads the reading places), the shelf navigator and the shade
    // box, and starts the link refresher, in this order.
    explicit TComicExeGroup(MainWindowLink mainWindow);
    // Without a main window: no browser pane and no timer.
    TComicExeGroup();
    // Stops the link updater and parks the browser frame (when CloseDown has not), then the
    // shade box and the screens go. Writes nothing: saving is CloseDown's.
    ~TComicExeGroup() override;

    void Resize(int width, int height) override;

    // TRootGroup
    void OpenComic(const QString& path) override { Opener->OpenComic(path); }
    void OpenFromAnyScreen(const QString& path) override { Opener->OpenFromAnyScreen(path); }
    bool LibraryVisible() const override;
    bool ScreenKey(int key) override;
    bool ScreenWheel(bool down) override;
    bool LinkChanged(int n) const override { return Refresher->LinkChanged(n); }
    void ReloadLinkTile(int n) override { Refresher->ReloadLinkTile(n); }
    void RefreshLinkTiles() override { Refresher->RefreshTiles(); }
    // Stops the link updater, parks the browser frame, then writes the settings and the theme
    // (from the live widgets). Runs once; later calls do nothing.
    void CloseDown() override;
    // The window's placement as the settings file gave it, and as it goes back there.
    std::optional<WindowPlacement> SavedPlacement() const override {
        return settings_.mainWindowPlacement;
    }
    void KeepPlacement(const WindowPlacement& placement) override {
        settings_.mainWindowPlacement = placement;
    }

    // The settings of this run, read while the group is built and written when it closes
    // down; the library editor changes the speeds in it.
    Settings& UserSettings() { return settings_; }
    // The speeds in it, as the library editor's bars change them.
    EditorSpeeds SpeedsForEditor() {
        return {settings_.menuSpeed, settings_.comicBookMenuSpeed, settings_.bookIconSpeed,
                settings_.linkIconSpeed, settings_.readRightToLeft};
    }

    // A book tile: its book opens, a list tile's list shows.
    void BookTileClicked(TBookWidget* tile);
    void ShowHelp();
    void ShowLink(TURLWidget* tile);
    void TopBarToLibrary();

    // How the theme editor reaches the live theme: the shade box and the three backgrounds.
    ThemeBinding ThemeHooks();

    // The parts that do the screens' work, made once the screens are built.
    std::unique_ptr<ComicOpener> Opener;
    std::unique_ptr<ShelfNavigator> Navigator;
    // Last of the three: its updater stops before the other two go.
    std::unique_ptr<LinkRefresher> Refresher;

private:
    // The pictures the three screens are built with, the largest first: decoded ahead while
    // they are built.
    static QStringList ScreenPictures(const ThemeValues& theme);
    void BuildLibraryScreen();
    void BuildReaderScreen();
    void BuildTopBar();
    // The reader screen at this group's size, before a comic opens in it or it shows: a
    // hidden reader is not laid out again at every change of the window's size.
    void LayOutReader();
    // The steps of this group's own that the comic opener takes.
    ComicOpener::RootSteps OpenerSteps();
    // The shade box with the library screen over it, at the root group's size.
    Bitmap LibraryPicture() const;
    // The shade as the board paints it behind the whole window.
    Bitmap WindowShade() const;
    // The top bar's strip over the root group's width, black below it.
    Bitmap BarPicture() const;
    // From the library to the browser pane showing `address`.
    // Whether keys and the wheel may step the shelves now.
    bool ShelvesTakeInput() const;
    void ShowInPane(const QUrl& address, const QString& addressText);
    // The theme and settings files, read while the group is built.
    void LoadTheme();
    void LoadSettings();
    // The speeds the screens take from the settings.
    void ApplySpeeds();
    // Writes the settings file, then the theme file from the live widgets.
    void SaveSettings();
    ThemeValues LiveTheme() const;
    void SetCaption(const QString& caption);
    void RedrawBoard();

    MainWindowLink mainWindow_;
    Settings settings_;
    std::unique_ptr<TMotionEffectMaker> screenEffect_;
    std::unique_ptr<TMotionEffectMaker> shelfEffect_;
    std::unique_ptr<ShadeBoxOwner> shade_;
    bool closedDown_ = false;
};

// The browser frame of the process, wherever it is parked or shown; none without the
// hidden window.
TFrameWebBrowser* BrowserFrame();
