/*
 * Drives a slider group and its knob through a test board and its host window: the host presses,
 * moves and releases the mouse at board coordinates, and the tests check the knob's place, the
 * positions reported to the callbacks, the hit map, and what the window and the board show. The
 * fixture builds the group from pictures written to a sandbox, so the knob and track have fixed
 * sizes and key colours. The expected numbers follow knob x = position × free length / max, and
 * position = knob x × max / free length, both rounded down, where free length is the slider width
 * less the knob width. The last four tests build their own slider or group.
 */
#include "support/PictureFixtures.h"
#include "support/TestWidgets.h"
#include "widgets/SliderGroup.h"

#include <gtest/gtest.h>

namespace {

// Yellow and magenta only fill the top-left pixel of the knob and track pictures, the colour that
// becomes the key of a transparent widget, so everything else shows green or grey.
constexpr TColor kGreen = 0x00FF00, kGrey = 0x808080, kYellow = 0x00FFFF, kMagenta = 0xFF00FF;

using Positions = std::vector<int>;

// A slider group at (10, 20) on a board: the 200 × 30 track, and the 182-wide slider at
// (8, -1) with a 22 × 29 knob, Max 80 and Position 40, so the knob sits at x 80, which is
// board x 98 (board y 19 to 47).
struct SliderFixture : ::testing::Test {
    Sandbox sandbox;
    TestBoard t{300, 100};
    TSliderGroup* group = nullptr;
    TSpeedSliderWidget* slider = nullptr;
    Positions moved, ended;

    // kPressX is the knob's board x plus 11, the middle of its 22 pixels. kPressY is 14 below the
    // slider's board y of 19, the middle of the 29-pixel knob.
    static constexpr int kKnobBoardX = 98, kPressX = 109, kPressY = 33;

    // Writes a solid PNG of the given size to the sandbox, with its top-left pixel in the other
    // colour, and returns its path.
    QString Picture(const QString& name, int w, int h, TColor colour, TColor topLeft) {
        return WritePicture(sandbox, name, SolidImage(w, h, colour, topLeft), "PNG");
    }

    void SetUp() override {
        group = t.board.Add(std::make_unique<TSliderGroup>());
        group->SetX(10);
        group->SetY(20);
        // The track picture matches the track's fixed 200 × 30, so it fills it exactly.
        group->Track->SetJpgBmpOrPngFile(
            Picture(QStringLiteral("track.png"), 200, 30, kGrey, kMagenta));
        slider = group->Slider;
        slider->SetSliderFile(Picture(QStringLiteral("knob.png"), 22, 29, kGreen, kYellow));
        // The group is resized after the knob picture is set. The last tests show that the knob
        // only enters the hit map once the slider is recomposed.
        group->Resize(200, 30);
        // Max 80 on a free length of 160 gives 2 pixels per step, so position 40 puts the knob at
        // x 80.
        slider->SetMax(80);
        slider->SetPosition(40);
        // Each callback records its value and checks that the slider is the sender. Tests then
        // compare the whole sequence of values.
        slider->onPositionChanged = [this](TWidget* sender, int p) {
            EXPECT_EQ(sender, slider);
            moved.push_back(p);
        };
        slider->onEndSliding = [this](TWidget* sender, int p) {
            EXPECT_EQ(sender, slider);
            ended.push_back(p);
        };
    }

