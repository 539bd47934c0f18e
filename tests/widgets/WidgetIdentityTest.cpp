/*
 * Checks that a widget built at the address of a destroyed widget is not taken for it. WidgetRef
 * and TypedWidgetRef must return null for the old widget even though a new one with a different Id
 * sits at the same address, and the board must not hand the old widget's keyboard focus or mouse
 * capture to the newcomer. SameAddressWidget guarantees the address reuse by constructing every
 * instance in one static block. Two parameterised suites lose the focused, capturing leaf in
 * different ways, or remove each level of a nested chain of groups, and check which removals clear
 * the keyboard and capture widgets and that no events reach widgets once they are cleared.
 */
#include "platform/VirtualKeys.h"
#include "support/TestWidgets.h"
#include "widgets/WidgetRef.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <new>

namespace {
constexpr TColor kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;
using Events = std::vector<std::string>;

// Every instance is built in the same block, as an allocator hands a freed block to the next
// object of its size: the one way to make "a new widget at the old address" certain.
class SameAddressWidget : public SolidWidget {
public:
    using SolidWidget::SolidWidget;

    // Only one instance can exist at a time: a second allocation while the block is in use, or a
    // type larger than the 2048-byte block, throws std::bad_alloc instead of returning memory.
    static void* operator new(std::size_t size) {
        if (used_ || size > sizeof(block_)) throw std::bad_alloc();
        used_ = true;
        return block_;
    }
    // Freeing only marks the block as available, so the next new returns the same address.
    static void operator delete(void*) noexcept { used_ = false; }

private:
    // The alignment of std::max_align_t lets any widget object be constructed in the byte array.
    alignas(std::max_align_t) static inline std::byte block_[2048];
    static inline bool used_ = false;
};

// Returns ownership so that the result can be handed directly to a group's Add.
std::unique_ptr<SameAddressWidget> SameAddress(TColor colour, int x, int y) {
    auto w = std::make_unique<SameAddressWidget>(colour);
    w->SetX(x);
    w->SetY(y);
    return w;
}
} // namespace

// Both reference kinds resolve while the widget lives; after it is freed, a new widget takes the
// same address with a new Id, and the old references return null and do not match it.
TEST(WidgetRef, AWidgetBuiltAtAFreedWidgetsAddressIsNotTheOldOne) {
    auto old = std::make_unique<SameAddressWidget>(kRed);
    const WidgetRef ref(old.get());
    const TypedWidgetRef<SameAddressWidget> typed(old.get());
    EXPECT_EQ(ref.Get(), old.get());
    EXPECT_EQ(typed.Get(), old.get());
    EXPECT_TRUE(ref.Is(old.get()));
    const void* place = old.get();
    const WidgetId oldId = old->Id;
    old.reset();

    auto fresh = std::make_unique<SameAddressWidget>(kGreen);
    // Guards the premise of the test: the checks below are meaningful only if the address really
    // was reused.
    ASSERT_EQ(static_cast<const void*>(fresh.get()), place);
    EXPECT_NE(fresh->Id, oldId);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(ref.Is(fresh.get()));
    EXPECT_EQ(typed.Get(), nullptr);
    EXPECT_EQ(WidgetRef(fresh.get()).Get(), fresh.get());
}

// A default reference and one built from nullptr compare equal and resolve to nothing; Is(nullptr)
// is false, and Reset turns a live reference into an empty one.
TEST(WidgetRef, AnEmptyReferenceRefersToNothing) {
    const WidgetRef none;
    const WidgetRef ofNull(nullptr);
    EXPECT_EQ(none.Get(), nullptr);
    EXPECT_EQ(ofNull.Get(), nullptr);
    EXPECT_FALSE(none.Is(nullptr));
    EXPECT_EQ(none, ofNull);
    TWidget w;
    WidgetRef ref(&w);
    ref.Reset();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_FALSE(ref.Is(&w));
}

// The focused, capturing leaf goes away; a leaf built next at its very address must inherit
// neither the keys nor the capture.
struct LostLeafCase {
    const char* name;
    // true: the leaf sits in a group on the board and is removed with it; false: the leaf is never
    // on the board.
    bool inTree; // clicked on the board and lost with its group, or handed the keys directly
};

class LeafBuiltWhereTheFocusedOneWas : public ::testing::TestWithParam<LostLeafCase> {};

