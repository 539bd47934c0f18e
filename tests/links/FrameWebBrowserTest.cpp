/*
 * Tests a browser frame that is parked on a hidden window and moved into a main window when shown,
 * with its web control made through a factory handed to the hidden window. Each Pane test builds a
 * fresh hidden window whose factory records into a ViewLog, takes the frame it holds, and drives
 * it with Place, ShowIn, Park and Navigate. It then checks the frame's parent, geometry and focus,
 * and which input reaches a CountingWindow. Events go through QApplication::sendEvent, so each
 * check sees the result at once. The last test checks which hidden window counts as the process's
 * one.
 */
#include "links/FormHidden.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {
// What the frame asked of its web browser control.
struct ViewLog {
    // Counts factory calls, so a test can tell that the control was not made early and was made
    // once.
    int made = 0;
    // The parent passed to the latest factory call; the tests expect the frame itself.
    QWidget* madeFor = nullptr;
    std::vector<QUrl> navigated;
};

// A view that only logs the addresses it is asked to open, so no web engine runs in the tests.
class RecordingView : public BrowserView {
public:
    RecordingView(QWidget* parent, ViewLog& log) : widget_(new QWidget(parent)), log_(log) {}
    QWidget* Widget() override { return widget_.get(); }
    void Navigate(const QUrl& url) override { log_.navigated.push_back(url); }

private:
    std::unique_ptr<QWidget> widget_;
    // The fixture declares its log before the hidden window, so the log outlives every view made
    // for it.
    ViewLog& log_;
};

// The lambda holds the log by reference; each call counts itself and remembers its parent before
// making the view.
BrowserViewFactory Recording(ViewLog& log) {
    return [&log](QWidget* parent) {
        ++log.made;
        log.madeFor = parent;
        return std::make_unique<RecordingView>(parent, log);
    };
}

// A main window that counts the input reaching it.
class CountingWindow : public QWidget {
public:
    CountingWindow() {
        // 950 by 725, so a frame placed at (0, 35, 950, 690) fills the window below a 35-pixel
        // strip: 35 + 690 = 725.
        resize(950, 725);
        // Strong focus lets the window take the keyboard back when the frame is parked.
        setFocusPolicy(Qt::StrongFocus);
    }
    int keys = 0;
    int presses = 0;

protected:
    // These count only events no child accepted: Qt hands an ignored key or press on to the
    // parent.
    void keyPressEvent(QKeyEvent*) override { ++keys; }
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// A press followed by its release, like a real keystroke; text is what a line edit inserts.
void SendKey(QWidget* to, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &release);
}

// Qt passes a wheel turn up to the parent only when it came from the window system, so a
// sent one shows nothing here; a press is passed up either way.
void SendPress(QWidget* to) {
    // The point is in the target's own coordinates; its screen position is derived with
    // mapToGlobal.
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, to->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(to, &press);
}

// Members are built in order: the log before the hidden window whose factory uses it, and the
// frame from that window; the main window is built last and so destroyed first.
struct Pane : ::testing::Test {
    ViewLog log;
    TFormHidden hidden{Recording(log)};
    TFrameWebBrowser* frame = hidden.FrameWebBrowser1();
    CountingWindow window;
};
} // namespace

TEST_F(Pane, FrameStartsParkedOnTheHiddenWindowWithoutTheWebControl) {
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(FormHidden(), &hidden);
    EXPECT_TRUE(frame->Parked());
    EXPECT_EQ(frame->parentWidget(), &hidden);
    EXPECT_FALSE(hidden.isVisible());
    EXPECT_EQ(hidden.windowTitle(), QStringLiteral("FormHidden"));
    EXPECT_EQ(frame->geometry(), QRect(-524, -404, 950, 690));
    EXPECT_EQ(log.made, 0);
    // No control yet: it is made on the first show, not when the frame is built.
    EXPECT_EQ(frame->WebBrowser1(), nullptr);
}

TEST_F(Pane, AddressEditIsGreyBorderlessWithWhiteText) {
    const QLineEdit* edit = frame->EditURL;
    EXPECT_FALSE(edit->hasFrame());
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(128, 128, 128));
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::white));
    // The edit is 21 pixels tall, which fixes where the control starts below it.
    EXPECT_EQ(edit->height(), 21);
    EXPECT_EQ(edit->font().pixelSize(), 11);
}

TEST_F(Pane, WebControlIsMadeTheFirstTimeThePaneShowsAndNeverAgain) {
    frame->Place(QRect(0, 35, 950, 690));
    // An empty address must not cause the control to be made.
    frame->Navigate(QUrl()); // nothing to open: no reason to start the engine
    frame->Park();
    EXPECT_EQ(log.made, 0);
    window.show();
    frame->ShowIn(&window);
    EXPECT_EQ(log.made, 1);
    EXPECT_EQ(log.madeFor, frame);
    frame->Park();
    frame->ShowIn(&window);
    EXPECT_EQ(log.made, 1);
    ASSERT_NE(frame->WebBrowser1(), nullptr);
    // The control fills the frame below the edit.
    const QRect control = frame->WebBrowser1()->Widget()->geometry();
    // The edit's 21 pixels leave 690 − 21 = 669 for the control.
    EXPECT_EQ(control, QRect(0, 21, 950, 669));
}

