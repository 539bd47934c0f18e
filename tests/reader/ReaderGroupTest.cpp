#include "reader/ReaderGroup.h"

#include "ComicFixtures.h"
#include "platform/VirtualKeys.h"
#include "widgets/WidgetTree.h"

#include <gtest/gtest.h>

namespace {
// The reader screen on a 400 x 335 board: the comic area is 400 x 300 under the bar.
struct ReaderOnBoard : ::testing::Test {
    Sandbox box;
    TestBoard t{400, 335};
    TReaderGroup* reader = nullptr;
    TComicBookWidget* comic = nullptr;

    void SetUp() override {
        WriteSwitchPictures(box);
        auto r = std::make_unique<TReaderGroup>();
        reader = t.board.Add(std::move(r));
        reader->Resize(400, 335);
        comic = reader->Comic;
        comic->Speed = 1;
        comic->PageTurnDelay = 0; // page turns without pauses
    }
    void Open(const std::vector<ComicPage>& pages, bool single,
              const QString& name = QStringLiteral("r.cbr")) {
        comic->SetComicBook(MakeComic(box, name, pages));
        if (single) {
            comic->SetDoublePage(false);
            comic->SetPageIndex(1);
        }
        reader->FocusComic();
    }
    void Key(int key, bool down = true) { t.host.Key(key, down); }
};
} // namespace

TEST_F(ReaderOnBoard, LayoutFollowsTheScreenSize) {
    EXPECT_EQ(reader->Bar->Width(), 400);
    EXPECT_EQ(comic->X(), 0);
    EXPECT_EQ(comic->Y(), 35);
    EXPECT_EQ(comic->Width(), 400);
    EXPECT_EQ(comic->Height(), 300);
    EXPECT_TRUE(comic->DoublePage());
    EXPECT_EQ(comic->BGColor, 0xFFFFFFu);
}

TEST_F(ReaderOnBoard, ZoomFitsTallPagesToTheHeightAndWidePagesToTheWidth) {
    struct Case {
        int pw, ph, z, x, width;
    };
    const Case cases[] = {
        {100, 150, 0, 100, 200}, // tall: 200 wide at the area's height, centred
        {100, 150, 100, 0, 400}, // full width
        {100, 150, 50, 50, 300}, {400, 100, 0, 0, 400}, // fits at full width for every z
        {400, 100, 100, 0, 400},
    };
    for (const Case& c : cases) {
        comic->SetComicBook(MakeComic(box, QStringLiteral("z%1x%2.cbr").arg(c.pw).arg(c.ph),
                                      {{"1.jpg", c.pw, c.ph}, {"2.jpg", c.pw, c.ph}}));
        comic->SetDoublePage(false);
        comic->SetPageIndex(1);
        reader->Zoom(c.z);
        EXPECT_EQ(comic->X(), c.x) << c.pw << "x" << c.ph << " z" << c.z;
        EXPECT_EQ(comic->Width(), c.width) << c.pw << "x" << c.ph << " z" << c.z;
        EXPECT_EQ(comic->Height(), 300);
        comic->SetDoublePage(true);
    }
}

// A comic is laid out for its pages from their headers before they are decoded: the pages on
// show are decoded once, at the size they show at, with no second decode on the worker. The
// layout after the decode keeps to it, also where the fitted page's rounded size alone would
// give a slot a pixel wider.
TEST_F(ReaderOnBoard, AComicsPagesAreDecodedOnceAtTheFittedSize) {
    struct Case {
        int pw, ph, slot; // the page fitted to the area's height is `slot` wide
    };
    const Case cases[] = {{100, 200, 150}, {50, 139, 107}};
    for (const Case& c : cases)
        for (bool doublePage : {true, false}) {
            const std::string name = std::to_string(c.pw) + "x" + std::to_string(c.ph) + "-" +
                                     std::to_string(doublePage) + ".cbr";
            comic->SetComicBook(MakeComic(box, QString::fromStdString(name),
                                          {{"1.jpg", c.pw, c.ph}, {"2.jpg", c.pw, c.ph}}),
                                0, doublePage);
            const int width = doublePage ? 2 * c.slot : c.slot;
            EXPECT_EQ(comic->Width(), width) << name;
            EXPECT_EQ(comic->X(), (400 - width) / 2) << name;
            EXPECT_FALSE(comic->Refitting()) << name;
            if (doublePage) {
                EXPECT_EQ(comic->RightPage().Width(), c.slot) << name;
            }
            // The window shows the whole of it, the counter set for the new comic included.
            const QImage shown = t.host.Front().Image().copy();
            t.board.DrawGroup();
            t.board.CopyToWindow();
            EXPECT_TRUE(shown == t.host.Front().Image())
                << name << ": " << reader->Counter->Text().toStdString();
        }
}

