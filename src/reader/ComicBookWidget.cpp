#include "reader/ComicBookWidget.h"

#include "widgets/WidgetGroup.h"

#include <QRegion>
#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>

namespace {

// A copy with pixels of its own, in the buffer `to` already has when the size is the same:
// sharing the widget's picture would make the widget allocate a fresh one at its next draw.
void CopyPicture(Bitmap& to, const Bitmap& from) {
    to.SetSize(from.Width(), from.Height());
    to.Draw(from, 0, 0);
}

std::uint16_t TurnDelay(double speed) {
    return static_cast<std::uint16_t>(std::clamp(std::trunc(speed), 0.0, 65535.0));
}

} // namespace

TComicBookWidget::TComicBookWidget() : curlEffect_(this, [this] { return ScrollOffset; }) {
    onMouseDown = [this](TWidget*, int x, int, int, int) { MouseDown(x); };
    onMouseUp = [this](TWidget*, int, int, int, int) { MouseUp(); };
    onMouseMove = [this](TWidget*, int x, int, int, int by) { MouseMove(x, by); };
    onMouseLeave = [this](TWidget*) { MouseLeave(); };
    onMouseWheelDown = [this](TWidget*, int, int, int, int) { WheelDown(); };
    onMouseWheelUp = [this](TWidget*, int, int, int, int) { WheelUp(); };
    store_.onRefitted = [this] { ShowRefitted(); };
    // Spreads after the one on show paired anew: the one prepared ahead may be another.
    store_.onPairingChanged = [this] { PrepareNext(); };
}

const ComicLoading& TComicBookWidget::SetComicBook(const QString& path) {
    return SetComicBook(path, 0, DoublePage());
}

const ComicLoading& TComicBookWidget::SetComicBook(const QString& path, int pageIndex,
                                                   bool doublePage) {
    if (path == store_.Archive() && !store_.FileChanged()) return store_.Loading();
    OpenAt(path, pageIndex, doublePage);
    return store_.Loading();
}

// The comic's file is no longer the one opened: what is held of it is dropped and the comic
// is read again from the new file, at `index` when it still has that page. Should the new
// file be no comic (or none at all), the widget shows nothing and says so.
void TComicBookWidget::Reopen(int index) {
    const QString path = store_.Archive();
    if (OpenAt(path, index, DoublePage())) return;
    for (Bitmap& slot : slot_)
        slot = Bitmap();
    nav_.Clear();
    ScrollOffset = 0;
    DrawPages();
    Refresh();
    if (onComicLost) onComicLost(this, path);
}

bool TComicBookWidget::OpenAt(const QString& path, int pageIndex, bool doublePage) {
    // A failed open holds no comic at all, so that opening the previous one again works
    // and nothing of it can show in another comic's place.
    nav_.Clear();
    if (store_.Open(path, pageIndex).Failed()) return false;
    if (onCoverWanted) onCoverWanted(this, path);
    // In two-page mode the spread that holds the page (page 1 alone when that is a wide
    // page). In single-page mode the first spread with both its pages: the reader's zoom takes
    // page 1's proportions while the blank page is on show.
    nav_.Open(pageIndex, doublePage);
    auto shownFirst = [this] {
        return DoublePage() || PageIndex() != 0 ? SpreadAt(PageIndex()) : Spread{0, 1, SlotWidth()};
    };
    if (onPagesMeasured) {
        // The owner fits the widget to these pages before they are decoded for its slots:
        // at full screen they would otherwise be decoded for the window's width, then again.
        const QScopedValueRollback measured(measuredSpread_, std::optional(shownFirst()));
        onPagesMeasured(this);
    }
    store_.Load(shownFirst());
    Resize(Width(), Height());
    Refresh();
    if (onComicOpened) onComicOpened(this);
    TellNoRoom();
    return true;
}

void TComicBookWidget::TellNoRoom() {
    if (store_.TakeNoRoomNotice() && onNoRoom) onNoRoom(this);
}

QSize TComicBookWidget::PageShape(bool right) const {
    if (measuredSpread_)
        return store_.MeasuredSize(right ? measuredSpread_->second : measuredSpread_->first);
    const HeldPage& held = store_.Held(right ? 1 : 0);
    if (held.picture.IsEmpty()) return QSize();
    // The fitted picture's proportions are rounded: a layout taken from them could differ by a
    // pixel from the one taken from the header before the decode, and decode the pages again.
    const QSize declared = store_.MeasuredSize(held.index);
    return declared.isEmpty() ? held.picture.Rect().size() : declared;
}

