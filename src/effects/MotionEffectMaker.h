#pragma once
// Screen and shelf transitions: over the area of one group, a new picture pushes the old
// one out, or opens from the area's centre line. Frames go straight onto the board's
// window; the widget tree is recomposed once, when the run is over.
#include "platform/HostWindow.h"
#include "widgets/WidgetGroup.h"

#include <cstdint>

// The numbers are the kinds callers have always passed.
enum class TMotionEffectKind {
    PushRight = 11,     // A (new) enters from the left, B (old) leaves to the right
    PushLeft = 12,      // B (old) leaves to the left, A (new) enters from the right
    PushDown = 13,      // A (new) enters from the top, B (old) leaves through the bottom
    PushUp = 14,        // A (old) leaves through the top, B (new) enters from the bottom
    OpenSideways = 15,  // A (new) shows in a band widening from the vertical centre line
    OpenVertically = 16 // A (new) shows in a band widening from the horizontal centre line
};

class TMotionEffectMaker {
public:
    explicit TMotionEffectMaker(TWidgetGroup* group) : Group(group) {}
    TMotionEffectMaker(const TMotionEffectMaker&) = delete;
    TMotionEffectMaker& operator=(const TMotionEffectMaker&) = delete;

    // Runs one transition to its last frame and returns after the group's Refresh. The
    // pictures are copied first, so either may be the group itself (its current image).
    // Shows steps + 1 frames, pausing frameDelay ms after each; steps below 1 count as 1.
    // Mouse input on the board is locked for the whole run. Without a parent, a board
    // or a window nothing is drawn and nothing is redrawn.
    void PlayEffect(TMotionEffectKind kind, const Bitmap& picture1, const Bitmap& picture2,
                    std::uint16_t frameDelay, int steps);

    TWidgetGroup* const Group;
    // The mode of the last run, kept as its pictures, delay and steps are.
    TMotionEffectKind Kind = TMotionEffectKind::PushRight;
    Bitmap PictureA;
    Bitmap PictureB;
    std::uint16_t FrameDelay = 0;
    int Steps = 0;

private:
    void Run(TMotionEffectKind kind);
    void DrawFrame(TMotionEffectKind kind, HostWindow& window, const QRect& area, int a) const;
    void ShowPictureAInGroup();
};
