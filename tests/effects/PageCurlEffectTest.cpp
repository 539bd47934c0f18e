/*
 * Drives TPageCurlEffectMaker's spread and single-page turns on a 60 × 40 page widget at kAreaAt
 * and checks each recorded frame pixel by pixel. CurlScene builds the page and hands the maker a
 * callback that reads the scene's scroll, so a test sets scroll before calling PlayEffect. Every
 * mode is expected to paint twice per frame. AreaShows compares a frame's area with a list of
 * picture pieces and expects the marker everywhere else. The tests cover frame counts and running
 * state, where new pages land at a given frame, which region each frame repaints, and widgets that
 * cannot reach a window.
 */
#include "EffectScene.h"
#include "effects/PageCurlEffectMaker.h"

#include <QRegion>
#include <algorithm>

namespace {

using Mode = TPageCurlMode;
// Only the off-screen test expects this colour, through the page widget's own image after the
// refresh.
inline constexpr TColor kPageColour = RGBColor(3, 190, 240);

// A 60 × 40 page widget at kAreaAt whose pages are drawn at `scroll`.
struct CurlScene : Scene {
    // ClearScreen runs last, so counts and shots are empty once the page is placed.
    CurlScene() {
        page = Place(std::make_unique<Block>(kPageColour, 60, 40));
        ClearScreen();
    }
    QRect Area() const { return QRect(kAreaAt, page->Rect().size()); }
    // The callback captures this and reads scroll each time the maker calls it, so the maker must
    // not outlive the scene; with no widget given, the turn runs on the scene's page.
    TPageCurlEffectMaker Maker(TWidget* w = nullptr) {
        return TPageCurlEffectMaker(w ? w : page, [this] { return scroll; });
    }
    Block* page = nullptr;
    int scroll = 0;
};

// Spread modes take 30-wide pages, two side by side across the 60-wide widget; single modes take
// 60-wide images.
bool IsSpread(Mode m) {
    return m == Mode::SpreadBackward || m == Mode::SpreadForward;
}

// What a frame shows inside the area: these pieces of pictures, the marker elsewhere.
struct Piece {
    // Not owned; the picture must outlive the check.
    const Bitmap* picture;
    QRect from;
    QPoint at; // in the area
};

::testing::AssertionResult AreaShows(const Bitmap& shot, const QRect& area,
                                     const std::vector<Piece>& pieces) {
    // For each area pixel, the last piece that contains it decides the expected colour, so later
    // pieces win where they overlap; with no pieces, the whole area must show the marker.
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            TColor expected = kMarker;
            for (const Piece& p : pieces)
                if (QRect(p.at, p.from.size()).contains(x, y))
                    expected =
                        p.picture->Pixel(p.from.x() + x - p.at.x(), p.from.y() + y - p.at.y());
            if (shot.Pixel(area.x() + x, area.y() + y) != expected)
                return ::testing::AssertionFailure() << "area (" << x << ", " << y << ")";
        }
    // After the area matches, nothing outside it may have changed either.
    return UntouchedOutside(shot, area);
}

struct CountCase {
    const char* name;
    Mode mode;
    int steps;
};

class CurlFrames : public ::testing::TestWithParam<CountCase> {};

