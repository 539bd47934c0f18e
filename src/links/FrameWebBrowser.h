#pragma once
// The browser pane: a frame of its own (an address edit above the web browser control) that
// is the one part of the main screen not drawn by the widget toolkit. It lives on the hidden
// window while parked and is re-parented into the main window to show, below the top bar.
// The control is made the first time the frame is shown: most runs never open the pane, and
// the web engine costs tens of megabytes and start-up time.
#include "links/BrowserView.h"

#include <QWidget>

class QLineEdit;
class QVBoxLayout;

class TFrameWebBrowser : public QWidget {
public:
    static constexpr int kDesignWidth = 950;
    static constexpr int kDesignHeight = 690;
    static constexpr int kEditHeight = 21;

    // Parked on `parkWindow` from the start.
    TFrameWebBrowser(QWidget* parkWindow, BrowserViewFactory makeView);
    ~TFrameWebBrowser() override;

    // Back onto the hidden window: the frame leaves the main window. The keyboard goes back
    // to the window the frame leaves when the frame had it.
    void Park();
    // Into `window` at the frame's current bounds, over whatever the board drew there.
    void ShowIn(QWidget* window);
    bool Parked() const { return parentWidget() == parkWindow_; }
    // Bounds in the parent's client coordinates, whichever parent the frame has.
    void Place(const QRect& bounds) { setGeometry(bounds); }
    void Navigate(const QUrl& url);
    void SetAddressText(const QString& address);
    // Enter in the address edit: the control opens what the edit holds.
    void EditURLEnter();

    QLineEdit* const EditURL;
    // None until the frame is first shown (or asked to navigate).
    BrowserView* WebBrowser1() const { return view_.get(); }

protected:
    // Keys the edit and the control leave unused stop here: they belong to
    // the pane, not to the screens drawn beneath it.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    BrowserView& View();

    QWidget* const parkWindow_;
    const BrowserViewFactory makeView_;
    QVBoxLayout* const layout_;
    std::unique_ptr<BrowserView> view_;
};
