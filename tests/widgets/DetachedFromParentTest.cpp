/*
 * Tests DetachedFromParent, a scope guard that takes a widget out of its group. While detached,
 * the widget's refreshes recompose and paint nothing above it. When the guard ends, whether by an
 * early return or an exception, the widget is back in its group at the same index and position,
 * and it keeps the board's keyboard focus.
 */
#include "widgets/DetachedFromParent.h"

#include "support/TestWidgets.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {
constexpr TColor kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;

// Three blocks in a group on a board; the middle one has the keyboard focus.
struct DetachScene : ::testing::Test {
    TestBoard t{60, 20};
    TWidgetGroup* group = nullptr;
    SolidWidget *a = nullptr, *b = nullptr, *c = nullptr;

    void SetUp() override {
        auto g = std::make_unique<TWidgetGroup>();
        g->Resize(60, 20);
        a = g->Add(Solid(kRed, 0, 0));
        b = g->Add(Solid(kRed, 20, 5));
        c = g->Add(Solid(kRed, 40, 0));
        group = t.board.Add(std::move(g));
        t.board.SetKeyboardInputWidget(b);
        t.host.ResetCounts();
    }
    // Repaints b inside the guard and leaves early, as a handler would.
    bool ChangeQuietly(bool leaveEarly) {
        DetachedFromParent quiet(*b);
        b->Fill(kBlue);
        b->Refresh();
        if (leaveEarly) return false;
        b->Fill(kGreen);
        b->Refresh();
        return true;
    }
    void ExpectBackInPlace() {
        EXPECT_EQ(b->ParentGroup, group);
        ASSERT_EQ(group->Children().size(), 3u);
        EXPECT_EQ(group->Children()[0].Widget.get(), a);
        EXPECT_EQ(group->Children()[1].Widget.get(), b);
        EXPECT_EQ(group->Children()[2].Widget.get(), c);
        EXPECT_EQ(b->X(), 20);
        EXPECT_EQ(b->Y(), 5);
        EXPECT_EQ(t.board.KeyboardInputWidget(), b) << "the focus stays";
    }
};
} // namespace

TEST_F(DetachScene, AChangeInsideRedrawsNothingAndTheWidgetReturnsToItsPlace) {
    for (bool early : {true, false}) {
        ChangeQuietly(early);
        EXPECT_EQ(t.host.PaintCount() + t.host.CopyCount(), 0)
            << "nothing above the widget was recomposed";
        // Neither fill reached the group or the window, which still show the original red.
        EXPECT_EQ(t.host.FrontPixel(22, 7), kRed);
        EXPECT_EQ(group->Pixel(22, 7), kRed);
        ExpectBackInPlace();
    }
    // Once attached again, a plain Refresh carries the last fill (green) to the window.
    b->Refresh();
    EXPECT_EQ(t.host.FrontPixel(22, 7), kGreen) << "attached again, it redraws as before";
}

TEST_F(DetachScene, AnExceptionLeavesTheWidgetInItsGroup) {
    EXPECT_THROW(
        {
            DetachedFromParent quiet(*b);
            EXPECT_EQ(b->ParentGroup, nullptr);
            throw std::runtime_error("handler failed");
        },
        std::runtime_error);
    ExpectBackInPlace();
}
