/*
 * Tests two picture-swapping widgets on a TestBoard: a button that shows a hover picture while the
 * mouse is over it, and a switch that toggles between an on and an off picture. Each case writes
 * solid-colour pictures into a sandbox, loads them into the widgets, and then drives the mouse
 * through the host or calls setters directly. It checks the window's pixels, the board's pixels
 * and the host's paint and copy counts. A hover look reaches only the window, while a switch's
 * change reaches both the window and the board, and neither recomposes the board.
 */
#include "support/PictureFixtures.h"
#include "support/TestWidgets.h"
#include "widgets/SButtonWidget.h"
#include "widgets/SwitchWidget.h"

#include <gtest/gtest.h>

namespace {

// Red sits in the low byte and blue in the high byte, as kRed = 0x0000FF and kBlue = 0xFF0000
// show.
constexpr TColor kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kYellow = 0x00FFFF,
                 kMagenta = 0xFF00FF, kGrey = 0x808080;

// Keeps the sandbox alive as long as the widgets that load its files.
struct Pictures {
    Sandbox sandbox;
    // Writes a w × h picture of one colour and returns its path; a topLeft colour other than
    // kNoColor marks the top-left pixel, which the widgets take as their transparent key.
    QString Write(const QString& name, TColor colour, TColor topLeft = kNoColor, int w = 20,
                  int h = 20) const {
        return WritePicture(sandbox, name, SolidImage(w, h, colour, topLeft), "PNG");
    }
};

std::unique_ptr<TSButtonWidget> MakeButton(const Pictures& p, int x, int y, TColor base,
                                           TColor hover) {
    auto button = std::make_unique<TSButtonWidget>();
    button->SetX(x);
    button->SetY(y);
    button->Resize(20, 20);
    // Each file is named after its colour's value, so buttons of different colours never share a
    // file, and buttons of the same colour rewrite identical content.
    button->SetBaseFile(p.Write(QStringLiteral("base-%1.png").arg(base), base));
    button->SetHoverFile(p.Write(QStringLiteral("hover-%1.png").arg(hover), hover));
    return button;
}

// ---- Button ---------------------------------------------------------------------------

TEST(SButtonWidget, HoverPictureReachesTheWindowOnlyAndLeavingRestoresTheBase) {
    // Sizes the button at 20 × 20 from (10, 10), so it covers columns and rows 10 to 29.
    Pictures p;
    TestBoard t(100, 100);
    t.board.Add(MakeButton(p, 10, 10, kBlue, kYellow));
    EXPECT_EQ(t.host.FrontPixel(15, 15), kBlue);
    t.host.ResetCounts();
    t.host.MoveMouse(15, 15);
    EXPECT_EQ(t.host.FrontPixel(15, 15), kYellow);
    EXPECT_EQ(t.host.FrontPixel(29, 29), kYellow);
    // The window's pixels outside every widget stay 0, so this shows the hover picture was clipped
    // to the button.
    EXPECT_EQ(t.host.FrontPixel(30, 30), 0u) << "cut to the button's size";
    EXPECT_EQ(t.board.Pixel(15, 15), kBlue) << "the board keeps the base look";
    EXPECT_EQ(t.host.CopyCount(), 0) << "no recomposition";
    t.host.MoveMouse(80, 80);
    EXPECT_EQ(t.host.FrontPixel(15, 15), kBlue);
    t.host.MoveMouse(15, 15);
    // Recomposing while the mouse still rests on the button draws the board's base look over the
    // hover look.
    t.board.DrawGroup();
    EXPECT_EQ(t.host.FrontPixel(15, 15), kBlue) << "a recomposition shows the base look again";
}

// A is added first, so B lies above it; both cover columns 25 to 29.
TEST(SButtonWidget, EnteredButtonIsPaintedBeforeTheLeftOneIsRestored) {
    Pictures p;
    TestBoard t(100, 100);
    t.board.Add(MakeButton(p, 10, 10, kBlue, kYellow)); // A: columns 10 to 29
    t.board.Add(MakeButton(p, 25, 10, kGrey, kGreen));  // B on top: columns 25 to 44
    t.host.MoveMouse(12, 15);
    // Entering A paints its hover picture straight to the window, even over B, which is above it
    // on the board.
    ASSERT_EQ(t.host.FrontPixel(27, 15), kYellow) << "A's hover paints over B on the window";
    t.host.MoveMouse(40, 15);
    EXPECT_EQ(t.host.FrontPixel(40, 15), kGreen);
    // Entering B paints B's hover first and only then restores A's base, so A's base ends on top
    // at column 27.
    EXPECT_EQ(t.host.FrontPixel(27, 15), kBlue) << "A's base was painted last, over B's hover";
}

// The button's group is hidden, so the board sends it no mouse events.
TEST(SButtonWidget, NoHoverPictureInsideAHiddenGroup) {
    Pictures p;
    TestBoard t(100, 100);
    auto* group = t.board.Add(std::make_unique<TWidgetGroup>());
    group->Resize(100, 100);
    auto* button = group->Add(MakeButton(p, 10, 10, kBlue, kYellow));
    group->SetVisible(false);
    t.host.ResetCounts();
    t.host.MoveMouse(15, 15);
    // The handler is called by hand, which shows that the button itself checks whether it is
    // visible.
    button->onMouseEnter(button); // as if the board still saw it there
    EXPECT_EQ(t.host.PaintCount(), 0);
    EXPECT_EQ(t.host.FrontPixel(15, 15), 0u);
}

// Entering paints nothing because there is no hover picture; leaving still paints the base once.
TEST(SButtonWidget, WithoutHoverPictureNothingIsPainted) {
    Pictures p;
    TestBoard t(100, 100);
    auto button = std::make_unique<TSButtonWidget>();
    button->Resize(20, 20);
    button->SetBaseFile(p.Write(QStringLiteral("base.png"), kBlue));
    t.board.Add(std::move(button));
    t.host.ResetCounts();
    t.host.MoveMouse(5, 5);
    t.host.MoveMouse(80, 80);
    EXPECT_EQ(t.host.PaintCount(), 1) << "only the base picture, on leaving";
}

// 10 × 10 pictures on a 20 × 20 button are scaled by two, so the magenta top-left pixel becomes
// the block (10..11, 10..11).
TEST(SButtonWidget, TransparentButtonScalesBothPicturesWithTheBaseKey) {
    Pictures p;
    TestBoard t(100, 100);
    t.board.Add(Solid(kRed, 0, 0, 100, 100));
    auto button = std::make_unique<TSButtonWidget>();
    button->SetTransparentWidget(true);
    button->SetX(10);
    button->SetY(10);
    button->Resize(20, 20);
    button->SetBaseFile(p.Write(QStringLiteral("base.png"), kBlue, kMagenta, 10, 10));
    button->SetHoverFile(p.Write(QStringLiteral("hover.png"), kYellow, kMagenta, 10, 10));
    auto* raw = t.board.Add(std::move(button));
    // The key colour comes from the base picture's top-left pixel.
    EXPECT_EQ(raw->TransparentColor, kMagenta);
    EXPECT_EQ(t.host.FrontPixel(11, 11), kRed) << "the key pixel, scaled to 2 × 2, is see-through";
    EXPECT_EQ(t.host.FrontPixel(12, 11), kBlue);
    EXPECT_EQ(t.host.FrontPixel(29, 29), kBlue);
    t.host.MoveMouse(20, 20);
    EXPECT_EQ(t.host.FrontPixel(11, 11), kRed);
    EXPECT_EQ(t.host.FrontPixel(12, 11), kYellow);
    EXPECT_EQ(t.host.FrontPixel(29, 29), kYellow);
}

// The button is not on a board; a file with junk content and then a missing file both fail to
// load.
TEST(SButtonWidget, PictureThatCannotBeLoadedLeavesTheButtonAsItWas) {
    Pictures p;
    TSButtonWidget button;
    button.Resize(20, 20);
    const QString base = p.Write(QStringLiteral("base.png"), kBlue);
    button.SetBaseFile(base);
    button.SetBaseFile(p.sandbox.Write(QStringLiteral("bad.png"), "not a picture"));
    button.SetBaseFile(p.sandbox.Path(QStringLiteral("missing.png")));
    // After both failures, the name and the pixels still belong to the last good load.
    EXPECT_EQ(button.BaseFile(), base);
    EXPECT_EQ(button.Pixel(5, 5), kBlue);
    button.SetHoverFile(p.sandbox.Path(QStringLiteral("missing.png")));
    EXPECT_TRUE(button.HoverFile().isEmpty());
    EXPECT_TRUE(button.HoverPicture().IsEmpty());
}

// ---- Switch ---------------------------------------------------------------------------

struct SwitchFixture : ::testing::Test {
    // Both switch pictures are 20 × 10, and each has the magenta key in its top-left pixel.
    Pictures p;
    // As the skin draws them: both states share the key colour in their top-left corner.
    QString on = p.Write(QStringLiteral("on.png"), kGreen, kMagenta, 20, 10);
    QString off = p.Write(QStringLiteral("off.png"), kRed, kMagenta, 20, 10);
    TestBoard t{100, 100};
    std::vector<bool> changes;

