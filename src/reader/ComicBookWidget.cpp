#include "reader/ComicBookWidget.h"

#include "effects/InputLockGuard.h"
#include "platform/AppFolder.h"
#include "platform/UiThread.h"
#include "library/CoverThumbnails.h"
#include "archive/ComicPages.h"
#include "archive/TemporaryPage.h"
#include "widgets/Pictures.h"
#include "widgets/WidgetBoard.h"
#include "widgets/WidgetTree.h"
#include "widgets/WindowPainting.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kWheelStep = 55;
constexpr int kSettleStep = 50;

std::uint16_t TurnDelay(double speed) {
    return static_cast<std::uint16_t>(std::clamp(std::trunc(speed), 0.0, 65535.0));
}

// A source scaled to `width`, keeping its proportions. A page that would be beyond the
// picture bounds once scaled (a thin strip a few pixels wide fitted to the screen's width
// would take gigabytes) is no page: `page` is left as it is, an empty slot.
void FitToWidth(const Bitmap& source, Bitmap& page, int width) {
    if (source.IsEmpty() || width <= 0) return;
    const long long height = static_cast<long long>(source.Height()) * width / source.Width();
    if (!PictureSizeAcceptable(width, height)) return;
    page.SetSize(width, static_cast<int>(height));
    page.StretchHalftone(source, page.Rect());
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
        SetZoneCursor(x < t ? 200 : x > Width() - t ? 201 : 202);
    };
    onMouseLeave = [this](TWidget*) { MouseLeave(); };
    onMouseWheelDown = [this](TWidget*, int, int, int, int) { WheelDown(); };
    onMouseWheelUp = [this](TWidget*, int, int, int, int) { WheelUp(); };
}

TComicBookWidget::~TComicBookWidget() = default;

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
    LoadEntry(0, leftSource_);
    LoadEntry(1, rightSource_);
    Resize(Width(), Height());
    Refresh();
}

void TComicBookWidget::ForgetComic() {
    pages_.clear();
    comicBook_.clear();
    pageIndex_ = 0;
    leftSource_ = rightSource_ = leftPage_ = rightPage_ = Bitmap();
}

void TComicBookWidget::LoadEntry(int index, Bitmap& source) {
    if (IsBlank(index)) return;
    // A page that cannot be unpacked or decoded shows as an empty page: the slot's previous
    // picture may be another page, or a page of another comic. A file of the same name left
    // by another archive is never shown in its place either.
    source = Bitmap();
    const QString& name = pages_.at(index);
    if (!reader_.Reader.ExtractEntries(tempFolder_, true, {name})) return;
    const QString file = TRAR::ExtractionPath(tempFolder_, name);
    const TemporaryPage page(tempFolder_, file);
    if (!file.isEmpty()) LoadPicture(source, file);
}

void TComicBookWidget::LoadPagesOnShow() {
    LoadEntry(pageIndex_, leftSource_);
    if (doublePage_) LoadEntry(pageIndex_ + 1, rightSource_);
}

void TComicBookWidget::Layout() {
    const int w = Width(), h = Height();
    auto blank = [&](Bitmap& page, int width) {
        page.SetSize(width, h);
        page.Fill(BGColor);
    };
    if (doublePage_) {
        blank(leftPage_, w / 2);
        blank(rightPage_, w / 2);
        if (!IsBlank(pageIndex_)) FitToWidth(leftSource_, leftPage_, w / 2);
        if (!IsBlank(pageIndex_ + 1)) FitToWidth(rightSource_, rightPage_, w / 2);
    } else {
        blank(leftPage_, w);
        if (!IsBlank(pageIndex_)) FitToWidth(leftSource_, leftPage_, w);
    }
}

void TComicBookWidget::DrawPages() {
    Fill(BGColor);
    Draw(leftPage_, 0, ScrollOffset);
    if (doublePage_) Draw(rightPage_, Width() / 2, ScrollOffset);
}

void TComicBookWidget::Resize(int width, int height) {
    SetSize(width, height);
    if (!pages_.isEmpty()) {
        Layout();
        // The offset may have been scrolled for a taller page, or a narrower width.
        ScrollOffset = Clamped(ScrollOffset);
    }
    DrawPages();
    RebuildHitMap();
}

void TComicBookWidget::SetPageIndex(int index) {
    if (pages_.isEmpty() || index == pageIndex_) return;
    const bool accepted = doublePage_ ? index % 2 == 0 && index >= 0 && index <= pages_.size() - 2
                                      : index >= 1 && index <= PageCount();
    if (accepted) {
        const int old = pageIndex_;
        const bool forward = index > old;
        beforeTurn_.Assign(*this);
        pageIndex_ = index;
        LoadPagesOnShow();
        Resize(Width(), Height());
        if (doublePage_) {
            curlEffect_.PlayEffect(forward ? TPageCurlMode::SpreadForward
                                           : TPageCurlMode::SpreadBackward,
                                   leftPage_, rightPage_, TurnDelay(PageTurnDelay), Speed);
        } else {
            afterTurn_.Assign(*this);
            const int parentWidth = ParentGroup ? ParentGroup->Width() : Width();
            const int steps =
                Width() > 0 ? static_cast<int>(static_cast<double>(parentWidth) / Width() * 25)
                            : 25;
            curlEffect_.PlayEffect(forward ? TPageCurlMode::SingleForward
                                           : TPageCurlMode::SingleBackward,
                                   beforeTurn_, afterTurn_, TurnDelay(PageTurnDelay), steps);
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

void TComicBookWidget::SetZoneCursor(int id) {
    if (id == cursorId_) return;
    if (TWidgetBoard* board = BoardOf(this); board && board->Parent())
        board->Parent()->SetCursor(static_cast<::CursorId>(id));
    cursorId_ = id;
}

void TComicBookWidget::MouseLeave() {
    if (TWidgetBoard* board = BoardOf(this); board && board->Parent())
        board->Parent()->SetCursor(::CursorId::Arrow);
    cursorId_ = 0;
}
