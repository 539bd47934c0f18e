#include "app/ComicExeGroup.h"

#include "app/AppSettings.h"
#include "app/LinkFlags.h"
#include "app/SettingsFiles.h"
#include "library/BookList.h"
#include "library/CoverThumbnails.h"
#include "library/FormFolder.h"
#include "links/BrowserView.h"
#include "links/FormHidden.h"
#include "links/UpdateThread.h"
#include "links/WebAddress.h"
#include "platform/AppFolder.h"
#include "platform/ComicFiles.h"
#include "platform/Dialogs.h"
#include "platform/HostWindow.h"
#include "widgets/DetachedFromParent.h"
#include "widgets/WidgetBoard.h"
#include "widgets/WidgetTree.h"
#include "widgets/WindowPainting.h"

#include <QFileInfo>
#include <algorithm>
#include <limits>

namespace {

constexpr int kScreenSteps = 45;
constexpr int kListSteps = 40;
constexpr int kShelfSteps = 50;

// Trunc(factor × MenuSpeed) milliseconds, as a frame delay can hold it.
std::uint16_t MenuDelay(double factor) {
    const double ms = factor * MenuSpeed;
    if (!(ms > 0)) return 0;
    return static_cast<std::uint16_t>(
        std::min(ms, double(std::numeric_limits<std::uint16_t>::max())));
}

// A change of Visible that recomposes nothing: the transition that follows shows the change.
void SetVisibleQuietly(TWidget& widget, bool visible) {
    const DetachedFromParent quiet(widget);
    widget.SetVisible(visible);
}

// The shelf page a slider position stands for: Trunc(lines / 15 × position / 100), exactly.
qint64 PageAt(qint64 lines, int position) {
    return lines * position / (100 * qint64(kTilesPerPage));
}

// The cover thumbnail the library shows for a comic the reader opened; made once, and the
// reader needs nothing of it.
void MakeCover(const QString& archive) {
    (void)MakeCoverThumbnail(archive, AppPath(QStringLiteral("Library")), kThumbnailWidth,
                             kThumbnailHeight);
}

void ShowError(const QString& text) {
    AppDialogs().ShowMessage(text);
}

} // namespace

TFrameWebBrowser* BrowserFrame() {
    TFormHidden* hidden = FormHidden();
    return hidden ? hidden->FrameWebBrowser1() : nullptr;
}

TComicExeGroup::TComicExeGroup(MainWindowLink mainWindow) : mainWindow_(std::move(mainWindow)) {
    if (!mainWindow_.paneAvailable) mainWindow_.paneAvailable = BrowserPaneAvailable;
    ReadTheme();
    BuildLibraryScreen();
    BuildReaderScreen();
    BuildTopBar();
    ScreenEffect = std::make_unique<TMotionEffectMaker>(this);
    ShelfEffect = std::make_unique<TMotionEffectMaker>(LibraryScreen->Shelves);
    ReadSettings();
    ApplySpeeds();
    shade_ = std::make_unique<ShadeBoxOwner>();
    ListChanged = false;
    TUpdateThread::Options options;
    options.linkServer = LinkServer;
    updater_ = std::make_unique<TUpdateThread>(
        std::move(options),
        [](int n) {
            (n == 1 ? LinkChanged1 : n == 2 ? LinkChanged2 : LinkChanged3) = true;
        },
        [enable = mainWindow_.enableTimer1] {
            if (enable) enable();
        });
}

TComicExeGroup::TComicExeGroup() : TComicExeGroup(MainWindowLink{}) {}

