// Where each way of moving on goes from the spread on show, over a table of comics (their
// page shapes), modes, reading directions and keys, and where the page slider stands.
#include "reader/SpreadNavigator.h"

#include "reader/ComicPageStore.h"

#include <gtest/gtest.h>
#include <string>

namespace {

constexpr int kWidth = 200; // of the view: slots of 100 in two-page mode

// A comic's page list and pairing written as the page store makes them: "B" a blank page,
// "p" an upright page, "W" a wide one.
struct Comic {
    QStringList entries;
    SpreadPairing pairing;

    explicit Comic(const std::string& shapes) {
        std::vector<bool> wide, blank;
        for (char c : shapes) {
            entries << (c == 'B' ? kBlankPage : QStringLiteral("%1.jpg").arg(entries.size()));
            wide.push_back(c == 'W');
            blank.push_back(c == 'B');
        }
        pairing = SpreadPairing(wide, blank);
    }
};

// The spread on show written "2+3" (a pair), "2W" (a wide page across both slots) or "2" (one
// page): the counter says its first entry.
std::string OnShow(const SpreadNavigator& nav) {
    const Spread s = nav.OnShow(kWidth);
    EXPECT_EQ(s.first, nav.Index()) << "the counter names the first page of the spread on show";
    std::string out = std::to_string(s.first);
    if (s.second >= 0) out += '+' + std::to_string(s.second);
    if (nav.DoublePage() && s.slotWidth == kWidth) out += 'W';
    return out;
}

// Keys as the reader hears them: Left, Right, Page Down (Forward), Page Up (Back), Home, End.
Step StepOf(char key) {
    switch (key) {
    case 'L':
        return Step::Leftward;
    case 'R':
        return Step::Rightward;
    case 'F':
        return Step::Forward;
    case 'B':
        return Step::Back;
    case 'H':
        return Step::First;
    default:
        return Step::Last;
    }
}

// A key pressed: the widget turns to where the step goes when a turn may show it.
void Press(SpreadNavigator& nav, char key) {
    const int target = nav.Target(StepOf(key));
    if (target != nav.Index() && nav.Accepted(target)) nav.TurnTo(target);
}

} // namespace

TEST(SpreadNavigator, KeysTurnToTheSpreadTheirStepReaches) {
    struct Case {
        const char* shapes;
        bool doublePage;
        bool rightToLeft;
        int openAt;
        const char* keys;
        const char* shown; // after the opening, then after each key
    };
    const Case cases[] = {
        // Left to right: Right reads on, Left back; nothing past either end.
        {"Bpppp", true, false, 0, "RRRLLL", "0+1 2+3 4+5 4+5 2+3 0+1 0+1"},
        {"Bpppp", false, false, 0, "RRLLL", "0 1 2 1 1 1"},
        // Right to left the arrows swap; Page Down and Page Up keep their sense.
        {"Bpppp", true, true, 0, "LLRFB", "0+1 2+3 4+5 2+3 4+5 2+3"},
        {"Bpppp", false, true, 0, "LLRFFB", "0 1 2 1 2 3 2"},
        // Home and End: the first and last spread, or page 1 and the last page.
        {"Bppppp", true, false, 2, "EH", "2+3 4+5 0+1"},
        {"Bppppp", false, true, 2, "EHL", "2 5 1 2"},
        // A wide page is a spread alone, so spreads do not start two entries apart.
        {"BpWpp", true, false, 0, "RRRBB", "0+1 2W 3+4 3+4 2W 0+1"},
        {"BppWp", true, true, 0, "LLLRH", "0+1 2 3W 4+5 3W 0+1"},
        {"BWpp", true, false, 0, "RLE", "1W 2+3 1W 2+3"},
        // One page: the spread with the blank page in front is all there is.
        {"Bp", true, false, 0, "RLEH", "0+1 0+1 0+1 0+1 0+1"},
        {"Bp", false, false, 0, "RLR", "0 1 1 1"},
        // Opened at a page: the spread holding it, within the comic.
        {"Bpppp", true, false, 3, "B", "2+3 0+1"},
        {"Bpppp", true, false, 99, "", "4+5"},
        {"Bpppp", false, false, 99, "R", "4 4"},
        {"Bpppp", false, false, -5, "", "0"},
        {"BpWpp", true, false, 2, "", "2W"},
    };
    for (const Case& c : cases) {
        const std::string shapes =
            std::string(c.shapes) + (std::string(c.shapes).size() % 2 ? "B" : "");
        const Comic comic(shapes);
        SpreadNavigator nav(comic.entries, comic.pairing);
        nav.SetRightToLeft(c.rightToLeft);
        nav.Open(c.openAt, c.doublePage);
        std::string shown = OnShow(nav);
        for (const char* k = c.keys; *k; ++k)
            shown += ' ' + OnShow((Press(nav, *k), nav));
        EXPECT_EQ(shown, c.shown) << shapes << (c.doublePage ? " two pages" : " one page")
                                  << (c.rightToLeft ? " right to left" : "") << " at " << c.openAt
                                  << " keys " << c.keys;
    }
}

