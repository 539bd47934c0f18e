/*
 * Checks the board that fills the window's uncovered parts from a shade box, which ShadeBox()
 * publishes only while a ShadeBoxOwner lives. Most tests create the owner first and size its box
 * to the window, then build an AppBoard on a RecordingHost, add a partial screen with AddScreen,
 * and read pixels or clicks back off the host. A board that draws after every owner is gone falls
 * back to the ordinary group fill. The last test drives the main window's TreeFactory to see which
 * board and root the form installs.
 */
#include "app/SWidgetBoard.h"

#include "app/FormQuillzen.h"
#include "app/ShadeBox.h"
#include "support/TestWidgets.h"

#include <gtest/gtest.h>

namespace {
// Three distinct pure colours: the shade's two ends are kRed and kBlue, and the screen's solid
// widget is kGreen, so each pixel read shows which source drew it.
constexpr TColor kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;

// The application's board on a recording host, set up as the main window sets it up.
struct AppBoard {
    // The transparent colour 0 is the value the no-shade test expects on uncovered pixels; the
    // board is sized to the host before it is attached.
    explicit AppBoard(int width, int height) : host(width, height) {
        board.TransparentColor = 0;
        board.SetSize(width, height);
        board.AttachToForm(&host);
    }
    RecordingHost host;
    // Declared after host, so host is already constructed when &host is taken here; the true flag
    // matches what the main window's factory passes in the last test.
    TSWidgetBoard board{&host, true};
};

// A screen group that covers only part of the board.
TWidgetGroup* AddScreen(TWidgetBoard& board, int w, int h) {
    // The tests use 200 by 200, which leaves the right and bottom of a 400 by 300 board uncovered;
    // the green solid covers the points (75,75) and (60,60) that the tests read.
    auto screen = std::make_unique<TWidgetGroup>();
    screen->Resize(w, h);
    screen->Add(Solid(kGreen, 50, 50, 100, 100));
    // board.Add takes ownership and returns the group, so callers can still reach its children.
    return board.Add(std::move(screen));
}

// Every override is a no-op or a fixed answer, so the factory test sees only what the form itself
// does with the board and root.
class MinimalRoot : public TRootGroup {
public:
    void OpenComic(const QString&) override {}
    bool LibraryVisible() const override { return true; }
    bool LinkChanged(int) const override { return false; }
    void ReloadLinkTile(int) override {}
    void RefreshLinkTiles() override {}
    void CloseDown() override {}
};
} // namespace

// ShadeBox() returns the newest live owner's box, falls back to the older one when a nested owner
// ends, and is null once no owner lives; the box starts at 200 by 200 with a vertical gradient.
TEST(ShadeBox, OwnerMakesTheBoxFromTheThemeAndPublishesItWhileItLives) {
    EXPECT_EQ(ShadeBox(), nullptr);
    {
        ShadeBoxOwner owner(kRed, kBlue);
        TShadedbox2Widget& box = owner.Box();
        EXPECT_EQ(ShadeBox(), &box);
        EXPECT_EQ(box.LeftColor(), kRed);
        EXPECT_EQ(box.RightColor(), kBlue);
        EXPECT_FALSE(box.Horizontal());
        EXPECT_EQ(box.EdgeRadius(), 1);
        EXPECT_EQ(box.Rect(), QRect(0, 0, 200, 200));
        EXPECT_TRUE(box.Visible());
        EXPECT_EQ(box.ParentGroup, nullptr);
        {
            ShadeBoxOwner newer(kRed, kBlue);
            EXPECT_EQ(ShadeBox(), &newer.Box());
        }
        EXPECT_EQ(ShadeBox(), &box);
    }
    EXPECT_EQ(ShadeBox(), nullptr);
}

TEST(SWidgetBoard, ShadeShowsWhereTheScreensLeaveTheWindowUncovered) {
    ShadeBoxOwner shade(kRed, kBlue);
    shade.Box().Resize(400, 300);
    AppBoard t(400, 300);
    AddScreen(t.board, 200, 200);
    EXPECT_EQ(t.host.FrontPixel(75, 75), kGreen);
    // (10,10) lies inside the screen group but outside its green widget, so the group's empty area
    // shows the shade too; the other three points lie outside the group.
    for (QPoint p : {QPoint(10, 10), QPoint(300, 20), QPoint(300, 280), QPoint(100, 250)})
        EXPECT_EQ(t.host.FrontPixel(p.x(), p.y()), shade.Box().Pixel(p.x(), p.y())) << p.x();
    // Same x, y 20 against y 280: two different colours show that the gradient runs down the
    // window.
    EXPECT_NE(t.host.FrontPixel(300, 20), t.host.FrontPixel(300, 280)) << "a top-down gradient";
    EXPECT_NE(t.host.FrontPixel(300, 20), 0u);
}

