#pragma once
// Opens comics from every source (the command line and a drop, a second launch, the Open
// button, a book tile) at the place and in the mode they were left, says why one cannot be
// opened, keeps the reading places, and leaves the reader for the library. It works on the
// root group's screens, and asks the root group for the steps that are the root group's own.
#include "app/RootScreens.h"
#include "app/Settings.h"
#include "library/PositionsFile.h"
#include "platform/Bitmap.h"

#include <QString>
#include <functional>
#include <memory>

class ComicOpener : private RootScreens {
public:
    // What the opener asks of the root group it works over.
    struct RootSteps {
        // The reader screen at the root group's size, before a comic opens in it.
        std::function<void()> layOutReader;
        std::function<void(const QString& caption)> setCaption;
        // The shade with the library screen over it, at the root group's size.
        std::function<Bitmap()> libraryPicture;
        // From the browser pane back to the library.
        std::function<void()> leaveTopBar;
        // Knob and counter at the shelf page on show.
        std::function<void()> showShelfPage;
    };

    // Reads the reading places from the positions file. Books without a direction of their
    // own open in the direction `settings` says, which outlives the opener.
    ComicOpener(const RootScreens& screens, const Settings& settings, RootSteps root);

    // From outside (the command line, a drop): reports its own failures.
    void OpenComic(const QString& path);
    // A comic from outside while any screen may show (a second launch).
    void OpenFromAnyScreen(const QString& path);
    void OpenFromDialog();
    // A book tile's book, opened and made the first favourite.
    void OpenFromTile(const QString& path);
    void BackToLibrary();
    // Keeps the page and mode of the comic in the reader, which is being left.
    void RememberPlace();
    // A page could not be unpacked for want of disk space: said once per comic.
    void NoRoomForPages();
    void ComicLost(const QString& path);

    // A comic opened from outside the shelves was added to the shown list, which is reloaded
    // when the reader is left.
    bool ListChanged = false;

private:
    // Sets the comic, at the place its reader left it; false, after `errorText`, when it
    // could not be opened.
    bool SetComic(const QString& path, const QString& errorText);
    // From the library to the reader, once the comic was accepted.
    void ShowReader();
    void AddOpenedBook(const QString& path);

    void LayOutReader() { root_.layOutReader(); }
    void SetCaption(const QString& caption) { root_.setCaption(caption); }
    Bitmap LibraryPicture() const { return root_.libraryPicture(); }
    void TopBarToLibrary() { root_.leaveTopBar(); }
    void ShowShelfPage() { root_.showShelfPage(); }

    const Settings& settings_;
    RootSteps root_;
    // Where each comic was left.
    std::unique_ptr<PositionsFile> positions_;
};