// Keeps the spreads next to the one on show, drops any other, and starts preparing the next
// one in the reading direction unless it is held already.
void TComicBookWidget::PrepareNext() {
    const Beside beside = nav_.BesideOf(PageIndex(), Width());
    store_.KeepBeside(beside);
    if (!PrepareAhead || SlotWidth() <= 0) return;
    // At either end of the comic the only way on is back.
    const std::optional<Spread>& ahead = nav_.Forward() ? beside.next : beside.previous;
    const std::optional<Spread>& back = nav_.Forward() ? beside.previous : beside.next;
    if (ahead)
        store_.Prepare(*ahead);
    else if (back)
        store_.Prepare(*back);
}

// The entry a slot of the spread on show holds; -1 for a slot left blank.
int TComicBookWidget::SlotPage(int slot) const {
    const Spread shown = SpreadAt(PageIndex());
    return slot == 0 ? shown.first : shown.second;
}

// A page fitted to this slot is shown as it is; a blank or failed slot is the background.
bool TComicBookWidget::SlotShowsPage(int slot) const {
    const int index = SlotPage(slot);
    const HeldPage& held = store_.Held(slot);
    return !store_.IsBlank(index) && held.index == index &&
           held.FittedFor(SpreadAt(PageIndex()).slotWidth);
}

const Bitmap& TComicBookWidget::SlotPicture(int slot) const {
    return SlotShowsPage(slot) && !WideOnShow() ? store_.Held(slot).picture : slot_[slot];
}

void TComicBookWidget::Layout() {
    // A wide page is cut into the halves the two slots show, so that drawing, scrolling and
    // the spread's turn treat it as any two pages side by side.
    const bool wide = WideOnShow() && SlotShowsPage(0);
    for (int slot = 0; slot < (DoublePage() ? 2 : 1); ++slot) {
        Bitmap& picture = slot_[slot];
        if (wide) {
            const Bitmap& page = store_.Held(0).picture;
            const int half = SlotWidth();
            picture.SetSize(half, page.Height());
            picture.Draw(page, 0, 0, QRect(slot * half, 0, half, page.Height()));
            continue;
        }
        if (SlotShowsPage(slot)) {
            picture = Bitmap();
            continue;
        }
        picture.SetSize(SlotWidth(), Height());
        picture.Fill(BGColor);
    }
}

// Where a slot's page stands: the earlier page of a spread on the left, or on the right
// when reading right to left.
int TComicBookWidget::SlotX(int slot) const {
    if (!DoublePage()) return 0;
    // A wide page is cut into its left and right halves: they stay where they are whichever
    // way the book is read.
    const bool mirrored = RightToLeft() && !WideOnShow();
    return (slot == 0) != mirrored ? 0 : Width() / 2;
}

void TComicBookWidget::DrawPages() {
    const Bitmap& first = LeftPage();
    const Bitmap& second = RightPage();
    // Only what the pages leave uncovered is background: at full screen a whole fill is a
    // millisecond of every turn and scroll step.
    QRegion background(Rect());
    background -= QRect(QPoint(SlotX(0), ScrollOffset), first.Rect().size());
    if (DoublePage()) background -= QRect(QPoint(SlotX(1), ScrollOffset), second.Rect().size());
    for (const QRect& r : background)
        FillRect(r, BGColor);
    Draw(first, SlotX(0), ScrollOffset);
    if (DoublePage()) Draw(second, SlotX(1), ScrollOffset);
}

void TComicBookWidget::Resize(int width, int height) {
    SetSize(width, height);
    if (!store_.Empty()) {
        // Pages are held only as fitted to their slot: for a slot of another width they show
        // scaled at once and are decoded again on the worker (a page that failed for this
        // width is not tried again for it). A resize, full screen or a zoom never waits for
        // a decode.
        store_.Refit(SpreadAt(PageIndex()));
        Layout();
        // The offset may have been scrolled for a taller page, or a narrower width.
        ScrollOffset = Clamped(ScrollOffset);
    }
    DrawPages();
    RebuildHitMap();
    // The single page's turn copies the picture on show here first; made now, the first
    // turn does not wait for a fresh buffer's memory to be mapped (milliseconds at full
    // screen). The spread turn needs none.
    if (DoublePage())
        beforeTurn_ = Bitmap();
    else
        beforeTurn_.SetSize(width, height);
    if (!store_.Empty() && !preparationHeld_) PrepareNext();
}

