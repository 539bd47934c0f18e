/*
 * Drives TMotionEffectMaker's push and opening transitions on a group placed two levels deep in a
 * recording window, and checks what each frame put on screen. A MotionScene builds the group and
 * blanks the window to the marker. PlayEffect then runs every frame in one call, while
 * FrameRecorder's hooks snapshot each paint and count refreshes. Push kinds are expected to paint
 * twice per frame and opening kinds once, which is why Frame(a, copies) is called with 2 or 1.
 * Parameterised suites cover frame counts, mid-run positions and opening bands; the last tests
 * cover picture sizes, off-screen windows and groups with no window to draw into.
 */
#include "EffectScene.h"
#include "effects/MotionEffectMaker.h"

#include <algorithm>

namespace {

using Kind = TMotionEffectKind;
// No check expects this colour on screen: frames show the pictures or the marker, and after the
// final refresh the group shows the new picture.
inline constexpr TColor kGroupColour = RGBColor(9, 200, 250);

// A group of the given size, filled by one child, at kAreaAt; the window shows the marker.
struct MotionScene : Scene {
    // ClearScreen runs last so that building the group leaves no trace: the window shows the
    // marker, and shots, paint and copy counts and refreshes all start from zero before any effect
    // plays.
    explicit MotionScene(int width = 60, int height = 40) {
        auto g = std::make_unique<TWidgetGroup>();
        g->Resize(width, height);
        g->Add(std::make_unique<Block>(kGroupColour, width, height));
        group = Place(std::move(g));
        ClearScreen();
    }
    // The group's rectangle in window coordinates, e.g. (13, 9, 60, 40) at the default size; the
    // checks demand that nothing outside it ever changes.
    QRect Area() const { return QRect(kAreaAt, group->Rect().size()); }
    TWidgetGroup* group = nullptr;
};

// Push kinds are expected to paint twice per frame and the two opening kinds once; every per-frame
// shot index below is scaled by this.
bool IsPush(Kind k) {
    return k != Kind::OpenSideways && k != Kind::OpenVertically;
}

struct CountCase {
    const char* name;
    Kind kind;
    // Passed as PlayEffect's last argument; the tests expect steps + 1 frames, numbered 0 to
    // steps.
    int steps;
};

class MotionFrames : public ::testing::TestWithParam<CountCase> {};

TEST_P(MotionFrames, StepsPlusOneFramesUnderInputLockThenOneRefresh) {
    const CountCase c = GetParam();
    MotionScene s;
    std::vector<bool> locked;
    // Adds the refresh count seen at each paint, so it stays 0 only if no refresh came before any
    // paint.
    int copiesWhileDrawing = 0;
    // Set to the number of paints so far when the refresh arrives; it equals the final total only
    // if the refresh followed the last frame.
    size_t paintsBeforeRefresh = 0;
    s.host.onPaint = [&] {
        locked.push_back(s.board.InputLocked);
        copiesWhileDrawing += s.host.refreshes;
    };
    s.host.onRefresh = [&] { paintsBeforeRefresh = s.host.shots.size(); };

    TMotionEffectMaker maker(s.group);
    maker.PlayEffect(c.kind, Pattern(60, 40, 101), Pattern(60, 40, 102), 0, c.steps);

    // E.g. PushRight50 expects 51 frames × 2 = 102 paints, and OpenSideways45 expects 46 × 1 = 46.
    const int copiesPerFrame = IsPush(c.kind) ? 2 : 1;
    EXPECT_EQ(s.host.painted.size(), static_cast<size_t>((c.steps + 1) * copiesPerFrame));
    EXPECT_TRUE(std::all_of(locked.begin(), locked.end(), [](bool b) { return b; }));
    EXPECT_EQ(copiesWhileDrawing, 0) << "frames must not recompose the tree";
    EXPECT_EQ(s.host.refreshes, 1) << "one refresh at the end";
    EXPECT_EQ(paintsBeforeRefresh, s.host.painted.size());
    EXPECT_FALSE(s.board.InputLocked);
}

TEST_P(MotionFrames, EachFrameComposedThenShownOnce) {
    const CountCase c = GetParam();
    MotionScene s;
    std::vector<int> frameOfPaint;
    s.host.onPaint = [&] {
        // A frame is open while it has been begun but not yet counted as finished; FrameCount is
        // then the index of the frame in progress, and a paint outside any open frame logs -1.
        const bool open = s.host.FramesBegun() == s.host.FrameCount() + 1;
        frameOfPaint.push_back(open ? s.host.FrameCount() : -1);
    };
    TMotionEffectMaker maker(s.group);
    maker.PlayEffect(c.kind, Pattern(60, 40, 101), Pattern(60, 40, 102), 0, c.steps);

    EXPECT_EQ(s.host.FrameCount(), c.steps + 1);
    EXPECT_EQ(s.host.FramesBegun(), c.steps + 1);
    const int copiesPerFrame = IsPush(c.kind) ? 2 : 1;
    std::vector<int> expected;
    for (int a = 0; a <= c.steps; ++a)
        expected.insert(expected.end(), static_cast<size_t>(copiesPerFrame), a);
    EXPECT_EQ(frameOfPaint, expected) << "every paint inside its own frame";
}

// PushLeft1 is the shortest run, two frames; the others mix small and large step counts across all
// six kinds.
INSTANTIATE_TEST_SUITE_P(AllKinds, MotionFrames,
                         ::testing::Values(CountCase{"PushRight50", Kind::PushRight, 50},
                                           CountCase{"PushLeft1", Kind::PushLeft, 1},
                                           CountCase{"PushDown40", Kind::PushDown, 40},
                                           CountCase{"PushUp3", Kind::PushUp, 3},
                                           CountCase{"OpenSideways45", Kind::OpenSideways, 45},
                                           CountCase{"OpenVertically45", Kind::OpenVertically, 45}),
                         CaseName());

// In PushUp the old picture is the first one; in the other push modes it is the second.
TEST(MotionEffect, PushShowsOldPictureFirstAndNewPictureLastCutToTheArea) {
    for (Kind kind : {Kind::PushRight, Kind::PushLeft, Kind::PushDown, Kind::PushUp}) {
        SCOPED_TRACE(static_cast<int>(kind));
        MotionScene s;
        const Bitmap first = Pattern(60, 40, 101), second = Pattern(60, 40, 102);
        // Which argument is the outgoing picture depends on the kind, as stated above; frame 0
        // must show it whole and the last frame the incoming one.
        const Bitmap& oldPicture = kind == Kind::PushUp ? first : second;
        const Bitmap& newPicture = kind == Kind::PushUp ? second : first;
        TMotionEffectMaker(s.group).PlayEffect(kind, first, second, 0, 6);

        // Frame(0, 2) is shots[1], the screen after frame 0's second paint; Frame(6, 2) is
        // shots[13], the last shot of a 6-step run.
        EXPECT_TRUE(Shows(s.host.Frame(0, 2), oldPicture, oldPicture.Rect(), kAreaAt));
        EXPECT_TRUE(Shows(s.host.Frame(6, 2), newPicture, newPicture.Rect(), kAreaAt));
        // Every shot, including those taken between a frame's two paints, must keep the marker
        // outside the 60 × 40 area.
        for (const Bitmap& shot : s.host.shots)
            ASSERT_TRUE(UntouchedOutside(shot, s.Area()));
    }
}

// Frame 1 of 4 over a 60 × 40 area: the pictures have moved a quarter of their size.
struct MiddleCase {
    const char* name;
    Kind kind;
    // fromA and fromB are source rectangles in pictures a and b; atA and atB are where their
    // top-left corners land in the area.
    QRect fromA;
    QPoint atA; // in the area
    QRect fromB;
    QPoint atB;
};

class PushMiddleFrame : public ::testing::TestWithParam<MiddleCase> {};

TEST_P(PushMiddleFrame, PicturesTravelEdgeToEdge) {
    const MiddleCase c = GetParam();
    MotionScene s;
    const Bitmap a = Pattern(60, 40, 101), b = Pattern(60, 40, 102);
    TMotionEffectMaker(s.group).PlayEffect(c.kind, a, b, 0, 4);
    // Frame 1 of 4 is shots[3]; horizontal moves are 60 / 4 = 15 columns and vertical ones 40 / 4
    // = 10 rows.
    const Bitmap& frame = s.host.Frame(1, 2);
    EXPECT_TRUE(Shows(frame, a, c.fromA, OnScreen(c.atA)));
    EXPECT_TRUE(Shows(frame, b, c.fromB, OnScreen(c.atB)));
    EXPECT_TRUE(UntouchedOutside(frame, s.Area()));
}

// PushRight brings a's last 15 columns in at the left edge while b's first 45 columns sit 15 to
// the right; PushLeft mirrors this. PushDown brings a's last 10 rows in at the top over b's first
// 30 at y 10, while PushUp moves a up by 10 and brings b's first 10 rows in at y 30. In each case
// the two pieces tile the 60 × 40 area exactly.
INSTANTIATE_TEST_SUITE_P(
    PushModes, PushMiddleFrame,
    ::testing::Values(
        MiddleCase{"PushRight",
                   Kind::PushRight,
                   QRect(45, 0, 15, 40),
                   {0, 0},
                   QRect(0, 0, 45, 40),
                   {15, 0}},
        MiddleCase{
            "PushLeft", Kind::PushLeft, QRect(0, 0, 15, 40), {45, 0}, QRect(15, 0, 45, 40), {0, 0}},
        MiddleCase{
            "PushDown", Kind::PushDown, QRect(0, 30, 60, 10), {0, 0}, QRect(0, 0, 60, 30), {0, 10}},
        MiddleCase{
            "PushUp", Kind::PushUp, QRect(0, 10, 60, 30), {0, 0}, QRect(0, 0, 60, 10), {0, 30}}),
    CaseName());

// The band of picture A shown in place at frame `frame`, everything else of the area kept.
struct BandCase {
    const char* name;
    Kind kind;
    int width, height, steps, frame;
    // QRect() contains no point, so with an empty band the whole area must keep the marker.
    QRect band; // in the area; empty when nothing shows yet
};

class OpeningBand : public ::testing::TestWithParam<BandCase> {};

TEST_P(OpeningBand, ShowsOnlyTheBandOfTheNewPicture) {
    const BandCase c = GetParam();
    MotionScene s(c.width, c.height);
    const Bitmap a = Pattern(c.width, c.height, 101);
    TMotionEffectMaker(s.group).PlayEffect(c.kind, a, Pattern(c.width, c.height, 102), 0, c.steps);
    // Opening kinds paint once per frame, so frame c.frame is shots[c.frame].
    const Bitmap& shot = s.host.Frame(c.frame, 1);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            // Inside the band a shows at its own coordinates, not moved; everywhere else the
            // marker must survive, so neither the group's colour nor picture b may appear during
            // the opening.
            const TColor expected = c.band.contains(x, y) ? a.Pixel(x, y) : kMarker;
            ASSERT_EQ(shot.Pixel(kAreaAt.x() + x, kAreaAt.y() + y), expected)
                << "area (" << x << ", " << y << ")";
        }
    EXPECT_TRUE(UntouchedOutside(shot, s.Area()));
}

