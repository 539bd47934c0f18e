#pragma once
// Page turns of the comic book widget: in a two-page spread a sheet sweeps across while
// the new pages are uncovered; a single page is pushed out sideways by the new one. Each
// frame is two plain block copies composed on the board's window and shown at once.
#include "platform/Bitmap.h"
#include "widgets/Widget.h"

#include <cstdint>
#include <functional>
#include <utility>

enum class TPageCurlMode {
    SpreadBackward, // pictures: the new left page, the new right page
    SpreadForward,  // pictures: the new left page, the new right page
    SingleBackward, // pictures: the widget's image before the turn, and after it
    SingleForward   // pictures: the widget's image before the turn, and after it
};

class TPageCurlEffectMaker {
public:
    // scrollOffset tells where the widget draws its pages vertically (0 or less: the
    // pages' top is above the widget); the spread modes draw the new pages there. Left
    // empty, the pages are drawn at the widget's top.
    explicit TPageCurlEffectMaker(TWidget* widget, std::function<int()> scrollOffset = {})
        : Widget(widget), scrollOffset_(std::move(scrollOffset)) {}
    TPageCurlEffectMaker(const TPageCurlEffectMaker&) = delete;
    TPageCurlEffectMaker& operator=(const TPageCurlEffectMaker&) = delete;

    // Runs one turn to its last frame and returns after the widget's Refresh. The pictures
    // are used in place, not copied: they must live until the call returns. Shows
    // steps + 1 frames, pausing frameDelay ms after each; steps below 1 count as 1. Mouse
    // input on the board is locked for the whole run. A widget without a parent, hidden,
    // or without a board or window gets no frame and no redraw.
    void PlayEffect(TPageCurlMode mode, const Bitmap& first, const Bitmap& second,
                    std::uint16_t frameDelay, int steps);

    // True from the start to the end of a run; the widget ignores pointer moves meanwhile.
    bool Running() const { return running_; }

    TWidget* const Widget;
    std::uint16_t FrameDelay = 0;
    int Steps = 0;

private:
    struct Frame;
    void Run(TPageCurlMode mode);
    void DrawSpread(TPageCurlMode mode, const Frame& f, int a) const;
    void DrawSingle(TPageCurlMode mode, const Frame& f, int a) const;

    std::function<int()> scrollOffset_;
    const Bitmap* first_ = nullptr;
    const Bitmap* second_ = nullptr;
    bool running_ = false;
};
