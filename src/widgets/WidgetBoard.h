#pragma once
// The root of the widget tree: its composed picture is the window's client area, and it
// turns the window's input notifications into widget events by reading its hit map.
#include "platform/HostWindow.h"
#include "widgets/WidgetGroup.h"

enum class MouseKind { Click, DblClick, Down, Up, Move, WheelDown, WheelUp };
enum class KeyKind { Down, Up };

class TWidgetBoard : public TWidgetGroup {
public:
    // With makeDragWidget, a plain hidden widget becomes child 0 (DragWidget).
    TWidgetBoard(HostWindow* parent, bool makeDragWidget);

    HostWindow* Parent() const { return parent_; }
    void SetParent(HostWindow* parent) { parent_ = parent; }

    // Unhooks the previously attached window and hooks this one (none only unhooks).
    void AttachToForm(HostWindow* host);

    void DispatchMouse(MouseKind kind, int x, int y);
    void DispatchKey(KeyKind kind, int key);
    void CopyToWindow();

    TWidget* DragWidget() const { return dragWidget_; }
    // Both are held by identity: none once the widget is destroyed, whatever is built after.
    TWidget* KeyboardInputWidget() const { return keyboardInputWidget_.Get(); }
    TWidget* MouseCaptureWidget() const { return mouseCaptureWidget_.Get(); }

    // Hands the keys to w as a click on it would, with the same exit and enter events.
    void SetKeyboardInputWidget(TWidget* w) { MoveKeyboardFocus(w); }
    void SetMouseCaptureWidget(TWidget* w) { mouseCaptureWidget_ = WidgetRef(w); }
    // A widget leaves the tree (RemoveWidget): the keyboard input and capture widgets are
    // dropped, without events, when they are that widget or lie anywhere below it. A removed
    // widget that kept the capture would otherwise take every button while off the board.
    void ForgetLeavingWidget(const TWidget* leaving);

    TColor HoverColor = 0;
    int ClientOffsetY = 0;
    int ClientOffsetX = 0;
    bool InputLocked = false;

protected:
    void PassRedrawUp() override { CopyToWindow(); }
    // Only the area recomposed goes to the window.
    void PassAreaUp(const QRect& area, const TComposedLook& before) override;

private:
    QPoint CursorOnBoard() const;
    void MoveHover(TColor colour);
    void MoveKeyboardFocus(TWidget* w);

    HostWindow* parent_ = nullptr;
    HostWindow* host_ = nullptr;
    TWidget* dragWidget_ = nullptr;
    WidgetRef mouseCaptureWidget_;
    WidgetRef keyboardInputWidget_;
};