TEST(SWidgetBoard, TheShadeTakesNoClicks) {
    ShadeBoxOwner shade(kRed, kBlue);
    shade.Box().Resize(400, 300);
    AppBoard t(400, 300);
    TWidgetGroup* screen = AddScreen(t.board, 200, 200);
    EventLog log;
    log.Watch(screen->Children()[0].Widget.get(), "S");
    // (300,250) hits only the shade, and the empty log shows the click was not passed to the
    // screen's widget; (60,60) on the green widget is logged.
    t.host.ClickAt(300, 250);
    EXPECT_TRUE(log.Take().empty());
    t.host.ClickAt(60, 60);
    EXPECT_FALSE(log.Take().empty());
}

TEST(SWidgetBoard, WithoutAShadeBoxTheBoardIsFilledLikeAnyGroup) {
    AppBoard t(400, 300);
    {
        ShadeBoxOwner shade(kRed, kBlue);
        shade.Box().Resize(400, 300);
        // This draw happens while the owner lives; the redraw AddScreen triggers after the scope
        // ends finds no box and leaves uncovered pixels at the transparent colour 0.
        t.board.DrawGroup();
        EXPECT_EQ(t.host.FrontPixel(300, 250), shade.Box().Pixel(300, 250));
    }
    AddScreen(t.board, 200, 200); // redraws, now without the box
    EXPECT_EQ(t.host.FrontPixel(300, 250), 0u);
    EXPECT_EQ(t.host.FrontPixel(75, 75), kGreen);
}

// A refresh shows the shade through a see-through widget as a whole redraw would, and a
// shade recoloured since the last redraw is shown whole, not only under the refreshed widget.
TEST(SWidgetBoard, RefreshShowsTheShadeAsAWholeRedrawWould) {
    ShadeBoxOwner shade(kRed, kBlue);
    shade.Box().Resize(400, 300);
    AppBoard t(400, 300);
    auto see = Solid(kGreen, 100, 100, 50, 50);
    see->FillRect(QRect(0, 0, 50, 25), kBlue);
    see->SetTransparentWidget(true); // the key is the top-left colour
    TWidget* through = t.board.Add(std::move(see));
    // The window as a whole redraw of the board as it stands leaves it.
    auto wholeRedraw = [&t] {
        t.board.DrawGroup();
        return t.host.Front().Image();
    };

    // The upper half is already the key colour, so filling the lower half blue as well makes the
    // whole 50 by 50 widget see-through; the hit map is rebuilt after the fill and before the
    // refresh.
    through->FillRect(QRect(0, 25, 50, 25), kBlue);
    through->RebuildHitMap();
    // Counts are zeroed so that CopyCount reflects only this Refresh, which must make no copy.
    t.host.ResetCounts();
    through->Refresh();
    EXPECT_EQ(t.host.CopyCount(), 0);
    // (120,140) lies in the newly keyed lower half, so the shade must show there.
    EXPECT_EQ(t.host.FrontPixel(120, 140), shade.Box().Pixel(120, 140));
    const QImage refreshed = t.host.Front().Image();
    // The refreshed image is copied before wholeRedraw runs, because the lambda redraws the same
    // host front.
    EXPECT_EQ(refreshed, wholeRedraw());

    // The shade is recoloured without a redraw; (300,280) lies far outside the widget's 100..150
    // square, so matching there shows the refresh repainted the whole shade.
    shade.Box().SetLeftColor(kGreen);
    through->Refresh();
    EXPECT_EQ(t.host.FrontPixel(300, 280), shade.Box().Pixel(300, 280));
    const QImage recoloured = t.host.Front().Image();
    EXPECT_EQ(recoloured, wholeRedraw());
}

TEST(SWidgetBoard, MainWindowTakesTheBoardFromTheTreeFactory) {
    ShadeBoxOwner shade(kRed, kBlue);
    shade.Box().Resize(950, 725);
    int boards = 0;
    TWidgetGroup* rootSeen = nullptr;
    const TFormQuillzen::TreeFactory tree{[&boards](HostWindow* window) {
                                              ++boards;
                                              return std::make_unique<TSWidgetBoard>(window, true);
                                          },
                                          [&rootSeen](TFormQuillzen&) {
                                              auto root = std::make_unique<MinimalRoot>();
                                              rootSeen = root.get();
                                              return root;
                                          }};
    TFormQuillzen form(tree);
    // The board factory runs exactly once, and its board becomes the form's board, with the form
    // as its parent.
    EXPECT_EQ(boards, 1);
    EXPECT_NE(dynamic_cast<TSWidgetBoard*>(&form.Board()), nullptr);
    EXPECT_EQ(form.Board().Parent(), &form);
    // Asserted before indexing: the drag widget comes first and the root second.
    ASSERT_EQ(form.Board().Children().size(), 2u);
    EXPECT_EQ(form.Board().Children()[0].Widget.get(), form.Board().DragWidget());
    EXPECT_EQ(form.Board().Children()[1].Widget.get(), rootSeen);
    // The root covers nothing: the whole window shows the shade.
    EXPECT_EQ(PixelToColor(form.Front().pixel(500, 700)), shade.Box().Pixel(500, 700));
}
