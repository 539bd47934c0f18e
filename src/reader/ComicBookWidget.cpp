#include "reader/ComicBookWidget.h"

#include "archive/ComicPages.h"
#include "effects/InputLockGuard.h"
#include "library/CoverThumbnails.h"
#include "platform/AppFolder.h"
#include "platform/UiThread.h"
#include "reader/PageLoading.h"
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

TComicBookWidget::TComicBookWidget()
    : tempFolder_(PagesTempFolder()), curlEffect_(this, [this] { return ScrollOffset; }) {
    onMouseDown = [this](TWidget*, int x, int, int, int) { MouseDown(x); };
    onMouseUp = [this](TWidget*, int, int, int, int) { MouseUp(); };
    onMouseMove = [this](TWidget*, int x, int, int, int by) {
        if (curlEffect_.Running() || pages_.isEmpty()) return;
        if (dragging_) {
            MouseMove(by);
            return;
        }
        const int t = Width() / 3;
        SetZoneCursor(x < t             ? ::CursorId::TurnBack
                      : x > Width() - t ? ::CursorId::TurnForward
                                        : ::CursorId::DragScroll);
    };
    onMouseLeave = [this](TWidget*) { MouseLeave(); };
    onMouseWheelDown = [this](TWidget*, int, int, int, int) { WheelDown(); };
    onMouseWheelUp = [this](TWidget*, int, int, int, int) { WheelUp(); };
}

TComicBookWidget::~TComicBookWidget() {
    preparer_.Stop();
}

int TComicBookWidget::PageCount() const {
    if (pages_.isEmpty()) return 0;
    return static_cast<int>(pages_.size()) - (pages_.back() == kBlankPage ? 2 : 1);
}

bool TComicBookWidget::IsBlank(int index) const {
    return index < 0 || index >= pages_.size() || pages_.at(index) == kBlankPage;
}

void TComicBookWidget::SetComicBook(const QString& path) {
    if (path == comicBook_) return;
    // A failed open holds no comic at all, so that opening the previous one again works
    // and nothing of it can show in another comic's place.
    ForgetComic();
    std::optional<QStringList> pages = ListPages(reader_, path);
    if (!pages) {
        if (onRarError) onRarError(this);
        return;
    }
    if (pages->isEmpty()) {
        if (onNoPage) onNoPage(this);
        return;
    }
    comicBook_ = path;
    pages->prepend(kBlankPage);
    pages_ = std::move(*pages);
    MakeCoverThumbnail(path, AppPath(QStringLiteral("Library")), 115, 160);
    if (pages_.size() % 2 != 0) pages_.append(kBlankPage);
    pageIndex_ = 0;
    forward_ = true;
    LoadEntry(0, leftPage_, leftLoadedFor_, leftFittedFor_);
    LoadEntry(1, rightPage_, rightLoadedFor_, rightFittedFor_);
    Resize(Width(), Height());
    Refresh();
}

void TComicBookWidget::ForgetComic() {
    preparer_.Stop();
    ahead_.reset();
    behind_.reset();
    pages_.clear();
    comicBook_.clear();
    pageIndex_ = 0;
    leftPage_ = rightPage_ = Bitmap();
    leftLoadedFor_ = rightLoadedFor_ = leftFittedFor_ = rightFittedFor_ = 0;
}

QSize TComicBookWidget::PageShape(bool right) const {
    const Bitmap& page = right ? rightPage_ : leftPage_;
    const int fittedFor = right ? rightFittedFor_ : leftFittedFor_;
    return fittedFor > 0 && fittedFor == page.Width() ? page.Rect().size() : QSize();
}

int TComicBookWidget::SlotWidth() const {
    return doublePage_ ? Width() / 2 : Width();
}

void TComicBookWidget::LoadEntry(int index, Bitmap& page, int& loadedFor, int& fittedFor) {
    if (IsBlank(index)) return;
    // A page that cannot be unpacked or decoded shows as an empty page: the slot's previous
    // picture may be another page, or a page of another comic. The turn waits for this
    // page, so a helper thread fits it while it decodes.
    loadedFor = SlotWidth();
    const bool fitted = !LoadArchivePage(reader_.Reader, tempFolder_, pages_.at(index), loadedFor,
                                         page, PageFittingSink::Helper::Thread)
                             .isEmpty();
    fittedFor = fitted ? loadedFor : 0;
}

