// The three screens the root group holds, built and wired to its handlers: every button,
// tile and slider of a screen reaches the root group, never another screen.
#include "app/ComicExeGroup.h"
#include "library/BookList.h"
#include "library/CoverThumbnails.h"
#include "links/URLGroup.h"
#include "platform/AppFolder.h"

#include <algorithm>

namespace {

// The library screen's fixed size, which is also the smallest and first size of the window.
constexpr int kLibraryScreenWidth = 950;
constexpr int kLibraryScreenHeight = 725;

// The cover thumbnail the library shows for a comic the reader opened; made once, and the
// reader needs nothing of it.
void MakeCover(const QString& archive) {
    (void)MakeCoverThumbnail(archive, AppPath(QStringLiteral("Library")), kThumbnailWidth,
                             kThumbnailHeight);
}

} // namespace

QStringList TComicExeGroup::ScreenPictures(const ThemeValues& theme) {
    // A file missing here is read when it is first shown, as any other; one named here but
    // not shown costs a worker's decode.
    QStringList files{theme.background, theme.library, theme.url};
    for (const char* name :
         {"bar1.bmp", "b_back.bmp", "b_back1.bmp", "folder_open.bmp", "folder_open1.bmp",
          "SliderBase.bmp", "slider1.bmp", "folderedit.bmp", "folderedit1.bmp", "favorites.jpg"})
        files << DataFile(name);
    for (int n = 1; n <= kLinkTiles; ++n)
        files << LinkPictureFile(n);
    for (const char* name :
         {"switch_on.bmp", "switch_off.bmp", "slider2.bmp", "backbutton1.bmp", "backbutton2.bmp",
          "rtl_on.bmp", "rtl_off.bmp", "ToLibrary1.png", "ToLibrary.png"})
        files << DataFile(name);
    return files;
}

void TComicExeGroup::BuildLibraryScreen() {
    auto screen = std::make_unique<TLibraryGroup>();
    screen->WidgetName.clear();
    screen->SetPosition(0, 0);
    screen->SetBackgroundPicture(settings_.theme.background, settings_.theme.backgroundStretched);
    screen->Shelves->SetBackgroundPicture(settings_.theme.library,
                                          settings_.theme.libraryStretched);

    screen->OpenButton->onMouseClick = [this](TWidget*, int, int, int, int) {
        Opener->OpenFromDialog();
    };
    for (TBookWidget* tile : screen->Shelves->Tiles)
        tile->onMouseClick = [this, tile](TWidget*, int, int, int, int) { BookTileClicked(tile); };
    screen->Shelves->SetHeight(598);
    screen->HelpButton->onMouseClick = [this](TWidget*, int, int, int, int) { ShowHelp(); };
    screen->EditorButton->onMouseClick = [this](TWidget*, int, int, int, int) {
        Navigator->ShowLibraryEditor();
    };
    screen->PageSlider->Slider->onEndSliding = [this](TWidget*, int position) {
        Navigator->ShelfSlid(position);
    };
    screen->PageSlider->Slider->onPositionChanged = [this](TWidget*, int position) {
        Navigator->ShelfCounter(position);
    };
    screen->onLoadBooks = [this](TWidget*) { Navigator->BooksLoaded(); };
    LibraryScreen = screen.get(); // the load below may raise onLoadBooks
    screen->LoadBookList(kMainListFile);
    // The main list's own file raised no onLoadBooks: the counter reads the page on show
    // instead of its bare "0". Nothing is on a window yet to paint onto.
    screen->PageLabel->SetText(ShelfNavigator::ShelfCounterText(screen->BookCount(), 0));
    screen->PageSlider->Slider->SetRange(std::max(1, screen->LastPage()), 0);

    auto links = std::make_unique<TURLGroup>();
    links->SetBackgroundPicture(settings_.theme.url, settings_.theme.urlStretched);
    for (TURLWidget* tile : links->Tiles)
        tile->onMouseClick = [this, tile](TWidget*, int, int, int, int) { ShowLink(tile); };
    LinkTiles = screen->AttachLinkTiles(std::move(links));

    screen->SetVisible(true);
    screen->Resize(kLibraryScreenWidth, kLibraryScreenHeight);
    Add(std::move(screen));
}

void TComicExeGroup::BuildReaderScreen() {
    auto reader = std::make_unique<TReaderGroup>();
    reader->WidgetName.clear();
    reader->SetPosition(0, 0);
    reader->SetVisible(false);
    // Hidden until a comic opens, and laid out only then (LayOutReader), at the window's size
    // of that moment: a start, and a library that is never left, hold none of its pictures.
    reader->BackButton->onMouseClick = [this](TWidget*, int, int, int, int) {
        Opener->BackToLibrary();
    };
    reader->Comic->Speed = 50;
    reader->Comic->onNoRoom = [this](TWidget*) { Opener->NoRoomForPages(); };
    reader->Comic->onComicLost = [this](TWidget*, const QString& path) { Opener->ComicLost(path); };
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
