/*
 * Drives TFormQuillzen, the main window, with a RecordingRoot in place of the real root group, so
 * each test sees what the window asked of the root: resizes, comics opened, keys and wheel
 * notches, link reloads, placements and the close-down. Window builds the form with a factory that
 * hands back the recording root and keeps a raw pointer to it. Events go straight to the form
 * through QApplication::sendEvent. Dialogs are swapped for ScriptedDialogs where messages matter,
 * and SpinFor and SpinUntil turn the event loop for timers and queued work. One test covers
 * SingleInstance's lock file.
 */
#include "app/FormQuillzen.h"

#include "app/SingleInstance.h"
#include "effects/InputLockGuard.h"
#include "platform/Dialogs.h"
#include "platform/VirtualKeys.h"
#include "support/PaintLog.h"
#include "support/TestWidgets.h"
#include "widgets/WidgetTree.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
constexpr TColor kRed = 0x0000FF;

// A root group that records what the window asked of it.
class RecordingRoot : public TRootGroup {
public:
    // Does what the board needs on a resize (set the size, fill it transparent, redraw) and
    // records each size, so tests can count how many layouts the window caused.
    void Resize(int width, int height) override {
        SetSize(width, height);
        Fill(TransparentColor);
        resizes.push_back(QSize(width, height));
        DrawGroup();
    }
    void OpenComic(const QString& path) override {
        opened << path;
        openedAt = QSize(Width(), Height());
        // A non-empty sayOnOpen makes the open show a message through AppDialogs, as a comic that
        // fails to read does. This lets a test check when such messages reach the screen.
        if (!sayOnOpen.isEmpty()) AppDialogs().ShowMessage(sayOnOpen);
    }
    bool LibraryVisible() const override { return libraryVisible; }
    bool LinkChanged(int n) const override { return changedLinks.contains(n); }
    void ReloadLinkTile(int n) override {
        reloaded.push_back(n);
        // Records whether the board's input was locked at the moment of the reload. It may then
        // throw, to show that the form still releases the lock.
        lockedDuringReload = BoardOf(this)->InputLocked;
        if (failReload) throw std::runtime_error("link files unreadable");
    }
    void RefreshLinkTiles() override { ++linkRefreshes; }
    // The returned flag tells the form whether the screen took the key. Only false lets the key go
    // on to the board's widgets.
    bool ScreenKey(int key) override {
        screenKeys.push_back(key);
        return screenTakesInput;
    }
    bool ScreenWheel(bool down) override {
        screenWheel.push_back(down);
        return screenTakesInput;
    }
    void CloseDown() override {
        closedDown = true;
        if (log) log->push_back("close down");
    }
    std::optional<WindowPlacement> SavedPlacement() const override { return saved; }
    // Heard only before CloseDown, which writes it.
    void KeepPlacement(const WindowPlacement& placement) override {
        if (kept && !closedDown) *kept = placement;
    }
    ~RecordingRoot() override {
        if (log) log->push_back("root destroyed");
    }

    std::vector<std::string>* log = nullptr;        // outlives the window
    std::optional<WindowPlacement>* kept = nullptr; // outlives the window
    std::optional<WindowPlacement> saved;
    QStringList opened;
    QSize openedAt;
    QString sayOnOpen; // a message OpenComic shows, as a comic that cannot be read does
    bool closedDown = false;
    std::vector<QSize> resizes;
    std::vector<int> reloaded;
    // The links the updater is to have replaced.
    std::set<int> changedLinks;
    bool libraryVisible = true;
    // Whether the screen takes the keys and wheel notches it hears (the library's shelves).
    bool screenTakesInput = false;
    std::vector<int> screenKeys;
    std::vector<bool> screenWheel; // true: a notch down
    bool lockedDuringReload = false;
    bool failReload = false;
    int linkRefreshes = 0;
};