TEST_P(CurlFrames, StepsPlusOneFramesWhileRunningThenRefreshNotRunning) {
    const CountCase c = GetParam();
    CurlScene s;
    // Spread pages are half the widget's width, so two of them fill it.
    const int width = IsSpread(c.mode) ? 30 : 60;
    const Bitmap first = Pattern(width, 40, 101), second = Pattern(width, 40, 102);
    TPageCurlEffectMaker maker = s.Maker();
    std::vector<bool> runningAndLocked;
    int copiesWhileDrawing = 0;
    std::vector<bool> runningAtRefresh;
    // At each paint, records whether the maker reported running while input was locked, and adds
    // the refreshes seen so far.
    s.host.onPaint = [&] {
        runningAndLocked.push_back(maker.Running() && s.board.InputLocked);
        copiesWhileDrawing += s.host.refreshes;
    };
    // One entry per refresh: runningAtRefresh equals {false} only if exactly one refresh happened
    // and the maker had stopped by then.
    s.host.onRefresh = [&] { runningAtRefresh.push_back(maker.Running()); };

    // Before PlayEffect the maker must not report running.
    EXPECT_FALSE(maker.Running());
    maker.PlayEffect(c.mode, first, second, 0, c.steps);

    // Every mode paints twice per frame: SingleForward1 gives 2 frames and 4 paints,
    // SpreadForward50 gives 51 frames and 102 paints.
    EXPECT_EQ(s.host.painted.size(), static_cast<size_t>((c.steps + 1) * 2));
    EXPECT_TRUE(
        std::all_of(runningAndLocked.begin(), runningAndLocked.end(), [](bool b) { return b; }));
    EXPECT_EQ(copiesWhileDrawing, 0) << "frames must not recompose the tree";
    EXPECT_EQ(runningAtRefresh, std::vector<bool>{false}) << "one refresh, after the run";
    EXPECT_FALSE(maker.Running());
    EXPECT_FALSE(s.board.InputLocked);
}

// SingleForward1 is the shortest run, two frames; the two directions of each kind use different
// step counts.
INSTANTIATE_TEST_SUITE_P(AllModes, CurlFrames,
                         ::testing::Values(CountCase{"SpreadBackward25", Mode::SpreadBackward, 25},
                                           CountCase{"SpreadForward50", Mode::SpreadForward, 50},
                                           CountCase{"SingleBackward25", Mode::SingleBackward, 25},
                                           CountCase{"SingleForward1", Mode::SingleForward, 1}),
                         CaseName());

// Every paint of a turn lands inside a begun frame, and each frame is shown once.
TEST_P(CurlFrames, EachFrameComposedThenShownOnce) {
    const CountCase c = GetParam();
    CurlScene s;
    const int width = IsSpread(c.mode) ? 30 : 60;
    const Bitmap first = Pattern(width, 40, 101), second = Pattern(width, 40, 102);
    TPageCurlEffectMaker maker = s.Maker();
    std::vector<int> frameOfPaint;
    s.host.onPaint = [&] {
        // Begun but not finished means a frame is in progress, with FrameCount as its index; a
        // paint outside any frame logs -1.
        const bool open = s.host.FramesBegun() == s.host.FrameCount() + 1;
        frameOfPaint.push_back(open ? s.host.FrameCount() : -1);
    };
    maker.PlayEffect(c.mode, first, second, 0, c.steps);

    EXPECT_EQ(s.host.FrameCount(), c.steps + 1);
    EXPECT_EQ(s.host.FramesBegun(), c.steps + 1);
    std::vector<int> expected;
    for (int a = 0; a <= c.steps; ++a)
        expected.insert(expected.end(), {a, a});
    EXPECT_EQ(frameOfPaint, expected) << "two paints in each frame, none outside one";
}

// New pages 30 wide; n = 3, frame 1: cut 10, rest 20.
struct SpreadCase {
    const char* name;
    Mode mode;
    // The value the scroll callback returns; -20 moves the pages up by 20 rows.
    int scroll;
    // Pages are drawn at their own height, so a short page leaves rows below it on the marker and
    // a tall one is cut at the widget.
    int pageHeight;
    int frame;
    QRect leftFrom;
    QPoint leftAt;
    QRect rightFrom;
    QPoint rightAt;
};

class SpreadTurn : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(SpreadTurn, DrawsTheNewPagesAtTheScrollOffsetCutAtTheWidget) {
    const SpreadCase c = GetParam();
    CurlScene s;
    s.scroll = c.scroll;
    const Bitmap left = Pattern(30, c.pageHeight, 101), right = Pattern(30, c.pageHeight, 102);
    // With three steps the shown width at frame a is 30 × a / 3, i.e. 0, 10, 20 or 30 columns.
    s.Maker().PlayEffect(c.mode, left, right, 0, 3);
    // Frame 0 must leave the whole area on the marker.
    EXPECT_TRUE(AreaShows(s.host.Frame(0, 2), s.Area(), {})) << "nothing new at first";
    EXPECT_TRUE(AreaShows(s.host.Frame(c.frame, 2), s.Area(),
                          {{&left, c.leftFrom, c.leftAt}, {&right, c.rightFrom, c.rightAt}}));
}