TEST_F(ReaderOnBoard, CtrlWheelPicksAZoomAppliedOnRelease) {
    Open({{"1.jpg", 100, 150}, {"2.jpg", 100, 150}}, true);
    struct Case {
        int from, notches, expected;
    };
    for (Case c : {Case{50, 3, 80}, Case{95, 3, 100}, Case{10, -3, 0}}) {
        reader->ZoomSlider->Slider->SetPosition(c.from);
        Key(vk::Control);
        for (int i = 0; i < std::abs(c.notches); ++i)
            t.host.Wheel(200, 150, c.notches > 0);
        EXPECT_EQ(reader->ZoomSlider->Slider->Position(), c.from)
            << "the knob waits for the release";
        EXPECT_EQ(comic->ScrollOffset, 0) << "the wheel does not scroll while zooming";
        Key(vk::Control, false);
        EXPECT_EQ(reader->ZoomSlider->Slider->Position(), c.expected);
        EXPECT_EQ(comic->Width(), 200 + 200 * c.expected / 100);
    }
    const int width = comic->Width();
    reader->ZoomSlider->Slider->SetPosition(0);
    Key(vk::Right);
    Key(vk::Right, false);
    EXPECT_EQ(comic->Width(), width) << "an arrow after the zoom does not zoom again";
}

TEST_F(ReaderOnBoard, CtrlWheelZoomsTheSpreadToo) {
    // Pages of 100 x 300 fit the 300-high area in slots of 100: the spread is 200 wide.
    Open(NumberedPages(4, 100, 300), false);
    ASSERT_EQ(comic->Width(), 200);
    Key(vk::Control);
    EXPECT_TRUE(reader->ZoomMode());
    for (int i = 0; i < 3; ++i)
        t.host.Wheel(200, 150, true);
    Key(vk::Control, false);
    EXPECT_EQ(reader->ZoomSlider->Slider->Position(), 30);
    EXPECT_EQ(comic->X(), 70);
    EXPECT_EQ(comic->Width(), 260);
    EXPECT_EQ(comic->RightPage().Width(), 130) << "page 1 fitted to its slot as shown";
}

// Two-page mode at zoom 0 on the window's first size and at full HD: pages of 800 x 1200 fit
// the area under the bar in slots as wide as the taller page allows, centred; the fit holds
// through resizes (a window resize once fell back to the full width with the knob at 0) and
// goes to the full width at 100.
TEST(ReaderSpreadZoom, ZoomZeroFitsTheWholeSpreadAtEverySize) {
    Sandbox box;
    WriteSwitchPictures(box);
    TestBoard t{1920, 1080};
    TReaderGroup* reader = t.board.Add(std::make_unique<TReaderGroup>());
    TComicBookWidget* comic = reader->Comic;
    comic->PageTurnDelay = 0;
    comic->Speed = 1;
    reader->Resize(950, 725);
    comic->SetComicBook(MakeComic(box, QStringLiteral("tall.cbr"), NumberedPages(5, 800, 1200)));
    struct Case {
        int width, height;
        int x, comicWidth, pageHeight; // the area is height - 35 high
    };
    const Case cases[] = {
        {950, 725, 15, 920, 690},      // slots of 460
        {1920, 1080, 264, 1392, 1044}, // slots of 696
        {950, 725, 15, 920, 690},
    };
    for (const Case& c : cases) {
        reader->Resize(c.width, c.height);
        EXPECT_EQ(reader->ZoomSlider->Slider->Position(), 0);
        EXPECT_EQ(comic->X(), c.x) << c.width;
        EXPECT_EQ(comic->Width(), c.comicWidth) << c.width;
        EXPECT_EQ(comic->Height(), c.height - 35);
        // Page 1 stands in the right slot of the first spread, decoded at the size shown.
        EXPECT_EQ(comic->RightPage().Width(), c.comicWidth / 2) << c.width;
        EXPECT_EQ(comic->RightPage().Height(), c.pageHeight) << c.width;
    }
    comic->SetPageIndex(2);
    EXPECT_EQ(comic->LeftPage().Height(), 690) << "the next spread at the same fit";
    EXPECT_EQ(comic->RightPage().Height(), 690);
    reader->Zoom(100);
    EXPECT_EQ(comic->X(), 0);
    EXPECT_EQ(comic->Width(), 950);
    reader->Zoom(50);
    EXPECT_EQ(comic->X(), 7);
    EXPECT_EQ(comic->Width(), 935);
}