struct Window {
    explicit Window(const QString& comic = {}, std::optional<WindowPlacement> saved = {},
                    const QString& sayOnOpen = {})
        : form(
              [this, saved, sayOnOpen](TFormQuillzen&) {
                  // The form calls this factory while it is being built. The pointer is copied
                  // into root before ownership moves to the form.
                  auto r = std::make_unique<RecordingRoot>();
                  r->saved = saved;
                  r->sayOnOpen = sayOnOpen;
                  root = r.get();
                  return r;
              },
              comic) {}
    // root must be declared before form, because members are built in declaration order. That way
    // the form's constructor sets root through the factory after root's nullptr initializer has
    // run. With the order swapped, the initializer would wipe the pointer.
    RecordingRoot* root = nullptr;
    TFormQuillzen form;
};

void SendMouse(QWidget& w, QEvent::Type type, QPoint p, Qt::MouseButton button = Qt::LeftButton) {
    // A release carries no held buttons. A press or double click carries the button itself.
    QMouseEvent event(type, QPointF(p), w.mapToGlobal(QPointF(p)), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
}

void SendWheel(QWidget& w, QPoint p, int angleDelta) {
    // The delta goes in the vertical part only. In these tests a negative value is heard as the
    // wheel turning down.
    QWheelEvent event(QPointF(p), w.mapToGlobal(QPointF(p)), QPoint(), QPoint(0, angleDelta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &event);
}

void SendKey(QWidget& w, QEvent::Type type, int qtKey) {
    QKeyEvent event(type, qtKey, Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
}

struct ScriptedDialogsScope {
    // Installs ScriptedDialogs for the scope's lifetime and puts the earlier dialogs back when it
    // ends, so one test's messages never reach another test's list.
    ScriptedDialogsScope() : previous(SetAppDialogs(std::make_unique<ScriptedDialogs>())) {}
    ~ScriptedDialogsScope() { SetAppDialogs(std::move(previous)); }
    // Valid only while this scope's ScriptedDialogs is the installed one.
    ScriptedDialogs& Dialogs() { return static_cast<ScriptedDialogs&>(AppDialogs()); }
    std::unique_ptr<::Dialogs> previous;
};
} // namespace

TEST(FormQuillzen, ClosingItEndsTheProgramWhileAnotherWindowStillShows) {
    Window w;
    w.form.show();
    QWidget editor; // as an editor window left open
    editor.show();
    bool closedByTheWindow = true;
    // Both timers fire only once exec runs. The close comes first; if it does not end the loop,
    // the five-second timer on the other window quits and marks the test failed.
    QTimer::singleShot(0, &w.form, [&w] { w.form.close(); });
    QTimer::singleShot(5000, &editor, [&closedByTheWindow] {
        closedByTheWindow = false;
        QApplication::quit();
    });
    QApplication::exec();
    EXPECT_TRUE(closedByTheWindow);
}

TEST(FormQuillzen, StartsAtTheMinimumClientSizeWithItsCaption) {
    Window w;
    EXPECT_EQ(w.form.windowTitle(), QStringLiteral("quillzen"));
    // The window opens at 950 by 725, and the board and root take that same size.
    EXPECT_EQ(w.form.size(), QSize(950, 725));
    EXPECT_EQ(w.form.Board().Width(), 950);
    EXPECT_EQ(w.root->Width(), 950);
    ASSERT_FALSE(w.root->resizes.empty());
    EXPECT_EQ(w.root->resizes.back(), QSize(950, 725));
    // A resize below that size is refused, so the form keeps its starting size.
    w.form.resize(600, 400);
    EXPECT_EQ(w.form.size(), QSize(950, 725)) << "the client never gets smaller";
    EXPECT_EQ(w.form.Board().Children()[1].Widget.get(), w.root)
        << "the root follows the drag widget";
}

TEST(FormQuillzen, OpensOnlyAComicNamedOnTheCommandLine) {
    // Only the extension decides, in any letter case. .cbr, .cbz, .rar, .cb7 and .cbt open. A
    // .zip, a name ending .cbr.zip, a bare "cbz" with no dot, and an empty argument open nothing.
    const std::pair<const char*, bool> cases[] = {
        {"/comics/a.cbr", true},      {"/comics/B.CBR", true},
        {"/comics/c.Cbr", true},      {"/comics/z.cbz", true},
        {"/comics/Z.CBZ", true},      {"/comics/d.rar", true},
        {"/comics/e.cbr.zip", false}, {"/comics/f.zip", false},
        {"/comics/cbz", false},       {"", false},
        {"/comics/g.cb7", true},      {"/comics/h.CBT", true},
    };
    for (auto [arg, opens] : cases) {
        Window w(QString::fromLatin1(arg));
        EXPECT_EQ(w.root->opened.size(), opens ? 1 : 0) << arg;
    }
}

TEST(FormQuillzen, ARelativeComicOnTheCommandLineIsOpenedByItsFullPath) {
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    // The working folder is changed for this test and put back at the end, so a relative argument
    // resolves under the temporary folder.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // The expected paths use the folder as QDir reports it after the change.
    const QString here = QDir::currentPath();
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("comics/rel.cbr"), here + QStringLiteral("/comics/rel.cbr")},
        {QStringLiteral("rel.CBR"), here + QStringLiteral("/rel.CBR")},
        {QStringLiteral("/comics/abs.cbr"), QStringLiteral("/comics/abs.cbr")},
    };
    for (const auto& [arg, expected] : cases) {
        Window w(arg);
        EXPECT_EQ(w.root->opened, QStringList{expected});
    }
    QDir::setCurrent(previous);
}

