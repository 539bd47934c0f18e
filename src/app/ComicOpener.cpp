// Opening comics from every source at the place they were left, and leaving the reader for
// the library.
#include "app/ComicOpener.h"

#include "app/ScreenMotion.h"
#include "app/StartupGroup.h"
#include "archive/ComicProblem.h"
#include "effects/MotionEffectMaker.h"
#include "library/BookComicInfo.h"
#include "library/BookList.h"
#include "library/LibraryGroup.h"
#include "platform/AppFolder.h"
#include "platform/ComicFiles.h"
#include "platform/Dialogs.h"
#include "platform/NativePath.h"
#include "reader/ReaderGroup.h"
#include "widgets/WidgetBoard.h"
#include "widgets/WidgetTree.h"

#include <QFileInfo>

namespace {

// One spelling for every source a comic is opened from.
const QString kFileErrorText = QStringLiteral("File Error!");

void ShowError(const QString& text) {
    AppDialogs().ShowMessage(text);
}

} // namespace

ComicOpener::ComicOpener(const RootScreens& screens, const Settings& settings, RootSteps root)
    : RootScreens(screens), settings_(settings), root_(std::move(root)),
      positions_(std::make_unique<PositionsFile>(AppPath(kPositionsFile))) {}

void ComicOpener::RememberPlace() {
    const TComicBookWidget& comic = *ReaderScreen->Comic;
    if (comic.PageCount() == 0) return;
    ReadingPosition place;
    place.pageIndex = comic.PageIndex();
    place.doublePage = comic.DoublePage();
    // The direction it was read in: the book's own, or the default it opened with.
    place.rightToLeft = comic.RightToLeft();
    // The place is kept for this run all the same; a full disk is no reason to stop reading.
    if (const Result<void> saved = positions_->Remember(comic.ComicBook(), place); !saved)
        WarnFailure(QStringLiteral("The reading place was not saved"), saved.error());
}

bool ComicOpener::SetComic(const QString& path, const QString& errorText) {
    // Another comic replaces the one in the reader, which is left where it stands.
    if (path != ReaderScreen->Comic->ComicBook()) RememberPlace();
    // The pages are decoded for the slots they show in.
    LayOutReader();
    TComicBookWidget& comic = *ReaderScreen->Comic;
    const std::optional<ReadingPosition> place = positions_->Find(path);
    const ComicLoading& loading =
        place ? comic.SetComicBook(path, place->pageIndex, place->doublePage)
              : comic.SetComicBook(path);
    if (!loading.Failed()) {
        // A book read here before keeps its own direction; any other is read the way the
        // library editor's setting says, or right to left when its ComicInfo.xml asks for it,
        // until the reader's switch is turned.
        ReaderScreen->SetRightToLeft(
            place ? place->rightToLeft
                  : (settings_.readRightToLeft || ComicInfoReadsRightToLeft(path)));
        return true;
    }
    // The fixed first line, then the reason a user can act on.
    ShowError(errorText + QLatin1Char('\n') + ComicProblemText(loading.problem));
    return false;
}

void ComicOpener::NoRoomForPages() {
    ShowError(kFileErrorText + QLatin1Char('\n') + ComicProblemText(ComicProblem::NoRoom));
}

// The comic on show changed on disk into something that cannot be read, or went: the reader
// says so as opening it would have, and the shelves come back.
void ComicOpener::ComicLost(const QString& path) {
    if (!IsRegularFile(path))
        ShowError(FileNotFoundMessage(path));
    else
        ShowError(QStringLiteral("File Error!\n") +
                  ComicProblemText(ReaderScreen->Comic->Loading().problem));
    if (ReaderScreen->Visible()) BackToLibrary();
}

void ComicOpener::ShowReader() {
    SetVisibleQuietly(*LibraryScreen, false);
    ScreenEffect->PlayEffect(TMotionEffectKind::OpenVertically, *ReaderScreen, *LibraryScreen, 0,
                             kScreenSteps);
    ReaderScreen->SetVisible(true);
    TComicBookWidget& comic = *ReaderScreen->Comic;
    if (!comic.DoublePage() && comic.PageIndex() == 0) comic.SetPageIndex(1);
    ReaderScreen->FocusComic();
    SetCaption(QStringLiteral("quillzen - ") +
               DisplayPath(QFileInfo(comic.ComicBook()).fileName()));
}

void ComicOpener::AddOpenedBook(const QString& path) {
    // A list that cannot be written keeps what it held; the comic shows all the same.
    const Result<void> added = LibraryScreen->AddBookToList(path);
    if (!added)
        WarnFailure(QStringLiteral("The opened book was not added to its list"), added.error());
}

void ComicOpener::OpenComic(const QString& path) {
    // From outside (the command line, a drop, a second launch): what is not there, or is no
    // comic file at all, is named as such rather than handed to the archive layer, whose
    // answer ("not a comic archive") would mislead.
    if (const QString problem = OutsideFileMessage(path); !problem.isEmpty()) {
        ShowError(problem);
        return;
    }
    if (!SetComic(path, kFileErrorText)) return;
    ListChanged = true;
    ShowReader();
    AddOpenedBook(path);
}

void ComicOpener::OpenFromAnyScreen(const QString& path) {
    // The comic on show stays at its page, unless its file changed since it was opened.
    if (ReaderScreen->Visible() && path == ReaderScreen->Comic->ComicBook() &&
        !ReaderScreen->Comic->FileChanged())
        return;
    // From the library, as the Open button opens a comic: the screen on show goes first.
    if (TopBar->Visible()) TopBarToLibrary();
    if (ReaderScreen->Visible()) BackToLibrary();
    OpenComic(path);
}

void ComicOpener::OpenFromDialog() {
    // The dialogs take Qt's filter form of "All ( Cbr, Rar )|*.cbr;*.rar;", with the ZIP
    // comics the reader opens too.
    const QStringList chosen = AppDialogs().OpenFiles(
        QStringLiteral("Open"), ComicDialogFilter(QStringLiteral("All ( Cbr, Cbz, Rar )")), false);
    if (chosen.isEmpty()) return;
    const QString path = chosen.front();
    if (!SetComic(path, kFileErrorText)) return;
    ListChanged = true;
    ShowReader();
    AddOpenedBook(path);
}

void ComicOpener::OpenFromTile(const QString& path) {
    if (!IsRegularFile(path)) {
        ShowError(FileNotFoundMessage(path));
        return;
    }
    if (!SetComic(path, kFileErrorText)) return;
    ShowReader();
    // The reason is a developer's (a path and an errno text): the user hears what it means
    // to them, and standard error has why.
    if (const Result<void> updated = UpdateFavorites(path); !updated) {
        WarnFailure(QStringLiteral("The favourites list was not updated"), updated.error());
        ShowError(QStringLiteral("The comic is open, but the favorites list could not be saved."));
    }
}

void ComicOpener::BackToLibrary() {
    RememberPlace();
    const bool listChanged = ListChanged;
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
    // The opened book may have begun a new shelf page: the knob's range and the counter's
    // count follow the list.
    if (listChanged) ShowShelfPage();
    // Keys belong to the screen on show: the hidden comic would turn its pages over the
    // library, straight onto the window, and Escape would leave the reader again.
    if (TWidgetBoard* board = BoardOf(LibraryScreen)) board->SetKeyboardInputWidget(LibraryScreen);
    SetCaption(QStringLiteral("quillzen "));
}