TEST_F(ReaderOnBoard, KeysTurnScrollAndGoBack) {
    reader->ZoomSlider->Slider->SetPosition(100); // pages across the full width
    Open(NumberedPages(5, 200, 600), false);
    int backs = 0;
    reader->BackButton->onMouseClick = [&](TWidget*, int, int, int, int) { ++backs; };
    Key(vk::Right);
    Key(vk::Right);
    Key(vk::Left);
    EXPECT_EQ(comic->PageIndex(), 2);
    Key(vk::Down);
    EXPECT_EQ(comic->ScrollOffset, -55);
    Key(vk::Up);
    EXPECT_EQ(comic->ScrollOffset, 0);
    Key(vk::Back);
    Key(vk::Escape);
    Key(vk::Escape | 0x100); // only the low byte counts
    EXPECT_EQ(backs, 3);
    EXPECT_EQ(reader->Counter->Text(), QStringLiteral("2 of 5"));
}

// Reading keys, one press at a time, each followed by where the comic stands: the page (or
// the spread's left page) and the scroll offset. Pages of 200 x 600 are 1200 high at the full
// width of 400 in single-page mode: Space scrolls 270 (90 % of the 300-high view) at a time.
TEST_F(ReaderOnBoard, ReadingKeysScrollThenTurnAndJumpToEitherEnd) {
    struct Press {
        int key;
        bool down;
        int page, offset;
    };
    struct Case {
        const char* name;
        bool single;
        std::vector<Press> presses;
    };
    const Case cases[] = {
        {"single",
         true,
         {{vk::Space, true, 1, -270},
          {vk::Space, true, 1, -540},
          {vk::Space, true, 1, -810},
          {vk::Space, true, 1, -900}, // the bottom of the page shows
          {vk::Space, true, 2, 0},    // turned; the new page glides to its top
          {vk::Space, true, 2, -270},
          {vk::Shift, true, 2, -270},
          {vk::Space, true, 2, 0}, // Shift+Space scrolls back up first
          {vk::Space, true, 1, 0}, // then turns back
          {vk::Shift, false, 1, 0},
          {vk::Space, true, 1, -270}, // Shift let go: Space reads on
          {vk::Next, true, 2, 0},     // Page Down turns without scrolling
          {vk::Prior, true, 1, 0},
          {vk::End, true, 5, 0},
          {vk::Next, true, 5, 0}, // nothing after the last page
          {vk::Home, true, 1, 0}}},
        {"double",
         false,
         {{vk::Space, true, 0, -270}, // slots of 200: the pages are 600 high
          {vk::Space, true, 0, -300},
          {vk::Space, true, 2, 0}, // the next spread starts at its top
          {vk::Shift, true, 2, 0},
          {vk::Space, true, 0, -300}, // and the previous one at its bottom
          {vk::Shift, false, 0, -300},
          {vk::Next, true, 2, -300}, // Page Down keeps the scroll position, as turns do
          {vk::End, true, 4, -300},
          {vk::Space, true, 4, -300}, // nothing after the last spread
          {vk::Prior, true, 2, -300},
          {vk::Home, true, 0, -300}}},
    };
    reader->ZoomSlider->Slider->SetPosition(100); // pages across the full width
    for (const Case& c : cases) {
        comic->SetDoublePage(true);
        Open(NumberedPages(5, 200, 600), c.single, QLatin1String(c.name) + ".cbr");
        comic->ScrollOffset = 0;
        for (size_t i = 0; i < c.presses.size(); ++i) {
            const Press& p = c.presses[i];
            Key(p.key, p.down);
            EXPECT_EQ(comic->PageIndex(), p.page) << c.name << ", press " << i;
            EXPECT_EQ(comic->ScrollOffset, p.offset) << c.name << ", press " << i;
        }
    }
}