TEST(FormQuillzen, DroppedFilesFollowTheOneComicRule) {
    ScriptedDialogsScope scope;
    Window w;
    // Each drop holds one file, and the command line's extension rule decides. cbr.txt and
    // three.zip are passed over without any message.
    w.form.DropFiles({QStringLiteral("/x/one.CBR")});
    w.form.DropFiles({QStringLiteral("/x/two.rar")});
    w.form.DropFiles({QStringLiteral("/x/cbr.txt")});
    w.form.DropFiles({QStringLiteral("/x/zip.Cbz")});
    w.form.DropFiles({QStringLiteral("/x/three.zip")});
    w.form.DropFiles({QStringLiteral("/x/four.cb7")});
    w.form.DropFiles({QStringLiteral("/x/five.cbt")});
    EXPECT_EQ(w.root->opened,
              (QStringList{QStringLiteral("/x/one.CBR"), QStringLiteral("/x/two.rar"),
                           QStringLiteral("/x/zip.Cbz"), QStringLiteral("/x/four.cb7"),
                           QStringLiteral("/x/five.cbt")}));
    // Two files at once are refused with one message, and neither opens.
    w.form.DropFiles({QStringLiteral("/x/a.cbr"), QStringLiteral("/x/b.cbr")});
    EXPECT_EQ(scope.Dialogs().messages,
              QStringList{QStringLiteral("You can drop only one CBR file at a time!")});
    EXPECT_EQ(w.root->opened.size(), 5);
    w.root->libraryVisible = false;
    w.form.DropFiles({QStringLiteral("/x/c.cbr")});
    EXPECT_EQ(w.root->opened.size(), 5) << "nothing is dropped while a comic shows";
}

