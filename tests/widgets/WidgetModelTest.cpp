/*
 * Checks how the widget tree composes its picture and hit map and how it keeps its bookkeeping.
 * Later opaque children draw and hit over earlier ones; transparent and hidden children let what
 * lies below show through, and a group's key-colour pixels stay hittable. Moving a widget
 * recomposes every level and copies to the window once. Groups own their children and hand one
 * back on removal, and reordering, raising a child (which splits its siblings into passive groups)
 * and flattening all preserve order, positions and parents. The file also checks that hit colours
 * are unique and in range, that FindByHitColor prefers a direct match, how transparency behaves on
 * an empty widget, and that IsShown looks at ancestors.
 */
#include "support/TestWidgets.h"
#include "widgets/HitColors.h"
#include "widgets/WidgetTree.h"

#include <gtest/gtest.h>
#include <set>

namespace {
constexpr TColor kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;

// Increments a caller-owned counter on destruction, so tests can see when a group has destroyed a
// child it owns.
class CountingWidget : public SolidWidget {
public:
    CountingWidget(int* destroyed) : SolidWidget(kRed), destroyed_(destroyed) {}
    ~CountingWidget() override { ++*destroyed_; }

private:
    int* destroyed_;
};

// Returns the children in stacking order; the first is the bottom one, drawn first and covered by
// the later ones.
std::vector<TWidget*> ListOf(const TWidgetGroup& g) {
    std::vector<TWidget*> list;
    for (const auto& e : g.Children())
        list.push_back(e.Widget.get());
    return list;
}
} // namespace

// The two widgets overlap at 10..19: (15, 15) shows and hits b, which was added later, while (5,
// 5) is only inside a.
TEST(WidgetModel, LaterOpaqueChildIsOnTopInPictureAndHitMap) {
    TestBoard t;
    auto* a = t.board.Add(Solid(kRed, 0, 0, 20, 20));
    auto* b = t.board.Add(Solid(kGreen, 10, 10, 20, 20));
    EXPECT_EQ(t.host.FrontPixel(15, 15), kGreen);
    EXPECT_EQ(t.host.FrontPixel(5, 5), kRed);
    EXPECT_EQ(t.board.HitMap.Pixel(15, 15), b->HitColor);
    EXPECT_EQ(t.board.HitMap.Pixel(5, 5), a->HitColor);
    EXPECT_EQ(t.board.HitMap.Pixel(50, 50), 0u) << "no widget there";
}

// The key colour is blue, read from the top-left pixel when transparency is turned on. (5, 5)
// shows and hits the red widget below; (15, 15) is keyed with nothing below it, so its hit colour
// is 0; (6, 5) is an ordinary green pixel of the top widget.
TEST(WidgetModel, TransparentChildShowsAndReportsWhatLiesBelow) {
    TestBoard t;
    auto* below = t.board.Add(Solid(kRed, 0, 0, 10, 10));
    auto top = Solid(kGreen, 0, 0, 20, 20);
    top->SetPixel(0, 0, kBlue); // the key is the top-left colour
    top->SetPixel(5, 5, kBlue);
    top->SetPixel(15, 15, kBlue);
    top->SetTransparentWidget(true);
    EXPECT_EQ(top->TransparentColor, kBlue);
    auto* topRaw = t.board.Add(std::move(top));
    EXPECT_EQ(t.host.FrontPixel(5, 5), kRed);
    EXPECT_EQ(t.board.HitMap.Pixel(5, 5), below->HitColor);
    EXPECT_EQ(t.board.HitMap.Pixel(15, 15), 0u);
    EXPECT_EQ(t.board.HitMap.Pixel(6, 5), topRaw->HitColor);
}

TEST(WidgetModel, HiddenChildContributesNothingUntilShownAgain) {
    TestBoard t;
    auto* w = t.board.Add(Solid(kRed, 0, 0));
    w->SetVisible(false);
    EXPECT_EQ(t.host.FrontPixel(1, 1), 0u);
    EXPECT_EQ(t.board.HitMap.Pixel(1, 1), 0u);
    w->SetVisible(true);
    EXPECT_EQ(t.host.FrontPixel(1, 1), kRed);
    EXPECT_EQ(t.board.HitMap.Pixel(1, 1), w->HitColor);
}