TEST_F(ReaderOnBoard, PageSliderReleaseAtTheEndShowsTheLastSpread) {
    Open(NumberedPages(5, 100, 150), false); // @BLACK p1..p5: the last spread is p4 | p5
    TSpeedSliderWidget* slider = reader->PageSlider->Slider;
    slider->onEndSliding(slider, slider->Max());
    EXPECT_EQ(comic->PageIndex(), 4);
    EXPECT_EQ(reader->Counter->Text(), QStringLiteral("4 of 5")) << "the spread's page";
    EXPECT_EQ(slider->Position(), 4) << "the knob goes to the spread's place";
    EXPECT_EQ(t.board.KeyboardInputWidget(), comic);
}

TEST_F(ReaderOnBoard, PageSliderMovePaintsTheCounterStraightAway) {
    Open(NumberedPages(10, 100, 150), false);
    t.host.ResetCounts();
    // Page 5 stands beside page 4: the counter says the spread a release shows.
    reader->PageSlider->Slider->onPositionChanged(reader->PageSlider->Slider, 5);
    EXPECT_EQ(reader->Counter->Text(), QStringLiteral("4 of 10"));
    EXPECT_EQ(t.host.CopyCount(), 0) << "no recomposition";
    EXPECT_GE(t.host.PaintCount(), 1);
}

// In double-page mode no page change tells of a new comic's first spread: counter and knob kept
// the previous comic's "10 of 40".
TEST_F(ReaderOnBoard, AnotherComicInDoubleModeKeptThePreviousComicsCounterAndKnob) {
    Open(NumberedPages(40, 8, 12), false);
    reader->PageSlider->Slider->onEndSliding(reader->PageSlider->Slider, 10);
    ASSERT_EQ(reader->Counter->Text(), QStringLiteral("10 of 40"));
    ASSERT_EQ(reader->PageSlider->Slider->Position(), 10);

    comic->SetComicBook(MakeComic(box, QStringLiteral("other.cbr"), NumberedPages(4, 8, 12)));
    EXPECT_EQ(comic->PageIndex(), 0);
    EXPECT_EQ(reader->Counter->Text(), QStringLiteral("0 of 4"));
    EXPECT_EQ(reader->PageSlider->Slider->Position(), 0);
}

TEST_F(ReaderOnBoard, SwitchRefusesWithoutPagesAndTurnsToPageOneOtherwise) {
    ASSERT_TRUE(reader->PageModeSwitch->Switched());
    ASSERT_EQ(t.board.HitMap.Pixel(95, 19), reader->PageModeSwitch->HitColor);
    t.host.ClickAt(95, 19);
    EXPECT_TRUE(reader->PageModeSwitch->Switched()) << "no comic: the switch stays";
    EXPECT_TRUE(comic->DoublePage());

    Open(NumberedPages(4, 100, 150), false);
    t.host.ClickAt(95, 19);
    EXPECT_FALSE(reader->PageModeSwitch->Switched());
    EXPECT_FALSE(comic->DoublePage());
    EXPECT_EQ(comic->PageIndex(), 1) << "from the first spread to page 1";
    EXPECT_EQ(reader->ZoomSlider->Slider->Position(), 0);
    EXPECT_EQ(t.board.KeyboardInputWidget(), comic);
}

TEST_F(ReaderOnBoard, ReleaseAtTheEndIsTheLastPageForEveryPageCount) {
    struct Case {
        int count;
        bool single;
        int last; // the last page, or the first page of the last spread
    };
    const Case cases[] = {{1, false, 0},   {1, true, 1},     {2, false, 2},     {3, false, 2},
                          {99, false, 98}, {100, true, 100}, {101, false, 100}, {101, true, 101}};
    TSpeedSliderWidget* slider = reader->PageSlider->Slider;
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.count) + (c.single ? " single" : " double");
        comic->SetDoublePage(true);
        Open(NumberedPages(c.count, 8, 12), c.single,
             QStringLiteral("end%1%2.cbr").arg(c.count).arg(c.single));
        slider->onEndSliding(slider, slider->Max());
        EXPECT_EQ(comic->PageIndex(), c.last) << name;
        EXPECT_EQ(reader->Counter->Text(), QStringLiteral("%1 of %2").arg(c.last).arg(c.count))
            << name;
        EXPECT_EQ(slider->Position(), c.last) << name;
        // The other end: page 1, or the spread that holds it.
        slider->onEndSliding(slider, 0);
        EXPECT_EQ(comic->PageIndex(), c.single ? 1 : 0) << name;
        EXPECT_EQ(slider->Position(), c.single ? 1 : 0) << name;
    }
}

