/*
 * Builds the browser pane: a fixed-height address edit above a layout whose trailing stretch is
 * swapped for the browser control the first time View runs, which ShowIn and Navigate both reach.
 * The frame moves between the park window and a showing window only by re-parenting, with its
 * bounds saved and restored around each move. Park hands the keyboard back to the window it leaves
 * when focus was inside the frame.
 */
#include "links/FrameWebBrowser.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
QLineEdit* MakeEditURL(QWidget* frame) {
    auto* edit = new QLineEdit(frame);
    edit->setFrame(false);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Text, Qt::white);
    edit->setPalette(palette);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    edit->setFont(font);
    edit->setFixedHeight(TFrameWebBrowser::kEditHeight);
    return edit;
}
} // namespace

TFrameWebBrowser::TFrameWebBrowser(QWidget* parkWindow, BrowserViewFactory makeView)
    : QWidget(parkWindow), EditURL(MakeEditURL(this)), parkWindow_(parkWindow),
      makeView_(std::move(makeView)), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addWidget(EditURL);
    layout_->addStretch();
    // Clicks, moves and wheel turns inside the pane never reach the main window's board.
    setAttribute(Qt::WA_NoMousePropagation);
    connect(EditURL, &QLineEdit::returnPressed, this, [this] { EditURLEnter(); });
    setGeometry(-524, -404, kDesignWidth, kDesignHeight);
}

TFrameWebBrowser::~TFrameWebBrowser() = default;

BrowserView& TFrameWebBrowser::View() {
    if (!view_) {
        view_ = makeView_(this);
        // The control takes the stretch's place: everything below the edit.
        delete layout_->takeAt(1);
        layout_->addWidget(view_->Widget(), 1);
    }
    return *view_;
}

void TFrameWebBrowser::Park() {
    if (Parked()) return;
    QWidget* host = parentWidget();
    const QWidget* focus = QApplication::focusWidget();
    // Worked out before setParent, while the focused widget still sits inside the host window.
    const bool hadFocus = focus && (focus == this || isAncestorOf(focus));
    const QRect bounds = geometry();
    // Bounds are saved and restored around setParent so the frame keeps its place in whichever
    // parent it is in.
    setParent(parkWindow_);
    setGeometry(bounds);
    if (hadFocus && host) host->setFocus(Qt::OtherFocusReason);
}

void TFrameWebBrowser::ShowIn(QWidget* window) {
    if (!window) return;
    // Makes the control, if it does not exist yet, before the frame first shows.
    View();
    const QRect bounds = geometry();
    // A re-parented widget is hidden, so show and raise follow; raise puts the frame above
    // whatever the board drew.
    if (parentWidget() != window) setParent(window);
    setGeometry(bounds);
    show();
    raise();
}

void TFrameWebBrowser::Navigate(const QUrl& url) {
    // An invalid address, such as the empty QUrl from an empty edit, does nothing and does not
    // make the control.
    if (url.isValid()) View().Navigate(url);
}

void TFrameWebBrowser::SetAddressText(const QString& address) {
    EditURL->setText(address);
}

void TFrameWebBrowser::EditURLEnter() {
    // What a user types into an address bar: a full address, a bare host or a file path.
    Navigate(QUrl::fromUserInput(EditURL->text()));
}

void TFrameWebBrowser::keyPressEvent(QKeyEvent* event) {
    event->accept();
}

void TFrameWebBrowser::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
}