// The vertical bands are centred on the middle row: 60 × 40 at frame 2 of 4 gives rows 10 to 29,
// and 60 × 41 at frame 1 of 4 gives rows 15 to 24. With an odd size the final frame stops one row
// or column short (40 of 41, 60 of 61, 44 of 45). Sideways bands have their own columns, e.g. 22
// to 35 for 60 wide at frame 1 of 4.
INSTANTIATE_TEST_SUITE_P(
    BothModes, OpeningBand,
    ::testing::Values(
        BandCase{"OpenVertically60x40Frame0Of4", Kind::OpenVertically, 60, 40, 4, 0, QRect()},
        BandCase{"OpenVertically60x40Frame2Of4", Kind::OpenVertically, 60, 40, 4, 2,
                 QRect(0, 10, 60, 20)},
        BandCase{"OpenVertically60x41Frame1Of4", Kind::OpenVertically, 60, 41, 4, 1,
                 QRect(0, 15, 60, 10)},
        BandCase{"OpenVertically60x40Frame45Of45", Kind::OpenVertically, 60, 40, 45, 45,
                 QRect(0, 0, 60, 40)},
        // odd height: the last frame is one row short
        BandCase{"OpenVertically60x41Frame4Of4", Kind::OpenVertically, 60, 41, 4, 4,
                 QRect(0, 0, 60, 40)},
        BandCase{"OpenVertically60x45Frame45Of45", Kind::OpenVertically, 60, 45, 45, 45,
                 QRect(0, 0, 60, 44)},
        BandCase{"OpenSideways60x40Frame0Of4", Kind::OpenSideways, 60, 40, 4, 0, QRect()},
        BandCase{"OpenSideways60x40Frame1Of4", Kind::OpenSideways, 60, 40, 4, 1,
                 QRect(22, 0, 14, 40)},
        BandCase{"OpenSideways61x40Frame3Of4", Kind::OpenSideways, 61, 40, 4, 3,
                 QRect(7, 0, 44, 40)},
        BandCase{"OpenSideways60x40Frame45Of45", Kind::OpenSideways, 60, 40, 45, 45,
                 QRect(0, 0, 60, 40)},
        BandCase{"OpenSideways61x40Frame4Of4", Kind::OpenSideways, 61, 40, 4, 4,
                 QRect(0, 0, 60, 40)}),
    CaseName());

