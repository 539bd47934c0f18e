// The next spread is prepared on a worker while one is on show: what a turn shows and
// raises must not depend on it, and nothing of it may outlive the comic or the widget.
#include "ComicFixtures.h"
#include "platform/AppFolder.h"
#include "reader/ComicBookWidget.h"
#include "support/PaintLog.h"
#include "support/Sandbox.h"
#include "support/Watchdog.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {
constexpr TColor kWhite = 0xFFFFFF;

// Files left below the pages' temporary folder.
// Pages large enough that their preparation takes a while.
std::vector<ComicPage> BigPages(int count, int hueOffset = 0) {
    std::vector<ComicPage> pages;
    for (int i = 1; i <= count; ++i)
        pages.push_back({QStringLiteral("p%1.jpg").arg(i), 1200, 1800,
                         QColor::fromHsv((i * 40 + hueOffset) % 360, 255, 255)});
    return pages;
}

struct Reader {
    explicit Reader(bool prepareAhead) {
        auto w = std::make_unique<TComicBookWidget>();
        w->Resize(200, 100);
        w->BGColor = kWhite;
        w->Speed = 4;
        w->PageTurnDelay = 0;
        w->PrepareAhead = prepareAhead;
        w->onPageChanged = [this](TWidget*, int i) { changes.push_back(i); };
        comic = t.board.Add(std::move(w));
    }
    PaintLogBoard t{300, 200};
    TComicBookWidget* comic = nullptr;
    std::vector<int> changes;
};

struct PagePreparation : ::testing::Test {
    Sandbox box;
    QString Comic(const QString& name, const std::vector<ComicPage>& pages) const {
        return MakeComic(box, name, pages);
    }
};

// The pictures painted onto the window, with their places.
std::vector<std::pair<QImage, QPoint>> Painted(const PaintLogHost& host) {
    std::vector<std::pair<QImage, QPoint>> out;
    for (const PaintedPicture& p : host.paints)
        out.emplace_back(p.image, p.at);
    return out;
}
} // namespace

TEST_F(PagePreparation, PreparedTurnsPaintTheFramesOfOnDemandTurns) {
    const QString path = Comic(QStringLiteral("c.cbr"), NumberedPages(7, 120, 180));
    for (const bool doublePage : {true, false}) {
        SCOPED_TRACE(doublePage ? "double" : "single");
        Reader prepared(true), onDemand(false);
        for (Reader* r : {&prepared, &onDemand}) {
            r->comic->SetDoublePage(doublePage);
            r->comic->SetComicBook(path);
            if (!doublePage) r->comic->SetPageIndex(1);
        }
        const int step = doublePage ? 2 : 1;
        // Forward twice, then back: the spread ahead was prepared, the one behind kept.
        for (const int to : {step * 2, step * 3, step * 2}) {
            ASSERT_TRUE(SpinUntil([&] { return !prepared.comic->Preparing(); }));
            EXPECT_GE(prepared.comic->PreparedSpreads(), 1) << "turn to " << to;
            for (Reader* r : {&prepared, &onDemand}) {
                r->t.host.paints.clear();
                r->comic->SetPageIndex(to);
            }
            EXPECT_EQ(Painted(prepared.t.host), Painted(onDemand.t.host)) << "turn to " << to;
            EXPECT_EQ(prepared.comic->Image(), onDemand.comic->Image());
        }
        EXPECT_EQ(prepared.changes, onDemand.changes);
        EXPECT_EQ(onDemand.comic->PreparedSpreads(), 0);
    }
}

// The spread after a turn is decoded once the turn has played, never beside its frames.
TEST_F(PagePreparation, TheSpreadAheadIsPreparedAfterTheTurnNotDuringIt) {
    Reader r(true);
    r.comic->SetComicBook(Comic(QStringLiteral("c.cbr"), BigPages(8)));
    ASSERT_TRUE(SpinUntil([&] { return !r.comic->Preparing(); }));
    std::vector<bool> preparingAtPaints;
    r.t.host.onPaint = [&] { preparingAtPaints.push_back(r.comic->Preparing()); };
    r.comic->SetPageIndex(2);
    r.t.host.onPaint = nullptr;
    ASSERT_FALSE(preparingAtPaints.empty());
    EXPECT_EQ(std::count(preparingAtPaints.begin(), preparingAtPaints.end(), true), 0)
        << "of " << preparingAtPaints.size() << " paints of the turn";
    EXPECT_TRUE(r.comic->Preparing()) << "the spread after it, once the turn has played";
    ASSERT_TRUE(SpinUntil([&] { return !r.comic->Preparing(); }));
    EXPECT_EQ(r.comic->PreparedSpreads(), 2);
}