// The worker's decode of the pages on show at this size replaced their scaled stand-ins.
void TComicBookWidget::ShowRefitted() {
    Layout();
    ScrollOffset = Clamped(ScrollOffset);
    DrawPages();
    Refresh();
}

void TComicBookWidget::SetPageIndex(int index) {
    if (store_.Empty() || index == PageIndex()) return;
    // Nothing held of a file that changed is shown: the turn opens the new file at the page
    // turned to.
    if (store_.FileChanged()) {
        Reopen(index);
        if (!store_.Empty() && onPageChanged) onPageChanged(this, PageIndex());
        return;
    }
    // The spread is shown as its pages are: pages not measured yet (the worker is still at
    // it) are measured now. Should that pair the pages before it anew, the index was taken
    // from the pairing of before: the spread that now holds it is shown.
    const bool inList = index >= 0 && index < static_cast<int>(Pages().size());
    if (inList && store_.MeasureThrough(index + 1) && DoublePage() && !nav_.Accepted(index))
        index = IndexShowing(index);
    if (index != PageIndex() && nav_.Accepted(index)) TurnTo(index);
    // The file changed while the turn unpacked its pages: they were not shown.
    if (store_.FileChanged()) Reopen(PageIndex());
    if (!store_.Empty() && onPageChanged) onPageChanged(this, PageIndex());
}

void TComicBookWidget::TurnTo(int index) {
    // Only the single page's push shows the picture before the turn.
    if (!DoublePage()) CopyPicture(beforeTurn_, *this);
    nav_.TurnTo(index);
    store_.TurnTo(SpreadAt(index), PrepareAhead ? nav_.BesideOf(index, Width()) : Beside{});
    {
        // The next spread is prepared once the turn has played: decoded beside its frames, it
        // would share the machine with them (on two cores often two threads of one) and
        // lengthen every frame by a third.
        const QScopedValueRollback held(preparationHeld_, true);
        Resize(Width(), Height());
        PlayTurn(nav_.Forward());
    }
    if (!store_.Empty()) PrepareNext();
    TellNoRoom();
}

void TComicBookWidget::PlayTurn(bool forward) {
    // Right to left the whole turn is mirrored: forward sweeps the way a backward turn does
    // left to right, over the pages as they stand on the screen.
    const bool sweepLeftward = forward != RightToLeft();
    if (DoublePage()) {
        const Bitmap& onLeft = RightToLeft() ? RightPage() : LeftPage();
        const Bitmap& onRight = RightToLeft() ? LeftPage() : RightPage();
        curlEffect_.PlayEffect(sweepLeftward ? TPageCurlMode::SpreadForward
                                             : TPageCurlMode::SpreadBackward,
                               onLeft, onRight, TurnDelay(PageTurnDelay), Speed);
        return;
    }
    const int parentWidth = ParentGroup ? ParentGroup->Width() : Width();
    const int steps =
        Width() > 0 ? static_cast<int>(static_cast<double>(parentWidth) / Width() * 25) : 25;
    curlEffect_.PlayEffect(sweepLeftward ? TPageCurlMode::SingleForward
                                         : TPageCurlMode::SingleBackward,
                           beforeTurn_, *this, TurnDelay(PageTurnDelay), steps);
    SettleScroll();
}

void TComicBookWidget::SetDoublePage(bool doublePage) {
    if (doublePage == DoublePage()) return;
    nav_.SetDoublePage(doublePage);
    if (store_.Empty()) return;
    if (store_.FileChanged()) {
        Reopen(PageIndex());
        return;
    }
    nav_.ShowHoldingSpread();
    // Spreads prepared for the other mode are of no use in this one.
    store_.DropBeside();
    store_.Load(SpreadAt(PageIndex()));
    Resize(Width(), Height());
    Refresh();
    TellNoRoom();
}

void TComicBookWidget::SetRightToLeft(bool rightToLeft) {
    if (rightToLeft == RightToLeft()) return;
    nav_.SetRightToLeft(rightToLeft);
    if (store_.Empty()) return;
    DrawPages();
    Refresh();
}