TEST_F(Pane, ShowingAndParkingMoveTheFrameBetweenTheWindowsKeepingItsBounds) {
    window.show();
    frame->Place(QRect(0, 35, 950, 690)); // placed while parked: shown at its final bounds
    frame->ShowIn(&window);
    EXPECT_EQ(frame->parentWidget(), &window);
    EXPECT_FALSE(frame->Parked());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->geometry(), QRect(0, 35, 950, 690));

    frame->Place(QRect(0, 35, 1920, 1045)); // the window grew while the pane showed
    EXPECT_EQ(frame->geometry(), QRect(0, 35, 1920, 1045));

    frame->Park();
    EXPECT_EQ(frame->parentWidget(), &hidden);
    // Parking moves the frame out of the window entirely, not just out of sight.
    EXPECT_TRUE(window.findChildren<TFrameWebBrowser*>().isEmpty());
    EXPECT_FALSE(frame->isVisible());
    frame->Place(QRect(0, 35, 1000, 800));
    frame->ShowIn(&window);
    EXPECT_EQ(frame->geometry(), QRect(0, 35, 1000, 800));
}

TEST_F(Pane, EnterNavigatesToWhatTheEditHoldsAndOtherKeysOnlyEdit) {
    window.show();
    frame->ShowIn(&window);
    const QUrl given(QStringLiteral("https://example.com/given"));
    frame->Navigate(given);
    // Setting the text does not navigate: the log still holds only the address given to Navigate.
    frame->SetAddressText(given.toString());
    EXPECT_EQ(frame->EditURL->text(), given.toString());
    ASSERT_EQ(log.navigated, std::vector<QUrl>{given});

    frame->EditURL->setText(QStringLiteral("https://example.org/typed"));
    SendKey(frame->EditURL, Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(frame->EditURL->text(), QStringLiteral("https://example.org/typedx"));
    EXPECT_EQ(log.navigated.size(), 1u) << "a key other than Enter only edits";

    SendKey(frame->EditURL, Qt::Key_Return);
    ASSERT_EQ(log.navigated.size(), 2u);
    EXPECT_EQ(log.navigated.back(), QUrl(QStringLiteral("https://example.org/typedx")));

    frame->EditURL->setText(QStringLiteral("/some/folder/page.htm"));
    SendKey(frame->EditURL, Qt::Key_Enter); // the keypad's Enter
    ASSERT_EQ(log.navigated.size(), 3u);
    // Text with no scheme is opened as a local file path.
    EXPECT_EQ(log.navigated.back(), QUrl::fromLocalFile(QStringLiteral("/some/folder/page.htm")));

    frame->EditURL->clear();
    SendKey(frame->EditURL, Qt::Key_Return);
    EXPECT_EQ(log.navigated.size(), 3u) << "an empty edit opens nothing";
}

TEST_F(Pane, InputInsideThePaneNeverReachesTheMainWindow) {
    window.show();
    frame->ShowIn(&window);
    // The control exists here because ShowIn made it.
    QWidget* control = frame->WebBrowser1()->Widget();
    SendKey(frame->EditURL, Qt::Key_Escape);
    SendKey(frame->EditURL, Qt::Key_F11);
    SendKey(control, Qt::Key_Left);
    SendPress(control);
    SendPress(frame->EditURL);
    EXPECT_EQ(window.keys, 0);
    EXPECT_EQ(window.presses, 0);

    // The same input on a plain child of the window does reach it.
    QWidget plain(&window);
    SendKey(&plain, Qt::Key_Escape);
    SendPress(&plain);
    EXPECT_EQ(window.keys, 1);
    EXPECT_EQ(window.presses, 1);
}

TEST_F(Pane, ParkingGivesTheKeyboardBackToTheWindow) {
    window.show();
    // Without an active window the application reports no focus widget.
    QApplication::setActiveWindow(&window);
    frame->ShowIn(&window);
    frame->EditURL->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), frame->EditURL);
    frame->Park();
    EXPECT_EQ(QApplication::focusWidget(), &window);
}

TEST_F(Pane, AWindowDestroyedWithThePaneShownTakesTheFrameWithoutLeavingItDangling) {
    {
        CountingWindow parked;
        frame->ShowIn(&parked);
        frame->Park();
    }
    // The first window's destruction leaves the frame alone because parking moved it back to the
    // hidden window.
    ASSERT_EQ(hidden.FrameWebBrowser1(), frame) << "a parked frame outlives the window";
    {
        auto doomed = std::make_unique<CountingWindow>();
        frame->ShowIn(doomed.get());
    }
    // The frame died with the window it was shown in, and the hidden window reports null rather
    // than a stale pointer.
    EXPECT_EQ(hidden.FrameWebBrowser1(), nullptr);
}

TEST(FormHidden, TheNewestLiveHiddenWindowIsTheProcesssOne) {
    // No hidden window exists yet in this test.
    EXPECT_EQ(FormHidden(), nullptr);
    ViewLog log;
    auto first = std::make_unique<TFormHidden>(Recording(log));
    {
        TFormHidden second(Recording(log));
        EXPECT_EQ(FormHidden(), &second);
    }
    EXPECT_EQ(FormHidden(), first.get());
    auto third = std::make_unique<TFormHidden>(Recording(log));
    // Destroying an older hidden window does not change which one is current.
    first.reset(); // not the newest: the newest stays
    EXPECT_EQ(FormHidden(), third.get());
    third.reset();
    EXPECT_EQ(FormHidden(), nullptr);
}