// At frame 3 both pages show whole, side by side, as rows 20 to 59 of 70 when scrolled by -20. At
// frame 1 each page shows 10 columns: backward puts left's first 10 at x 0 and right's last 10 at
// x 10, while forward puts them at x 40 and x 50, against the far edge. The 25-row pages leave
// rows 25 to 39 on the marker.
INSTANTIATE_TEST_SUITE_P(
    BothDirections, SpreadTurn,
    ::testing::Values(
        // Pages 70 tall scrolled up by 20: rows 20 to 59 show, the rest is cut.
        SpreadCase{"SpreadBackwardScroll20Height70Frame3",
                   Mode::SpreadBackward,
                   -20,
                   70,
                   3,
                   QRect(0, 20, 30, 40),
                   {0, 0},
                   QRect(0, 20, 30, 40),
                   {30, 0}},
        SpreadCase{"SpreadForwardScroll20Height70Frame3",
                   Mode::SpreadForward,
                   -20,
                   70,
                   3,
                   QRect(0, 20, 30, 40),
                   {0, 0},
                   QRect(0, 20, 30, 40),
                   {30, 0}},
        SpreadCase{"SpreadBackwardScroll20Height70Frame1",
                   Mode::SpreadBackward,
                   -20,
                   70,
                   1,
                   QRect(0, 20, 10, 40),
                   {0, 0},
                   QRect(20, 20, 10, 40),
                   {10, 0}},
        SpreadCase{"SpreadForwardScroll20Height70Frame1",
                   Mode::SpreadForward,
                   -20,
                   70,
                   1,
                   QRect(0, 20, 10, 40),
                   {40, 0},
                   QRect(20, 20, 10, 40),
                   {50, 0}},
        // Short pages leave the area below them as it was.
        SpreadCase{"SpreadForwardTopHeight25Frame3",
                   Mode::SpreadForward,
                   0,
                   25,
                   3,
                   QRect(0, 0, 30, 25),
                   {0, 0},
                   QRect(0, 0, 30, 25),
                   {30, 0}}),
    CaseName());

// Before and after images 60 wide; n = 4, frame 1 shifts by 15.
struct SingleCase {
    const char* name;
    Mode mode;
    int frame;
    QRect beforeFrom;
    QPoint beforeAt;
    QRect afterFrom;
    QPoint afterAt;
};

class SingleTurn : public ::testing::TestWithParam<SingleCase> {};

TEST_P(SingleTurn, PushesTheOldImageOutIgnoringTheScrollOffset) {
    const SingleCase c = GetParam();
    CurlScene s;
    // Set, yet every expected piece starts at row 0, so a single turn must not apply the scroll
    // offset.
    s.scroll = -20; // the images already hold it
    const Bitmap before = Pattern(60, 40, 101), after = Pattern(60, 40, 102);
    // Four steps over 60 columns: each frame shifts by 60 / 4 = 15.
    s.Maker().PlayEffect(c.mode, before, after, 0, 4);
    EXPECT_TRUE(AreaShows(s.host.Frame(c.frame, 2), s.Area(),
                          {{&before, c.beforeFrom, c.beforeAt}, {&after, c.afterFrom, c.afterAt}}));
}

