#include "app/ComicExeGroup.h"

#include "app/AppSettings.h"
#include "app/LinkFlags.h"
#include "imaging/PicturePreload.h"
#include "links/BrowserView.h"
#include "links/FormHidden.h"
#include "links/UpdateThread.h"
#include "platform/AppFolder.h"
#include "platform/HostWindow.h"
#include "widgets/DetachedFromParent.h"
#include "widgets/WidgetBoard.h"
#include "widgets/WidgetTree.h"

TFrameWebBrowser* BrowserFrame() {
    TFormHidden* hidden = FormHidden();
    return hidden ? hidden->FrameWebBrowser1() : nullptr;
}

TComicExeGroup::TComicExeGroup(MainWindowLink mainWindow) : mainWindow_(std::move(mainWindow)) {
    if (!mainWindow_.paneAvailable) mainWindow_.paneAvailable = BrowserPaneAvailable;
    LoadTheme();
    {
        // Several screens show the same bars and sliders: each picture is read once, and the
        // workers decode them while the widgets are made.
        const PicturePreload pictures(ScreenPictures());
        BuildLibraryScreen();
        BuildReaderScreen();
        BuildTopBar();
    }
    ScreenEffect = std::make_unique<TMotionEffectMaker>(this);
    ShelfEffect = std::make_unique<TMotionEffectMaker>(LibraryScreen->Shelves);
    LoadSettings();
    positions_ = std::make_unique<PositionsFile>(AppPath(kPositionsFile));
    shade_ = std::make_unique<ShadeBoxOwner>();
    ListChanged = false;
    StartLinkUpdater();
}

TComicExeGroup::TComicExeGroup() : TComicExeGroup(MainWindowLink{}) {}

void TComicExeGroup::StartLinkUpdater() {
    TUpdateThread::Options options;
    options.linkServer = LinkServer;
    updater_ = std::make_unique<TUpdateThread>(
        std::move(options),
        [](int n) {
            (n == 1 ? LinkChanged1 : n == 2 ? LinkChanged2 : LinkChanged3) = true;
        },
        [enable = mainWindow_.startLinkTileTimer] {
            if (enable) enable();
        });
}

void TComicExeGroup::CloseDown() {
    if (closedDown_) return;
    closedDown_ = true;
    // Its reports reach the link tiles and the main window's timer.
    updater_.reset();
    // A frame still shown in the main window would go with it.
    if (TFrameWebBrowser* frame = BrowserFrame()) frame->Park();
    RememberPlace();
    SaveSettings();
}

TComicExeGroup::~TComicExeGroup() {
    updater_.reset();
    if (TFrameWebBrowser* frame = BrowserFrame()) frame->Park();
    ScreenEffect.reset();
    ShelfEffect.reset();
    shade_.reset();
}

void TComicExeGroup::Resize(int width, int height) {
    Reshape(width, height); // composed whole below
    const int w = LibraryScreen->Width(), h = LibraryScreen->Height();
    LibraryScreen->SetPosition(width > w ? (width - w) / 2 : 0, height > h ? (height - h) / 2 : 0);
    {
        // Each screen's own redraw would recompose this group and the board, and copy the
        // whole board to the window, once per screen and slider: all are composed once, below.
        const DetachedFromParent quietBar(*TopBar);
        const DetachedFromParent quietLibrary(*LibraryScreen);
        TopBar->Resize(Width(), TopBar->Height());
        LibraryScreen->Resize(w, h);
    }
    // A hidden reader follows when a comic opens next.
    if (ReaderScreen->Visible()) LayOutReader();
    if (TFrameWebBrowser* frame = BrowserFrame())
        frame->Place(QRect(TopBar->X(), TopBar->Y() + TStartupGroup::kHeight, Width(),
                           Height() - TStartupGroup::kHeight));
    DrawGroup();
}

void TComicExeGroup::LayOutReader() {
    if (ReaderScreen->Width() == Width() && ReaderScreen->Height() == Height()) return;
    // Its redraw would recompose this group and the board: the caller shows it.
    const DetachedFromParent quiet(*ReaderScreen);
    ReaderScreen->Resize(Width(), Height());
}

void TComicExeGroup::SetCaption(const QString& caption) {
    if (TWidgetBoard* board = BoardOf(this))
        if (HostWindow* window = board->Parent()) window->SetCaption(caption);
}

void TComicExeGroup::RedrawBoard() {
    if (TWidgetBoard* board = BoardOf(this)) board->DrawGroup();
}