// A 61 × 41 opening in 5 steps ends one row or column short, so this checks that the final refresh
// fills in what the frames left out.
TEST(MotionEffect, RefreshAfterAnOddOpeningFillsTheWholeArea) {
    for (Kind kind : {Kind::OpenVertically, Kind::OpenSideways}) {
        SCOPED_TRACE(static_cast<int>(kind));
        MotionScene s(61, 41);
        const Bitmap a = Pattern(61, 41, 101);
        TMotionEffectMaker(s.group).PlayEffect(kind, a, Pattern(61, 41, 102), 0, 5);
        const QRect lastRowOrColumn =
            kind == Kind::OpenVertically ? QRect(0, 40, 61, 1) : QRect(60, 0, 1, 41);
        // Frame 5 is the last of the run and still shows the marker on the area's bottom row
        // (vertical) or right column (sideways).
        EXPECT_TRUE(Untouched(s.host.Frame(5, 1), OnScreen(lastRowOrColumn)));
        // Front() is the screen after the single refresh, which must show all of a.
        EXPECT_TRUE(Shows(s.host.Front(), a, a.Rect(), kAreaAt));
        // The group is itself a Bitmap, so Shows compares its own image with a at (0, 0).
        EXPECT_TRUE(Shows(*s.group, a, a.Rect(), {0, 0})) << "the group's image is the new picture";
    }
}

