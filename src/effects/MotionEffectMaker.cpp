#include "effects/MotionEffectMaker.h"

#include "effects/FrameCopy.h"
#include "effects/InputLockGuard.h"
#include "platform/UiThread.h"
#include "widgets/WidgetTree.h"

#include <algorithm>

void TMotionEffectMaker::PlayEffect(TMotionEffectKind kind, const Bitmap& picture1,
                                    const Bitmap& picture2, std::uint16_t frameDelay, int steps) {
    Kind = kind;
    PictureA.Assign(picture1);
    PictureB.Assign(picture2);
    FrameDelay = frameDelay;
    Steps = steps;
    Run(kind);
    // Shared with the screens they were taken from: held on, they would keep a second copy of
    // each alive once a screen redraws, until the next transition.
    PictureA = Bitmap();
    PictureB = Bitmap();
}

void TMotionEffectMaker::Run(TMotionEffectKind kind) {
    if (!Group) return;
    const TBoardPosition at = BoardPosition(Group);
    const InputLockGuard lock(at.Board);
    if (!Group->ParentGroup || !at.Board || !at.Board->Parent()) return;
    HostWindow& window = *at.Board->Parent();
    const QRect area(at.Position, Group->Rect().size());
    if (kind == TMotionEffectKind::OpenSideways || kind == TMotionEffectKind::OpenVertically)
        ShowPictureAInGroup();
    const int n = std::max(Steps, 1);
    for (int a = 0; a <= n && window.OnScreen(); ++a) {
        {
            const ComposedFrame frame(window);
            DrawFrame(kind, window, area, a);
        }
        SleepMs(FrameDelay);
    }
    Group->Refresh();
}

// The refresh after the run composes the group's own image, which must by then be the
// opened picture. The group keeps its size: it stays laid out as before, and where a
// smaller picture does not reach, the group's colour key lets its parent show through.
void TMotionEffectMaker::ShowPictureAInGroup() {
    Group->Fill(Group->TransparentColor);
    Group->Draw(PictureA, 0, 0);
}

void TMotionEffectMaker::DrawFrame(TMotionEffectKind kind, HostWindow& window, const QRect& area,
                                   int a) const {
    const int n = std::max(Steps, 1);
    const int X = area.x(), Y = area.y();
    const int wA = PictureA.Width(), hA = PictureA.Height();
    const int wB = PictureB.Width(), hB = PictureB.Height();
    auto copyA = [&](int x, int y) { CopyToArea(window, PictureA, PictureA.Rect(), {x, y}, area); };
    auto copyB = [&](int x, int y) { CopyToArea(window, PictureB, PictureB.Rect(), {x, y}, area); };
    switch (kind) {
    case TMotionEffectKind::PushRight:
        copyA(X - wB + Share(wA, a, n), Y);
        copyB(X + Share(wA, a, n), Y);
        break;
    case TMotionEffectKind::PushLeft:
        copyA(X + wB - Share(wA, a, n), Y);
        copyB(X - Share(wA, a, n), Y);
        break;
    case TMotionEffectKind::PushDown:
        copyA(X, Y - hB + Share(hA, a, n));
        copyB(X, Y + Share(hA, a, n));
        break;
    case TMotionEffectKind::PushUp:
        copyA(X, Y - hB + Share(hA, n - a, n));
        copyB(X, Y + Share(hA, n - a, n));
        break;
    case TMotionEffectKind::OpenSideways: {
        // trunc(wA / 2 / n × m), exactly.
        const int c0 = Share(wA, n - a, 2LL * n);
        const QRect band(c0, 0, 2 * Share(wA, a, 2LL * n), hA);
        CopyToArea(window, PictureA, band, {X + c0, Y}, area);
        break;
    }
    case TMotionEffectKind::OpenVertically: {
        const int r0 = Share(hA, n - a, 2LL * n);
        const QRect band(0, r0, wA, 2 * Share(hA, a, 2LL * n));
        CopyToArea(window, PictureA, band, {X, Y + r0}, area);
        break;
    }
    }
}
