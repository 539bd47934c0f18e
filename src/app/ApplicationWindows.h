#pragma once
// The program's windows, made in their order: the hidden window that parks the browser
// frame, the main window with the whole widget tree, then the library editor and the theme
// editor. The editors are made the first time they are asked for (the library editor by the
// library screen's Edit button, the theme editor by the library editor's "Change Theme"), so
// that a start builds nothing before the library is painted that most runs never show. They
// go in the opposite order: the editors' hooks point into the main window's tree, and the
// tree parks the browser frame on the hidden window as it goes.
#include "app/ComicExeGroup.h"
#include "app/FormQuillzen.h"
#include "appearance/FormTheme.h"
#include "library/FormFolder.h"
#include "links/FormHidden.h"

#include <memory>

// The main window's tree: the application's board and its root group.
TFormQuillzen::TreeFactory ApplicationTree();

class ApplicationWindows {
public:
    // `commandLineComic` is opened when it names a comic file (IsComicFileName).
    explicit ApplicationWindows(const QString& commandLineComic = {},
                                BrowserViewFactory makeBrowserView = MakeBrowserView);

    TComicExeGroup& Root() { return static_cast<TComicExeGroup&>(Main.Root()); }
    // The editors, made on the first call.
    TFormFolder& Folder();
    TFormTheme& Theme();
    bool EditorsMade() const { return folder_ || theme_; }

    TFormHidden Hidden;
    TFormQuillzen Main;

private:
    std::unique_ptr<TFormFolder> folder_;
    std::unique_ptr<TFormTheme> theme_;
};