// Backward frame 1 moves before right by 15, showing its first 45 columns, and brings after's last
// 15 columns in at x 0; forward mirrors this, with before's last 45 columns at x 0 and after's
// first 15 at x 45. Frame 0 shows only before and frame 4 only after, since a QRect() piece
// contains no pixel.
INSTANTIATE_TEST_SUITE_P(BothDirections, SingleTurn,
                         ::testing::Values(SingleCase{"SingleBackwardFrame0",
                                                      Mode::SingleBackward,
                                                      0,
                                                      QRect(0, 0, 60, 40),
                                                      {0, 0},
                                                      QRect(),
                                                      {0, 0}},
                                           SingleCase{"SingleBackwardFrame1",
                                                      Mode::SingleBackward,
                                                      1,
                                                      QRect(0, 0, 45, 40),
                                                      {15, 0},
                                                      QRect(45, 0, 15, 40),
                                                      {0, 0}},
                                           SingleCase{"SingleBackwardFrame4",
                                                      Mode::SingleBackward,
                                                      4,
                                                      QRect(),
                                                      {0, 0},
                                                      QRect(0, 0, 60, 40),
                                                      {0, 0}},
                                           SingleCase{"SingleForwardFrame0",
                                                      Mode::SingleForward,
                                                      0,
                                                      QRect(0, 0, 60, 40),
                                                      {0, 0},
                                                      QRect(),
                                                      {0, 0}},
                                           SingleCase{"SingleForwardFrame1",
                                                      Mode::SingleForward,
                                                      1,
                                                      QRect(15, 0, 45, 40),
                                                      {0, 0},
                                                      QRect(0, 0, 15, 40),
                                                      {45, 0}},
                                           SingleCase{"SingleForwardFrame4",
                                                      Mode::SingleForward,
                                                      4,
                                                      QRect(),
                                                      {0, 0},
                                                      QRect(0, 0, 60, 40),
                                                      {0, 0}}),
                         CaseName());

// A spread's turn repaints only what changed since the frame before: the page that moves
// with the sheet and the strip of the other page uncovered since, never the part of it
// already on show. The pages' pixels all differ, so what changed is exactly the pixels that
// differ from the screen before; each frame still shows the whole spread as it stands then.
TEST(SpreadTurnRepaint, EachFramePaintsOnlyWhatChangedSinceTheFrameBefore) {
    struct Case {
        Mode mode;
        int steps;
    };
    // Steps 3, 6 and 10 all divide 30, so every frame's cut is a whole number of columns.
    for (const Case c : {Case{Mode::SpreadForward, 3}, Case{Mode::SpreadBackward, 3},
                         Case{Mode::SpreadForward, 6}, Case{Mode::SpreadBackward, 10}}) {
        SCOPED_TRACE(testing::Message()
                     << (c.mode == Mode::SpreadForward ? "forward " : "back ") << c.steps);
        CurlScene s;
        const Bitmap left = Pattern(30, 40, 101), right = Pattern(30, 40, 102);
        // The screen before frame 0, all marker after ClearScreen.
        Bitmap before = s.host.Front();
        s.Maker().PlayEffect(c.mode, left, right, 0, c.steps);
        // ASSERT rather than EXPECT, since the loop below reads painted entries for every frame.
        ASSERT_EQ(s.host.painted.size(), static_cast<size_t>(2 * (c.steps + 1)));
        for (int a = 0; a <= c.steps; ++a) {
            SCOPED_TRACE(testing::Message() << "frame " << a);
            const Bitmap& after = s.host.Frame(a, 2);
            // Pattern's pixels are all distinct and never the marker, so every pixel a frame
            // alters shows up as a difference from the frame before.
            QRegion changed;
            for (int y = 0; y < after.Height(); ++y)
                for (int x = 0; x < after.Width(); ++x)
                    if (after.Pixel(x, y) != before.Pixel(x, y)) changed += QRect(x, y, 1, 1);
            QRegion painted;
            // The union of frame a's two paint rectangles, entries 2a and 2a + 1.
            for (size_t i = 2 * static_cast<size_t>(a); i < 2 * static_cast<size_t>(a) + 2; ++i)
                painted += s.host.painted[i];
            // The paints must cover exactly the changed pixels, no more and no fewer; at frame 0
            // the cut is 0, nothing changes, and so both paints must be empty.
            EXPECT_EQ(painted, changed);
            // The whole frame: 30 divides into the steps, so the pages meet without a gap.
            const int cut = 30 * a / c.steps, rest = 30 - cut;
            const std::vector<Piece> pieces =
                c.mode == Mode::SpreadForward
                    ? std::vector<Piece>{{&left, QRect(0, 0, cut, 40), {2 * rest, 0}},
                                         {&right, QRect(rest, 0, cut, 40), {30 + rest, 0}}}
                    : std::vector<Piece>{{&left, QRect(0, 0, cut, 40), {0, 0}},
                                         {&right, QRect(rest, 0, cut, 40), {cut, 0}}};
            EXPECT_TRUE(AreaShows(after, s.Area(), pieces));
            // Copies this frame's shot, so the next frame is compared with it.
            before = after;
        }
    }
}