// The child is filled with the default key colour, so the red widget shows through in the picture,
// yet the hit map still names the child.
TEST(WidgetModel, ChildPixelOfGroupKeyColourIsSeeThroughButStillHit) {
    TestBoard t;
    t.board.Add(Solid(kRed, 0, 0, 30, 30));
    auto* group = t.board.Add(std::make_unique<TWidgetGroup>());
    group->Resize(30, 30);
    auto* child = group->Add(Solid(kDefaultTransparentColor, 0, 0));
    EXPECT_EQ(t.host.FrontPixel(2, 2), kRed);
    EXPECT_EQ(t.board.HitMap.Pixel(2, 2), child->HitColor);
}

// Setting X to its current value still triggers one recomposition and copy to the window.
TEST(WidgetModel, SettingXToItsValueStillRecomposes) {
    TestBoard t;
    auto* w = t.board.Add(Solid(kRed, 5, 5));
    t.host.ResetCounts();
    w->SetX(5);
    EXPECT_EQ(t.host.CopyCount(), 1);
}

// The leaf sits at 20 inside inner, which sits at 10, so its board x is 30 and its old spot at 10
// becomes blank. Board point (35, 4) maps to leaf coordinates 35 − 30 = 5 and 4, and the two group
// levels still produce a single copy.
TEST(WidgetModel, MovingAGrandchildRecomposesEveryLevelAndCopiesOnce) {
    TestBoard t;
    auto* outer = t.board.Add(std::make_unique<TWidgetGroup>());
    outer->Resize(100, 100);
    auto* inner = outer->Add(std::make_unique<TWidgetGroup>());
    inner->Resize(50, 50);
    inner->SetX(10);
    auto* leaf = inner->Add(Solid(kGreen, 0, 0));
    t.host.ResetCounts();
    leaf->SetX(20);
    EXPECT_EQ(t.host.CopyCount(), 1);
    EXPECT_EQ(t.host.FrontPixel(30, 1), kGreen);
    EXPECT_EQ(t.host.FrontPixel(10, 1), 0u);
    EXPECT_EQ(BoardPosition(leaf).Position, QPoint(30, 0));
    EXPECT_EQ(BoardPosition(leaf).Board, &t.board);
    EXPECT_EQ(WidgetCoordinates(leaf, 35, 4), QPoint(5, 4));
}

// RemoveWidget hands back ownership and clears the parent link; resetting the result destroys that
// child (count 1), and leaving the scope destroys the board, the group and the remaining child
// (count 2).
TEST(WidgetModel, GroupOwnsItsChildrenAndRemoveHandsOneBack) {
    int destroyed = 0;
    {
        TestBoard t;
        auto* group = t.board.Add(std::make_unique<TWidgetGroup>());
        group->Add(std::make_unique<CountingWidget>(&destroyed));
        auto* kept = group->Add(std::make_unique<CountingWidget>(&destroyed));
        std::unique_ptr<TWidget> back = group->RemoveWidget(kept);
        ASSERT_EQ(back.get(), kept);
        EXPECT_EQ(kept->ParentGroup, nullptr);
        back.reset();
        EXPECT_EQ(destroyed, 1);
    }
    EXPECT_EQ(destroyed, 2) << "destroying the board destroys the tree";
}

