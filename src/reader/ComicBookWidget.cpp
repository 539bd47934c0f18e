#include "reader/ComicBookWidget.h"

#include "effects/InputLockGuard.h"
#include "platform/UiThread.h"
#include "widgets/WidgetBoard.h"
#include "widgets/WidgetTree.h"
#include "widgets/WindowPainting.h"

#include <QRegion>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kWheelStep = 55;
constexpr int kSettleStep = 50;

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
}

void TComicBookWidget::SetComicBook(const QString& path) {
    SetComicBook(path, 0, doublePage_);
}

void TComicBookWidget::SetComicBook(const QString& path, int pageIndex, bool doublePage) {
    if (path == store_.Archive()) return;
    // A failed open holds no comic at all, so that opening the previous one again works
    // and nothing of it can show in another comic's place.
    pageIndex_ = 0;
    switch (store_.Open(path)) {
    case ComicPageStore::OpenResult::NotListed:
        if (onRarError) onRarError(this);
        return;
    case ComicPageStore::OpenResult::NoPages:
        if (onNoPage) onNoPage(this);
        return;
    case ComicPageStore::OpenResult::Opened:
        break;
    }
    if (onCoverWanted) onCoverWanted(this, path);
    forward_ = true;
    doublePage_ = doublePage;
    pageIndex_ = NearestShown(pageIndex);
    // The first spread with both its pages in either mode: in single-page mode the reader's
    // zoom takes page 1's proportions while the blank page is on show.
    store_.Load(pageIndex_ == 0 ? Spread{0, 1, SlotWidth()} : SpreadAt(pageIndex_));
    Resize(Width(), Height());
    Refresh();
    if (onComicOpened) onComicOpened(this);
}

QSize TComicBookWidget::PageShape(bool right) const {
    const Bitmap& page = store_.Held(right ? 1 : 0).picture;
    return page.IsEmpty() ? QSize() : page.Rect().size();
}

int TComicBookWidget::SlotWidth() const {
    return doublePage_ ? Width() / 2 : Width();
}

bool TComicBookWidget::Accepted(int index) const {
    return doublePage_ ? index % 2 == 0 && index >= 0 && index <= Pages().size() - 2
                       : index >= 1 && index <= PageCount();
}

// The index a page turn could reach that is nearest to `index`; in single-page mode the blank
// page in front stays possible, as the first thing a freshly opened comic shows.
int TComicBookWidget::NearestShown(int index) const {
    if (doublePage_) {
        const int last = static_cast<int>(Pages().size()) - 2;
        const int within = std::clamp(index, 0, std::max(last, 0));
        return within - within % 2;
    }
    return std::clamp(index, 0, PageCount());
}

// The spread at `index`: the page there, and in double-page mode the one after it beside.
Spread TComicBookWidget::SpreadAt(int index) const {
    return {index, doublePage_ ? index + 1 : -1, SlotWidth()};
}

Beside TComicBookWidget::BesideOf(int index) const {
    const int step = doublePage_ ? 2 : 1;
    Beside beside;
    if (Accepted(index + step)) beside.next = SpreadAt(index + step);
    if (Accepted(index - step)) beside.previous = SpreadAt(index - step);
    return beside;
}

// Keeps the spreads next to the one on show, drops any other, and starts preparing the next
// one in the reading direction unless it is held already.
void TComicBookWidget::PrepareNext() {
    const Beside beside = BesideOf(pageIndex_);
    store_.KeepBeside(beside);
    if (!PrepareAhead || SlotWidth() <= 0) return;
    // At either end of the comic the only way on is back.
    const std::optional<Spread>& ahead = forward_ ? beside.next : beside.previous;
    const std::optional<Spread>& back = forward_ ? beside.previous : beside.next;
    if (ahead)
        store_.Prepare(*ahead);
    else if (back)
        store_.Prepare(*back);
}

// A page fitted to this slot is shown as it is; a blank or failed slot is the background.
bool TComicBookWidget::SlotShowsPage(int slot) const {
    const int index = pageIndex_ + slot;
    const HeldPage& held = store_.Held(slot);
    return !store_.IsBlank(index) && held.index == index && held.FittedFor(SlotWidth());
}

const Bitmap& TComicBookWidget::SlotPicture(int slot) const {
    return SlotShowsPage(slot) ? store_.Held(slot).picture : blank_[slot];
}

void TComicBookWidget::Layout() {
    for (int slot = 0; slot < (doublePage_ ? 2 : 1); ++slot) {
        Bitmap& blank = blank_[slot];
        if (SlotShowsPage(slot)) {
            blank = Bitmap();
            continue;
        }
        blank.SetSize(SlotWidth(), Height());
        blank.Fill(BGColor);
    }
}

void TComicBookWidget::DrawPages() {
    const Bitmap& left = LeftPage();
    const Bitmap& right = RightPage();
    // Only what the pages leave uncovered is background: at full screen a whole fill is a
    // millisecond of every turn and scroll step.
    QRegion background(Rect());
    background -= QRect(QPoint(0, ScrollOffset), left.Rect().size());
    if (doublePage_) background -= QRect(QPoint(Width() / 2, ScrollOffset), right.Rect().size());
    for (const QRect& r : background)
        FillRect(r, BGColor);
    Draw(left, 0, ScrollOffset);
    if (doublePage_) Draw(right, Width() / 2, ScrollOffset);
}