// A window not on screen yet gets no frames of a turn, only the refresh after it.
TEST(PageCurlEffect, AWindowNotOnScreenGetsOnlyTheEnd) {
    CurlScene s;
    s.host.SetOnScreen(false);
    TPageCurlEffectMaker maker = s.Maker();
    const Bitmap page = Pattern(30, 40, 101);
    // The same picture is passed as both pages; after the refresh the area must show the page
    // widget's own image, not the pattern.
    maker.PlayEffect(Mode::SpreadForward, page, page, 0, 3);
    EXPECT_EQ(s.host.FramesBegun(), 0);
    EXPECT_TRUE(s.host.painted.empty()) << "no frame";
    EXPECT_EQ(s.host.refreshes, 1);
    EXPECT_TRUE(Shows(s.host.Front(), *s.page, s.page->Rect(), kAreaAt));
    EXPECT_FALSE(maker.Running());
}

// Visibility adds a hidden page to the three cases of the motion tests; MissingName's strings
// follow this order.
enum class Missing { Parent, Board, Window, Visibility };

class CurlWithoutWindow : public ::testing::TestWithParam<Missing> {};

TEST_P(CurlWithoutWindow, DrawsNothingAndEndsNotRunning) {
    CurlScene s;
    std::unique_ptr<TWidget> detached;
    // A standalone group with no board, alive for the whole test.
    TWidgetGroup boardless;
    TWidget* widget = s.page;
    switch (GetParam()) {
    case Missing::Parent:
        // The page is removed from the outer group, and detached keeps it alive.
        detached = s.outer->RemoveWidget(s.page);
        widget = detached.get();
        break;
    case Missing::Board:
        // A fresh 60 × 40 page inside the boardless group; the effect runs on it instead of
        // s.page.
        widget = boardless.Add(std::make_unique<Block>(kPageColour, 60, 40));
        break;
    case Missing::Window:
        s.board.SetParent(nullptr);
        break;
    case Missing::Visibility:
        // The page stays in place but is hidden.
        s.page->SetVisible(false);
        break;
    }
    // Cleared after the setup, so only the effect's own draws are counted.
    s.ClearScreen();
    TPageCurlEffectMaker maker = s.Maker(widget);
    const Bitmap page = Pattern(30, 40, 101);
    maker.PlayEffect(Mode::SpreadForward, page, page, 0, 3);
    EXPECT_EQ(s.host.PaintCount(), 0);
    EXPECT_EQ(s.host.CopyCount(), 0);
    // Even when nothing can be drawn, the maker must not be left running and input must stay
    // unlocked.
    EXPECT_FALSE(maker.Running());
    EXPECT_FALSE(s.board.InputLocked);
}

std::string MissingName(const ::testing::TestParamInfo<Missing>& info) {
    // Indexed by the enum's value, so the order must match Missing's declaration.
    const char* const names[] = {"NoParent", "NoBoard", "NoWindow", "Hidden"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Missing, CurlWithoutWindow,
                         ::testing::Values(Missing::Parent, Missing::Board, Missing::Window,
                                           Missing::Visibility),
                         MissingName);

} // namespace