// A widget outside the tree is neither removed nor moved, yet each of the two calls still copies
// to the window; passing nullptr to add or remove causes no copy.
TEST(WidgetModel, RemovingOrReorderingAStrangerChangesNothingButRecomposes) {
    TestBoard t;
    auto* a = t.board.Add(Solid(kRed, 0, 0));
    SolidWidget stranger(kGreen);
    t.host.ResetCounts();
    EXPECT_EQ(t.board.RemoveWidget(&stranger), nullptr);
    t.board.BringToFront(&stranger);
    EXPECT_EQ(t.host.CopyCount(), 2);
    EXPECT_EQ(ListOf(t.board), std::vector<TWidget*>{a});
    t.host.ResetCounts();
    t.board.AddWidget(nullptr);
    t.board.RemoveWidget(nullptr);
    EXPECT_EQ(t.host.CopyCount(), 0) << "adding or removing none does not redraw";
}

// Traced: BringToFront(a) gives b c a; SendToBack(c) gives c b a; BringForward on the last child
// changes nothing; SendBackward(b) swaps it with c, giving b c a; BringForward(b) gives c b a. a
// is last and therefore on top, so (0, 0) shows red.
TEST(WidgetModel, ReorderingOperations) {
    TestBoard t;
    auto* a = t.board.Add(Solid(kRed, 0, 0));
    auto* b = t.board.Add(Solid(kGreen, 0, 0));
    auto* c = t.board.Add(Solid(kBlue, 0, 0));
    t.board.BringToFront(a);
    EXPECT_EQ(ListOf(t.board), (std::vector<TWidget*>{b, c, a}));
    t.board.SendToBack(c);
    EXPECT_EQ(ListOf(t.board), (std::vector<TWidget*>{c, b, a}));
    t.board.BringForward(a); // already last
    t.board.SendBackward(b);
    EXPECT_EQ(ListOf(t.board), (std::vector<TWidget*>{b, c, a}));
    t.board.BringForward(b);
    EXPECT_EQ(ListOf(t.board), (std::vector<TWidget*>{c, b, a}));
    EXPECT_EQ(t.host.FrontPixel(0, 0), kRed);
}

// Raising the first child leaves it alone, followed by one passive group holding b and c; c can
// still be found and hit through that group. Raising the last child puts a passive group holding a
// and b below it. Flattening restores a b c with their own positions and g as their parent.
TEST(WidgetModel, RaiseWidgetSplitsAroundTheRaisedChild) {
    TestBoard t;
    auto* g = t.board.Add(std::make_unique<TWidgetGroup>());
    g->Resize(100, 100);
    auto* a = g->Add(Solid(kRed, 1, 2));
    auto* b = g->Add(Solid(kGreen, 3, 4));
    auto* c = g->Add(Solid(kBlue, 5, 6));

    g->RaiseWidget(a); // first child: raised, then the upper passive group
    ASSERT_EQ(g->Children().size(), 2u);
    EXPECT_EQ(g->Children()[0].Widget.get(), a);
    EXPECT_NE(dynamic_cast<TPassiveWidgetGroup*>(g->Children()[1].Widget.get()), nullptr);
    EXPECT_EQ(FindByHitColor(t.board.Children(), c->HitColor), c) << "found through passive groups";
    EXPECT_EQ(t.board.HitMap.Pixel(5, 6), c->HitColor);

    g->RaiseWidget(c); // last child: the lower passive group, then the raised one
    ASSERT_EQ(g->Children().size(), 2u);
    EXPECT_EQ(g->Children()[1].Widget.get(), c);
    EXPECT_EQ(g->RaisedWidget(), c);

    g->FlattenGroup(false);
    EXPECT_EQ(ListOf(*g), (std::vector<TWidget*>{a, b, c}));
    EXPECT_EQ(g->RaisedWidget(), nullptr);
    for (auto [w, x, y] : {std::tuple{a, 1, 2}, {b, 3, 4}, {c, 5, 6}}) {
        EXPECT_EQ(w->X(), x);
        EXPECT_EQ(w->Y(), y);
        EXPECT_EQ(w->ParentGroup, g);
    }
}

// With no siblings there is nothing to split off, so no passive group is created.
TEST(WidgetModel, RaisingAnOnlyChildKeepsItAlone) {
    TWidgetGroup g;
    g.Resize(20, 20);
    auto* a = g.Add(Solid(kRed, 0, 0));
    g.RaiseWidget(a);
    EXPECT_EQ(ListOf(g), std::vector<TWidget*>{a});
}