void TComicBookWidget::Resize(int width, int height) {
    SetSize(width, height);
    if (!store_.Empty()) {
        // Pages are held only as fitted to their slot: a slot of another width loads them
        // again (a page that failed for this width is not tried again for it).
        const Spread onShow = SpreadAt(pageIndex_);
        if (!store_.Holds(onShow)) store_.Load(onShow);
        Layout();
        // The offset may have been scrolled for a taller page, or a narrower width.
        ScrollOffset = Clamped(ScrollOffset);
    }
    DrawPages();
    RebuildHitMap();
    // The single page's turn copies the picture on show here first; made now, the first
    // turn does not wait for a fresh buffer's memory to be mapped (milliseconds at full
    // screen). The spread turn needs none.
    if (doublePage_)
        beforeTurn_ = Bitmap();
    else
        beforeTurn_.SetSize(width, height);
    if (!store_.Empty()) PrepareNext();
}

void TComicBookWidget::SetPageIndex(int index) {
    if (store_.Empty() || index == pageIndex_) return;
    if (Accepted(index)) TurnTo(index);
    if (onPageChanged) onPageChanged(this, pageIndex_);
}

void TComicBookWidget::TurnTo(int index) {
    const bool forward = index > pageIndex_;
    // Only the single page's push shows the picture before the turn.
    if (!doublePage_) CopyPicture(beforeTurn_, *this);
    pageIndex_ = index;
    forward_ = forward;
    store_.TurnTo(SpreadAt(index), PrepareAhead ? BesideOf(index) : Beside{});
    Resize(Width(), Height());
    PlayTurn(forward);
}

void TComicBookWidget::PlayTurn(bool forward) {
    if (doublePage_) {
        curlEffect_.PlayEffect(forward ? TPageCurlMode::SpreadForward
                                       : TPageCurlMode::SpreadBackward,
                               LeftPage(), RightPage(), TurnDelay(PageTurnDelay), Speed);
        return;
    }
    const int parentWidth = ParentGroup ? ParentGroup->Width() : Width();
    const int steps =
        Width() > 0 ? static_cast<int>(static_cast<double>(parentWidth) / Width() * 25) : 25;
    curlEffect_.PlayEffect(forward ? TPageCurlMode::SingleForward : TPageCurlMode::SingleBackward,
                           beforeTurn_, *this, TurnDelay(PageTurnDelay), steps);
    SettleScroll();
}

void TComicBookWidget::SetDoublePage(bool doublePage) {
    if (doublePage == doublePage_) return;
    doublePage_ = doublePage;
    if (store_.Empty()) return;
    if (doublePage_ && pageIndex_ % 2 != 0) --pageIndex_;
    // Spreads prepared for the other mode are of no use in this one.
    store_.DropBeside();
    store_.Load(SpreadAt(pageIndex_));
    Resize(Width(), Height());
    Refresh();
}

int TComicBookWidget::PageHeight() const {
    return store_.IsBlank(pageIndex_) && !store_.Empty() ? RightPage().Height()
                                                         : LeftPage().Height();
}

int TComicBookWidget::Clamped(int offset) const {
    const int lowest = Height() - PageHeight();
    return std::min(std::max(offset, lowest), 0);
}

void TComicBookWidget::ShowScrolled() {
    DrawPages();
    PaintToWindow(this);
}

void TComicBookWidget::WheelDown() {
    if (store_.Empty()) return;
    ScrollOffset = Clamped(ScrollOffset - kWheelStep);
    ShowScrolled();
}

void TComicBookWidget::WheelUp() {
    if (store_.Empty()) return;
    ScrollOffset = Clamped(ScrollOffset + kWheelStep);
    ShowScrolled();
}

void TComicBookWidget::SettleScroll() {
    const int excess = PageHeight() - Height();
    if (excess < kSettleStep) return;
    InputLockGuard lock(BoardOf(this));
    // Steps once the page's top shows would only repeat the same picture.
    for (int i = excess / kSettleStep + 1; i > 0 && ScrollOffset < 0; --i) {
        SleepMs(1);
        ScrollOffset = Clamped(ScrollOffset + kSettleStep);
        ShowScrolled();
    }
}

void TComicBookWidget::MouseDown(int x) {
    const int t = Width() / 3;
    const int step = doublePage_ ? 2 : 1;
    if (x < t) {
        if (!store_.Empty()) SetPageIndex(pageIndex_ - step);
    } else if (x > Width() - t) {
        SetPageIndex(pageIndex_ + step);
    } else {
        dragging_ = true;
        CaptureMouse();
    }
}

void TComicBookWidget::MouseMove(int x, int boardY) {
    if (curlEffect_.Running() || store_.Empty()) return;
    if (!dragging_) {
        const int t = Width() / 3;
        SetZoneCursor(x < t             ? ::CursorId::TurnBack
                      : x > Width() - t ? ::CursorId::TurnForward
                                        : ::CursorId::DragScroll);
        return;
    }
    const int h = Height();
    if (h <= 0) return;
    const int y = std::min(boardY - BoardPosition(this).Position.y(), h);
    const int offset =
        std::min(static_cast<int>(static_cast<long long>(h - PageHeight()) * y / h), 0);
    if (offset == ScrollOffset) return;
    ScrollOffset = offset;
    ShowScrolled();
}

void TComicBookWidget::MouseUp() {
    dragging_ = false;
    ReleaseMouse();
}

void TComicBookWidget::SetZoneCursor(::CursorId id) {
    if (id == cursor_) return;
    if (TWidgetBoard* board = BoardOf(this); board && board->Parent())
        board->Parent()->SetCursor(id);
    cursor_ = id;
}

void TComicBookWidget::MouseLeave() {
    if (TWidgetBoard* board = BoardOf(this); board && board->Parent())
        board->Parent()->SetCursor(::CursorId::Arrow);
    cursor_ = ::CursorId::Arrow;
}
