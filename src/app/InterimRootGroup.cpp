/*
 * Runs the window's start screen and its reader. The constructor calls ReadTheme before any widget
 * is made, because the background then takes ThemeBackground and ThemeBackgroundStretched;
 * ReadSettings comes only once the reader exists. The destructor writes the settings and the theme
 * back. A comic opens either through OpenComic or through the open button's dialog. Both paths go
 * through Open, which learns of failure only from the reader's error callbacks setting fileError_.
 * A successful open shows the reader, and its back button hides it again.
 */
#include "app/InterimRootGroup.h"

#include "app/SettingsFiles.h"
#include "platform/AppFolder.h"
#include "platform/ComicFiles.h"
#include "platform/Dialogs.h"
#include "platform/HostWindow.h"
#include "app/AppSettings.h"

#include <QFileInfo>

namespace {
// Keeps `box` centred in a w x h area, never further left or up than the corner.
void Centre(TWidget& box, int w, int h) {
    // A box wider or taller than the area is pinned to 0 rather than going negative: w=950 with
    // width 400 gives x=275, while w=300 with width 400 gives 0.
    box.SetPosition(w > box.Width() ? (w - box.Width()) / 2 : 0,
                    h > box.Height() ? (h - box.Height()) / 2 : 0);
}
} // namespace

TInterimRootGroup::TInterimRootGroup(HostWindow* mainWindow) : mainWindow_(mainWindow) {
    ReadTheme();

    auto background = std::make_unique<TTiledBoxWidget>();
    background->Resize(950, 725);
    background->SetTileFile(ThemeBackground);
    background->SetStretched(ThemeBackgroundStretched);
    Background = Add(std::move(background));

    auto bar = std::make_unique<TTiledBoxWidget>();
    bar->Resize(950, 35);
    bar->SetTileFile(DataFile("bar1.bmp"));
    Bar = Add(std::move(bar));

    auto open = std::make_unique<TSButtonWidget>();
    open->Resize(58, 26);
    open->SetPosition(7, 4);
    open->SetBaseFile(DataFile("folder_open.bmp"));
    open->SetHoverFile(DataFile("folder_open1.bmp"));
    open->SetTransparentWidget(true);
    open->onMouseClick = [this](TWidget*, int, int, int, int) { OpenFromDialog(); };
    OpenButton = Add(std::move(open));

    auto hint = std::make_unique<TLabelWidget>();
    hint->SetFontName(QStringLiteral("DejaVu Sans"));
    hint->SetFontSize(16);
    hint->SetFontColor(RGBColor(166, 202, 240));
    hint->SetBGColor(0);
    hint->SetText(QStringLiteral("Open a comic book, or drop a .cbr or .cbz file here"));
    hint->SetAutoSize(true);
    hint->Resize(10, 10);
    hint->SetTransparentWidget(true);
    Hint = Add(std::move(hint));

    auto reader = std::make_unique<TReaderGroup2>();
    reader->SetVisible(false);
    reader->Resize(780, 707);
    // Both reports only raise fileError_; Open clears the flag before SetComicBook and checks it
    // straight after.
    reader->Comic->Speed = 50;
    reader->Comic->onRarError = [this](TWidget*) { fileError_ = true; };
    reader->Comic->onNoPage = [this](TWidget*) { fileError_ = true; };
    reader->BackButton->onMouseClick = [this](TWidget*, int, int, int, int) { BackToStart(); };
    ReaderScreen = Add(std::move(reader));

    // The page-turn delay is set from ComicBookMenuSpeed after ReadSettings, so it uses the value
    // from the file.
    ReadSettings();
    ReaderScreen->Comic->PageTurnDelay = ComicBookMenuSpeed;
    // The shade box is made last, after the theme has been read.
    shade_ = std::make_unique<ShadeBoxOwner>();
}

// The shade colours are taken from the box itself, over what ThemeVariables returns, so any
// colours set on the box are the ones kept.
TInterimRootGroup::~TInterimRootGroup() {
    WriteSettings();
    ThemeValues theme = ThemeVariables();
    theme.shadeLeft = shade_->Box().LeftColor();
    theme.shadeRight = shade_->Box().RightColor();
    WriteTheme(theme);
}

// Background and Hint keep their size and are re-centred. The bar stretches to the full width at
// its own height. The shade box and the reader fill the whole area.
void TInterimRootGroup::Resize(int width, int height) {
    SetSize(width, height);
    Fill(TransparentColor);
    shade_->Box().Resize(width, height);
    Centre(*Background, width, height);
    Bar->Resize(width, Bar->Height());
    Centre(*Hint, width, height);
    ReaderScreen->Resize(width, height);
    DrawGroup();
}

void TInterimRootGroup::OpenComic(const QString& path) {
    Open(path, QStringLiteral("File Error!"));
}

void TInterimRootGroup::OpenFromDialog() {
    const QStringList chosen = AppDialogs().OpenFiles(
        QStringLiteral("Open"), ComicDialogFilter(QStringLiteral("All ( Cbr, Cbz, Rar )")), false);
    // A cancelled dialog gives an empty list and nothing happens; otherwise only the first chosen
    // file is opened.
    if (!chosen.isEmpty()) Open(chosen.front(), QStringLiteral("File error!"));
}

void TInterimRootGroup::Open(const QString& path, const QString& errorText) {
    // Cleared first so that an error left over from an earlier book cannot fail this one.
    fileError_ = false;
    ReaderScreen->Comic->SetComicBook(path);
    if (fileError_) {
        fileError_ = false;
        AppDialogs().ShowMessage(errorText);
        return;
    }
    ShowReader();
}

void TInterimRootGroup::ShowReader() {
    ReaderScreen->SetVisible(true);
    TComicBookWidget* comic = ReaderScreen->Comic;
    // In single-page mode a book at index 0 is moved to index 1; double-page mode keeps 0.
    if (!comic->DoublePage() && comic->PageIndex() == 0) comic->SetPageIndex(1);
    ReaderScreen->FocusComic();
    // The caption gets only the archive's file name, so "/books/a.cbz" appends "a.cbz".
    if (mainWindow_)
        mainWindow_->SetCaption(QStringLiteral("quillzen - ") +
                                QFileInfo(comic->ComicBook()).fileName());
}

// Hiding the reader makes LibraryVisible true again, so dropped files are accepted once more.
void TInterimRootGroup::BackToStart() {
    ReaderScreen->SetVisible(false);
    if (mainWindow_) mainWindow_->SetCaption(QStringLiteral("quillzen"));
}