TEST(SpreadNavigator, ATurnBackReadsBackUntilTheNextTurnForward) {
    const Comic comic("BppppB");
    SpreadNavigator nav(comic.entries, comic.pairing);
    nav.Open(4, true);
    EXPECT_TRUE(nav.Forward()) << "an opening reads on";
    struct Move {
        char key;
        bool forward;
    };
    for (const Move s :
         {Move{'L', false}, Move{'L', false}, Move{'R', true}, Move{'E', true}, Move{'H', false}}) {
        Press(nav, s.key);
        EXPECT_EQ(nav.Forward(), s.forward) << s.key << " to " << nav.Index();
    }
}

TEST(SpreadNavigator, SpreadsBesideReachOnlyWhatATurnCan) {
    struct Case {
        const char* shapes;
        bool doublePage;
        int at;
        int next, previous; // first entries; -1: none at that end
    };
    const Case cases[] = {
        {"BppppB", true, 0, 2, -1}, {"BppppB", true, 2, 4, 0},   {"BppppB", true, 4, -1, 2},
        {"BpWppB", true, 2, 3, 0},  {"BppppB", false, 1, 2, -1}, {"BppppB", false, 4, -1, 3},
    };
    for (const Case& c : cases) {
        const Comic comic(c.shapes);
        SpreadNavigator nav(comic.entries, comic.pairing);
        nav.Open(c.at, c.doublePage);
        const Beside beside = nav.BesideOf(c.at, kWidth);
        EXPECT_EQ(beside.next ? beside.next->first : -1, c.next) << c.shapes << " at " << c.at;
        EXPECT_EQ(beside.previous ? beside.previous->first : -1, c.previous)
            << c.shapes << " at " << c.at;
    }
}

TEST(SpreadNavigator, TheSliderRunsTheWayThePagesAreRead) {
    struct Case {
        const char* shapes;
        bool doublePage;
        bool rightToLeft;
        int place;
        int index;     // the release at `place` shows
        int placeBack; // where the knob then stands
    };
    const Case cases[] = {
        {"BppppB", true, false, 3, 2, 2},  {"BppppB", true, true, 3, 0, 4},
        {"BppppB", true, true, 0, 4, 0},   {"BppppB", true, false, 0, 0, 0},
        {"BppppB", false, false, 0, 1, 1}, {"BppppB", false, true, 0, 4, 0},
        {"BppppB", false, true, 4, 1, 3},  {"BpWppB", true, false, 2, 2, 2},
        {"BpWppB", true, true, 1, 3, 1},   {"BppppB", false, false, 99, 4, 4},
    };
    for (const Case& c : cases) {
        const Comic comic(c.shapes);
        SpreadNavigator nav(comic.entries, comic.pairing);
        nav.SetRightToLeft(c.rightToLeft);
        nav.Open(0, c.doublePage);
        EXPECT_EQ(nav.IndexAtSliderPlace(c.place), c.index)
            << c.shapes << (c.doublePage ? " two pages" : " one page")
            << (c.rightToLeft ? " right to left" : "") << " place " << c.place;
        EXPECT_EQ(nav.SliderPlace(c.index), c.placeBack) << c.shapes << " index " << c.index;
    }
}

TEST(SpreadNavigator, AModeChangeShowsTheSpreadHoldingThePage) {
    const Comic comic("BpWppB");
    SpreadNavigator nav(comic.entries, comic.pairing);
    struct Case {
        int singleAt;
        int spread;
    };
    for (const Case c : {Case{1, 0}, Case{2, 2}, Case{4, 3}, Case{5, 3}}) {
        nav.Open(c.singleAt, false);
        nav.SetDoublePage(true);
        nav.ShowHoldingSpread();
        EXPECT_EQ(nav.Index(), c.spread) << "page " << c.singleAt;
        EXPECT_TRUE(nav.Forward()) << "a mode change is no turn";
    }
}