void TComicExeGroup::BuildLibraryScreen() {
    auto screen = std::make_unique<TLibraryGroup>();
    screen->WidgetName.clear();
    screen->SetPosition(0, 0);
    screen->SetBackgroundPicture(ThemeBackground, ThemeBackgroundStretched);
    screen->Shelves->SetBackgroundPicture(ThemeLibrary, ThemeLibraryStretched);

    screen->OpenButton->onMouseClick = [this](TWidget*, int, int, int, int) { OpenFromDialog(); };
    for (TBookWidget* tile : screen->Shelves->Tiles)
        tile->onMouseClick = [this, tile](TWidget*, int, int, int, int) { BookTileClicked(tile); };
    screen->Shelves->SetHeight(598);
    screen->HelpButton->onMouseClick = [this](TWidget*, int, int, int, int) { ShowHelp(); };
    screen->EditorButton->onMouseClick = [this](TWidget*, int, int, int, int) {
        ShowLibraryEditor();
    };
    screen->PageSlider->Slider->onEndSliding = [this](TWidget*, int position) {
        ShelfSlid(position);
    };
    screen->PageSlider->Slider->onPositionChanged = [this](TWidget*, int position) {
        ShelfCounter(position);
    };
    screen->onLoadBooks = [this](TWidget*) { BooksLoaded(); };
    LibraryScreen = screen.get(); // the load below may raise onLoadBooks
    screen->LoadBookList(kMainListFile);

    auto links = std::make_unique<TURLGroup>();
    links->SetBackgroundPicture(ThemeURL, ThemeURLStretched);
    for (TURLWidget* tile : links->Tiles)
        tile->onMouseClick = [this, tile](TWidget*, int, int, int, int) { ShowLink(tile); };
    LinkTiles = screen->AttachLinkTiles(std::move(links));

    screen->SetVisible(true);
    screen->Resize(950, 725);
    Add(std::move(screen));
}

void TComicExeGroup::BuildReaderScreen() {
    auto reader = std::make_unique<TReaderGroup2>();
    reader->WidgetName.clear();
    reader->SetPosition(0, 0);
    reader->SetVisible(false);
    reader->Resize(780, 707);
    reader->BackButton->onMouseClick = [this](TWidget*, int, int, int, int) { BackToLibrary(); };
    reader->Comic->Speed = 50;
    reader->Comic->onRarError = [this](TWidget*) { FileError = true; };
    reader->Comic->onNoPage = [this](TWidget*) { FileError = true; };
    reader->Comic->onCoverWanted = [](TWidget*, const QString& archive) { MakeCover(archive); };
    ReaderScreen = Add(std::move(reader));
}

void TComicExeGroup::BuildTopBar() {
    auto bar = std::make_unique<TStartupGroup>();
    bar->WidgetName.clear();
    bar->SetPosition(0, 0);
    bar->SetVisible(false);
    bar->Resize(950, TStartupGroup::kHeight);
    bar->LibraryButton->onMouseClick = [this](TWidget*, int, int, int, int) { TopBarToLibrary(); };
    TopBar = Add(std::move(bar));
}

TComicExeGroup::~TComicExeGroup() {
    // Its reports reach the link tiles and the main window's timer.
    updater_.reset();
    // A frame still shown in the main window would go with it.
    if (TFrameWebBrowser* frame = BrowserFrame()) frame->Park();
    ScreenEffect.reset();
    ShelfEffect.reset();
    WriteSettings();
    ThemeValues theme;
    theme.shadeLeft = shade_->Box().LeftColor();
    theme.shadeRight = shade_->Box().RightColor();
    theme.background = LibraryScreen->Background->TileFile();
    theme.backgroundStretched = LibraryScreen->Background->Stretched();
    theme.library = LibraryScreen->Shelves->Background->TileFile();
    theme.libraryStretched = LibraryScreen->Shelves->Background->Stretched();
    theme.url = LinkTiles->Background->TileFile();
    theme.urlStretched = LinkTiles->Background->Stretched();
    WriteTheme(theme);
    shade_.reset();
}

void TComicExeGroup::Resize(int width, int height) {
    SetSize(width, height);
    Fill(0);
    shade_->Box().Resize(width, height);
    const int w = LibraryScreen->Width(), h = LibraryScreen->Height();
    LibraryScreen->SetPosition(width > w ? (width - w) / 2 : 0, height > h ? (height - h) / 2 : 0);
    TopBar->Resize(Width(), TopBar->Height());
    LibraryScreen->Resize(w, h);
    ReaderScreen->Resize(width, height);
    if (TFrameWebBrowser* frame = BrowserFrame())
        frame->Place(QRect(TopBar->X(), TopBar->Y() + TStartupGroup::kHeight, Width(),
                           Height() - TStartupGroup::kHeight));
    DrawGroup();
}