TEST(FormQuillzen, MouseReachesTheBoardInTheWindowsOrder) {
    Window w;
    // A red block at 10, 10 stands in for a widget that hears events; the point 20, 20 lies on it.
    auto* target = w.root->Add(Solid(kRed, 10, 10, 50, 50));
    EventLog log;
    log.Watch(target, "T");
    SendMouse(w.form, QEvent::MouseButtonPress, {20, 20});
    SendMouse(w.form, QEvent::MouseButtonRelease, {20, 20});
    SendMouse(w.form, QEvent::MouseButtonDblClick, {20, 20});
    SendMouse(w.form, QEvent::MouseButtonRelease, {20, 20});
    SendMouse(w.form, QEvent::MouseButtonPress, {21, 22}, Qt::RightButton);
    SendMouse(w.form, QEvent::MouseButtonRelease, {21, 22}, Qt::RightButton);
    // The first press gives the block keyboard focus before its down. A left click comes before
    // its up. The double-click message gives dblclick and then a down of its own. The right button
    // gives down and up with no click.
    EXPECT_EQ(log.Take(),
              (std::vector<std::string>{"T.kbenter", "T.down", "T.click", "T.up", "T.dblclick",
                                        "T.down", "T.up", "T.down", "T.up"}));
    // Positions reach the widget in its own coordinates: the right press at x 21, less the block's
    // left edge at 10, gives 11.
    EXPECT_EQ(log.last.x, 11);
    EXPECT_EQ(log.last.by, 22);
}

TEST(FormQuillzen, TheWheelIsCountedInNotches) {
    Window w;
    auto* target = w.root->Add(Solid(kRed, 10, 10, 50, 50));
    EventLog log;
    log.Watch(target, "T");
    auto turns = [&log](const std::string& event) {
        const std::vector<std::string> events = log.Take();
        return std::count(events.begin(), events.end(), "T." + event);
    };
    // One notch is 120 units of angle delta, so eight events of -15 add up to -120 and give one
    // wheeldown.
    for (int i = 0; i < 8; ++i) // a smooth wheel: one notch in eight events
        SendWheel(w.form, {20, 20}, -15);
    EXPECT_EQ(turns("wheeldown"), 1);
    // -360 is three notches at once, each heard as its own wheeldown.
    SendWheel(w.form, {20, 20}, -360); // three notches in one event
    EXPECT_EQ(turns("wheeldown"), 3);
    // -60 leaves half a notch, which is kept until the next -60 completes it.
    SendWheel(w.form, {20, 20}, -60);
    EXPECT_EQ(turns("wheeldown"), 0) << "half a notch waits for the other half";
    SendWheel(w.form, {20, 20}, -60);
    EXPECT_EQ(turns("wheeldown"), 1);
    // +240 is two notches upward.
    SendWheel(w.form, {20, 20}, 240);
    EXPECT_EQ(turns("wheelup"), 2);
}

TEST(FormQuillzen, KeysGoToTheBoardExceptF11) {
    Window w;
    auto* target = w.root->Add(Solid(kRed, 10, 10, 50, 50));
    EventLog log;
    log.Watch(target, "T");
    // The press gives the block keyboard focus. Take clears the events it caused, so only the keys
    // are checked.
    SendMouse(w.form, QEvent::MouseButtonPress, {20, 20});
    log.Take();
    SendKey(w.form, QEvent::KeyPress, Qt::Key_Right);
    SendKey(w.form, QEvent::KeyRelease, Qt::Key_Right);
    SendKey(w.form, QEvent::KeyPress, Qt::Key_F11);
    SendKey(w.form, QEvent::KeyRelease, Qt::Key_F11);
    // The window handles F11 itself and switches to full screen, so the block hears only the right
    // arrow.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"T.keydown(39)", "T.keyup(39)"}));
    EXPECT_TRUE(w.form.FullScreen());
}

