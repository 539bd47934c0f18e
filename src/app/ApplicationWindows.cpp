#include "app/ApplicationWindows.h"

#include "app/AppSettings.h"
#include "app/SWidgetBoard.h"
#include "links/BrowserEngine.h"

TFormQuillzen::TreeFactory ApplicationTree() {
    return {[](HostWindow* window) { return std::make_unique<TSWidgetBoard>(window, true); },
            [](TFormQuillzen& window) {
                TComicExeGroup::MainWindowLink link;
                link.window = &window;
                link.enableTimer1 = [&window] { window.EnableTimer1(); };
                return std::make_unique<TComicExeGroup>(std::move(link));
            }};
}

ApplicationWindows::ApplicationWindows(const QString& commandLineComic,
                                       BrowserViewFactory makeBrowserView)
    : Hidden(std::move(makeBrowserView)), Main(ApplicationTree(), commandLineComic),
      Folder(EditorSpeeds{MenuSpeed, ComicBookMenuSpeed, BookIconSpeed, LinkIconSpeed,
                          ReadRightToLeft}),
      Theme(Root().ThemeHooks()) {
    // Before the main window is first shown: the pane's view must not make it anew later.
    PrepareWindowForBrowserEngine(Main);
    Root().SetLibraryEditor(&Folder);
    Folder.onChangeTheme = [this](TFormFolder*) { Theme.ShowEditor(); };
}
