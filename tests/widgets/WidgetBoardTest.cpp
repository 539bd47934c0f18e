/*
 * Drives a TestBoard through its host's simulated mouse and keyboard notifications and checks,
 * through an EventLog, which widget hears each event and in what order. The TwoWidgets fixture
 * places two solid widgets on the board and watches them under the names A and B. Each test calls
 * log.Take() to read and clear what has happened since the previous call, so a discarded Take()
 * marks the point from which events count. The later tests compare the window-painting helpers
 * against the host's front buffer and the board's own bitmap, and check how a board sets up its
 * drag widget, works without a window and follows its form's resize notification.
 */
#include "platform/VirtualKeys.h"
#include "support/TestWidgets.h"
#include "widgets/WindowPainting.h"

#include <gtest/gtest.h>

namespace {
using Events = std::vector<std::string>;
// Expected pixel colours; a 0 in the tests below is what the front buffer or hit map holds where
// nothing was drawn.
constexpr TColor kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kWhite = 0xFFFFFF;

// Two side-by-side widgets A (0..19) and B (30..49) on a 100 x 100 board.
struct TwoWidgets : ::testing::Test {
    // Members are initialised in declaration order, so t must come before a and b: their
    // initialisers add widgets to t's board.
    TestBoard t;
    TWidget* a = t.board.Add(Solid(kRed, 0, 0, 20, 20));
    TWidget* b = t.board.Add(Solid(kGreen, 30, 0, 20, 20));
    EventLog log;
    // Watching happens here, after every member exists; log is declared after a and b, so it could
    // not be used in their initialisers.
    void SetUp() override {
        log.Watch(a, "A");
        log.Watch(b, "B");
    }
};
} // namespace

// The first move onto A yields enter and then move, and a second move inside A yields only move;
// crossing to B enters B before leaving A.
TEST_F(TwoWidgets, MovingFromAToBEntersBeforeLeavingThenMoves) {
    t.host.MoveMouse(5, 5);
    t.host.MoveMouse(6, 5);
    EXPECT_EQ(log.Take(), (Events{"A.enter", "A.move", "A.move"}));
    t.host.MoveMouse(35, 5);
    EXPECT_EQ(log.Take(), (Events{"B.enter", "A.leave", "B.move"}));
    // x is relative to the widget: board x 35 minus B's left edge 30 gives 5, while bx keeps the
    // board coordinate 35.
    EXPECT_EQ(log.last.x, 5);
    EXPECT_EQ(log.last.bx, 35);
}

// A's keyboard exit names B, the widget about to take the keys, and both focus events come before
// B.down; on release, click comes before up.
TEST_F(TwoWidgets, PressOnBMovesFocusBeforeTheButtonEvent) {
    // Gives A the keyboard; the following Take() drops those events so that only the press on B is
    // checked.
    t.host.ClickAt(5, 5);
    log.Take();
    t.host.PressMouse(35, 5);
    EXPECT_EQ(log.Take(), (Events{"A.kbexit(B)", "B.kbenter", "B.down"}));
    t.host.ReleaseMouse(35, 5);
    EXPECT_EQ(log.Take(), (Events{"B.click", "B.up"}));
    EXPECT_EQ(t.board.KeyboardInputWidget(), b);
}

// The first press of a double click gives the full sequence, kbenter to up; the second press
// arrives as dblclick followed by down and up, with no second click.
TEST_F(TwoWidgets, DoubleClickArrivesInTheWindowsOrder) {
    t.host.DoubleClickAt(35, 5);
    EXPECT_EQ(log.Take(),
              (Events{"B.kbenter", "B.down", "B.click", "B.up", "B.dblclick", "B.down", "B.up"}));
}

// Pressing at (80, 80) hits no widget, so A's exit names A itself and the board is left with no
// keyboard widget.
TEST_F(TwoWidgets, PressOnEmptyBoardClearsFocusWithItselfAsArgument) {
    t.host.ClickAt(5, 5);
    log.Take();
    t.host.PressMouse(80, 80);
    EXPECT_EQ(log.Take(), (Events{"A.kbexit(A)"}));
    EXPECT_EQ(t.board.KeyboardInputWidget(), nullptr);
}

// A still exits in favour of B, but B refuses the keys, so B gets no kbenter and the keyboard
// widget ends up null.
TEST_F(TwoWidgets, WidgetThatRefusesKeyboardClearsTheFocus) {
    t.host.ClickAt(5, 5);
    b->AcceptsKeyboard = false;
    log.Take();
    t.host.PressMouse(35, 5);
    EXPECT_EQ(log.Take(), (Events{"A.kbexit(B)", "B.down"}));
    EXPECT_EQ(t.board.KeyboardInputWidget(), nullptr);
}

