// A widget's Refresh recomposes only what it covers: every group, the board and the window
// must end exactly as a whole recomposition of the widget's parent and everything above
// would leave them. Each case changes two identical trees the same way, refreshes one and
// recomposes the other whole, and compares them.
#include "support/PaintLog.h"
#include "support/TestWidgets.h"
#include "widgets/DetachedFromParent.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {
constexpr TColor kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kGrey = 0x808080;
constexpr TColor kKey = RGBColor(1, 2, 3);

// A picture every pixel of which differs: a wrong area shows wherever it lies.
Bitmap Pattern(int width, int height, unsigned tag) {
    Bitmap b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.SetPixel(x, y, RGBColor(x * 7, y * 5, tag));
    return b;
}

// A see-through leaf: its colour with a hole of the key colour, which neither shows nor hits.
class HoledWidget : public TWidget {
public:
    HoledWidget(int width, int height) {
        SetSize(width, height);
        SetTransparentWidget(true);
        TransparentColor = kKey;
        Paint(kGreen, QRect(2, 2, 4, 4));
    }
    void Paint(TColor colour, const QRect& hole) {
        Fill(colour);
        FillRect(hole, kKey);
        RebuildHitMap();
    }
};

// A board painting a picture of its own under the children, as the application's board does
// with its shade.
class PicturedBoard : public TWidgetBoard {
public:
    using TWidgetBoard::TWidgetBoard;
    Bitmap Background = Pattern(120, 80, 40);

protected:
    void PaintBackground(const QRect& area) override { Draw(Background, area.x(), area.y(), area); }
    TBackgroundLook BackgroundLook() const override {
        return {Background.Image().cacheKey(), kNoColor};
    }
};

// board (pictured) ← G (5, 5) ← A opaque, K holed, B opaque, I group ← D holed;
//                  ← R (0, 60) split by raising R2 between R1 and R3;
//                  ← H hidden ← L.
struct Tree {
    Tree() {
        board.SetSize(120, 80);
        board.AttachToForm(&host);
        auto g = std::make_unique<TWidgetGroup>();
        g->Resize(80, 50);
        g->SetPosition(5, 5);
        A = g->Add(Solid(kRed, 0, 0, 20, 20));
        auto k = std::make_unique<HoledWidget>(30, 20);
        k->SetPosition(10, 10);
        K = g->Add(std::move(k));
        B = g->Add(Solid(kBlue, 35, 15, 10, 10));
        auto i = std::make_unique<TWidgetGroup>();
        i->Resize(20, 20);
        i->SetPosition(55, 25);
        auto d = std::make_unique<HoledWidget>(12, 12);
        d->SetPosition(4, 4);
        D = i->Add(std::move(d));
        I = g->Add(std::move(i));
        G = board.Add(std::move(g));

        auto r = std::make_unique<TWidgetGroup>();
        r->Resize(120, 20);
        r->SetPosition(0, 60);
        R1 = r->Add(Solid(kRed, 0, 0, 10, 10));
        R2 = r->Add(Solid(kGreen, 5, 5, 10, 10));
        R3 = r->Add(Solid(kBlue, 10, 0, 10, 10));
        R = board.Add(std::move(r));
        R->RaiseWidget(R2);

        auto h = std::make_unique<TWidgetGroup>();
        h->Resize(30, 30);
        h->SetPosition(88, 5);
        L = h->Add(Solid(kGrey, 0, 0, 10, 10));
        H = board.Add(std::move(h));
        H->SetVisible(false);
        host.paints.clear();
        host.ResetCounts();
    }

    PaintPlacesHost host{120, 80};
    PicturedBoard board{&host, false};
    TWidgetGroup *G, *I, *R, *H;
    TWidget *A, *B, *R1, *R2, *R3, *L;
    HoledWidget *K, *D;
};

// Widgets by the order a walk of the tree meets them, which both trees share; hit colours
// differ from tree to tree.
void Number(const TWidget& w, std::map<TColor, int>& order) {
    order.emplace(w.HitColor, static_cast<int>(order.size()));
    if (const auto* g = dynamic_cast<const TWidgetGroup*>(&w))
        for (const TChildEntry& e : g->Children())
            Number(*e.Widget, order);
}