TEST_F(ReaderOnBoard, PageSliderReachesTheLastSpreadOf58Pages) {
    Open(NumberedPages(58, 8, 8), false); // @BLACK p1..p58 @BLACK: the last spread is p58 | blank
    TSpeedSliderWidget* slider = reader->PageSlider->Slider;
    slider->onEndSliding(slider, slider->Max());
    EXPECT_EQ(comic->PageIndex(), 58);
    EXPECT_EQ(reader->Counter->Text(), QStringLiteral("58 of 58"));
    EXPECT_EQ(slider->Position(), slider->Max());

    comic->SetDoublePage(false);
    for (int count : {29, 57}) {
        comic->SetComicBook(
            MakeComic(box, QStringLiteral("n%1.cbr").arg(count), NumberedPages(count, 8, 8)));
        comic->SetPageIndex(1);
        slider->onEndSliding(slider, slider->Max());
        EXPECT_EQ(comic->PageIndex(), count) << "single mode, " << count << " pages";
    }
}

namespace {
// The reader at the size of its bar's drawing (800 wide), where the counter and the page
// slider are on the board.
struct WideReader : ::testing::Test {
    Sandbox box;
    TestBoard t{800, 535};
    TReaderGroup* reader = nullptr;
    TComicBookWidget* comic = nullptr;

    void SetUp() override {
        WriteSwitchPictures(box);
        reader = t.board.Add(std::make_unique<TReaderGroup>());
        reader->Resize(800, 535);
        comic = reader->Comic;
        comic->Speed = 1;
        comic->PageTurnDelay = 0;
    }
    // The counter and the slider as the window shows them, and as a full composition of the
    // tree would show them: equal unless a change was left off the window.
    std::pair<QImage, QImage> ShownAndComposed() {
        const QRect bar(reader->PageSlider->X(), 0, 800 - reader->PageSlider->X(), 35);
        QImage shown = t.host.Front().Image().copy(bar);
        t.board.DrawGroup();
        t.board.CopyToWindow();
        return {shown, t.host.Front().Image().copy(bar)};
    }
};
} // namespace

// In a 600-page comic the counter said "0 of 600" over pages 2 | 3 and "598 of 600" over page
// 597: the knob had 101 places for 600 pages, and the counter's new text reached the window
// only when the knob moved. Each key below turns to a page; the counter says that page (in
// two-page mode the spread's first page), on the window too, and the knob stands at the
// page's own place, where a drag counts and a release goes to that same page.
TEST_F(WideReader, TheCounterSaidAPageNotOnShowInLongComics) {
    struct Step {
        int key;
        int page;
    };
    struct Case {
        int count;
        bool single;
        std::vector<Step> steps;
    };
    using namespace vk;
    const Case cases[] = {
        {10, false, {{Right, 2}, {Right, 4}, {End, 10}, {Left, 8}, {Left, 6}}},
        {10, true, {{Right, 2}, {Right, 3}, {End, 10}, {Left, 9}, {Left, 8}}},
        {41, false, {{Right, 2}, {Right, 4}, {End, 40}, {Left, 38}}},
        {41, true, {{Right, 2}, {End, 41}, {Left, 40}, {Left, 39}}},
        {600, false, {{Right, 2}, {Right, 4}, {End, 600}, {Left, 598}, {Left, 596}}},
        {600, true, {{Right, 2}, {End, 600}, {Left, 599}, {Left, 598}, {Left, 597}}},
        {601, false, {{Right, 2}, {Right, 4}, {End, 600}, {Left, 598}}},
        {601, true, {{Right, 2}, {End, 601}, {Left, 600}, {Left, 599}}},
    };
    TSpeedSliderWidget* slider = reader->PageSlider->Slider;
    for (const Case& c : cases) {
        comic->SetDoublePage(true);
        comic->SetComicBook(MakeComic(box, QStringLiteral("long%1.cbr").arg(c.count),
                                      NumberedPages(c.count, 8, 12)));
        if (c.single) {
            comic->SetDoublePage(false);
            comic->SetPageIndex(1);
        }
        reader->FocusComic();
        for (const Step& step : c.steps) {
            const std::string name = std::to_string(c.count) + (c.single ? " single" : " double") +
                                     ", to " + std::to_string(step.page);
            t.host.Key(step.key, true);
            ASSERT_EQ(comic->PageIndex(), step.page) << name;
            const QString text = QStringLiteral("%1 of %2").arg(step.page).arg(c.count);
            EXPECT_EQ(reader->Counter->Text(), text) << name;
            const auto [shown, composed] = ShownAndComposed();
            EXPECT_TRUE(shown == composed) << name << ": the window shows another counter or knob";
            EXPECT_EQ(slider->Max(), c.count) << name;
            EXPECT_EQ(slider->Position(), step.page) << name;
            EXPECT_EQ(slider->Knob()->X(), slider->FreeLength() * step.page / c.count) << name;
            // A drag to where the knob stands counts this page; a release there stays on it.
            slider->onPositionChanged(slider, slider->Position());
            EXPECT_EQ(reader->Counter->Text(), text) << name << ", dragging";
            slider->onEndSliding(slider, slider->Position());
            EXPECT_EQ(comic->PageIndex(), step.page) << name << ", released";
            EXPECT_EQ(reader->Counter->Text(), text) << name << ", released";
        }
    }
}

