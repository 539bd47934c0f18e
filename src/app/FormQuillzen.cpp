#include "app/FormQuillzen.h"

#include "effects/InputLockGuard.h"
#include "platform/AppFolder.h"
#include "platform/ComicFiles.h"
#include "platform/Dialogs.h"
#include "platform/VirtualKeys.h"
#include "skin/CursorHotspots.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <utility>

namespace {
constexpr int kSettleMs = 150;
// How often a comic handed over asks again whether the window is free to open it.
constexpr int kHandOverRetryMs = 100;
// Angle delta of one wheel notch, in eighths of a degree.
constexpr int kWheelNotch = 120;
// A saved place counts as on a screen when at least this much of it shows there: enough to
// take the window by its caption and drag it back.
constexpr QSize kGrabbablePiece(100, 40);

bool OnAScreen(const QRect& bounds) {
    if (bounds.isEmpty()) return false;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect shown = screen->geometry().intersected(bounds);
        if (shown.width() >= kGrabbablePiece.width() && shown.height() >= kGrabbablePiece.height())
            return true;
    }
    return false;
}

// The screen a window at `bounds` fills when it goes full screen.
QRect ScreenRectAt(const QRect& bounds) {
    const QScreen* screen = QGuiApplication::screenAt(bounds.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : bounds;
}
} // namespace

TFormQuillzen::TFormQuillzen(const TreeFactory& makeTree, const QString& commandLineComic) {
    setWindowTitle(QStringLiteral("quillzen"));
    setMinimumSize(kMinClientWidth, kMinClientHeight);
    resize(kMinClientWidth, kMinClientHeight);
    move(0, 0);
    setMouseTracking(true);
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    front_.SetSize(width(), height());

    linkTileTimer_.setSingleShot(true);
    linkTileTimer_.setInterval(1000);
    connect(&linkTileTimer_, &QTimer::timeout, this, [this] { ReloadChangedLinkTiles(); });
    settleTimer_.setSingleShot(true);
    settleTimer_.setInterval(kSettleMs);
    connect(&settleTimer_, &QTimer::timeout, this, [this] { FollowClientSize(); });
    handOverTimer_.setSingleShot(true);
    connect(&handOverTimer_, &QTimer::timeout, this, [this] { DeliverHandedOver(); });

    board_ =
        makeTree.MakeBoard ? makeTree.MakeBoard(this) : std::make_unique<TWidgetBoard>(this, true);
    board_->AttachToForm(this);
    board_->TransparentColor = 0;
    board_->ClientOffsetX = 0;
    board_->ClientOffsetY = 0;
    board_->SetSize(kMinClientWidth, kMinClientHeight);

    std::unique_ptr<TRootGroup> root = makeTree.MakeRoot(*this);
    root->WidgetName.clear();
    root->SetSize(kMinClientWidth, kMinClientHeight);
    root_ = board_->Add(std::move(root));
    // Before the first layout, so that the screens (and a comic named on the command line)
    // are laid out once, at the size the window shows at.
    ReturnToPlacement();
    if (!fullScreen_) ResizeBoard(size());

    // The window decides sizes itself, and keeps F11 for full screen.
    notifications.onResize = nullptr;
    notifications.onKeyDown = nullptr;

    // Whatever the comic's opening has to say waits for the window: shown now, a message
    // would stand on an empty screen before the window it belongs to.
    HeldMessages held;
    OpenCommandLineComic(commandLineComic);
    startMessages_ = held.Take();
}

void TFormQuillzen::SayWhenShown(const QString& message) {
    if (isVisible())
        AppDialogs().ShowMessage(message);
    else
        startMessages_ << message;
}

void TFormQuillzen::OpenCommandLineComic(const QString& comic) {
    if (comic.isEmpty()) return;
    // A relative name means the folder the reader was started from, which a book list
    // opened later from elsewhere would not know.
    const QString path = QFileInfo(comic).absoluteFilePath();
    if (IsComicFileName(path))
        root_->OpenComic(path);
    else
        // Named, so the user sees what was asked of the reader: missing, or no comic at all.
        AppDialogs().ShowMessage(OutsideFileMessage(path));
}

TFormQuillzen::~TFormQuillzen() {
    FormDestroy();
}

void TFormQuillzen::FormDestroy() {
    // The program ends with this window, on whatever way it was closed: the root group
    // saves what it keeps while the whole tree is still there, then the tree goes, before
    // the window (its destructors may still paint).
    if (!board_) return;
    root_->KeepPlacement(Placement());
    root_->CloseDown();
    board_.reset();
    root_ = nullptr;
}

void TFormQuillzen::CopyToWindow(const Bitmap& board) {
    // Synchronous, so that animation frames drawn on this thread really appear one by one.
    RepaintNow(front_.ShowWhole(board));
}