// A hit map as the widgets it names, by their place in the walk.
std::vector<int> Owners(const HitColorMap& map, const std::map<TColor, int>& order) {
    std::vector<int> owners;
    for (int y = 0; y < map.Height(); ++y)
        for (int x = 0; x < map.Width(); ++x) {
            const auto it = order.find(map.Pixel(x, y));
            owners.push_back(it == order.end() ? -1 : it->second);
        }
    return owners;
}

// The first group (or the window) in which the two trees differ.
::testing::AssertionResult SameTrees(const Tree& area, const Tree& full) {
    std::map<TColor, int> areaOrder, fullOrder;
    Number(area.board, areaOrder);
    Number(full.board, fullOrder);
    std::function<::testing::AssertionResult(const TWidgetGroup&, const TWidgetGroup&, int)>
        compare = [&](const TWidgetGroup& a, const TWidgetGroup& f, int depth) {
            const std::string where = "group " + std::to_string(areaOrder.at(a.HitColor)) +
                                      " (depth " + std::to_string(depth) + ")";
            if (a.Image() != f.Image()) return ::testing::AssertionFailure() << where << " picture";
            if (Owners(a.HitMap, areaOrder) != Owners(f.HitMap, fullOrder))
                return ::testing::AssertionFailure() << where << " hit map";
            for (size_t i = 0; i < a.Children().size(); ++i) {
                const auto* ag = dynamic_cast<const TWidgetGroup*>(a.Children()[i].Widget.get());
                const auto* fg = dynamic_cast<const TWidgetGroup*>(f.Children()[i].Widget.get());
                if (!ag) continue;
                if (const auto r = compare(*ag, *fg, depth + 1); !r) return r;
            }
            return ::testing::AssertionSuccess();
        };
    if (auto r = compare(area.board, full.board, 0); !r) return r;
    if (area.host.Front().Image() != full.host.Front().Image())
        return ::testing::AssertionFailure() << "window";
    return ::testing::AssertionSuccess();
}

struct Case {
    const char* name;
    // Changes the tree without redrawing anything; returns the widget to refresh.
    std::function<TWidget*(Tree&)> change;
    QRect shown; // where the window was painted, in board coordinates
};

