// The browser pane: help and link pages below the top bar, and the way back to the library.
#include "app/ComicExeGroup.h"
#include "app/ScreenMotion.h"
#include "links/BrowserView.h"
#include "links/FrameWebBrowser.h"
#include "links/WebAddress.h"

Bitmap TComicExeGroup::WindowShade() const {
    Bitmap shade(Width(), Height());
    shade_->Box().PaintOver(shade, shade.Rect());
    return shade;
}

Bitmap TComicExeGroup::LibraryPicture() const {
    Bitmap picture = WindowShade();
    picture.Draw(*LibraryScreen, LibraryScreen->X(), LibraryScreen->Y());
    return picture;
}

Bitmap TComicExeGroup::BarPicture() const {
    Bitmap picture(Width(), Height());
    picture.Draw(*TopBar, 0, 0, QRect(0, 0, Width(), TStartupGroup::kHeight));
    return picture;
}

void TComicExeGroup::ShowHelp() {
    const QUrl help = HelpPageUrl();
    ShowInPane(help, help.toLocalFile());
}

void TComicExeGroup::ShowLink(TURLWidget* tile) {
    // A placeholder ("none"), an empty address or another scheme goes nowhere.
    const std::optional<QUrl> address = WebAddressOf(tile->URL);
    if (!address) return;
    ShowInPane(*address, tile->URL);
}

void TComicExeGroup::ShowInPane(const QUrl& address, const QString& addressText) {
    // Without a web engine the library stays and the user's own browser shows the page.
    if (mainWindow_.window && !mainWindow_.paneAvailable()) {
        OpenInSystemBrowser(address);
        return;
    }
    TFrameWebBrowser* frame = BrowserFrame();
    if (frame) frame->Park();
    const Bitmap bar = BarPicture();
    const Bitmap library = LibraryPicture();
    SetVisibleQuietly(*LibraryScreen, false);
    ScreenEffect->PlayEffect(TMotionEffectKind::OpenVertically, bar, library,
                             MenuDelay(settings_.menuSpeed, 1), kScreenSteps);
    if (mainWindow_.window && frame) {
        frame->ShowIn(mainWindow_.window);
        frame->Navigate(address);
        frame->SetAddressText(addressText);
    }
    TopBar->SetVisible(true);
}

void TComicExeGroup::TopBarToLibrary() {
    if (TFrameWebBrowser* frame = BrowserFrame()) frame->Park();
    const Bitmap bar = BarPicture();
    const Bitmap library = LibraryPicture();
    SetVisibleQuietly(*TopBar, false);
    ScreenEffect->PlayEffect(TMotionEffectKind::OpenVertically, library, bar,
                             MenuDelay(settings_.menuSpeed, 1), kScreenSteps);
    LibraryScreen->SetVisible(true);
}