void TComicBookWidget::LoadPagesOnShow() {
    // The worker unpacks into the same folder: it is done before pages are unpacked here.
    StopPreparing();
    LoadEntry(pageIndex_, leftPage_, leftLoadedFor_, leftFittedFor_);
    if (doublePage_) LoadEntry(pageIndex_ + 1, rightPage_, rightLoadedFor_, rightFittedFor_);
}

// Pages are held only as fitted to their slot: a slot of another width loads them again (a
// page that failed for this width is not tried again for it).
bool TComicBookWidget::PagesOnShowStale() const {
    const int slot = SlotWidth();
    auto stale = [slot](int loadedFor, int fittedFor) {
        return fittedFor != slot && loadedFor != slot;
    };
    return (!IsBlank(pageIndex_) && stale(leftLoadedFor_, leftFittedFor_)) ||
           (doublePage_ && !IsBlank(pageIndex_ + 1) && stale(rightLoadedFor_, rightFittedFor_));
}

SpreadKey TComicBookWidget::KeyFor(int index) const {
    return {comicBook_, index, doublePage_, SlotWidth()};
}

bool TComicBookWidget::Accepted(int index) const {
    return doublePage_ ? index % 2 == 0 && index >= 0 && index <= pages_.size() - 2
                       : index >= 1 && index <= PageCount();
}

// Keeps the spreads next to the one on show, drops any other, and starts preparing the next
// one in the reading direction unless it is held already.
void TComicBookWidget::PrepareNext() {
    const int step = doublePage_ ? 2 : 1;
    if (ahead_ && ahead_->key != KeyFor(pageIndex_ + step)) ahead_.reset();
    if (behind_ && behind_->key != KeyFor(pageIndex_ - step)) behind_.reset();
    // At either end of the comic the only way on is back.
    bool forward = forward_;
    if (!Accepted(forward ? pageIndex_ + step : pageIndex_ - step)) forward = !forward;
    const int next = forward ? pageIndex_ + step : pageIndex_ - step;
    const std::optional<PreparedSpread>& held = forward ? ahead_ : behind_;
    if (!PrepareAhead || pages_.isEmpty() || SlotWidth() <= 0 || !Accepted(next) || held) return;
    const SpreadKey key = KeyFor(next);
    if (preparer_.Busy() && preparer_.Key() == key) return;
    auto name = [this](int index) { return IsBlank(index) ? QString() : pages_.at(index); };
    preparer_.Start(key, tempFolder_, name(next), doublePage_ ? name(next + 1) : QString());
}

void TComicBookWidget::StopPreparing() {
    if (std::optional<PreparedSpread> done = preparer_.Stop()) KeepPrepared(std::move(*done));
}

void TComicBookWidget::KeepPrepared(PreparedSpread&& spread) {
    const int step = doublePage_ ? 2 : 1;
    if (spread.key == KeyFor(pageIndex_ + step))
        ahead_ = std::move(spread);
    else if (spread.key == KeyFor(pageIndex_ - step))
        behind_ = std::move(spread);
}

std::optional<PreparedSpread> TComicBookWidget::TakePrepared(const SpreadKey& key) {
    if (preparer_.Busy() && preparer_.Key() == key) {
        if (std::optional<PreparedSpread> done = preparer_.Finish()) KeepPrepared(std::move(*done));
    } else {
        StopPreparing();
    }
    for (std::optional<PreparedSpread>* held : {&ahead_, &behind_})
        if (*held && (*held)->key == key) return std::exchange(*held, std::nullopt);
    return std::nullopt;
}

// The pages on show as a prepared spread, to be kept for a turn back. Only pages fitted to
// the slot are kept: a blank or failed slot is empty, as a prepared one would be.
PreparedSpread TComicBookWidget::SpreadOnShow() {
    const int slot = SlotWidth();
    auto keep = [&](int index, Bitmap& page, int fittedFor) {
        if (IsBlank(index) || fittedFor != slot) return Bitmap();
        return std::move(page);
    };
    PreparedSpread spread{KeyFor(pageIndex_), {}, {}};
    spread.left = keep(pageIndex_, leftPage_, leftFittedFor_);
    if (doublePage_) spread.right = keep(pageIndex_ + 1, rightPage_, rightFittedFor_);
    return spread;
}

void TComicBookWidget::ShowPrepared(PreparedSpread&& spread) {
    const int slot = SlotWidth();
    auto take = [slot](Bitmap& prepared, Bitmap& page, int& loadedFor, int& fittedFor) {
        page = std::move(prepared);
        // A page that failed stays failed for this slot; a fitted one is loaded again only
        // for another width.
        fittedFor = page.IsEmpty() ? 0 : slot;
        loadedFor = slot;
    };
    take(spread.left, leftPage_, leftLoadedFor_, leftFittedFor_);
    if (doublePage_) take(spread.right, rightPage_, rightLoadedFor_, rightFittedFor_);
}