const Case kCases[] = {
    {"OpaqueLeafRepainted",
     [](Tree& t) {
         t.A->Draw(Pattern(20, 20, 1), 0, 0);
         return t.A;
     },
     QRect(5, 5, 20, 20)},
    {"HoledLeafRepaintedWithTheHoleElsewhere",
     [](Tree& t) {
         t.K->Paint(kBlue, QRect(20, 5, 6, 10));
         return t.K;
     },
     QRect(15, 15, 30, 20)},
    {"HoledLeafTwoGroupsDown",
     [](Tree& t) {
         t.D->Paint(kRed, QRect(0, 0, 12, 3));
         return t.D;
     },
     QRect(64, 34, 12, 12)},
    {"LeafInTheLowerHalfOfASplitGroup",
     [](Tree& t) {
         t.R1->Draw(Pattern(10, 10, 2), 0, 0);
         return t.R1;
     },
     QRect(0, 60, 10, 10)},
    {"TheRaisedLeaf",
     [](Tree& t) {
         t.R2->Draw(Pattern(10, 10, 3), 0, 0);
         return t.R2;
     },
     QRect(5, 65, 10, 10)},
    {"LeafInAHiddenGroup",
     [](Tree& t) {
         t.L->Fill(kBlue);
         return t.L;
     },
     QRect()},
    {"LeafInAHiddenGroupBesideAGroupRecomposedQuietly",
     [](Tree& t) {
         {
             const DetachedFromParent quiet(*t.R);
             t.R1->Draw(Pattern(10, 10, 5), 0, 0);
             t.R1->Refresh();
         }
         t.L->Fill(kBlue);
         return t.L;
     },
     QRect(0, 60, 120, 20)},
    {"SiblingRepaintedQuietlyIsShownToo",
     [](Tree& t) {
         {
             const DetachedFromParent quiet(*t.B);
             t.B->Fill(kGreen);
             t.B->Refresh();
         }
         t.A->Draw(Pattern(20, 20, 4), 0, 0);
         return t.A;
     },
     QRect(5, 5, 45, 25)},
    {"SubgroupRecomposedWhileDetachedIsShownWhole",
     [](Tree& t) {
         {
             const DetachedFromParent quiet(*t.I);
             t.D->Paint(kBlue, QRect(6, 6, 6, 6));
             t.D->Refresh();
         }
         return t.A;
     },
     QRect(5, 5, 75, 45)},
    {"ResizedThenRefreshedRecomposesTheWholeGroup",
     [](Tree& t) {
         t.K->SetSize(20, 10);
         t.K->Paint(kRed, QRect(0, 0, 3, 3));
         return t.K;
     },
     QRect(5, 5, 80, 50)},
    {"MovedThenRefreshedClearsTheOldPlace",
     [](Tree& t) {
         t.B->SetPosition(60, 2);
         return t.B;
     },
     QRect(5, 5, 80, 50)},
    {"MovedAfterAnEarlierRefreshOfItsOwn",
     [](Tree& t) {
         t.K->Paint(kBlue, QRect(0, 0, 5, 5));
         t.K->Refresh();
         t.K->SetPosition(40, 30);
         return t.A;
     },
     QRect(5, 5, 80, 50)},
    {"SiblingHiddenQuietly",
     [](Tree& t) {
         {
             const DetachedFromParent quiet(*t.K);
             t.K->SetVisible(false);
         }
         return t.A;
     },
     QRect(5, 5, 80, 50)},
    {"GroupDrawnOverByHand",
     [](Tree& t) {
         t.G->FillRect(QRect(60, 0, 20, 20), kRed);
         return t.B;
     },
     QRect(5, 5, 80, 50)},
    {"BoardBackgroundChanged",
     [](Tree& t) {
         t.board.Background = Pattern(120, 80, 41);
         return t.A;
     },
     QRect(0, 0, 120, 80)},
};

class AreaRedraw : public ::testing::TestWithParam<Case> {};