// Whichever way the leaf disappears, the new widget at its address gets no keys and no capture
// until it is clicked itself.
TEST_P(LeafBuiltWhereTheFocusedOneWas, GetsNoKeysAndNoCapture) {
    TestBoard t;
    const void* place = nullptr;
    if (GetParam().inTree) {
        auto* group = t.board.Add(std::make_unique<TWidgetGroup>());
        group->Resize(100, 100);
        auto* leaf = group->Add(SameAddress(kRed, 0, 0));
        place = leaf;
        t.host.ClickAt(1, 1);
        leaf->CaptureMouse();
        ASSERT_EQ(t.board.KeyboardInputWidget(), leaf);
        t.board.RemoveWidget(group).reset();
    } else {
        // This leaf is never added to the board and is destroyed when the else block ends, which
        // frees the block for the next widget.
        auto leaf = std::make_unique<SameAddressWidget>(kRed);
        place = leaf.get();
        t.board.SetKeyboardInputWidget(leaf.get());
        t.board.SetMouseCaptureWidget(leaf.get());
        ASSERT_EQ(t.board.KeyboardInputWidget(), leaf.get());
    }

    // The new widget is placed at (60, 60), so the move and press at (5, 5) below could reach it
    // only through stale focus or capture.
    auto* fresh = t.board.Add(SameAddress(kGreen, 60, 60));
    ASSERT_EQ(static_cast<const void*>(fresh), place);
    EventLog log;
    log.Watch(fresh, "N");
    t.host.Key(vk::Left, true);
    t.host.Key(vk::Left, false);
    t.host.MoveMouse(5, 5);
    t.host.PressMouse(5, 5);
    EXPECT_EQ(log.Take(), Events{});
    EXPECT_EQ(t.board.KeyboardInputWidget(), nullptr);
    EXPECT_EQ(t.board.MouseCaptureWidget(), nullptr);

    // (65, 65) lies inside the new widget, which then gains focus in the usual order and receives
    // the key.
    t.host.ClickAt(65, 65); // and it takes the keys like any widget once clicked
    t.host.Key(vk::Left, true);
    EXPECT_EQ(log.Take(), (Events{"N.kbenter", "N.down", "N.click", "N.up", "N.keydown(37)"}));
}

// The lambda turns each case's name into the test's name suffix.
INSTANTIATE_TEST_SUITE_P(WidgetIdentity, LeafBuiltWhereTheFocusedOneWas,
                         ::testing::Values(LostLeafCase{"RemovedWithItsGroup", true},
                                           LostLeafCase{"FocusedFromOutside", false}),
                         [](const auto& param) { return std::string(param.param.name); });

// board > outer > inner > leaf: whichever of them leaves the tree takes the keyboard and
// capture widgets with it; a group beside them leaves both in place.
struct RemovalCase {
    const char* name;
    // Index into the removals table below.
    int removed; // 0: the leaf, 1: inner, 2: outer, 3: the sibling group
    bool clears;
};

class RemovingBelowTheBoard : public ::testing::TestWithParam<RemovalCase> {};

// A click at (1, 1) gives the leaf the keys, and it then takes the capture. Removing the leaf or
// either of its ancestors clears both widgets without logging an event; removing the sibling group
// keeps both, so the key and the move still reach the leaf.
TEST_P(RemovingBelowTheBoard, ClearsTheKeyboardAndCaptureWidgetsWithinIt) {
    TestBoard t;
    auto* outer = t.board.Add(std::make_unique<TWidgetGroup>());
    outer->Resize(50, 50);
    auto* inner = outer->Add(std::make_unique<TWidgetGroup>());
    inner->Resize(50, 50);
    auto* leaf = inner->Add(Solid(kRed, 0, 0));
    auto* sibling = t.board.Add(std::make_unique<TWidgetGroup>());
    sibling->Resize(40, 40);
    sibling->SetX(60);
    sibling->Add(Solid(kBlue, 0, 0));
    EventLog log;
    log.Watch(leaf, "L");
    t.host.ClickAt(1, 1);
    leaf->CaptureMouse();
    log.Take();

    // Each entry pairs a group with the child removed from it, in the same order as the removed
    // values 0 to 3.
    const std::pair<TWidgetGroup*, TWidget*> removals[] = {
        {inner, leaf}, {outer, inner}, {&t.board, outer}, {&t.board, sibling}};
    const auto [group, child] = removals[GetParam().removed];
    // The removed subtree is kept alive in taken, so any clearing seen below comes from leaving
    // the tree and not from destruction.
    std::unique_ptr<TWidget> taken = group->RemoveWidget(child);
    ASSERT_NE(taken, nullptr);

    TWidget* const expected = GetParam().clears ? nullptr : leaf;
    EXPECT_EQ(t.board.KeyboardInputWidget(), expected);
    EXPECT_EQ(t.board.MouseCaptureWidget(), expected);
    t.host.Key(vk::Left, true);
    // (80, 80) lies outside every widget, including the sibling, which spans y 0..39; only a leaf
    // still holding the capture would log the move.
    t.host.MoveMouse(80, 80);
    if (GetParam().clears)
        EXPECT_EQ(log.Take(), Events{}) << "leaving the tree raises no keyboard exit either";
    else
        EXPECT_EQ(log.Take(), (Events{"L.keydown(37)", "L.move"}));
}

INSTANTIATE_TEST_SUITE_P(WidgetIdentity, RemovingBelowTheBoard,
                         ::testing::Values(RemovalCase{"TheLeaf", 0, true},
                                           RemovalCase{"ItsParent", 1, true},
                                           RemovalCase{"ItsGrandparent", 2, true},
                                           RemovalCase{"AGroupBesideIt", 3, false}),
                         [](const auto& param) { return std::string(param.param.name); });
