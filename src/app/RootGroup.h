#pragma once
// What the main window needs of the group that holds every screen.
#include "app/Settings.h"
#include "widgets/WidgetGroup.h"

#include <QString>
#include <optional>

class TRootGroup : public TWidgetGroup {
public:
    // Opens a comic archive and shows it in the reader; reports its own failures.
    virtual void OpenComic(const QString& path) = 0;
    // Opens a comic that came from outside while any screen may show (a second launch): the
    // screen on show is left first. Without a screen of its own to leave, as OpenComic.
    virtual void OpenFromAnyScreen(const QString& path) { OpenComic(path); }
    // Files may be dropped only while the library shows.
    virtual bool LibraryVisible() const = 0;
    // A key pressed in the window, before the board hands it to the widget with the keys;
    // true when a screen took it (the library's shelf keys while the library shows).
    virtual bool ScreenKey(int) { return false; }
    // One wheel notch, before the board hands it to the widget under the pointer; true when
    // a screen took it (the library's shelves while the library shows).
    virtual bool ScreenWheel(bool /*down*/) { return false; }
    // Whether the link updater replaced the files of link n (1 to 3) during this run.
    virtual bool LinkChanged(int n) const = 0;
    // Reloads the address and picture of link tile n (1 to 3) from its files.
    virtual void ReloadLinkTile(int n) = 0;
    // Recomposes the link tiles' group.
    virtual void RefreshLinkTiles() = 0;
    // The window is going and the program ends: the group ends its background work and
    // writes what it keeps between runs, once, before the tree goes.
    virtual void CloseDown() = 0;
    // How the window was left the last time, known once the group is built; the window takes
    // it before the screens are first laid out. Nothing: the default place.
    virtual std::optional<WindowPlacement> SavedPlacement() const { return std::nullopt; }
    // How the window is left, told just before CloseDown, which keeps it with the rest.
    virtual void KeepPlacement(const WindowPlacement&) {}
};