void TFormQuillzen::PaintToWindow(const Bitmap& src, const QRect& srcRect, int x, int y,
                                  TColor key) {
    RepaintNow(front_.Paint(src, srcRect, QPoint(x, y), key));
}

void TFormQuillzen::FlushFrame() {
    RepaintNow(front_.EndFrame());
}

void TFormQuillzen::RepaintNow(const QRegion& changed) {
    if (isVisible() && !changed.isEmpty()) repaint(changed);
}

void TFormQuillzen::SetCursor(CursorId cursor) {
    // The pictures are read once; the page zones change the cursor on every crossing.
    auto cached = cursors_.find(cursor);
    if (cached == cursors_.end()) {
        const skin::CursorPicture* picture = skin::FindCursorPicture(cursor);
        const QPixmap pixmap =
            picture ? QPixmap(AppPath(QString::fromLatin1(picture->path))) : QPixmap();
        const QCursor shape = pixmap.isNull() ? QCursor(Qt::ArrowCursor)
                                              : QCursor(pixmap, picture->hotX, picture->hotY);
        cached = cursors_.emplace(cursor, shape).first;
    }
    setCursor(cached->second);
}

void TFormQuillzen::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    front_.PaintOnto(painter, event->region());
}

void TFormQuillzen::resizeEvent(QResizeEvent* event) {
    front_.SetSize(event->size().width(), event->size().height()); // keeps what it showed
    settleTimer_.start();
}

void TFormQuillzen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Maximise and restore re-lay the screens at once; a drag of the border waits. A window
    // not shown yet follows its size when it shows.
    if (event->type() == QEvent::WindowStateChange && isVisible()) {
        settleTimer_.stop();
        FollowClientSize();
    }
}

void TFormQuillzen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (notifications.onShow) notifications.onShow();
    // Once the window is on screen, over it.
    if (!startMessages_.isEmpty())
        QTimer::singleShot(0, this, [this] {
            for (const QString& message : std::exchange(startMessages_, {}))
                AppDialogs().ShowMessage(message);
        });
}

void TFormQuillzen::FollowClientSize() {
    if (board_->Width() == width() && board_->Height() == height()) return;
    ResizeBoard(size());
}

void TFormQuillzen::ResizeBoard(QSize size) {
    // A window not shown yet has had no resize event to size what it shows.
    if (front_.Size() != QSize(width(), height())) front_.SetSize(width(), height());
    board_->Reshape(size.width(), size.height()); // composed whole as the root group follows
    root_->Resize(size.width(), size.height());
}

void TFormQuillzen::ReturnToPlacement() {
    const std::optional<WindowPlacement> placement = root_->SavedPlacement();
    if (!placement) return;
    if (OnAScreen(placement->bounds))
        setGeometry(
            QRect(placement->bounds.topLeft(), placement->bounds.size().expandedTo(minimumSize())));
    if (placement->show == WindowShow::FullScreen)
        EnterFullScreen(size());
    else if (placement->show == WindowShow::Maximized)
        // The window manager gives the size when the window shows; the board follows then.
        setWindowState(windowState() | Qt::WindowMaximized);
}

WindowPlacement TFormQuillzen::Placement() const {
    if (fullScreen_) return {WindowShow::FullScreen, savedBounds_};
    if (isMaximized()) {
        const QRect normal = normalGeometry();
        return {WindowShow::Maximized, normal.isEmpty() ? geometry() : normal};
    }
    return {WindowShow::Normal, geometry()};
}

void TFormQuillzen::EnterFullScreen(QSize windowedBoardSize) {
    fullScreen_ = true;
    savedBounds_ = geometry();
    savedBoardSize_ = windowedBoardSize;
    // Without a window manager nobody acts on the full-screen request: take the screen's
    // rectangle ourselves (a manager would give the same one).
    const QRect screenRect =
        isVisible() && screen() ? screen()->geometry() : ScreenRectAt(geometry());
    if (isVisible()) {
        showFullScreen();
        setGeometry(screenRect);
    } else {
        // Not shown yet: the state waits for show().
        setGeometry(screenRect);
        setWindowState(windowState() | Qt::WindowFullScreen);
    }
    ResizeBoard(screenRect.size());
}

void TFormQuillzen::ToggleFullScreen() {
    if (!fullScreen_) {
        EnterFullScreen(QSize(root_->Width(), root_->Height()));
    } else {
        fullScreen_ = false;
        showNormal();
        setGeometry(savedBounds_);
        ResizeBoard(savedBoardSize_);
    }
}

