#pragma once
// The window that is never shown: it holds the browser frame whenever the pane is not on
// screen, so the frame (and the page it holds) lives from start to exit.
#include "links/FrameWebBrowser.h"

#include <QPointer>
#include <QWidget>

class TFormHidden : public QWidget {
public:
    explicit TFormHidden(BrowserViewFactory makeView = MakeBrowserView);
    ~TFormHidden() override;

    // Null only when the window that showed it was destroyed without parking it first.
    TFrameWebBrowser* FrameWebBrowser1() const { return frame_; }

private:
    QPointer<TFrameWebBrowser> frame_;
};

// The hidden window of this process (the newest while several exist); null when none.
TFormHidden* FormHidden();