// 30 × 20 pictures in the 60 × 40 area are not scaled: rows 20 to 39 of the area never change in
// any shot.
TEST(MotionEffect, SmallerPicturesAreDrawnAtTheirOwnSize) {
    MotionScene s;
    const Bitmap a = Pattern(30, 20, 101), b = Pattern(30, 20, 102);
    TMotionEffectMaker(s.group).PlayEffect(Kind::PushRight, a, b, 0, 5);
    for (const Bitmap& shot : s.host.shots) {
        ASSERT_TRUE(Untouched(shot, OnScreen(QRect(0, 20, 60, 20))));
        ASSERT_TRUE(UntouchedOutside(shot, s.Area()));
    }
    // PushRight's outgoing picture is the second argument, b, at frame 0; a fills the top-left
    // corner at frame 5.
    EXPECT_TRUE(Shows(s.host.Frame(0, 2), b, b.Rect(), kAreaAt));
    EXPECT_TRUE(Shows(s.host.Frame(5, 2), a, a.Rect(), kAreaAt));
}

// 100 × 70 pictures show only their top-left 60 × 40 at the start and end, and no shot changes
// anything beyond the area.
TEST(MotionEffect, LargerPicturesAreCutAtTheAreaEdges) {
    MotionScene s;
    const Bitmap a = Pattern(100, 70, 101), b = Pattern(100, 70, 102);
    TMotionEffectMaker(s.group).PlayEffect(Kind::PushLeft, a, b, 0, 5);
    for (const Bitmap& shot : s.host.shots)
        ASSERT_TRUE(UntouchedOutside(shot, s.Area()));
    EXPECT_TRUE(Shows(s.host.Frame(0, 2), b, QRect(0, 0, 60, 40), kAreaAt));
    EXPECT_TRUE(Shows(s.host.Frame(5, 2), a, QRect(0, 0, 60, 40), kAreaAt));
}

