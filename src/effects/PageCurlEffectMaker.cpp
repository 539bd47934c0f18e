#include "effects/PageCurlEffectMaker.h"

#include "effects/FrameCopy.h"
#include "effects/InputLockGuard.h"
#include "platform/UiThread.h"
#include "widgets/WidgetTree.h"

#include <algorithm>

namespace {
// Clears a flag on every way out of a run, an exception included.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagGuard() { flag_ = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& flag_;
};
} // namespace

struct TPageCurlEffectMaker::Frame {
    HostWindow& window;
    QRect area; // the widget's rectangle on the window
    int scroll;
    int n;
};

void TPageCurlEffectMaker::PlayEffect(TPageCurlMode mode, const Bitmap& first, const Bitmap& second,
                                      std::uint16_t frameDelay, int steps) {
    first_ = &first;
    second_ = &second;
    FrameDelay = frameDelay;
    Steps = steps;
    Run(mode);
    first_ = second_ = nullptr;
}

void TPageCurlEffectMaker::Run(TPageCurlMode mode) {
    if (!Widget) return;
    const TBoardPosition at = BoardPosition(Widget);
    const InputLockGuard lock(at.Board);
    {
        const FlagGuard running(running_);
        if (!Widget->ParentGroup || !Widget->Visible() || !at.Board || !at.Board->Parent()) return;
        const Frame f{*at.Board->Parent(), QRect(at.Position, Widget->Rect().size()),
                      scrollOffset_ ? scrollOffset_() : 0, std::max(Steps, 1)};
        const bool spread =
            mode == TPageCurlMode::SpreadBackward || mode == TPageCurlMode::SpreadForward;
        for (int a = 0; a <= f.n && f.window.OnScreen(); ++a) {
            {
                const ComposedFrame frame(f.window);
                if (spread)
                    DrawSpread(mode, f, a);
                else
                    DrawSingle(mode, f, a);
            }
            SleepMs(FrameDelay);
        }
    }
    // Not running any more while the tree puts the final state on screen.
    Widget->Refresh();
}

// Of the two new pages one moves with the sheet and one is uncovered where it will stay: the
// uncovered part shown by the frames before is the same picture at the same place, so each
// frame paints only the moving page and the strip uncovered since the frame before.
void TPageCurlEffectMaker::DrawSpread(TPageCurlMode mode, const Frame& f, int a) const {
    const Bitmap& left = *first_;
    const Bitmap& right = *second_;
    const int w = left.Width();
    const int cut = Share(w, a, f.n);
    const int rest = Share(w, f.n - a, f.n);
    const int X = f.area.x(), top = f.area.y() + f.scroll;
    if (mode == TPageCurlMode::SpreadBackward) {
        // The left page stays put from the left edge; the right one slides in after it.
        const int shown = a > 0 ? Share(w, a - 1, f.n) : 0;
        CopyToArea(f.window, left, QRect(shown, 0, cut - shown, left.Height()), {X + shown, top},
                   f.area);
        CopyToArea(f.window, right, QRect(rest, 0, cut, right.Height()), {X + cut, top}, f.area);
    } else {
        // The right page stays put from the right edge; the left one slides in before it.
        const int shown = a > 0 ? Share(w, f.n - a + 1, f.n) : w;
        CopyToArea(f.window, left, QRect(0, 0, cut, left.Height()), {X + 2 * rest, top}, f.area);
        CopyToArea(f.window, right, QRect(rest, 0, shown - rest, right.Height()),
                   {X + w + rest, top}, f.area);
    }
}

void TPageCurlEffectMaker::DrawSingle(TPageCurlMode mode, const Frame& f, int a) const {
    const Bitmap& before = *first_;
    const Bitmap& after = *second_;
    const int shift = Share(after.Width(), a, f.n);
    const int X = f.area.x(), Y = f.area.y();
    if (mode == TPageCurlMode::SingleBackward) {
        CopyToArea(f.window, after, after.Rect(), {X - before.Width() + shift, Y}, f.area);
        CopyToArea(f.window, before, before.Rect(), {X + shift, Y}, f.area);
    } else {
        CopyToArea(f.window, before, before.Rect(), {X - shift, Y}, f.area);
        CopyToArea(f.window, after, after.Rect(), {X + before.Width() - shift, Y}, f.area);
    }
}