void TComicExeGroup::ApplySpeeds() {
    ReaderScreen->Comic->PageTurnDelay = ComicBookMenuSpeed;
    LibraryScreen->Shelves->SetZoomDelay(BookIconSpeed);
    LinkTiles->SetZoomDelay(LinkIconSpeed);
}

void TComicExeGroup::SetCaption(const QString& caption) {
    if (TWidgetBoard* board = BoardOf(this))
        if (HostWindow* window = board->Parent()) window->SetCaption(caption);
}

void TComicExeGroup::RedrawBoard() {
    if (TWidgetBoard* board = BoardOf(this)) board->DrawGroup();
}

bool TComicExeGroup::SetComic(const QString& path, const QString& errorText) {
    FileError = false;
    ReaderScreen->Comic->SetComicBook(path);
    if (!FileError) return true;
    FileError = false;
    ShowError(errorText);
    return false;
}

void TComicExeGroup::ShowReader() {
    SetVisibleQuietly(*LibraryScreen, false);
    ScreenEffect->PlayEffect(TMotionEffectKind::OpenVertically, *ReaderScreen, *LibraryScreen, 0,
                             kScreenSteps);
    ReaderScreen->SetVisible(true);
    TComicBookWidget& comic = *ReaderScreen->Comic;
    if (!comic.DoublePage() && comic.PageIndex() == 0) comic.SetPageIndex(1);
    ReaderScreen->FocusComic();
    SetCaption(QStringLiteral("quillzen - ") + QFileInfo(comic.ComicBook()).fileName());
}

void TComicExeGroup::AddOpenedBook(const QString& path) {
    // A list that cannot be written keeps what it held; the comic shows all the same.
    (void)LibraryScreen->AddBookToList(path);
}

void TComicExeGroup::OpenComic(const QString& path) {
    if (!SetComic(path, QStringLiteral("File Error!"))) return;
    ListChanged = true;
    ShowReader();
    AddOpenedBook(path);
}

void TComicExeGroup::OpenFromDialog() {
    // The dialogs take Qt's filter form of "All ( Cbr, Rar )|*.cbr;*.rar;", with the ZIP
    // comics the reader opens too.
    const QStringList chosen = AppDialogs().OpenFiles(
        QStringLiteral("Open"), ComicDialogFilter(QStringLiteral("All ( Cbr, Cbz, Rar )")), false);
    if (chosen.isEmpty()) return;
    const QString path = chosen.front();
    if (!SetComic(path, QStringLiteral("File error!"))) return;
    ListChanged = true;
    ShowReader();
    AddOpenedBook(path);
}

void TComicExeGroup::BookTileClicked(TBookWidget* tile) {
    const QString p = tile->ComicBook;
    // The kind by the entry without its blanks, as the shelves told it when they showed the
    // tile; a book keeps its line as stored for its path.
    if (IsBookEntry(TrimEntry(p))) {
        if (!QFileInfo(p).isFile()) {
            ShowError(p + QStringLiteral(" : File Not Found."));
            return;
        }
        if (!SetComic(p, QStringLiteral("File error!"))) return;
        ShowReader();
        QString error;
        if (!UpdateFavorites(p, &error)) ShowError(error);
        return;
    }

    TBooksGroup& shelves = *LibraryScreen->Shelves;
    const Bitmap oldPicture = shelves;
    const bool toMain = IsMainListName(p);
    {
        const DetachedFromParent quiet(shelves);
        if (!toMain) SavedMainPage = LibraryScreen->libraryIndex();
        LibraryScreen->LoadBookList(ListFileOfName(p));
        LibraryScreen->SetlibraryIndex(toMain ? SavedMainPage : 0);
    }
    if (toMain)
        ShelfEffect->PlayEffect(TMotionEffectKind::PushDown, shelves, oldPicture, MenuDelay(2),
                                kListSteps);
    else
        ShelfEffect->PlayEffect(TMotionEffectKind::PushUp, oldPicture, shelves, MenuDelay(2),
                                kListSteps);
    shelves.Refresh();
}

