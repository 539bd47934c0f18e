#include "app/ApplicationWindows.h"

#include "app/SWidgetBoard.h"
#include "platform/FreedMemory.h"

TFormQuillzen::TreeFactory ApplicationTree() {
    return {[](HostWindow* window) { return std::make_unique<TSWidgetBoard>(window, true); },
            [](TFormQuillzen& window) {
                TComicExeGroup::MainWindowLink link;
                link.window = &window;
                link.startLinkTileTimer = [&window] { window.StartLinkTileTimer(); };
                return std::make_unique<TComicExeGroup>(std::move(link));
            }};
}

ApplicationWindows::ApplicationWindows(const QString& commandLineComic,
                                       BrowserViewFactory makeBrowserView)
    : Hidden(std::move(makeBrowserView)), Main(ApplicationTree(), commandLineComic) {
    Root().Navigator->SetLibraryEditorMaker([this] { return &Folder(); });
    // Building the windows freed a good deal on its way (skin pictures decoded and scaled,
    // first layouts, covers read on helpers): it goes back to the system now, not at the
    // first comic closed.
    ReturnFreedMemory();
}

TFormFolder& ApplicationWindows::Folder() {
    if (!folder_) {
        folder_ = std::make_unique<TFormFolder>(Root().SpeedsForEditor());
        folder_->onChangeTheme = [this](TFormFolder*) { Theme().ShowEditor(); };
    }
    return *folder_;
}

TFormTheme& ApplicationWindows::Theme() {
    if (!theme_) theme_ = std::make_unique<TFormTheme>(Root().ThemeHooks());
    return *theme_;
}