    // Records every position that onSwitchChange reports, in order, into changes.
    TSwitchWidget* AddSwitch(int x, int y) {
        auto sw = std::make_unique<TSwitchWidget>();
        sw->SetX(x);
        sw->SetY(y);
        sw->SetSwitchOnFile(on);
        sw->SetSwitchOffFile(off);
        sw->onSwitchChange = [this](TWidget*, bool position) { changes.push_back(position); };
        return t.board.Add(std::move(sw));
    }
};

// A switch takes the state of whichever picture was loaded last: on when on is loaded last, off
// when off is.
TEST_F(SwitchFixture, StateAfterLoadingIsThatOfThePictureLoadedLast) {
    TSwitchWidget onLast;
    onLast.SetSwitchOffFile(off);
    onLast.SetSwitchOnFile(on);
    EXPECT_TRUE(onLast.Switched());
    EXPECT_EQ(onLast.Pixel(5, 5), kGreen);

    auto* offLast = AddSwitch(10, 10);
    EXPECT_FALSE(offLast->Switched());
    // The switch takes its size from the picture.
    EXPECT_EQ(offLast->Rect().size(), QSize(20, 10));
    EXPECT_EQ(t.host.FrontPixel(15, 15), kRed);
    EXPECT_TRUE(changes.empty()) << "loading raises no change";
}

// The click lands inside the switch, which covers (10..29, 10..19).
TEST_F(SwitchFixture, ClickTogglesOnTheWindowAndTheBoardWithoutRecomposing) {
    auto* sw = AddSwitch(10, 10);
    t.host.ResetCounts();
    t.host.ClickAt(15, 15);
    EXPECT_TRUE(sw->Switched());
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_EQ(t.host.FrontPixel(15, 15), kGreen);
    EXPECT_EQ(t.board.Pixel(15, 15), kGreen);
    EXPECT_EQ(t.host.CopyCount(), 0);
}

// A double click counts as two toggles, so two changes are reported and the switch ends off.
TEST_F(SwitchFixture, DoubleClickTogglesTwice) {
    auto* sw = AddSwitch(10, 10);
    t.host.DoubleClickAt(15, 15);
    EXPECT_FALSE(sw->Switched());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(t.host.FrontPixel(15, 15), kRed);
}

// The switch is already off, so SetSwitched(false) reports nothing and draws nothing.
TEST_F(SwitchFixture, SettingTheCurrentValueRaisesNothing) {
    auto* sw = AddSwitch(10, 10);
    t.host.ResetCounts();
    sw->SetSwitched(false);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(t.host.PaintCount() + t.host.CopyCount(), 0);
}

// The solid block is added later, so it lies above the switch on columns 20 to 29.
TEST_F(SwitchFixture, PartlyCoveredSwitchChangesOnlyItsVisiblePixels) {
    auto* sw = AddSwitch(10, 10);             // columns 10 to 29
    t.board.Add(Solid(kBlue, 20, 0, 30, 30)); // covers columns 20 to 49
    sw->SetSwitched(true);
    // Column 15 is uncovered, so it changes on the window and the board; column 25 stays the
    // cover's blue on both.
    EXPECT_EQ(t.host.FrontPixel(15, 15), kGreen);
    EXPECT_EQ(t.host.FrontPixel(25, 15), kBlue);
    EXPECT_EQ(t.board.Pixel(15, 15), kGreen);
    EXPECT_EQ(t.board.Pixel(25, 15), kBlue);
}

// Only the off picture is loaded, so switching on has no picture to show.
TEST_F(SwitchFixture, MissingPictureForTheNewStateKeepsTheLookButChangesTheState) {
    auto sw = std::make_unique<TSwitchWidget>();
    sw->SetSwitchOffFile(off);
    sw->onSwitchChange = [this](TWidget*, bool position) { changes.push_back(position); };
    auto* raw = t.board.Add(std::move(sw));
    raw->SetSwitched(true);
    EXPECT_TRUE(raw->Switched());
    EXPECT_EQ(changes, std::vector<bool>{true});
    // The state and the callback change, but the red off look stays on the widget and the window.
    EXPECT_EQ(raw->Pixel(5, 5), kRed);
    EXPECT_EQ(t.host.FrontPixel(5, 5), kRed);
}

} // namespace