// A drag with the pointer goes page by page along the track: what the counter says while the
// knob is held is the page the release shows, in both modes.
TEST_F(WideReader, ADraggedKnobOpensThePageTheCounterSaid) {
    TSpeedSliderWidget* slider = reader->PageSlider->Slider;
    for (const bool single : {false, true}) {
        comic->SetDoublePage(true);
        comic->SetComicBook(
            MakeComic(box, QStringLiteral("drag%1.cbr").arg(single), NumberedPages(600, 8, 12)));
        if (single) {
            comic->SetDoublePage(false);
            comic->SetPageIndex(1);
        }
        const QPoint grip = BoardPosition(slider->Knob()).Position + QPoint(5, 5);
        for (const int dx : {37, 81, 160, 5}) {
            const std::string name = (single ? "single, " : "double, ") + std::to_string(dx);
            const QPoint from = BoardPosition(slider->Knob()).Position + QPoint(5, 5);
            t.host.PressMouse(from.x(), from.y());
            t.host.MoveMouse(grip.x() + dx, grip.y());
            const QString counted = reader->Counter->Text();
            t.host.ReleaseMouse(grip.x() + dx, grip.y());
            EXPECT_EQ(reader->Counter->Text(), counted) << name;
            EXPECT_EQ(counted, QStringLiteral("%1 of 600").arg(comic->PageIndex())) << name;
            EXPECT_EQ(slider->Position(), comic->PageIndex()) << name;
        }
    }
}

namespace {
// A window that notes two of its pixels at every frame of a page turn: which side of the
// pages a turn uncovers first.
class TurnSampler : public RecordingHost {
public:
    using RecordingHost::RecordingHost;
    void FlushFrame() override {
        RecordingHost::FlushFrame();
        if (comic && comic->CurlEffect().Running())
            frames.push_back({FrontPixel(left.x(), left.y()), FrontPixel(right.x(), right.y())});
    }
    const TComicBookWidget* comic = nullptr;
    QPoint left, right;
    std::vector<std::pair<TColor, TColor>> frames;
};
} // namespace