// Adding d flattens the split created by raising b and then appends d on top. Raising b again puts
// a passive group holding a first, and removing a from that group undoes the split, leaving b c d.
TEST(WidgetModel, AddingToASplitGroupFlattensThenAppendsOnTop) {
    TWidgetGroup g;
    g.Resize(20, 20);
    auto* a = g.Add(Solid(kRed, 0, 0));
    auto* b = g.Add(Solid(kGreen, 0, 0));
    auto* c = g.Add(Solid(kBlue, 0, 0));
    g.RaiseWidget(b);
    auto* d = g.Add(Solid(kRed, 0, 0));
    EXPECT_EQ(ListOf(g), (std::vector<TWidget*>{a, b, c, d}));
    g.RaiseWidget(b);
    auto* passive = dynamic_cast<TWidgetGroup*>(g.Children()[0].Widget.get());
    ASSERT_NE(passive, nullptr);
    passive->RemoveWidget(a); // a change to a passive group dissolves the split
    EXPECT_EQ(ListOf(g), (std::vector<TWidget*>{b, c, d}));
}

// back keeps the removed widget alive, so the focus is cleared by the removal itself.
TEST(WidgetModel, RemovingTheKeyboardWidgetClearsIt) {
    TestBoard t;
    auto* g = t.board.Add(std::make_unique<TWidgetGroup>());
    g->Resize(100, 100);
    auto* w = g->Add(Solid(kRed, 0, 0));
    t.host.ClickAt(1, 1);
    ASSERT_EQ(t.board.KeyboardInputWidget(), w);
    auto back = g->RemoveWidget(w);
    EXPECT_EQ(t.board.KeyboardInputWidget(), nullptr);
}

// All 5000 widgets stay alive in the vector, so uniqueness is checked among widgets that exist at
// the same time.
TEST(WidgetModel, HitColoursAreInRangeAndNeverShared) {
    std::vector<std::unique_ptr<TWidget>> widgets;
    std::set<TColor> seen;
    for (int i = 0; i < 5000; ++i) {
        widgets.push_back(std::make_unique<TWidget>());
        const TColor c = widgets.back()->HitColor;
        EXPECT_GE(c, hitcolors::kFirst);
        EXPECT_LE(c, hitcolors::kLast);
        EXPECT_TRUE(seen.insert(c).second) << "colour " << c << " given twice";
    }
}

// The group's own hit colour returns the group rather than anything inside it; kNoColor and 0
// match no widget.
TEST(WidgetModel, FindByHitColorPrefersAnEntrysOwnMatch) {
    TWidgetGroup root;
    auto* group = root.Add(std::make_unique<TWidgetGroup>());
    group->Add(Solid(kRed, 0, 0));
    EXPECT_EQ(FindByHitColor(root.Children(), group->HitColor), group);
    EXPECT_EQ(FindByHitColor(root.Children(), kNoColor), nullptr);
    EXPECT_EQ(FindByHitColor(root.Children(), 0), nullptr);
}

// A widget with no pixels has no top-left colour to use as a key, so TransparentColor stays
// kNoColor.
TEST(WidgetModel, TransparentOnAnEmptyWidgetKeysNothing) {
    TWidget w;
    w.SetTransparentWidget(true);
    EXPECT_EQ(w.TransparentColor, kNoColor);
}

// Hiding the parent group makes w count as not shown, even though w itself is still visible; a
// null widget counts as shown.
TEST(WidgetModel, IsShownLooksAtEveryAncestor) {
    TestBoard t;
    auto* g = t.board.Add(std::make_unique<TWidgetGroup>());
    auto* w = g->Add(Solid(kRed, 0, 0));
    EXPECT_TRUE(IsShown(w));
    g->SetVisible(false);
    EXPECT_FALSE(IsShown(w));
    EXPECT_TRUE(IsShown(nullptr));
}
