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
    TWidget* KeyboardInputWidget() const;
    TWidget* MouseCaptureWidget() const;

    // Hands the keys to w as a click on it would, with the same exit and enter events.
    void SetKeyboardInputWidget(TWidget* w) { MoveKeyboardFocus(w); }
    // Cleared by RemoveWidget when the keyboard input widget leaves the tree.
    void ClearKeyboardInputWidget() { keyboardInputWidget_ = nullptr; }
    void SetMouseCaptureWidget(TWidget* w) { mouseCaptureWidget_ = w; }

    TColor HoverColor = 0;
    int ClientOffsetY = 0;
    int ClientOffsetX = 0;
    bool InputLocked = false;

protected:
    void PassRedrawUp() override { CopyToWindow(); }

private:
    QPoint CursorOnBoard() const;
    void MoveHover(TColor colour);
    void MoveKeyboardFocus(TWidget* w);

    HostWindow* parent_ = nullptr;
    HostWindow* host_ = nullptr;
    TWidget* dragWidget_ = nullptr;
    TWidget* mouseCaptureWidget_ = nullptr;
    TWidget* keyboardInputWidget_ = nullptr;
};