// The screens hear keys and notches first (the library's shelves); what they leave goes on to
// the board's widgets.
TEST(FormQuillzen, KeysAndNotchesTheScreensTakeDoNotReachTheBoard) {
    // The same input runs twice: once with the screen refusing it and once with the screen taking
    // it.
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken);
        Window w;
        w.root->screenTakesInput = taken;
        auto* target = w.root->Add(Solid(kRed, 10, 10, 50, 50));
        EventLog log;
        log.Watch(target, "T");
        SendMouse(w.form, QEvent::MouseButtonPress, {20, 20});
        log.Take();
        SendKey(w.form, QEvent::KeyPress, Qt::Key_End);
        SendWheel(w.form, {20, 20}, -60);
        SendWheel(w.form, {20, 20}, -60); // one notch, in two halves
        SendWheel(w.form, {20, 20}, 120);
        // The screen hears whole notches, not raw events. The two -60 halves reach it as one
        // downward notch, and 120 reaches it as one upward notch.
        EXPECT_EQ(w.root->screenKeys, std::vector<int>{vk::End});
        EXPECT_EQ(w.root->screenWheel, (std::vector<bool>{true, false}));
        const std::vector<std::string> heard = log.Take();
        // When the screen takes them, none of the key, the down notch or the up notch reaches the
        // block.
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "T.keydown(35)"), taken ? 0 : 1);
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "T.wheeldown"), taken ? 0 : 1);
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "T.wheelup"), taken ? 0 : 1);
    }
}

TEST(FormQuillzen, FullScreenRestoresTheOldBoardSize) {
    Window w;
    // Full screen lays the root out at the screen's size. The second toggle restores the 950 by
    // 725 board.
    w.form.ToggleFullScreen();
    EXPECT_TRUE(w.form.FullScreen());
    const QSize screen = w.form.screen()->size();
    EXPECT_EQ(w.root->resizes.back(), screen);
    EXPECT_EQ(w.form.Board().Width(), screen.width());
    w.form.ToggleFullScreen();
    EXPECT_FALSE(w.form.FullScreen());
    EXPECT_EQ(w.root->resizes.back(), QSize(950, 725));
    EXPECT_EQ(w.form.Board().Height(), 725);
}

