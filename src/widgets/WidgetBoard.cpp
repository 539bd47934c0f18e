/*
 * The board is the top group. It receives the host window's notifications, finds the widget under
 * the pointer in its hit map, calls that widget's handlers, and passes recomposed areas to the
 * window. It keeps WidgetRef references to the keyboard focus and the mouse capture, which
 * DispatchMouse and DispatchKey follow. It also keeps the hit colour of the hovered widget for
 * enter and leave events.
 */
#include "widgets/WidgetBoard.h"

#include "widgets/WidgetTree.h"

TWidgetBoard::TWidgetBoard(HostWindow* parent, bool makeDragWidget)
    : TWidgetGroup(BoardTag{}), parent_(parent) {
    if (!makeDragWidget) return;
    auto drag = std::make_unique<TWidget>();
    drag->SetVisible(false);
    dragWidget_ = Add(std::move(drag));
}

void TWidgetBoard::ForgetLeavingWidget(const TWidget* leaving) {
    // True when w is the leaving widget or lies anywhere inside it, so removing a group also drops
    // focus or capture held within it.
    auto within = [leaving](const TWidget* w) {
        for (; w; w = w->ParentGroup)
            if (w == leaving) return true;
        return false;
    };
    if (within(KeyboardInputWidget())) keyboardInputWidget_.Reset();
    if (within(MouseCaptureWidget())) mouseCaptureWidget_.Reset();
}

void TWidgetBoard::AttachToForm(HostWindow* host) {
    // The old host's handlers capture this board, so they are cleared before another host is
    // taken.
    if (host_) host_->notifications = HostNotifications{};
    host_ = host;
    if (!host_) return;
    HostNotifications& n = host_->notifications;
    // Click, double click and wheel carry no coordinates; DispatchMouse reads the cursor for them
    // instead.
    n.onClick = [this] { DispatchMouse(MouseKind::Click, 0, 0); };
    n.onDblClick = [this] { DispatchMouse(MouseKind::DblClick, 0, 0); };
    n.onKeyDown = [this](int key) { DispatchKey(KeyKind::Down, key); };
    n.onKeyUp = [this](int key) { DispatchKey(KeyKind::Up, key); };
    n.onMouseDown = [this](int x, int y) { DispatchMouse(MouseKind::Down, x, y); };
    n.onMouseMove = [this](int x, int y) { DispatchMouse(MouseKind::Move, x, y); };
    n.onMouseUp = [this](int x, int y) { DispatchMouse(MouseKind::Up, x, y); };
    n.onWheelDown = [this] { DispatchMouse(MouseKind::WheelDown, 0, 0); };
    n.onWheelUp = [this] { DispatchMouse(MouseKind::WheelUp, 0, 0); };
    n.onPaint = [this] { DrawGroup(); };
    n.onResize = [this] {
        // On each resize the board takes the window's client size, is copied to the window, then
        // is recomposed.
        const QSize size = host_->ClientSize();
        SetSize(size.width(), size.height());
        CopyToWindow();
        DrawGroup();
    };
    n.onShow = [this] { DrawGroup(); };
}

void TWidgetBoard::DispatchKey(KeyKind kind, int key) {
    TWidget* w = KeyboardInputWidget();
    if (!w) return;
    // Keys go to the focused widget only; with no focus they are dropped.
    const TonWidgetKey& handler = kind == KeyKind::Down ? w->onKeyDown : w->onKeyUp;
    if (handler) handler(w, key);
}

void TWidgetBoard::CopyToWindow() {
    if (parent_) parent_->CopyToWindow(*this);
}

void TWidgetBoard::PassAreaUp(const QRect& area, const TComposedLook&) {
    // The area is painted to the window at the same coordinates it has on the board; an empty area
    // paints nothing.
    if (parent_ && !area.isEmpty()) parent_->PaintToWindow(*this, area, area.x(), area.y());
}

QPoint TWidgetBoard::CursorOnBoard() const {
    if (!parent_) return {};
    return parent_->CursorPos() - QPoint(ClientOffsetX, ClientOffsetY);
}