void TFormQuillzen::DropFiles(const QStringList& paths) {
    if (!root_->LibraryVisible() || paths.isEmpty()) return;
    if (paths.size() >= 2) {
        AppDialogs().ShowMessage(QStringLiteral("You can drop only one CBR file at a time!"));
        return;
    }
    if (IsComicFileName(paths.front())) root_->OpenComic(paths.front());
}

void TFormQuillzen::OpenHandedOver(const QString& path) {
    pendingComic_ = path;
    handOverTimer_.start(0);
}

void TFormQuillzen::DeliverHandedOver() {
    if (pendingComic_.isEmpty() || !board_) return;
    // Inside a dialog's own loop the screens are in the middle of something (the Open
    // dialog's caller opens its choice once it returns): the comic waits its turn.
    if (QApplication::activeModalWidget() || board_->InputLocked) {
        handOverTimer_.start(kHandOverRetryMs);
        return;
    }
    const QString path = std::exchange(pendingComic_, QString());
    ComeToFront();
    root_->OpenFromAnyScreen(path);
}

void TFormQuillzen::ComeToFront() {
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TFormQuillzen::ReloadChangedLinkTiles() {
    linkTileTimer_.stop();
    InputLockGuard lock(board_.get());
    for (int n = 1; n <= 3; ++n)
        if (root_->LinkChanged(n)) root_->ReloadLinkTile(n);
    root_->RefreshLinkTiles();
}

void TFormQuillzen::TrackPointer(const QPointF& position) {
    lastPointer_ = position.toPoint();
}

void TFormQuillzen::mousePressEvent(QMouseEvent* event) {
    TrackPointer(event->position());
    afterDoubleClick_ = false;
    if (notifications.onMouseDown) notifications.onMouseDown(lastPointer_.x(), lastPointer_.y());
}

void TFormQuillzen::mouseReleaseEvent(QMouseEvent* event) {
    TrackPointer(event->position());
    // A left release is a click, reported before the release itself; the release that
    // ends a double click is not.
    const bool click =
        event->button() == Qt::LeftButton && !afterDoubleClick_ && rect().contains(lastPointer_);
    afterDoubleClick_ = false;
    if (click && notifications.onClick) notifications.onClick();
    if (notifications.onMouseUp) notifications.onMouseUp(lastPointer_.x(), lastPointer_.y());
}

void TFormQuillzen::mouseDoubleClickEvent(QMouseEvent* event) {
    TrackPointer(event->position());
    if (event->button() == Qt::LeftButton) {
        afterDoubleClick_ = true;
        if (notifications.onDblClick) notifications.onDblClick();
    }
    if (notifications.onMouseDown) notifications.onMouseDown(lastPointer_.x(), lastPointer_.y());
}

void TFormQuillzen::mouseMoveEvent(QMouseEvent* event) {
    TrackPointer(event->position());
    if (notifications.onMouseMove) notifications.onMouseMove(lastPointer_.x(), lastPointer_.y());
}

void TFormQuillzen::wheelEvent(QWheelEvent* event) {
    TrackPointer(event->position());
    // The board hears one turn per notch: a smooth wheel or a touch pad sends a notch in
    // many small events, and a fast wheel several notches in one.
    wheelDelta_ += event->angleDelta().y();
    for (; wheelDelta_ <= -kWheelNotch; wheelDelta_ += kWheelNotch)
        if (!(root_ && root_->ScreenWheel(true)) && notifications.onWheelDown)
            notifications.onWheelDown();
    for (; wheelDelta_ >= kWheelNotch; wheelDelta_ -= kWheelNotch)
        if (!(root_ && root_->ScreenWheel(false)) && notifications.onWheelUp)
            notifications.onWheelUp();
    event->accept();
}

void TFormQuillzen::keyPressEvent(QKeyEvent* event) {
    const int key = VirtualKeyFromQt(event->key());
    if (key == vk::F11) {
        if (!event->isAutoRepeat()) ToggleFullScreen();
        return;
    }
    if (key != 0 && !(root_ && root_->ScreenKey(key))) board_->DispatchKey(KeyKind::Down, key);
}

void TFormQuillzen::keyReleaseEvent(QKeyEvent* event) {
    // Held keys repeat their press only, as the key handlers expect.
    const int key = VirtualKeyFromQt(event->key());
    if (event->isAutoRepeat() || key == 0 || key == vk::F11) return;
    if (notifications.onKeyUp) notifications.onKeyUp(key);
}

void TFormQuillzen::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TFormQuillzen::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    DropFiles(paths);
    event->acceptProposedAction();
}

void TFormQuillzen::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted()) QCoreApplication::quit();
}

bool TFormQuillzen::focusNextPrevChild(bool) {
    return false;
} // Tab is a key like any other
