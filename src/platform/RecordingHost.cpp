/*
 * A test host that draws into an in-memory front bitmap, counts copies and paints, and replays
 * input by moving the recorded pointer and raising the board's notifications in the order a window
 * would. Click builds on press and release, and double click on click. A notification the board
 * left empty is skipped.
 */
#include "platform/RecordingHost.h"

RecordingHost::RecordingHost(int width, int height) : front_(width, height) {}

void RecordingHost::CopyToWindow(const Bitmap& board) {
    ++copies_;
    front_.Draw(board, 0, 0);
}

void RecordingHost::PaintToWindow(const Bitmap& src, const QRect& srcRect, int x, int y,
                                  TColor key) {
    ++paints_;
    // kNoColor means no key: a plain draw; any other colour leaves out the source pixels of
    // exactly that colour.
    if (key == kNoColor)
        front_.Draw(src, x, y, srcRect);
    else
        front_.DrawKeyed(src, x, y, srcRect, key);
}

namespace {
// Calling an empty std::function throws std::bad_function_call, so unhooked notifications are
// skipped instead.
template <typename F, typename... A> void Raise(const F& handler, A... args) {
    if (handler) handler(args...);
}
} // namespace

void RecordingHost::MoveMouse(int x, int y) {
    cursorPos_ = {x, y};
    Raise(notifications.onMouseMove, x, y);
}

void RecordingHost::PressMouse(int x, int y) {
    cursorPos_ = {x, y};
    Raise(notifications.onMouseDown, x, y);
}

void RecordingHost::ReleaseMouse(int x, int y) {
    cursorPos_ = {x, y};
    // onClick is raised before onMouseUp.
    Raise(notifications.onClick);
    Raise(notifications.onMouseUp, x, y);
}

void RecordingHost::ClickAt(int x, int y) {
    PressMouse(x, y);
    ReleaseMouse(x, y);
}

// The order is a full click (down, click, up), then onDblClick, down and up, with no second
// onClick.
void RecordingHost::DoubleClickAt(int x, int y) {
    ClickAt(x, y);
    cursorPos_ = {x, y};
    Raise(notifications.onDblClick);
    Raise(notifications.onMouseDown, x, y);
    Raise(notifications.onMouseUp, x, y);
}

void RecordingHost::Wheel(int x, int y, bool down) {
    cursorPos_ = {x, y};
    Raise(down ? notifications.onWheelDown : notifications.onWheelUp);
}

// Keys leave the recorded pointer position as it was.
void RecordingHost::Key(int key, bool down) {
    Raise(down ? notifications.onKeyDown : notifications.onKeyUp, key);
}