void TWidgetBoard::MoveHover(TColor colour) {
    // Colour 0 is the board itself: no enter or leave event is raised for it, yet HoverColor still
    // takes it.
    if (colour == HoverColor) return;
    // The widget entered hears of it before the widget left.
    if (colour != 0)
        if (TWidget* entered = FindByHitColor(Children(), colour); entered && entered->onMouseEnter)
            entered->onMouseEnter(entered);
    if (HoverColor != 0)
        if (TWidget* left = FindByHitColor(Children(), HoverColor); left && left->onMouseLeave)
            left->onMouseLeave(left);
    HoverColor = colour;
}

void TWidgetBoard::MoveKeyboardFocus(TWidget* w) {
    TWidget* old = KeyboardInputWidget();
    // A press on a widget that refuses the keyboard takes focus from the current holder, even when
    // that holder is the same widget.
    if (!w->AcceptsKeyboard) {
        if (old && old->onKeyboardExit) old->onKeyboardExit(w);
        keyboardInputWidget_.Reset();
        return;
    }
    if (old == w) return;
    const WidgetRef taker(w);
    if (old && old->onKeyboardExit) old->onKeyboardExit(w);
    if (!taker) { // the exit handler destroyed it
        keyboardInputWidget_.Reset();
        return;
    }
    if (w->onKeyboardEnter) w->onKeyboardEnter(w);
    keyboardInputWidget_ = taker;
}

void TWidgetBoard::DispatchMouse(MouseKind kind, int x, int y) {
    if (InputLocked) return;
    const bool buttonOrMove =
        kind == MouseKind::Down || kind == MouseKind::Up || kind == MouseKind::Move;
    const QPoint b = buttonOrMove ? QPoint(x, y) : CursorOnBoard();
    const TColor c = HitMap.Pixel(b.x(), b.y()); // kNoColor outside: matches nothing

    TWidget* capture = MouseCaptureWidget();
    if (capture && buttonOrMove) {
        const TonMouseEvent& handler = kind == MouseKind::Down ? capture->onMouseDown
                                       : kind == MouseKind::Up ? capture->onMouseUp
                                                               : capture->onMouseMove;
        // A captured widget gets 0, 0 as widget coordinates; only the board coordinates are real.
        if (handler) handler(capture, 0, 0, b.x(), b.y());
    }
    // Hover follows the pointer even during a capture, so enter and leave events still fire while
    // dragging.
    if (kind == MouseKind::Move) MoveHover(c);
    // While a widget holds the capture, clicks, double clicks and wheel turns are dropped,
    // and a notification the capture took goes nowhere else, even when its handler has
    // just released the capture (a slider's release would otherwise end its slide twice).
    if (capture || MouseCaptureWidget()) return;

    const bool movesFocus =
        kind == MouseKind::Click || kind == MouseKind::DblClick || kind == MouseKind::Down;
    // A press on the bare board removes keyboard focus.
    if (c == 0) {
        if (movesFocus) {
            if (TWidget* old = KeyboardInputWidget(); old && old->onKeyboardExit)
                old->onKeyboardExit(old);
            keyboardInputWidget_.Reset();
        }
        return;
    }
    TWidget* w = FindByHitColor(Children(), c);
    if (!w) return;
    const WidgetRef target(w);
    // Focus moves before the handler runs, so a pressed widget's onKeyboardEnter comes before its
    // onMouseDown.
    if (movesFocus) MoveKeyboardFocus(w);
    if (!target) return; // a focus handler destroyed it
    const QPoint p = WidgetCoordinates(w, b.x(), b.y());
    const TonMouseEvent* handler = nullptr;
    switch (kind) {
    case MouseKind::Click:
        handler = &w->onMouseClick;
        break;
    case MouseKind::DblClick:
        handler = &w->onMouseDblClick;
        break;
    case MouseKind::Down:
        handler = &w->onMouseDown;
        break;
    case MouseKind::Up:
        handler = &w->onMouseUp;
        break;
    case MouseKind::Move:
        handler = &w->onMouseMove;
        break;
    case MouseKind::WheelDown:
        handler = &w->onMouseWheelDown;
        break;
    case MouseKind::WheelUp:
        handler = &w->onMouseWheelUp;
        break;
    }
    if (*handler) (*handler)(w, p.x(), p.y(), b.x(), b.y());
}
