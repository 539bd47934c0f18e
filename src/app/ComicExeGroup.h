#pragma once
// The group that holds every screen: the library screen, the reader screen and the bar above
// the browser pane. It wires every button, tile and slider of the screens to its own
// handlers and is the one place where screens change, always with a motion effect. It opens
// comics from every source at the place they were left, keeps the favourites, the reading
// places and the caption up to date, shows help
// and links in the browser pane, drives the library's page counter, reads the settings and
// theme files when it is made and writes them when the window closes down, owns the shared
// shade box and starts the link updater.
//
// Its work lies in one file per job: construction and size here, the screens it builds in
// ComicExeGroupScreens.cpp, opening and leaving comics in ComicExeGroupComics.cpp, the
// browser pane in ComicExeGroupPane.cpp, shelves and the library editor in
// ComicExeGroupShelves.cpp, the settings and theme files in ComicExeGroupSettings.cpp and the
// theme editor's hooks in ComicExeGroupTheme.cpp.
#include "app/RootGroup.h"
#include "app/SettingsFiles.h"
#include "app/ShadeBox.h"
#include "app/StartupGroup.h"
#include "appearance/ThemeBinding.h"
#include "effects/MotionEffectMaker.h"
#include "library/BookWidget.h"
#include "library/LibraryGroup.h"
#include "library/PositionsFile.h"
#include "links/URLGroup.h"
#include "reader/ReaderGroup.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QWidget;
class TFormFolder;
class TFrameWebBrowser;
class TUpdateThread;

class TComicExeGroup : public TRootGroup {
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
    // the shade box and starts the link updater, in this order.
    explicit TComicExeGroup(MainWindowLink mainWindow);
    // Without a main window: no browser pane and no timer.
    TComicExeGroup();
    // Stops the link updater and parks the browser frame (when CloseDown has not), then the
    // shade box and the screens go. Writes nothing: saving is CloseDown's.
    ~TComicExeGroup() override;

    void Resize(int width, int height) override;

    // TRootGroup
    void OpenComic(const QString& path) override;
    void OpenFromAnyScreen(const QString& path) override;
    bool LibraryVisible() const override { return LibraryScreen->Visible(); }
    void ReloadLinkTile(int n) override { LinkTiles->ReloadLinkTile(n); }
    void RefreshLinkTiles() override { LinkTiles->RefreshTiles(); }
    // Stops the link updater, parks the browser frame, then writes the settings and the theme
    // (from the live widgets). Runs once; later calls do nothing.
    void CloseDown() override;
    // The window's placement as the settings file gave it, and as it goes back there.
    std::optional<WindowPlacement> SavedPlacement() const override { return MainWindowPlacement; }
    void KeepPlacement(const WindowPlacement& placement) override {
        MainWindowPlacement = placement;
    }

    // Handlers, one per source.
    void OpenFromDialog();
    void BookTileClicked(TBookWidget* tile);
    void BackToLibrary();
    void ShowHelp();
    void ShowLink(TURLWidget* tile);
    void TopBarToLibrary();
    void ShelfSlid(int position);
    void ShelfCounter(int position);
    void BooksLoaded();
    void ShowLibraryEditor();
    void LibraryEditorClosed();

    // The library editor its button shows; none until the editor exists.
    void SetLibraryEditor(TFormFolder* editor);
    // Or the maker of the editor, asked the first time the button wants one, so that a start
    // builds no editor before the library is painted.
    void SetLibraryEditorMaker(std::function<TFormFolder*()> make) {
        makeLibraryEditor_ = std::move(make);
    }
    // How the theme editor reaches the live theme: the shade box and the three backgrounds.
    ThemeBinding ThemeHooks();

    // Children, in drawing order: LibraryScreen, ReaderScreen, TopBar.
    TLibraryGroup* LibraryScreen = nullptr;
    TReaderGroup* ReaderScreen = nullptr;
    TStartupGroup* TopBar = nullptr;
    // Part of the library screen.
    TURLGroup* LinkTiles = nullptr;

    // Switches between whole screens, over the root group's area.
    std::unique_ptr<TMotionEffectMaker> ScreenEffect;
    // Changes of shelf page and of book list, over the books group's area.
    std::unique_ptr<TMotionEffectMaker> ShelfEffect;

    // A comic opened from outside the shelves was added to the shown list, which is reloaded
    // when the reader is left.
    bool ListChanged = false;
    // The main list's page to return to from a list.
    int SavedMainPage = 0;

private:
    // The pictures the three screens are built with, the largest first: decoded ahead while
    // they are built.
    static QStringList ScreenPictures();
    void BuildLibraryScreen();
    void BuildReaderScreen();
    void BuildTopBar();
    // The reader screen at this group's size, before a comic opens in it or it shows: a
    // hidden reader is not laid out again at every change of the window's size.
    void LayOutReader();
    // Sets the comic, at the place its reader left it; false, after `errorText`, when it
    // could not be opened.
    bool SetComic(const QString& path, const QString& errorText);
    // Keeps the page and mode of the comic in the reader, which is being left.
    void RememberPlace();
    // From the library to the reader, once the comic was accepted.
    void ShowReader();
    // A page could not be unpacked for want of disk space: said once per comic.
    void NoRoomForPages();
    void ComicLost(const QString& path);
    void AddOpenedBook(const QString& path);
    // A book tile's book, opened and made the first favourite.
    void OpenFromTile(const QString& path);
    // A list tile: the list's shelves slide in (the main list's at the page left).
    void ShowList(const QString& name);
    // The shelf counter's text for the knob at position over a list of `lines` lines.
    static QString ShelfCounterText(qint64 lines, int page);
    // Knob and counter at the shelf page on show.
    void ShowShelfPage();
    // The shade box with the library screen over it, at the root group's size.
    Bitmap LibraryPicture() const;
    // The shade as the board paints it behind the whole window.
    Bitmap WindowShade() const;
    // The top bar's strip over the root group's width, black below it.
    Bitmap BarPicture() const;
    // From the library to the browser pane showing `address`.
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
    void StartLinkUpdater();

    MainWindowLink mainWindow_;
    QPointer<TFormFolder> libraryEditor_;
    std::function<TFormFolder*()> makeLibraryEditor_;
    std::unique_ptr<ShadeBoxOwner> shade_;
    // Where each comic was left, read while the group is built.
    std::unique_ptr<PositionsFile> positions_;
    bool closedDown_ = false;
    // Last member: stopped first, before anything its reports reach.
    std::unique_ptr<TUpdateThread> updater_;
};

// The browser frame of the process, wherever it is parked or shown; none without the
// hidden window.
TFrameWebBrowser* BrowserFrame();