// With no keyboard widget the key goes nowhere; once A holds the keys, hiding A and locking input
// still leave keydown and keyup going to it.
TEST_F(TwoWidgets, KeysGoToTheKeyboardWidgetEvenHiddenOrLocked) {
    t.host.Key(vk::Left, true);
    EXPECT_TRUE(log.Take().empty()) << "no keyboard widget: dropped";
    t.host.ClickAt(5, 5);
    log.Take();
    a->SetVisible(false);
    t.board.InputLocked = true;
    t.host.Key(vk::Left, true);
    t.host.Key(vk::Left, false);
    EXPECT_EQ(log.Take(), (Events{"A.keydown(37)", "A.keyup(37)"}));
}

// Under InputLocked nothing is logged, HoverColor stays 0 and the click does not move the focus.
TEST_F(TwoWidgets, InputLockedIgnoresEveryMouseNotification) {
    t.board.InputLocked = true;
    t.host.MoveMouse(5, 5);
    t.host.ClickAt(5, 5);
    t.host.Wheel(5, 5, true);
    EXPECT_TRUE(log.Take().empty());
    EXPECT_EQ(t.board.HoverColor, 0u);
    EXPECT_EQ(t.board.KeyboardInputWidget(), nullptr);
}

// While A holds the capture, moves go only to A, yet B still receives enter and leave as the
// cursor crosses it.
TEST_F(TwoWidgets, CaptureTakesButtonsAndMovesWhileOthersStillHearEnterAndLeave) {
    t.host.PressMouse(5, 5);
    a->CaptureMouse();
    log.Take();
    t.host.MoveMouse(35, 5);
    EXPECT_EQ(log.Take(), (Events{"A.move", "B.enter"}))
        << "B gets no move while A holds the capture";
    // The last logged event is B.enter, which carries the board position 35 in bx while its x and
    // y stay 0.
    EXPECT_EQ(log.last.x, 0);
    EXPECT_EQ(log.last.y, 0);
    EXPECT_EQ(log.last.bx, 35);
    t.host.MoveMouse(90, 90); // outside every widget
    EXPECT_EQ(log.Take(), (Events{"A.move", "B.leave"}));
    EXPECT_EQ(log.last.bx, 90);
    // The wheel over B is dropped during the capture, and the press over B is delivered to A.
    t.host.Wheel(35, 5, true);
    t.host.PressMouse(35, 5);
    EXPECT_EQ(log.Take(), (Events{"A.down"})) << "wheel dropped, press goes to the capture";
    a->ReleaseMouse();
    EXPECT_EQ(t.board.MouseCaptureWidget(), nullptr);
}

TEST_F(TwoWidgets, WheelReachesTheWidgetUnderTheCursor) {
    t.host.Wheel(35, 5, true);
    t.host.Wheel(5, 5, false);
    EXPECT_EQ(log.Take(), (Events{"B.wheeldown", "A.wheelup"}));
}

// (500, 500) lies outside the 100 × 100 board: the click neither sends an event nor clears A's
// focus, but moving there still makes A leave.
TEST_F(TwoWidgets, OutsideTheBoardNothingIsFoundButTheLastWidgetIsLeft) {
    t.host.ClickAt(5, 5);
    t.host.MoveMouse(5, 5);
    log.Take();
    t.host.ClickAt(500, 500);
    EXPECT_TRUE(log.Take().empty()) << "not even the focus changes";
    EXPECT_EQ(t.board.KeyboardInputWidget(), a);
    t.host.MoveMouse(500, 500);
    EXPECT_EQ(log.Take(), (Events{"A.leave"}));
}

TEST_F(TwoWidgets, DestroyedCaptureOrKeyboardWidgetIsNeverCalled) {
    t.host.ClickAt(5, 5);
    a->CaptureMouse();
    log.Take();
    // Its owner forgot to release the capture before destroying it.
    t.board.RemoveWidget(a).reset();
    // Once A is destroyed, the move reaches only B, the key produces no event, and the board no
    // longer reports any capture widget.
    t.host.MoveMouse(35, 5);
    t.host.Key(vk::Left, true);
    EXPECT_EQ(t.board.MouseCaptureWidget(), nullptr);
    EXPECT_EQ(log.Take(), (Events{"B.enter", "B.move"}));
}

// Fill changes only the widget's own pixels. PaintToWindow then puts them on the window once,
// leaving out pixels of the key colour (blue, the top-left colour when transparency was set) and
// covering the green widget above, while the board's composed bitmap keeps the red.
TEST(WindowPainting, PaintToWindowKeysTransparentWidgetsAndIgnoresWhatIsAbove) {
    TestBoard t;
    auto w = Solid(kRed, 10, 10, 10, 10);
    w->SetPixel(0, 0, kBlue);
    w->SetTransparentWidget(true);
    auto* raw = t.board.Add(std::move(w));
    t.board.Add(Solid(kGreen, 15, 15, 10, 10));
    raw->Fill(kWhite);
    raw->SetPixel(0, 0, kBlue);
    // Zeroes the host's counters so that PaintCount reflects only the PaintToWindow call.
    t.host.ResetCounts();
    PaintToWindow(raw);
    EXPECT_EQ(t.host.PaintCount(), 1);
    EXPECT_EQ(t.host.FrontPixel(10, 10), 0u) << "key colour left out";
    EXPECT_EQ(t.host.FrontPixel(16, 16), kWhite) << "painted over the widget above";
    EXPECT_EQ(t.board.Pixel(11, 11), kRed) << "the board itself is untouched";
}

