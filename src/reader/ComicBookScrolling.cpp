// The comic book widget's scrolling: the wheel's steps, a scroll by any distance, and the glide
// back to the top of a tall page after a single page's turn.
#include "effects/InputLockGuard.h"
#include "platform/UiThread.h"
#include "reader/ComicBookWidget.h"
#include "reader/PageViewport.h"
#include "widgets/WidgetTree.h"
#include "widgets/WindowPainting.h"

namespace {
constexpr int kWheelStep = 55;
constexpr int kSettleStep = 50;
} // namespace

int TComicBookWidget::PageHeight() const {
    return store_.IsBlank(PageIndex()) && !store_.Empty() ? RightPage().Height()
                                                          : LeftPage().Height();
}

int TComicBookWidget::Clamped(int offset) const {
    return ScrollRange{Height(), PageHeight()}.Clamped(offset);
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

bool TComicBookWidget::ScrollBy(int delta) {
    if (store_.Empty()) return false;
    const int offset = Clamped(ScrollOffset + delta);
    if (offset == ScrollOffset) return false;
    ScrollOffset = offset;
    ShowScrolled();
    return true;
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