// Both reading directions in both page modes: where the pages of a spread stand, which third
// and which arrow key turn forward, which side a turn uncovers first, and which way the page
// slider runs. Six pages of 100 x 150 at zoom 100 (full width) on a 400 x 335 reader.
TEST(ReaderDirection, RightToLeftMirrorsSpreadsClicksKeysTurnsAndTheSlider) {
    struct Case {
        bool single, rtl;
    };
    for (const Case c :
         {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        const std::string name = std::string(c.single ? "single" : "double") +
                                 (c.rtl ? ", right to left" : ", left to right");
        Sandbox box;
        WriteSwitchPictures(box);
        TurnSampler host(400, 335);
        TWidgetBoard board{&host, false};
        board.TransparentColor = 0;
        board.SetSize(400, 335);
        board.AttachToForm(&host);
        TReaderGroup* reader = board.Add(std::make_unique<TReaderGroup>());
        reader->Resize(400, 335);
        TComicBookWidget* comic = reader->Comic;
        comic->Speed = 4;
        comic->PageTurnDelay = 0;
        std::vector<bool> switched;
        reader->onDirectionChanged = [&](bool rtl) { switched.push_back(rtl); };
        reader->SetLayout(!c.single, 100);
        const std::vector<ComicPage> pages = NumberedPages(6, 100, 150);
        comic->SetComicBook(MakeComic(box, QStringLiteral("d.cbr"), pages));
        const int first = c.single ? 1 : 0, step = c.single ? 1 : 2;
        if (c.single) comic->SetPageIndex(1);
        if (c.rtl) {
            reader->DirectionSwitch->onMouseClick(reader->DirectionSwitch, 0, 0, 0, 0);
            EXPECT_TRUE(comic->RightToLeft()) << name;
            EXPECT_EQ(switched, std::vector<bool>{true}) << name;
        }
        reader->FocusComic();
        auto colour = [&](int page) { return ToTColor(pages.at(size_t(page - 1)).colour); };
        const int leftX = 50, rightX = 350, y = 20;
        if (!c.single) {
            // The first spread: page 1 beside a blank, on the left when right to left.
            EXPECT_TRUE(Near(comic->Pixel(c.rtl ? leftX : rightX, y), colour(1))) << name;
            EXPECT_EQ(comic->Pixel(c.rtl ? rightX : leftX, y), 0xFFFFFFu) << name;
        }

        // A click in the third on the forward side turns forward; that side changes first.
        host.comic = comic;
        host.left = {leftX, 35 + y};
        host.right = {rightX, 35 + y};
        const TColor oldLeft = host.FrontPixel(leftX, 35 + y);
        const TColor oldRight = host.FrontPixel(rightX, 35 + y);
        host.ClickAt(c.rtl ? leftX : rightX, 35 + y);
        EXPECT_EQ(comic->PageIndex(), first + step) << name;
        ASSERT_GE(host.frames.size(), 3u) << name;
        const auto [midLeft, midRight] = host.frames[host.frames.size() / 2];
        EXPECT_EQ(midLeft == oldLeft, !c.rtl) << name << ": the left side halfway";
        EXPECT_EQ(midRight == oldRight, c.rtl) << name << ": the right side halfway";
        host.comic = nullptr;
        if (!c.single) {
            // Pages 2 and 3: the earlier one on the right when right to left.
            EXPECT_TRUE(Near(comic->Pixel(leftX, y), colour(c.rtl ? 3 : 2))) << name;
            EXPECT_TRUE(Near(comic->Pixel(rightX, y), colour(c.rtl ? 2 : 3))) << name;
        }
        host.ClickAt(c.rtl ? rightX : leftX, 35 + y);
        EXPECT_EQ(comic->PageIndex(), first) << name << ": the other third turns back";

        // The arrow keys point the way the pages go.
        host.Key(c.rtl ? vk::Left : vk::Right, true);
        EXPECT_EQ(comic->PageIndex(), first + step) << name;
        host.Key(c.rtl ? vk::Right : vk::Left, true);
        EXPECT_EQ(comic->PageIndex(), first) << name;
        host.Key(c.rtl ? vk::Left : vk::Right, true);

        // The slider runs from the right when right to left: its knob and its ends.
        // A place for every page: 0 to 6.
        const int reading = first + step;
        EXPECT_EQ(reader->PageSlider->Slider->Position(), c.rtl ? 6 - reading : reading) << name;
        TSpeedSliderWidget* slider = reader->PageSlider->Slider;
        slider->onPositionChanged(slider, c.rtl ? 0 : 6);
        EXPECT_EQ(reader->Counter->Text(), QStringLiteral("6 of 6")) << name;
        slider->onEndSliding(slider, c.rtl ? 0 : 6);
        EXPECT_EQ(comic->PageIndex(), 6) << name << ": the last page at the far end";
        slider->onEndSliding(slider, c.rtl ? 5 : 1);
        EXPECT_EQ(comic->PageIndex(), c.single ? 1 : 0) << name; // page 1, or its spread
    }
}
