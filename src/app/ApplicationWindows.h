#pragma once
// The program's windows, made in their start-up order: the hidden window that parks the
// browser frame, the main window with the whole widget tree, then the library editor and the
// theme editor, both hidden until asked for. They go in the opposite order: the editors'
// hooks point into the main window's tree, and the tree parks the browser frame on the hidden
// window as it goes.
#include "app/ComicExeGroup.h"
#include "app/FormQuillzen.h"
#include "appearance/FormTheme.h"
#include "library/FormFolder.h"
#include "links/FormHidden.h"

// The main window's tree: the application's board and its root group.
TFormQuillzen::TreeFactory ApplicationTree();

class ApplicationWindows {
public:
    // `commandLineComic` is opened when it names a comic file (IsComicFileName).
    explicit ApplicationWindows(const QString& commandLineComic = {},
                                BrowserViewFactory makeBrowserView = MakeBrowserView);

    TComicExeGroup& Root() { return static_cast<TComicExeGroup&>(Main.Root()); }

    TFormHidden Hidden;
    TFormQuillzen Main;
    TFormFolder Folder;
    TFormTheme Theme;
};