Bitmap TComicExeGroup::LibraryPicture() const {
    Bitmap picture(Width(), Height());
    picture.Draw(shade_->Box(), 0, 0);
    picture.Draw(*LibraryScreen, LibraryScreen->X(), LibraryScreen->Y());
    return picture;
}

Bitmap TComicExeGroup::BarPicture() const {
    Bitmap picture(Width(), Height());
    picture.Draw(*TopBar, 0, 0, QRect(0, 0, Width(), TStartupGroup::kHeight));
    return picture;
}

void TComicExeGroup::BackToLibrary() {
    if (ListChanged) {
        const int page = LibraryScreen->libraryIndex();
        LibraryScreen->LoadBookList(LibraryScreen->BookListFile());
        LibraryScreen->SetlibraryIndex(page);
        ListChanged = false;
    }
    SetVisibleQuietly(*ReaderScreen, false);
    ScreenEffect->PlayEffect(TMotionEffectKind::OpenSideways, LibraryPicture(), *ReaderScreen, 0,
                             kScreenSteps);
    LibraryScreen->SetVisible(true);
    // Keys belong to the screen on show: the hidden comic would turn its pages over the
    // library, straight onto the window, and Escape would leave the reader again.
    if (TWidgetBoard* board = BoardOf(this)) board->SetKeyboardInputWidget(LibraryScreen);
    SetCaption(QStringLiteral("quillzen "));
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
    ScreenEffect->PlayEffect(TMotionEffectKind::OpenVertically, bar, library, MenuDelay(1),
                             kScreenSteps);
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
    ScreenEffect->PlayEffect(TMotionEffectKind::OpenVertically, library, bar, MenuDelay(1),
                             kScreenSteps);
    LibraryScreen->SetVisible(true);
}

void TComicExeGroup::ShelfSlid(int position) {
    TBooksGroup& shelves = *LibraryScreen->Shelves;
    const Bitmap oldPicture = shelves;
    const int oldPage = LibraryScreen->libraryIndex();
    {
        const DetachedFromParent quiet(shelves);
        const qint64 page = PageAt(LibraryScreen->BookCount(), position);
        if (page <= std::numeric_limits<int>::max())
            LibraryScreen->SetlibraryIndex(static_cast<int>(page));
    }
    const int newPage = LibraryScreen->libraryIndex();
    if (newPage < oldPage)
        ShelfEffect->PlayEffect(TMotionEffectKind::PushRight, shelves, oldPicture, MenuDelay(1),
                                kShelfSteps);
    else if (newPage > oldPage)
        ShelfEffect->PlayEffect(TMotionEffectKind::PushLeft, shelves, oldPicture, MenuDelay(1),
                                kShelfSteps);
    shelves.Refresh();
}

void TComicExeGroup::ShelfCounter(int position) {
    TLabelWidget& label = *LibraryScreen->PageLabel;
    Bitmap beneath;
    SnapshotBeneath(&label, beneath);
    {
        const DetachedFromParent quiet(label);
        const qint64 lines = LibraryScreen->BookCount();
        label.SetText(
            QStringLiteral("%1 of %2").arg(PageAt(lines, position)).arg(lines / kTilesPerPage));
        beneath.DrawKeyed(label, 0, 0, label.TransparentColor);
        label.Assign(beneath);
    }
    PaintToWindow(&label);
}

void TComicExeGroup::BooksLoaded() {
    LibraryScreen->PageSlider->Slider->SetPosition(0);
    ShelfCounter(0);
}

void TComicExeGroup::SetLibraryEditor(TFormFolder* editor) {
    libraryEditor_ = editor;
}

void TComicExeGroup::ShowLibraryEditor() {
    if (!libraryEditor_) return;
    libraryEditor_->onClose = [this](TFormFolder*) { LibraryEditorClosed(); };
    libraryEditor_->ShowEditor();
}

void TComicExeGroup::LibraryEditorClosed() {
    LibraryScreen->LoadBookList(kMainListFile);
    LibraryScreen->SetlibraryIndex(0);
    // The editor's bars changed the speeds in memory.
    ApplySpeeds();
}
