// The library's shelves: changes of book list and of shelf page with their motion, the live
// page counter, and the library editor that rewrites the lists.
#include "app/ShelfNavigator.h"

#include "app/ScreenMotion.h"
#include "effects/MotionEffectMaker.h"
#include "library/BookList.h"
#include "library/FormFolder.h"
#include "library/LibraryGroup.h"
#include "platform/VirtualKeys.h"
#include "widgets/WindowPainting.h"

#include <algorithm>

namespace {

// The shelf slider has a place for every shelf page, so the knob stands for the page on show
// and a drag counts page by page however long the list is; a place beyond the last page (the
// slider's one page of a list that has only one) stands for the last.
int PageAt(const TLibraryGroup& screen, int position) {
    return std::clamp(position, 0, screen.LastPage());
}

} // namespace

ShelfNavigator::ShelfNavigator(const RootScreens& screens, const Settings& settings,
                               std::function<void()> speedsChanged)
    : RootScreens(screens), settings_(settings), speedsChanged_(std::move(speedsChanged)) {}

void ShelfNavigator::ShowList(const QString& name) {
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
        ShelfEffect->PlayEffect(TMotionEffectKind::PushDown, shelves, oldPicture,
                                MenuDelay(settings_.menuSpeed, 2), kListSteps);
    else
        ShelfEffect->PlayEffect(TMotionEffectKind::PushUp, oldPicture, shelves,
                                MenuDelay(settings_.menuSpeed, 2), kListSteps);
    shelves.Refresh();
    // Back on the main list at the page it was left on, not where the list's load put the knob.
    ShowShelfPage();
}

void ShelfNavigator::ShelfSlid(int position) {
    TBooksGroup& shelves = *LibraryScreen->Shelves;
    const Bitmap oldPicture = shelves;
    const int oldPage = LibraryScreen->libraryIndex();
    {
        const DetachedFromParent quiet(shelves);
        LibraryScreen->SetlibraryIndex(PageAt(*LibraryScreen, position));
    }
    const int newPage = LibraryScreen->libraryIndex();
    if (newPage < oldPage)
        ShelfEffect->PlayEffect(TMotionEffectKind::PushRight, shelves, oldPicture,
                                MenuDelay(settings_.menuSpeed, 1), kShelfSteps);
    else if (newPage > oldPage)
        ShelfEffect->PlayEffect(TMotionEffectKind::PushLeft, shelves, oldPicture,
                                MenuDelay(settings_.menuSpeed, 1), kShelfSteps);
    shelves.Refresh();
    // Back to the page's own place, should the release have been beyond the last page.
    ShowShelfPage();
}

bool ShelfNavigator::ShelfKey(int key) {
    const int page = LibraryScreen->libraryIndex();
    switch (key) {
    case vk::Left:
    case vk::Prior:
        StepTo(page - 1);
        return true;
    case vk::Right:
    case vk::Next:
        StepTo(page + 1);
        return true;
    case vk::Home:
        StepTo(0);
        return true;
    case vk::End:
        StepTo(LibraryScreen->LastPage());
        return true;
    default:
        return false;
    }
}

void ShelfNavigator::ShelfWheel(bool down) {
    const int page = LibraryScreen->libraryIndex();
    StepTo(down ? page + 1 : page - 1);
}

void ShelfNavigator::StepTo(int page) {
    const int target = PageAt(*LibraryScreen, page);
    if (target == LibraryScreen->libraryIndex()) return;
    // The knob's own way, so keys, wheel and a drag look alike: the release's motion, then
    // knob and counter at the page on show.
    ShelfSlid(target);
}

void ShelfNavigator::ShelfCounter(int position) {
    TLabelWidget& label = *LibraryScreen->PageLabel;
    Bitmap beneath;
    SnapshotBeneath(&label, beneath);
    {
        const DetachedFromParent quiet(label);
        label.SetText(
            ShelfCounterText(LibraryScreen->BookCount(), PageAt(*LibraryScreen, position)));
        beneath.DrawKeyed(label, 0, 0, label.TransparentColor);
        label.Assign(beneath);
    }
    PaintToWindow(&label);
}

QString ShelfNavigator::ShelfCounterText(qint64 lines, int page) {
    return QStringLiteral("%1 of %2").arg(page).arg(lines / kTilesPerPage);
}

void ShelfNavigator::ShowShelfPage() {
    const int page = LibraryScreen->libraryIndex();
    LibraryScreen->PageSlider->Slider->SetRange(std::max(1, LibraryScreen->LastPage()), page);
    ShelfCounter(page);
}

void ShelfNavigator::BooksLoaded() {
    LibraryScreen->PageSlider->Slider->SetRange(std::max(1, LibraryScreen->LastPage()), 0);
    ShelfCounter(0);
}

void ShelfNavigator::SetLibraryEditor(TFormFolder* editor) {
    libraryEditor_ = editor;
}

void ShelfNavigator::ShowLibraryEditor() {
    if (!libraryEditor_ && makeLibraryEditor_) libraryEditor_ = makeLibraryEditor_();
    if (!libraryEditor_) return;
    libraryEditor_->onClose = [this](TFormFolder*) { LibraryEditorClosed(); };
    libraryEditor_->ShowEditor();
}

void ShelfNavigator::LibraryEditorClosed() {
    LibraryScreen->LoadBookList(kMainListFile);
    LibraryScreen->SetlibraryIndex(0);
    // The same list file raises no onLoadBooks: knob and counter follow page 0 here.
    ShowShelfPage();
    // The editor's bars changed the speeds in memory.
    ApplySpeeds();
}