TEST_F(PagePreparation, HeldSpreadsAreTheOnesBesideThePageOnShow) {
    Reader r(true);
    r.comic->SetComicBook(Comic(QStringLiteral("c.cbr"), NumberedPages(9)));
    ASSERT_TRUE(SpinUntil([&] { return !r.comic->Preparing(); }));
    EXPECT_EQ(r.comic->PreparedSpreads(), 1) << "only the spread ahead at the first page";
    for (const int to : {2, 4, 6}) {
        r.comic->SetPageIndex(to);
        ASSERT_TRUE(SpinUntil([&] { return !r.comic->Preparing(); }));
        EXPECT_EQ(r.comic->PreparedSpreads(), 2) << "one ahead and one behind at " << to;
    }
    r.comic->SetPageIndex(0); // a jump: nothing held is beside it but the spread it prepares
    ASSERT_TRUE(SpinUntil([&] { return !r.comic->Preparing(); }));
    EXPECT_EQ(r.comic->PreparedSpreads(), 1);
}

TEST_F(PagePreparation, TurnsWhilePreparingShowTheRightPagesAndLeaveNoFiles) {
    const Watchdog dog(60s, "turns while preparing");
    const std::vector<ComicPage> pages = BigPages(8);
    const QString path = Comic(QStringLiteral("c.cbr"), pages);
    Reader r(true);
    r.comic->SetComicBook(path);
    // Quick turns, a jump and a turn back, none waiting for the worker.
    for (const int to : {2, 4, 8, 6, 2}) {
        r.comic->SetPageIndex(to);
        // Page `to` on the left (pages are 1-based, its colour is that of the page).
        EXPECT_TRUE(Near(r.comic->Pixel(50, 20), ToTColor(pages.at(to - 1).colour)))
            << "turn to " << to;
        if (to < 8) {
            EXPECT_TRUE(Near(r.comic->Pixel(150, 20), ToTColor(pages.at(to).colour)))
                << "turn to " << to;
        }
    }
    EXPECT_EQ(r.changes, (std::vector<int>{2, 4, 8, 6, 2}));
    ASSERT_TRUE(SpinUntil([&] { return !r.comic->Preparing(); }));
    EXPECT_EQ(PagesLeft(), QStringList());
}

TEST_F(PagePreparation, AnotherComicWhilePreparingShowsNothingOfTheFirst) {
    const Watchdog dog(60s, "switching comics while preparing");
    const std::vector<ComicPage> first = BigPages(6), second = BigPages(6, 180);
    Reader r(true);
    r.comic->SetComicBook(Comic(QStringLiteral("a.cbr"), first));
    r.comic->SetComicBook(Comic(QStringLiteral("b.cbr"), second)); // the first's worker runs
    SpinFor(50ms);
    ASSERT_TRUE(SpinUntil([&] { return !r.comic->Preparing(); }));
    r.comic->SetPageIndex(2);
    EXPECT_TRUE(Near(r.comic->Pixel(50, 20), ToTColor(second.at(1).colour)));
    EXPECT_TRUE(Near(r.comic->Pixel(150, 20), ToTColor(second.at(2).colour)));
    ASSERT_TRUE(SpinUntil([&] { return !r.comic->Preparing(); }));
    EXPECT_EQ(PagesLeft(), QStringList());
}

TEST_F(PagePreparation, WidgetGoingWhilePreparingStopsTheWorker) {
    const Watchdog dog(60s, "widget destroyed while preparing");
    const QString path = Comic(QStringLiteral("c.cbr"), BigPages(6));
    {
        Reader r(true);
        r.comic->SetComicBook(path);
        EXPECT_TRUE(r.comic->Preparing());
        r.t.board.RemoveWidget(r.comic); // destroyed with its worker under way
        r.comic = nullptr;
        SpinFor(50ms); // a hand-over still queued finds the worker stopped
    }
    EXPECT_EQ(PagesLeft(), QStringList());
}
