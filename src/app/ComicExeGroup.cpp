#include "app/ComicExeGroup.h"

#include "imaging/PicturePreload.h"
#include "library/BookList.h"
#include "links/BrowserView.h"
#include "links/FormHidden.h"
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
        const PicturePreload pictures(ScreenPictures(settings_.theme));
        BuildLibraryScreen();
        BuildReaderScreen();
        BuildTopBar();
    }
    screenEffect_ = std::make_unique<TMotionEffectMaker>(this);
    shelfEffect_ = std::make_unique<TMotionEffectMaker>(LibraryScreen->Shelves);
    ScreenEffect = screenEffect_.get();
    ShelfEffect = shelfEffect_.get();
    LoadSettings();
    Opener = std::make_unique<ComicOpener>(*this, settings_, OpenerSteps());
    Navigator = std::make_unique<ShelfNavigator>(*this, settings_, [this] { ApplySpeeds(); });
    shade_ = std::make_unique<ShadeBoxOwner>(settings_.theme.shadeLeft, settings_.theme.shadeRight);
    Refresher = std::make_unique<LinkRefresher>(*LinkTiles, settings_.linkServer,
                                                mainWindow_.startLinkTileTimer);
}

TComicExeGroup::TComicExeGroup() : TComicExeGroup(MainWindowLink{}) {}

ComicOpener::RootSteps TComicExeGroup::OpenerSteps() {
    ComicOpener::RootSteps steps;
    steps.layOutReader = [this] { LayOutReader(); };
    steps.setCaption = [this](const QString& caption) { SetCaption(caption); };
    steps.libraryPicture = [this] { return LibraryPicture(); };
    steps.leaveTopBar = [this] { TopBarToLibrary(); };
    steps.showShelfPage = [this] { Navigator->ShowShelfPage(); };
    return steps;
}

bool TComicExeGroup::LibraryVisible() const {
    return LibraryScreen->Visible();
}

bool TComicExeGroup::ShelvesTakeInput() const {
    // Only the library on show steps its shelves, and not while a motion holds the input
    // locked or the knob is being dragged: the drag's release decides the page then.
    if (!LibraryVisible()) return false;
    const TWidgetBoard* board = BoardOf(LibraryScreen);
    return !board || (!board->InputLocked && !board->MouseCaptureWidget());
}

bool TComicExeGroup::ScreenKey(int key) {
    return ShelvesTakeInput() && Navigator->ShelfKey(key);
}

bool TComicExeGroup::ScreenWheel(bool down) {
    if (!ShelvesTakeInput()) return false;
    Navigator->ShelfWheel(down);
    return true;
}

void TComicExeGroup::BookTileClicked(TBookWidget* tile) {
    const QString p = tile->ComicBook;
    // The kind by the entry without its blanks, as the shelves told it when they showed the
    // tile; a book keeps its line as stored for its path.
    if (IsBookEntry(TrimEntry(p)))
        Opener->OpenFromTile(p);
    else
        Navigator->ShowList(p);
}

void TComicExeGroup::CloseDown() {
    if (closedDown_) return;
    closedDown_ = true;
    // Its reports reach the link tiles and the main window's timer.
    Refresher->Stop();
    // A frame still shown in the main window would go with it.
    if (TFrameWebBrowser* frame = BrowserFrame()) frame->Park();
    Opener->RememberPlace();
    SaveSettings();
}

TComicExeGroup::~TComicExeGroup() {
    Refresher.reset();
    if (TFrameWebBrowser* frame = BrowserFrame()) frame->Park();
    ScreenEffect = ShelfEffect = nullptr;
    screenEffect_.reset();
    shelfEffect_.reset();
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
