#pragma once
// The library's shelves: changes of book list and of shelf page with their motion, the live
// page counter under the slider, and the library editor that rewrites the lists. It works on
// the root group's library screen and its shelf motion.
#include "app/RootScreens.h"
#include "app/Settings.h"

#include <QPointer>
#include <QString>
#include <functional>

class TFormFolder;

class ShelfNavigator : private RootScreens {
public:
    // The shelves move at the menu speed of `settings`, which outlives the navigator;
    // `speedsChanged` is told when the library editor closes, whose bars change the speeds.
    ShelfNavigator(const RootScreens& screens, const Settings& settings,
                   std::function<void()> speedsChanged);

    // A list tile: the list's shelves slide in (the main list's at the page left).
    void ShowList(const QString& name);
    // The slider let go at `position`: the shelves slide to that page.
    void ShelfSlid(int position);
    // The slider moving over `position`: the counter follows.
    void ShelfCounter(int position);
    // A key on the library screen: Left/Page Up and Right/Page Down step one shelf page back
    // and forward, Home and End go to the first and last. True when the key is one of them,
    // even at an end where it moves nothing.
    bool ShelfKey(int key);
    // One wheel notch over the library screen: down steps forward, up back.
    void ShelfWheel(bool down);
    // Another list was loaded: its first page.
    void BooksLoaded();
    // Knob and counter at the shelf page on show.
    void ShowShelfPage();
    // The shelf counter's text for page `page` of a list of `lines` lines.
    static QString ShelfCounterText(qint64 lines, int page);

    void ShowLibraryEditor();
    void LibraryEditorClosed();
    // The library editor its button shows; none until the editor exists.
    void SetLibraryEditor(TFormFolder* editor);
    // Or the maker of the editor, asked the first time the button wants one, so that a start
    // builds no editor before the library is painted.
    void SetLibraryEditorMaker(std::function<TFormFolder*()> make) {
        makeLibraryEditor_ = std::move(make);
    }

    // The main list's page to return to from a list.
    int SavedMainPage = 0;

private:
    // The shelves slide to `page` as from a released knob; at the page on show (an end
    // stepped beyond) nothing moves or is painted.
    void StepTo(int page);
    void ApplySpeeds() { speedsChanged_(); }

    const Settings& settings_;
    std::function<void()> speedsChanged_;
    QPointer<TFormFolder> libraryEditor_;
    std::function<TFormFolder*()> makeLibraryEditor_;
};