TEST_P(AreaRedraw, EndsAsAWholeRecompositionWouldAndPaintsOnlyWhatItRecomposed) {
    const Case& c = GetParam();
    Tree area, full;
    TWidget* refreshed = c.change(area);
    TWidget* recomposed = c.change(full);
    area.host.paints.clear();
    area.host.ResetCounts();

    refreshed->Refresh();
    if (recomposed->Visible()) recomposed->ParentGroup->DrawGroup();

    EXPECT_TRUE(SameTrees(area, full));
    EXPECT_EQ(area.host.CopyCount(), 0);
    const std::vector<QRect> expected =
        c.shown.isEmpty() ? std::vector<QRect>{} : std::vector<QRect>{c.shown};
    EXPECT_EQ(area.host.paints, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, AreaRedraw, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// A screen lying exactly over its group, and that group over the board, as the screens lie in
// the root group: a group shows such a child by sharing its picture wherever the result is
// the same, and composes it over its background again once the child's transparent pixels
// would show that background.
TEST(WholeChildShared, OnlyWhileTheGroupWouldLookTheSameAndEvenAfterAreaRedraws) {
    PaintPlacesHost host{40, 30};
    PicturedBoard board{&host, false};
    board.SetSize(40, 30);
    board.Background = Pattern(40, 30, 40);
    board.AttachToForm(&host);
    auto root = std::make_unique<TWidgetGroup>();
    root->Resize(40, 30);
    auto screen = std::make_unique<TWidgetGroup>();
    screen->Resize(40, 30);
    TWidget* cover = screen->Add(Solid(kBlue, 0, 0, 40, 30));
    auto holed = std::make_unique<HoledWidget>(10, 10);
    holed->SetPosition(5, 5);
    HoledWidget* leaf = screen->Add(std::move(holed));
    TWidgetGroup* screenGroup = root->Add(std::move(screen));
    TWidgetGroup* rootGroup = board.Add(std::move(root));

    // The board as the whole composition would show it: the screen, and the board's own
    // picture where the screen is its transparent colour.
    auto expectComposed = [&](const char* step) {
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const TColor s = screenGroup->Pixel(x, y);
                const TColor want =
                    s == screenGroup->TransparentColor ? board.Background.Pixel(x, y) : s;
                ASSERT_EQ(rootGroup->Pixel(x, y), s) << step << " root at " << x << ", " << y;
                ASSERT_EQ(board.Pixel(x, y), want) << step << " board at " << x << ", " << y;
                ASSERT_EQ(host.FrontPixel(x, y), want) << step << " window at " << x << ", " << y;
            }
    };
    auto shares = [](const TWidget& a, const TWidget& b) {
        return a.Image().cacheKey() == b.Image().cacheKey();
    };

    expectComposed("covered");
    EXPECT_TRUE(shares(*rootGroup, *screenGroup));
    EXPECT_TRUE(shares(board, *rootGroup));

    // The groups sharing the screen's picture let go of it while the screen writes: no copy.
    const uchar* screenPixels = screenGroup->Image().constBits();
    leaf->Paint(kRed, QRect(0, 0, 3, 3));
    leaf->Refresh();
    expectComposed("leaf repainted");
    EXPECT_TRUE(shares(board, *screenGroup)) << "shared again after an area redraw";
    EXPECT_EQ(screenGroup->Image().constBits(), screenPixels) << "the screen's picture copied";

    // A hole through to the screen's transparent colour: the root, which fills with that very
    // colour, still looks as the screen does; the board, with a picture of its own, does not.
    cover->SetVisible(false);
    leaf->Refresh();
    expectComposed("cover hidden");
    EXPECT_TRUE(shares(*rootGroup, *screenGroup));
    EXPECT_FALSE(shares(board, *rootGroup));
    EXPECT_EQ(board.Pixel(0, 0), board.Background.Pixel(0, 0));

    cover->SetVisible(true);
    leaf->Refresh();
    expectComposed("cover shown again");
    EXPECT_TRUE(shares(board, *rootGroup));

    // Only an area redraw: the board still shares, the leaf's hole now reaches through.
    leaf->Paint(kRed, QRect(0, 0, 3, 3));
    cover->FillRect(QRect(5, 5, 3, 3), screenGroup->TransparentColor);
    cover->Refresh();
    expectComposed("cover holed in place");
    EXPECT_FALSE(shares(board, *rootGroup));

    // A hole in a cover of a new colour, hidden under the leaf: all share again. Then the leaf
    // opens over it, an area redraw. The board had let go of the shared picture while the
    // screen wrote, cannot take it again, and so composes itself whole, not only that area.
    cover->Fill(kGrey);
    cover->FillRect(QRect(7, 7, 2, 2), screenGroup->TransparentColor);
    leaf->Paint(kRed, QRect());
    cover->Refresh();
    expectComposed("hole under the leaf");
    EXPECT_TRUE(shares(board, *rootGroup));
    leaf->Paint(kRed, QRect(2, 2, 2, 2));
    leaf->Refresh();
    expectComposed("leaf opened over the hole");
    EXPECT_FALSE(shares(board, *rootGroup));
}

// A hit map of one colour holds no pixels; recomposing part of it must not give it any.
TEST(AreaRedrawHitMap, AnAreaUnderAWholeCoverKeepsAOneColourMapWithoutPixels) {
    TestBoard t(60, 60);
    auto g = std::make_unique<TWidgetGroup>();
    g->Resize(40, 40);
    TWidget* under = g->Add(Solid(kRed, 5, 5, 10, 10));
    TWidget* cover = g->Add(Solid(kBlue, 0, 0, 40, 40));
    TWidgetGroup* group = t.board.Add(std::move(g));
    ASSERT_EQ(group->HitMap.BytesPerPixel(), 0);
    under->Fill(kGreen);
    under->Refresh();
    EXPECT_EQ(group->HitMap.BytesPerPixel(), 0);
    EXPECT_EQ(group->HitMap.Pixel(7, 7), cover->HitColor);
    EXPECT_EQ(t.host.PaintCount(), 1);
}
} // namespace
