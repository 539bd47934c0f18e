#pragma once
// What the widget board needs of a window: somewhere to show pictures, a cursor, a caption,
// and the stream of input notifications. The main window implements it on a real Qt
// window; tests use RecordingHost.
#include "platform/Bitmap.h"
#include "platform/CursorId.h"

#include <QPoint>
#include <QString>
#include <functional>

// The notifications a window raises. Positions are client coordinates; the board hooks
// whichever it needs (and may leave some empty).
struct HostNotifications {
    std::function<void()> onClick;
    std::function<void()> onDblClick;
    std::function<void(int key)> onKeyDown;
    std::function<void(int key)> onKeyUp;
    std::function<void(int x, int y)> onMouseDown;
    std::function<void(int x, int y)> onMouseMove;
    std::function<void(int x, int y)> onMouseUp;
    std::function<void()> onWheelDown;
    std::function<void()> onWheelUp;
    std::function<void()> onPaint;
    std::function<void()> onResize;
    std::function<void()> onShow;
};

class HostWindow {
public:
    virtual ~HostWindow() = default;

    // Shows the whole board picture at the client's top-left corner.
    virtual void CopyToWindow(const Bitmap& board) = 0;
    // Paints part of a picture straight onto the client area with its top-left at (x, y);
    // with a key colour, source pixels of exactly that colour are left out.
    virtual void PaintToWindow(const Bitmap& src, const QRect& srcRect, int x, int y,
                               TColor key = kNoColor) = 0;
    // One animation frame made of several paints: from BeginFrame to FlushFrame the paints
    // only compose into the window's front buffer, and FlushFrame shows all they changed at
    // once, so the screen never holds half a frame and is updated once a frame.
    virtual void BeginFrame() {}
    virtual void FlushFrame() {}
    // False while the window is not on screen yet (or no more): an animation then has nothing
    // to show, and goes straight to its end.
    virtual bool OnScreen() const { return true; }
    virtual void SetCursor(CursorId cursor) = 0;
    virtual void SetCaption(const QString& caption) = 0;
    // The pointer's position in client coordinates.
    virtual QPoint CursorPos() const = 0;
    // Size of the client area.
    virtual QSize ClientSize() const = 0;

    HostNotifications notifications;
};