void TComicBookWidget::Layout() {
    LayoutSlot(leftPage_, pageIndex_, leftFittedFor_);
    if (doublePage_) LayoutSlot(rightPage_, pageIndex_ + 1, rightFittedFor_);
}

// A page fitted to this slot is shown as it is; a blank or failed slot is the background.
void TComicBookWidget::LayoutSlot(Bitmap& page, int index, int fittedFor) {
    const int width = SlotWidth();
    if (!IsBlank(index) && fittedFor == width && !page.IsEmpty()) return;
    page.SetSize(width, Height());
    page.Fill(BGColor);
}

void TComicBookWidget::DrawPages() {
    // Only what the pages leave uncovered is background: at full screen a whole fill is a
    // millisecond of every turn and scroll step.
    QRegion background(Rect());
    background -= QRect(QPoint(0, ScrollOffset), leftPage_.Rect().size());
    if (doublePage_) background -= QRect(QPoint(Width() / 2, ScrollOffset), rightPage_.Rect().size());
    for (const QRect& r : background)
        FillRect(r, BGColor);
    Draw(leftPage_, 0, ScrollOffset);
    if (doublePage_) Draw(rightPage_, Width() / 2, ScrollOffset);
}

void TComicBookWidget::Resize(int width, int height) {
    SetSize(width, height);
    if (!pages_.isEmpty()) {
        if (PagesOnShowStale()) LoadPagesOnShow();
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
    if (!pages_.isEmpty()) PrepareNext();
}

void TComicBookWidget::SetPageIndex(int index) {
    if (pages_.isEmpty() || index == pageIndex_) return;
    if (Accepted(index)) {
        const int old = pageIndex_;
        const bool forward = index > old;
        // Only the single page's push shows the picture before the turn.
        if (!doublePage_) CopyPicture(beforeTurn_, *this);
        std::optional<PreparedSpread> prepared = TakePrepared(KeyFor(index));
        PreparedSpread leaving = SpreadOnShow();
        pageIndex_ = index;
        forward_ = forward;
        if (prepared)
            ShowPrepared(std::move(*prepared));
        else
            LoadPagesOnShow();
        // The spread left behind is the one a turn back shows.
        if (PrepareAhead) KeepPrepared(std::move(leaving));
        Resize(Width(), Height());
        if (doublePage_) {
            curlEffect_.PlayEffect(forward ? TPageCurlMode::SpreadForward
                                           : TPageCurlMode::SpreadBackward,
                                   leftPage_, rightPage_, TurnDelay(PageTurnDelay), Speed);
        } else {
            const int parentWidth = ParentGroup ? ParentGroup->Width() : Width();
            const int steps =
                Width() > 0 ? static_cast<int>(static_cast<double>(parentWidth) / Width() * 25)
                            : 25;
            curlEffect_.PlayEffect(forward ? TPageCurlMode::SingleForward
                                           : TPageCurlMode::SingleBackward,
                                   beforeTurn_, *this, TurnDelay(PageTurnDelay), steps);
            SettleScroll();
        }
    }
    if (onPageChanged) onPageChanged(this, pageIndex_);
}

void TComicBookWidget::SetDoublePage(bool doublePage) {
    if (doublePage == doublePage_) return;
    doublePage_ = doublePage;
    if (pages_.isEmpty()) return;
    if (doublePage_ && pageIndex_ % 2 != 0) --pageIndex_;
    // Spreads prepared for the other mode are of no use in this one.
    StopPreparing();
    ahead_.reset();
    behind_.reset();
    LoadPagesOnShow();
    Resize(Width(), Height());
    Refresh();
}

int TComicBookWidget::PageHeight() const {
    return IsBlank(pageIndex_) && pages_.size() > 0 ? rightPage_.Height() : leftPage_.Height();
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
    if (pages_.isEmpty()) return;
    ScrollOffset = Clamped(ScrollOffset - kWheelStep);
    ShowScrolled();
}

void TComicBookWidget::WheelUp() {
    if (pages_.isEmpty()) return;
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
        if (!pages_.isEmpty()) SetPageIndex(pageIndex_ - step);
    } else if (x > Width() - t) {
        SetPageIndex(pageIndex_ + step);
    } else {
        dragging_ = true;
        CaptureMouse();
    }
}

void TComicBookWidget::MouseMove(int boardY) {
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