// The offscreen screen is 800 x 600 at 0, 0: a place counts as on it when a grabbable piece
// of it shows there, and a size below the minimum grows to it.
TEST(FormQuillzen, ComesBackAsItWasLeftAndLaysTheScreensOutOnceAtThatSize) {
    using enum WindowShow;
    // Where a saved place cannot be used, the window falls back to this: 0, 0 at the minimum size.
    const QRect kDefault(0, 0, 950, 725);
    struct Case {
        const char* name;
        std::optional<WindowPlacement> saved;
        QRect windowed; // where the window is, or returns to from full screen
        bool maximized;
    };
    // "too small" keeps its corner at 10, 20 but grows to 950 by 725. "a sliver" at x -990 with
    // width 1000 shows only x 0 to 9 on screen, too little to grab, so the default is used. An
    // empty rectangle is unreadable. A maximised window keeps its windowed rectangle to return to.
    const Case cases[] = {
        {"first run", std::nullopt, kDefault, false},
        {"windowed", WindowPlacement{Normal, {100, 50, 1000, 800}}, {100, 50, 1000, 800}, false},
        {"too small", WindowPlacement{Normal, {10, 20, 300, 200}}, {10, 20, 950, 725}, false},
        {"off every screen", WindowPlacement{Normal, {5000, 4000, 1000, 800}}, kDefault, false},
        {"a sliver on screen", WindowPlacement{Normal, {-990, 0, 1000, 800}}, kDefault, false},
        {"unreadable place", WindowPlacement{Normal, {}}, kDefault, false},
        {"maximised", WindowPlacement{Maximized, {30, 40, 1000, 800}}, {30, 40, 1000, 800}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window w({}, c.saved);
        EXPECT_EQ(w.form.geometry(), c.windowed);
        EXPECT_EQ(bool(w.form.windowState() & Qt::WindowMaximized), c.maximized);
        EXPECT_FALSE(w.form.FullScreen());
        // There is exactly one resize, at the size the window ends with. The screens are laid out
        // once, never first at the default and again at the saved size.
        EXPECT_EQ(w.root->resizes, std::vector<QSize>{c.windowed.size()});
        // Placement pairs the show state with the windowed rectangle; this is the same shape that
        // KeepPlacement receives at the end.
        EXPECT_EQ(w.form.Placement(),
                  (WindowPlacement{c.maximized ? Maximized : Normal, c.windowed}));
    }
}

TEST(FormQuillzen, AFullScreenUsersComicOpensStraightAtFullScreen) {
    const QString comic = QDir::current().absoluteFilePath(QStringLiteral("Left.cbr"));
    const QRect windowed(40, 30, 1000, 800);
    Window w(comic, WindowPlacement{WindowShow::FullScreen, windowed});
    const QSize screen = w.form.screen()->size();
    EXPECT_TRUE(w.form.FullScreen());
    EXPECT_TRUE(w.form.windowState() & Qt::WindowFullScreen);
    EXPECT_EQ(w.root->resizes, std::vector<QSize>{screen}) << "no windowed layout first";
    EXPECT_EQ(w.root->opened, QStringList{comic});
    // The comic opens after the full-screen layout, so its pages are laid out at the screen's
    // size.
    EXPECT_EQ(w.root->openedAt, screen);
    EXPECT_EQ(w.form.Front().size(), w.form.size()) << "the window shows the whole board";
    // Under the full-screen state, Placement keeps the windowed rectangle, so the next run can
    // return to it.
    EXPECT_EQ(w.form.Placement(), (WindowPlacement{WindowShow::FullScreen, windowed}));
    w.form.ToggleFullScreen();
    EXPECT_EQ(w.form.geometry(), windowed);
    EXPECT_EQ(w.root->resizes.back(), windowed.size());
}

TEST(FormQuillzen, GoingKeepsHowItWasLeftBeforeTheRootClosesDown) {
    std::optional<WindowPlacement> kept;
    {
        Window w;
        w.root->kept = &kept;
        // The window is moved and then turned full screen before it goes, so the kept placement
        // must carry both.
        w.form.setGeometry(60, 70, 1100, 900);
        w.form.ToggleFullScreen();
    }
    // kept lives outside the block, so it can be read after the window is destroyed.
    EXPECT_EQ(kept, (WindowPlacement{WindowShow::FullScreen, {60, 70, 1100, 900}}));
}

TEST(FormQuillzen, TimerReloadsOnlyChangedLinksWithInputLocked) {
    Window w;
    w.root->changedLinks = {2};
    // Called directly in place of the timer, so the result can be checked at once.
    w.form.ReloadChangedLinkTiles();
    // Only link 2 is listed as changed, so only it is reloaded, and the tiles are refreshed once
    // afterwards.
    EXPECT_EQ(w.root->reloaded, std::vector<int>{2});
    EXPECT_TRUE(w.root->lockedDuringReload);
    EXPECT_EQ(w.root->linkRefreshes, 1);
    EXPECT_FALSE(w.form.Board().InputLocked);
}

TEST(FormQuillzen, TimerUnlocksInputWhenAReloadFails) {
    Window w;
    w.root->failReload = true;
    w.root->changedLinks = {1};
    // The reload's exception leaves the form, yet the board's lock is released on the way out.
    EXPECT_THROW(w.form.ReloadChangedLinkTiles(), std::runtime_error);
    EXPECT_TRUE(w.root->lockedDuringReload);
    EXPECT_FALSE(w.form.Board().InputLocked) << "mouse input must not stay dead";
}

TEST(FormQuillzen, GoingClosesTheRootDownOnceBeforeTheTreeGoes) {
    std::vector<std::string> log;
    {
        Window w;
        w.root->log = &log;
    }
    // CloseDown comes before the root is destroyed, and it comes only once.
    EXPECT_EQ(log, (std::vector<std::string>{"close down", "root destroyed"}));
}

TEST(FormQuillzen, FrontBufferShowsTheBoardAndDirectPaints) {
    Window w;
    w.root->Add(Solid(kRed, 0, 0, 5, 5));
    // Pixel 2, 2 lies inside the red block at the board's corner.
    EXPECT_EQ(PixelToColor(w.form.Front().pixel(2, 2)), kRed);
    Bitmap patch(3, 3);
    patch.Fill(0x00FF00);
    patch.SetPixel(0, 0, 0x123456);
    // The last argument is a key colour: patch pixels of that colour are not copied. The patch
    // lands at 100, 100, so patch pixel 1, 1 becomes front pixel 101, 101.
    w.form.PaintToWindow(patch, patch.Rect(), 100, 100, 0x123456);
    EXPECT_EQ(PixelToColor(w.form.Front().pixel(101, 101)), 0x00FF00u);
    EXPECT_EQ(PixelToColor(w.form.Front().pixel(100, 100)), 0u) << "key colour left out";
}

// The window's paint events, with the rectangles they were asked for.
class PaintedRects : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            rects.push_back(static_cast<QPaintEvent*>(event)->rect());
        // Returning false lets the paint event go on to the window.
        return false;
    }
    std::vector<QRect> rects;
};

