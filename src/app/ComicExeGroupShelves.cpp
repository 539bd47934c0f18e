// The library's shelves: changes of book list and of shelf page with their motion, the live
// page counter, and the library editor that rewrites the lists.
#include "app/ComicExeGroup.h"
#include "app/ScreenMotion.h"
#include "library/BookList.h"
#include "library/FormFolder.h"
#include "widgets/WindowPainting.h"

#include <algorithm>
#include <limits>

namespace {

// The shelf page a slider position stands for: Trunc(lines / 15 × position / 100), exactly.
qint64 PageAt(qint64 lines, int position) {
    return lines * position / (100 * qint64(kTilesPerPage));
}

// The first slider position that stands for page (PageAt's inverse), at most 100.
int PositionOfPage(qint64 lines, int page) {
    if (page <= 0 || lines <= 0) return 0;
    const qint64 scale = 100 * qint64(kTilesPerPage);
    return static_cast<int>(std::min<qint64>(100, (page * scale + lines - 1) / lines));
}

} // namespace

void TComicExeGroup::ShowList(const QString& name) {
    TBooksGroup& shelves = *LibraryScreen->Shelves;
    const Bitmap oldPicture = shelves;
    const bool toMain = IsMainListName(name);
    {
        const DetachedFromParent quiet(shelves);
        if (!toMain) SavedMainPage = LibraryScreen->libraryIndex();
        LibraryScreen->LoadBookList(ListFileOfName(name));
        LibraryScreen->SetlibraryIndex(toMain ? SavedMainPage : 0);
    }
    if (toMain)
        ShelfEffect->PlayEffect(TMotionEffectKind::PushDown, shelves, oldPicture, MenuDelay(2),
                                kListSteps);
    else
        ShelfEffect->PlayEffect(TMotionEffectKind::PushUp, oldPicture, shelves, MenuDelay(2),
                                kListSteps);
    shelves.Refresh();
    // Back on the main list at the page it was left on, not where the list's load put the knob.
    ShowShelfPage();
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
        label.SetText(ShelfCounterText(lines, position));
        beneath.DrawKeyed(label, 0, 0, label.TransparentColor);
        label.Assign(beneath);
    }
    PaintToWindow(&label);
}

QString TComicExeGroup::ShelfCounterText(qint64 lines, int position) {
    return QStringLiteral("%1 of %2").arg(PageAt(lines, position)).arg(lines / kTilesPerPage);
}

void TComicExeGroup::ShowShelfPage() {
    const int position = PositionOfPage(LibraryScreen->BookCount(), LibraryScreen->libraryIndex());
    LibraryScreen->PageSlider->Slider->SetPosition(position);
    ShelfCounter(position);
}

void TComicExeGroup::BooksLoaded() {
    LibraryScreen->PageSlider->Slider->SetPosition(0);
    ShelfCounter(0);
}

void TComicExeGroup::SetLibraryEditor(TFormFolder* editor) {
    libraryEditor_ = editor;
}

void TComicExeGroup::ShowLibraryEditor() {
    if (!libraryEditor_ && makeLibraryEditor_) libraryEditor_ = makeLibraryEditor_();
    if (!libraryEditor_) return;
    libraryEditor_->onClose = [this](TFormFolder*) { LibraryEditorClosed(); };
    libraryEditor_->ShowEditor();
}

void TComicExeGroup::LibraryEditorClosed() {
    LibraryScreen->LoadBookList(kMainListFile);
    LibraryScreen->SetlibraryIndex(0);
    // The same list file raises no onLoadBooks: knob and counter follow page 0 here.
    ShowShelfPage();
    // The editor's bars changed the speeds in memory.
    ApplySpeeds();
}