// PaintVisibleToWindow paints only the uncovered left half of w, (10..14), on the window;
// UpdateBoardWhereVisible writes the same part into the board bitmap without painting or copying
// to the window.
TEST(WindowPainting, VisibleHelpersRespectWhatCoversTheWidget) {
    TestBoard t;
    auto* w = t.board.Add(Solid(kRed, 10, 10, 10, 10));
    t.board.Add(Solid(kGreen, 15, 10, 10, 10)); // covers w's right half
    w->Fill(kWhite);
    PaintVisibleToWindow(w);
    EXPECT_EQ(t.host.FrontPixel(12, 12), kWhite);
    EXPECT_EQ(t.host.FrontPixel(17, 12), kGreen);
    EXPECT_EQ(t.board.Pixel(12, 12), kRed) << "PaintVisibleToWindow leaves the board alone";

    t.host.ResetCounts();
    UpdateBoardWhereVisible(w);
    EXPECT_EQ(t.board.Pixel(12, 12), kWhite);
    EXPECT_EQ(t.board.Pixel(17, 12), kGreen);
    EXPECT_EQ(t.host.PaintCount() + t.host.CopyCount(), 0) << "the window is not touched";
}

// The snapshot is w's size, 20 × 20, taken at the board position (5, 0) from the leaves that come
// before w. Pixel (0, 0) falls on the blue widget's keyed white pixel, so the red below shows;
// pixels (15, 15) and (19, 19) lie beyond the 10 × 10 blue widget, at board x 20 and 24, where
// only the red 30 × 30 widget remains.
TEST(WindowPainting, SnapshotBeneathPaintsOnlyTheLeavesBeforeTheWidget) {
    TestBoard t;
    t.board.Add(Solid(kRed, 0, 0, 30, 30));
    auto* g = t.board.Add(std::make_unique<TWidgetGroup>());
    g->Resize(100, 100);
    g->SetX(5);
    auto key = Solid(kBlue, 0, 0, 10, 10);
    key->SetPixel(0, 0, kWhite);
    key->SetTransparentWidget(true); // white is see-through
    g->Add(std::move(key));
    auto* w = g->Add(Solid(kGreen, 0, 0, 20, 20));
    t.board.Add(Solid(kWhite, 0, 0, 40, 40)); // after w: not in the snapshot
    Bitmap snap;
    SnapshotBeneath(w, snap);
    ASSERT_EQ(snap.Width(), 20);
    EXPECT_EQ(snap.Pixel(0, 0), kRed) << "the keyed pixel shows the leaf below";
    EXPECT_EQ(snap.Pixel(1, 1), kBlue);
    EXPECT_EQ(snap.Pixel(15, 15), kRed);
    EXPECT_EQ(snap.Pixel(19, 19), kRed);
}

// A board built with true as its second argument gets a hidden drag widget at the bottom of its
// child list, and the board's own HitColor is 0.
TEST(WidgetBoard, DragWidgetIsAHiddenFirstChild) {
    RecordingHost host;
    TWidgetBoard board(&host, true);
    ASSERT_NE(board.DragWidget(), nullptr);
    EXPECT_EQ(board.Children().front().Widget.get(), board.DragWidget());
    EXPECT_FALSE(board.DragWidget()->Visible());
    EXPECT_EQ(board.HitColor, 0u);
}

// With a null host the board still composes its children into its own bitmap.
TEST(WidgetBoard, WithoutAWindowNothingIsCopiedButTheBoardIsComposed) {
    TWidgetBoard board(nullptr, false);
    board.SetSize(20, 20);
    board.Add(Solid(kRed, 0, 0));
    EXPECT_EQ(board.Pixel(1, 1), kRed);
}

// Firing the form's onResize callback sizes the board to the host's 64 × 48 client area; attaching
// nullptr clears that callback.
TEST(WidgetBoard, ResizeNotificationTakesTheClientSize) {
    RecordingHost host(64, 48);
    TWidgetBoard board(&host, false);
    board.AttachToForm(&host);
    host.notifications.onResize();
    EXPECT_EQ(board.Width(), 64);
    EXPECT_EQ(board.Height(), 48);
    board.AttachToForm(nullptr);
    EXPECT_FALSE(host.notifications.onResize) << "attaching none unhooks";
}