// A paint that shows what the window shows already goes no further; one that differs in a few
// rows repaints those rows only, and the window then shows the new picture whole.
TEST(FormQuillzen, ARepaintReachesTheScreenOnlyWhereItChangesSomething) {
    Window w;
    w.form.show();
    QApplication::processEvents();
    Bitmap shown(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            shown.SetPixel(x, y, RGBColor(x * 10, y * 20, 99));
    // The picture first goes to the window whole, at 50, 60, and every case compares against it.
    w.form.PaintToWindow(shown, shown.Rect(), 50, 60);
    struct Case {
        const char* name;
        std::vector<int> changedRows;
        QRect repainted; // empty: no repaint at all
    };
    const Case cases[] = {
        {"same picture", {}, QRect()},
        {"first row", {0}, QRect(50, 60, 20, 1)},
        {"last row", {9}, QRect(50, 69, 20, 1)},
        {"two rows apart", {3, 6}, QRect(50, 63, 20, 4)},
        {"every row", {0, 9}, QRect(50, 60, 20, 10)},
    };
    for (const Case& c : cases) {
        Bitmap next = shown; // pixels of its own from the first change
        for (int row : c.changedRows)
            next.SetPixel(7, row, 0x0A0B0C);
        PaintedRects painted;
        // The filter is installed only around the paint under test, and it is removed before the
        // event loop turns. So PaintToWindow must deliver its paint before it returns for the
        // paint to be counted.
        w.form.installEventFilter(&painted);
        w.form.PaintToWindow(next, next.Rect(), 50, 60);
        w.form.removeEventFilter(&painted);
        if (c.repainted.isEmpty())
            EXPECT_TRUE(painted.rects.empty()) << c.name;
        else
            EXPECT_EQ(painted.rects, std::vector<QRect>{c.repainted}) << c.name;
        // Whatever the repaint covered, the front buffer must hold the new picture in full.
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x)
                ASSERT_EQ(PixelToColor(w.form.Front().pixel(50 + x, 60 + y)), next.Pixel(x, y))
                    << c.name << " at " << x << "," << y;
        w.form.PaintToWindow(shown, shown.Rect(), 50, 60); // back for the next case
    }
}

TEST(SingleInstance, ASecondCopyIsRefusedUntilTheFirstEnds) {
    QTemporaryDir dir;
    const QString lock = dir.filePath(QStringLiteral("q.lock"));
    // The first object holds the lock file for as long as it lives.
    auto first = std::make_unique<SingleInstance>(lock);
    EXPECT_TRUE(first->IsFirst());
    // A second object on the same file is refused while the first exists.
    EXPECT_FALSE(SingleInstance(lock).IsFirst());
    first.reset();
    // Once the first is destroyed, a new object gets the lock.
    EXPECT_TRUE(SingleInstance(lock).IsFirst());
}