    // Drags the knob by dx from its grip point, leaving the button down.
    void DragBy(int dx) {
        // Pressing at the grip point keeps the pointer 11 pixels into the knob, so the knob moves
        // by exactly dx.
        t.host.PressMouse(kPressX, kPressY);
        t.host.MoveMouse(kPressX + dx, kPressY);
    }
};

TEST_F(SliderFixture, StartsWhereThePositionPutsIt) {
    // 182 − 22 = 160.
    EXPECT_EQ(slider->FreeLength(), 160);
    EXPECT_EQ(slider->Knob()->X(), 80);
    EXPECT_EQ(t.board.HitMap.Pixel(kPressX, kPressY), slider->Knob()->HitColor);
    // FrontPixel reads the window rather than the board; x 103 lies inside the knob's board span
    // of 98 to 119.
    EXPECT_EQ(t.host.FrontPixel(kKnobBoardX + 5, kPressY), kGreen);
}

TEST_F(SliderFixture, DraggingFollowsThePointerTwoPixelsPerStepAndStopsAtBothEnds) {
    t.host.PressMouse(kPressX, kPressY);
    EXPECT_TRUE(slider->Dragging());
    EXPECT_EQ(t.board.MouseCaptureWidget(), slider->Knob());
    struct Step {
        int pointerX, knobX, position;
    };
    // Position is knob x × 80 / 160, rounded down. So 81 gives 40 and 83 gives 41, while ±500
    // clamps the knob to 0 or 160.
    const Step steps[] = {{kPressX + 1, 81, 40},
                          {kPressX + 2, 82, 41},
                          {kPressX + 500, 160, 80},
                          {kPressX - 500, 0, 0},
                          {kPressX + 3, 83, 41}};
    for (const Step& s : steps) {
        t.host.MoveMouse(s.pointerX, kPressY);
        EXPECT_EQ(slider->Knob()->X(), s.knobX) << s.pointerX;
        EXPECT_EQ(slider->Position(), s.position) << s.pointerX;
    }
    // The first move keeps position 40 and is still reported.
    EXPECT_EQ(moved, (Positions{40, 41, 80, 0, 41})) << "every move reports, changed or not";
    EXPECT_TRUE(ended.empty());
    t.host.ReleaseMouse(kPressX + 3, kPressY);
    EXPECT_EQ(ended, Positions{41});
    EXPECT_FALSE(slider->Dragging());
    EXPECT_EQ(t.board.MouseCaptureWidget(), nullptr);
}

TEST_F(SliderFixture, DuringADragOnlyTheWindowChangesAndTheReleaseRecomposes) {
    t.host.PressMouse(kPressX, kPressY);
    t.host.ResetCounts();
    // The knob does not repaint the board here. The window gets a snapshot that erases the old
    // knob, and then the knob at its new place.
    t.host.MoveMouse(kPressX + 20, kPressY); // knob x 100: board x 118 to 139
    EXPECT_EQ(t.host.CopyCount(), 0);
    EXPECT_EQ(t.host.PaintCount(), 2) << "the snapshot, then the knob";
    EXPECT_EQ(t.host.FrontPixel(135, kPressY), kGreen);
    EXPECT_EQ(t.host.FrontPixel(100, kPressY), kGrey) << "the snapshot erased the old knob";
    EXPECT_EQ(t.board.Pixel(135, kPressY), kGrey) << "the board still has the knob where it was";
    EXPECT_EQ(t.board.Pixel(100, kPressY), kGreen);

    // The release recomposes the board at the knob's new x of 100, which gives position 100 × 80 /
    // 160 = 50.
    t.host.ReleaseMouse(kPressX + 20, kPressY);
    EXPECT_GE(t.host.PaintCount(), 3) << "the release shows the recomposed slider";
    EXPECT_EQ(t.board.Pixel(135, kPressY), kGreen);
    EXPECT_EQ(t.board.Pixel(100, kPressY), kGrey);
    EXPECT_EQ(t.board.HitMap.Pixel(135, kPressY), slider->Knob()->HitColor);
    EXPECT_EQ(ended, Positions{50});
}

// A press and release with no move reports the current position once, to onEndSliding only.
TEST_F(SliderFixture, ClickOnTheKnobEndsSlidingOnce) {
    t.host.ClickAt(kPressX, kPressY);
    EXPECT_EQ(ended, Positions{40});
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(t.board.MouseCaptureWidget(), nullptr);
}

TEST_F(SliderFixture, ReleaseOverTheKnobAfterAPressElsewhereEndsSlidingOnce) {
    // (250, 80) is outside the group, which covers board x 10 to 209 and y 20 to 49, so no drag
    // starts.
    t.host.PressMouse(250, 80);
    t.host.MoveMouse(kPressX, kPressY);
    t.host.ReleaseMouse(kPressX, kPressY);
    EXPECT_EQ(ended, Positions{40});
    EXPECT_TRUE(moved.empty()) << "no drag was started";
}

TEST_F(SliderFixture, LoweringMaxBelowThePositionLeavesTheKnobUntilResize) {
    // The position is clamped to the new max, but the knob stays put until a resize recomputes 20
    // × 160 / 20 = 160.
    slider->SetMax(20);
    EXPECT_EQ(slider->Position(), 20);
    EXPECT_EQ(slider->Knob()->X(), 80);
    slider->Resize(slider->Width(), slider->Height());
    EXPECT_EQ(slider->Knob()->X(), 160);
    // A max of zero or less is ignored and leaves 20.
    slider->SetMax(0);
    slider->SetMax(-5);
    EXPECT_EQ(slider->Max(), 20);
}

// A slider whose range follows a comic's pages: the same position on another scale is another
// place on the track, and the knob goes there at once, shown on the window.
TEST_F(SliderFixture, ANewRangePlacesTheKnobAlsoForTheSamePosition) {
    struct Case {
        int max, position, knobX;
    };
    // Traced cases: 5 × 160 / 20 = 40, and 597 × 160 / 600 = 159.2, which rounds down to 159. The
    // repeated case checks that an unchanged range still places the knob. The slider's board x is
    // 18, hence 18 + knobX + 5.
    const Case cases[] = {{160, 40, 40},   {160, 40, 40}, {20, 5, 40}, {600, 597, 159},
                          {600, 600, 160}, {1, 0, 0},     {1, 1, 160}};
    for (const Case& c : cases) {
        slider->SetRange(c.max, c.position);
        EXPECT_EQ(slider->Max(), c.max) << c.max << "/" << c.position;
        EXPECT_EQ(slider->Position(), c.position) << c.max << "/" << c.position;
        EXPECT_EQ(slider->Knob()->X(), c.knobX) << c.max << "/" << c.position;
        EXPECT_EQ(t.host.FrontPixel(18 + c.knobX + 5, kPressY), kGreen)
            << c.max << "/" << c.position << ": the window shows the knob there";
    }
    // A max of zero or less, or a position outside 0..max, is refused and keeps the last accepted
    // range, 1 of 1.
    for (const auto& [max, position] : {std::pair{0, 0}, {-3, 0}, {10, 11}, {10, -1}}) {
        slider->SetRange(max, position);
        EXPECT_EQ(slider->Max(), 1) << max << "/" << position << " is refused";
        EXPECT_EQ(slider->Position(), 1) << max << "/" << position << " is refused";
    }
    EXPECT_TRUE(moved.empty() && ended.empty()) << "no event";

    // A drag that ended between two places: the same range and position put the knob back.
    slider->SetRange(80, 40);
    // A one-pixel drag leaves the knob at 81 while the position stays 40. SetRange with the same
    // values moves the knob back to 80 and repaints the window.
    DragBy(1);
    t.host.ReleaseMouse(kPressX + 1, kPressY);
    ASSERT_EQ(slider->Knob()->X(), 81);
    ASSERT_EQ(slider->Position(), 40);
    slider->SetRange(80, 40);
    EXPECT_EQ(slider->Knob()->X(), 80);
    EXPECT_EQ(t.host.FrontPixel(kKnobBoardX, kPressY), kGreen) << "on the window too";
}

TEST_F(SliderFixture, CurrentOrOutOfRangePositionsChangeNothing) {
    t.host.ResetCounts();
    // 40 is the current position, and -1 and 81 fall outside 0..80. None of them paints or copies.
    for (const int p : {40, -1, 81}) {
        slider->SetPosition(p);
        EXPECT_EQ(slider->Position(), 40) << p;
    }
    EXPECT_EQ(slider->Knob()->X(), 80);
    EXPECT_EQ(t.host.PaintCount() + t.host.CopyCount(), 0);
    slider->SetPosition(80);
    EXPECT_EQ(slider->Knob()->X(), 160);
    EXPECT_EQ(t.host.PaintCount(), 1);
}

TEST_F(SliderFixture, ResizeWithTheSameSizePlacesTheKnobAgainAlsoAtZero) {
    DragBy(1); // knob x 81, position 40
    t.host.ReleaseMouse(kPressX + 1, kPressY);
    // A resize to the same size still places the knob from the position again, undoing the stray
    // pixel.
    slider->Resize(slider->Width(), slider->Height());
    EXPECT_EQ(slider->Knob()->X(), 80);

    slider->SetPosition(0);
    // 18 + 11 is the grip point of a knob at x 0; moving by one gives 1 × 80 / 160 = 0.5, which
    // rounds down to 0.
    t.host.PressMouse(18 + 11, kPressY);
    t.host.MoveMouse(18 + 12, kPressY); // knob x 1, position still 0
    t.host.ReleaseMouse(18 + 12, kPressY);
    ASSERT_EQ(slider->Knob()->X(), 1);
    ASSERT_EQ(slider->Position(), 0);
    slider->Resize(slider->Width(), slider->Height());
    EXPECT_EQ(slider->Knob()->X(), 0);
}

TEST_F(SliderFixture, TurningVerticalPutsTheKnobAtTheOrigin) {
    slider->SetPosition(0);
    t.host.PressMouse(18 + 11, kPressY);
    t.host.MoveMouse(18 + 12, kPressY); // knob x 1, position still 0
    t.host.ReleaseMouse(18 + 12, kPressY);
    ASSERT_EQ(slider->Knob()->X(), 1);
    t.host.ResetCounts();
    // Going vertical puts the knob at (0, 0), and it skips the repaint when the position is
    // already 0.
    slider->SetHorizontal(false);
    EXPECT_EQ(slider->Knob()->X(), 0);
    EXPECT_EQ(slider->Knob()->Y(), 0);
    EXPECT_EQ(t.host.PaintCount() + t.host.CopyCount(), 0) << "position 0 already: not repainted";
    // 18 + 1 + 21 = 40 is the last column of a knob drawn at x 1 and lies outside a knob at x 0
    // (board 18 to 39). Green here proves the window was left as it was.
    EXPECT_EQ(t.host.FrontPixel(18 + 1 + 21, kPressY), kGreen)
        << "the window still shows it at x 1";

    slider->SetHorizontal(true);
    slider->SetPosition(40);
    t.host.ResetCounts();
    // From position 40, going vertical also resets the position to 0 and repaints once.
    slider->SetHorizontal(false);
    EXPECT_EQ(slider->Position(), 0);
    EXPECT_EQ(slider->Knob()->X(), 0);
    EXPECT_EQ(t.host.PaintCount(), 1);
}

TEST(SpeedSliderWidget, KnobReactsOnlyOnceTheSliderIsRecomposedAfterLoading) {
    Sandbox sandbox;
    TestBoard t(300, 100);
    auto* slider = t.board.Add(std::make_unique<TSpeedSliderWidget>());
    slider->Resize(182, 29);
    slider->SetSliderFile(WritePicture(sandbox, QStringLiteral("knob.png"),
                                       SolidImage(22, 29, kGreen, kYellow), "PNG"));
    // The slider was resized before its knob picture was set, so the hit map still shows the
    // slider's own colour and a press there captures nothing.
    EXPECT_EQ(t.board.HitMap.Pixel(10, 10), slider->HitColor);
    t.host.PressMouse(10, 10);
    t.host.ReleaseMouse(10, 10);
    EXPECT_EQ(t.board.MouseCaptureWidget(), nullptr);
    slider->Resize(182, 29);
    EXPECT_EQ(t.board.HitMap.Pixel(10, 10), slider->Knob()->HitColor);
    t.host.PressMouse(10, 10);
    EXPECT_TRUE(slider->Dragging());
    t.host.ReleaseMouse(10, 10);
}

TEST(SpeedSliderWidget, VerticalSliderRunsAlongY) {
    Sandbox sandbox;
    TestBoard t(100, 200);
    auto* slider = t.board.Add(std::make_unique<TSpeedSliderWidget>());
    slider->SetHorizontal(false);
    slider->SetSliderFile(WritePicture(sandbox, QStringLiteral("knob.png"),
                                       SolidImage(20, 20, kGreen, kYellow), "PNG"));
    slider->SetMax(50);
    // 120 − 20 = 100 free pixels over max 50.
    slider->Resize(20, 120); // free length 100: 2 pixels per step
    slider->SetPosition(25);
    EXPECT_EQ(slider->Knob()->Y(), 50);
    EXPECT_EQ(slider->Knob()->X(), 0);
    // y 60 lies in the knob's span of 50 to 69. Moving 3 gives y 53, and 53 × 50 / 100 = 26.5,
    // which rounds down to 26.
    t.host.PressMouse(10, 60);
    t.host.MoveMouse(10, 63);
    EXPECT_EQ(slider->Knob()->Y(), 53);
    EXPECT_EQ(slider->Position(), 26);
    t.host.MoveMouse(10, 1000);
    EXPECT_EQ(slider->Knob()->Y(), 100);
    EXPECT_EQ(slider->Position(), 50);
    t.host.ReleaseMouse(10, 1000);
}

TEST(SpeedSliderWidget, WithoutAWindowTheDragStillMovesThePosition) {
    Sandbox sandbox;
    // With no host window, mouse events go straight to the board through DispatchMouse.
    TWidgetBoard board(nullptr, false);
    board.TransparentColor = 0;
    board.SetSize(300, 100);
    auto* slider = board.Add(std::make_unique<TSpeedSliderWidget>());
    slider->SetSliderFile(WritePicture(sandbox, QStringLiteral("knob.png"),
                                       SolidImage(22, 29, kGreen, kYellow), "PNG"));
    slider->SetMax(80);
    slider->Resize(182, 29);
    Positions moved, ended;
    slider->onPositionChanged = [&](TWidget*, int p) { moved.push_back(p); };
    slider->onEndSliding = [&](TWidget*, int p) { ended.push_back(p); };
    // The knob starts at x 0; a 20-pixel move gives knob x 20 and position 20 × 80 / 160 = 10.
    board.DispatchMouse(MouseKind::Down, 5, 5);
    board.DispatchMouse(MouseKind::Move, 25, 5);
    board.DispatchMouse(MouseKind::Up, 25, 5);
    EXPECT_EQ(moved, Positions{10});
    EXPECT_EQ(ended, Positions{10});
    EXPECT_EQ(slider->Knob()->X(), 20);
}

// The track comes first among the children, so the slider is drawn over it. Resizing the group
// leaves both children at their fixed sizes.
TEST(SliderGroup, HoldsTheTrackBelowTheSliderAtFixedOffsets) {
    TSliderGroup group;
    ASSERT_EQ(group.Children().size(), 2u);
    EXPECT_EQ(group.Children()[0].Widget.get(), group.Track);
    EXPECT_EQ(group.Children()[1].Widget.get(), group.Slider);
    EXPECT_EQ(group.Track->Rect(), QRect(0, 0, 200, 30));
    EXPECT_EQ(QPoint(group.Track->X(), group.Track->Y()), QPoint(0, 0));
    EXPECT_TRUE(group.Track->TransparentWidget());
    EXPECT_FALSE(group.Track->Stretched());
    EXPECT_EQ(group.Track->Rotation(), 0);
    EXPECT_EQ(group.Slider->Rect(), QRect(0, 0, 182, 29));
    EXPECT_EQ(QPoint(group.Slider->X(), group.Slider->Y()), QPoint(8, -1));
    EXPECT_TRUE(group.Slider->TransparentWidget());
    EXPECT_TRUE(group.Slider->Horizontal());
    EXPECT_EQ(group.Slider->Max(), 100);
    EXPECT_EQ(group.Slider->Position(), 0);
    group.Resize(300, 40);
    EXPECT_EQ(group.Rect().size(), QSize(300, 40));
    EXPECT_EQ(group.Track->Rect().size(), QSize(200, 30));
    EXPECT_EQ(group.Slider->Rect().size(), QSize(182, 29));
}

} // namespace