// The group stays laid out at its size; beyond a smaller opened picture its parent shows.
TEST(MotionEffect, OpeningASmallerPictureKeepsTheGroupSize) {
    MotionScene s;
    const Bitmap a = Pattern(30, 20, 101);
    // The second picture is an empty Bitmap; the last frame must show a at the top-left and leave
    // the area's right half on the marker.
    TMotionEffectMaker(s.group).PlayEffect(Kind::OpenVertically, a, Bitmap(), 0, 4);
    const Bitmap& last = s.host.Frame(4, 1);
    EXPECT_TRUE(Shows(last, a, a.Rect(), kAreaAt));
    EXPECT_TRUE(Untouched(last, OnScreen(QRect(30, 0, 30, 40))));
    EXPECT_EQ(s.group->Width(), 60);
    EXPECT_EQ(s.group->Height(), 40);
    EXPECT_TRUE(Shows(s.host.Front(), a, a.Rect(), kAreaAt));
    // (45, 30) in the area lies outside the 30 × 20 picture, so after the refresh it must show the
    // board's transparent colour rather than kGroupColour.
    EXPECT_EQ(s.host.FrontPixel(kAreaAt.x() + 45, kAreaAt.y() + 30), s.board.TransparentColor);
}

// A window not on screen yet (a comic opened while the main window is built) gets no frames:
// the transition goes straight to its end, with the one refresh that shows it.
TEST(MotionEffect, AWindowNotOnScreenGetsOnlyTheEnd) {
    MotionScene s;
    // With the host off screen, PlayEffect must begin no frame and paint nothing, yet still end
    // with exactly one refresh and input unlocked.
    s.host.SetOnScreen(false);
    const Bitmap opened = Pattern(60, 40, 101);
    TMotionEffectMaker maker(s.group);
    maker.PlayEffect(Kind::OpenVertically, opened, Pattern(60, 40, 102), 0, 4);
    EXPECT_EQ(s.host.FramesBegun(), 0);
    EXPECT_TRUE(s.host.painted.empty()) << "no frame";
    EXPECT_EQ(s.host.refreshes, 1);
    EXPECT_TRUE(Shows(s.host.Front(), opened, opened.Rect(), kAreaAt));
    EXPECT_FALSE(s.board.InputLocked);
}

// The three ways the group is cut off from the window; MissingName's strings follow this order.
enum class Missing { Parent, Board, Window };

class MotionWithoutWindow : public ::testing::TestWithParam<Missing> {};

TEST_P(MotionWithoutWindow, DrawsNothingAndLeavesInputUnlocked) {
    MotionScene s;
    std::unique_ptr<TWidgetGroup> detached, boardless;
    TWidgetGroup* group = s.group;
    switch (GetParam()) {
    case Missing::Parent:
        // The group is taken out of the outer group, and detached keeps it alive for the rest of
        // the test.
        detached = std::unique_ptr<TWidgetGroup>(
            static_cast<TWidgetGroup*>(s.outer->RemoveWidget(s.group).release()));
        group = detached.get();
        break;
    case Missing::Board:
        // A tree with no board: a 60 × 40 group inside a standalone 100 × 80 group.
        boardless = std::make_unique<TWidgetGroup>();
        boardless->Resize(100, 80);
        group = boardless->Add(std::make_unique<TWidgetGroup>());
        group->Resize(60, 40);
        break;
    case Missing::Window:
        // The board's parent is cleared; this is the NoWindow case.
        s.board.SetParent(nullptr);
        break;
    }
    // Cleared after the setup, so the setup's own copies are not counted against the effect.
    s.ClearScreen();
    // A copy of the group's image before the effect, used to prove that PlayEffect leaves it as it
    // was.
    const Bitmap before = *group;
    TMotionEffectMaker maker(group);
    maker.PlayEffect(Kind::OpenVertically, Pattern(60, 40, 101), Pattern(60, 40, 102), 0, 4);
    // ClearScreen reset PaintCount and CopyCount, so any draw by the effect would show up here.
    EXPECT_EQ(s.host.PaintCount(), 0);
    EXPECT_EQ(s.host.CopyCount(), 0);
    EXPECT_FALSE(s.board.InputLocked);
    EXPECT_TRUE(Shows(*group, before, before.Rect(), {0, 0})) << "the group's image is untouched";
}

std::string MissingName(const ::testing::TestParamInfo<Missing>& info) {
    // Indexed by the enum's value, so the order must match Missing's declaration.
    const char* const names[] = {"NoParent", "NoBoard", "NoWindow"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Missing, MotionWithoutWindow,
                         ::testing::Values(Missing::Parent, Missing::Board, Missing::Window),
                         MissingName);

} // namespace