// A comic handed over by a second launch waits while a dialog or an animation holds the
// window, and only the latest one opens.
TEST(FormQuillzen, AComicHandedOverWaitsForTheWindowToBeFree) {
    Window w;
    {
        // The guard keeps the board's input locked until this block ends, standing in for a dialog
        // or an animation.
        InputLockGuard busy(&w.form.Board());
        w.form.OpenHandedOver(QStringLiteral("/comics/first.cbz"));
        // The second hand-over replaces the first while both wait.
        w.form.OpenHandedOver(QStringLiteral("/comics/second.cbz"));
        // The event loop turns for 250 ms, yet nothing opens while the lock holds.
        SpinFor(std::chrono::milliseconds(250));
        EXPECT_TRUE(w.root->opened.isEmpty()) << "not in the middle of an animation";
    }
    EXPECT_TRUE(SpinUntil([&] { return !w.root->opened.isEmpty(); }));
    // Once the lock is gone, only the latest comic opens and nothing stays pending.
    EXPECT_EQ(w.root->opened, QStringList{QStringLiteral("/comics/second.cbz")});
    EXPECT_TRUE(w.form.PendingHandedOver().isEmpty());
}

// A message at start (a comic on the command line that cannot be opened) stood on a black
// screen before the main window showed. It waits for the window and comes over it; a name that
// is no comic is answered with what it is, naming it, where it was passed over in silence.
TEST(FormQuillzen, CommandLineMessagesWaitForTheWindowAndNameTheFile) {
    ScriptedDialogsScope scope;
    QTemporaryDir dir;
    const auto make = [&dir](const QString& name) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Every file gets the same bytes, Book.cbz included, so only the name tells Book.cbz apart
        // from Manual.pdf here.
        file.write("%PDF-1.4");
        return file.fileName();
    };
    const QString pdf = make(QStringLiteral("Manual.pdf"));
    const QString text = make(QStringLiteral("notes.txt"));
    const QString folder = dir.filePath(QStringLiteral("Folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString missing = dir.filePath(QStringLiteral("Missing.pdf"));
    const QString comic = make(QStringLiteral("Book.cbz"));
    // Each refusal is the full path followed by this text.
    const QString cannotOpen = QStringLiteral(" : This kind of file cannot be opened.");
    struct Case {
        QString arg;
        QString said; // by the root as it opens the comic
        QStringList messages;
        bool opens;
    };
    const Case cases[] = {
        {pdf, {}, {pdf + cannotOpen}, false},
        {text, {}, {text + cannotOpen}, false},
        {folder, {}, {folder + cannotOpen}, false},
        {missing, {}, {missing + QStringLiteral(" : File Not Found.")}, false},
        {comic, QStringLiteral("File Error!\nWhy"), {QStringLiteral("File Error!\nWhy")}, true},
        {comic, {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arg.toStdString());
        scope.Dialogs().messages.clear();
        // said becomes the root's sayOnOpen, so the last two cases differ only in whether opening
        // the comic shows a message.
        Window w(c.arg, std::nullopt, c.said);
        EXPECT_EQ(w.root->opened.size(), c.opens ? 1 : 0);
        EXPECT_TRUE(scope.Dialogs().messages.isEmpty()) << "nothing before the window shows";
        // Until the window shows, messages wait in StartMessages, and none reaches the dialogs.
        EXPECT_EQ(w.form.StartMessages(), c.messages);
        w.form.show();
        // Waiting messages go out once the window shows; SpinUntil waits for the first of them.
        if (!c.messages.isEmpty()) {
            EXPECT_TRUE(SpinUntil([&] { return !scope.Dialogs().messages.isEmpty(); }));
        }
        // A short extra spin gives a doubled message the chance to show up.
        SpinFor(std::chrono::milliseconds(20));
        EXPECT_EQ(scope.Dialogs().messages, c.messages) << "each once, over the window";
        // Once shown, the waiting list is empty.
        EXPECT_TRUE(w.form.StartMessages().isEmpty());
    }
}
