#pragma once
// A window without a screen: its front buffer holds exactly what a user would see, and it
// counts what it was asked to do. Used by tests and by anything that runs headless.
#include "platform/HostWindow.h"

#include <vector>

class RecordingHost : public HostWindow {
public:
    explicit RecordingHost(int width = 950, int height = 725);

    void CopyToWindow(const Bitmap& board) override;
    void PaintToWindow(const Bitmap& src, const QRect& srcRect, int x, int y,
                       TColor key = kNoColor) override;
    void BeginFrame() override { ++framesBegun_; }
    void FlushFrame() override { ++framesShown_; }
    bool OnScreen() const override { return onScreen_; }
    void SetCursor(CursorId cursor) override { cursor_ = cursor; }
    void SetCaption(const QString& caption) override { caption_ = caption; }
    QPoint CursorPos() const override { return cursorPos_; }
    QSize ClientSize() const override { return front_.Rect().size(); }

    // Moves the pointer and raises the notifications a real window would.
    void MoveMouse(int x, int y);
    void PressMouse(int x, int y);
    void ReleaseMouse(int x, int y);  // a left release: click, then button up
    void ClickAt(int x, int y);       // press and release
    void DoubleClickAt(int x, int y); // the full sequence of a double click
    void Wheel(int x, int y, bool down);
    void Key(int key, bool down);
    void SetCursorPos(QPoint p) { cursorPos_ = p; }
    // As a window not shown yet: animations draw no frames on it.
    void SetOnScreen(bool onScreen) { onScreen_ = onScreen; }

    const Bitmap& Front() const { return front_; }
    TColor FrontPixel(int x, int y) const { return front_.Pixel(x, y); }
    CursorId Cursor() const { return cursor_; }
    const QString& Caption() const { return caption_; }
    int CopyCount() const { return copies_; }
    int PaintCount() const { return paints_; }
    // Frames flushed, and frames begun (equal once every frame was shown).
    int FrameCount() const { return framesShown_; }
    int FramesBegun() const { return framesBegun_; }
    void ResetCounts() { copies_ = paints_ = framesBegun_ = framesShown_ = 0; }

private:
    Bitmap front_;
    QPoint cursorPos_;
    CursorId cursor_ = CursorId::Arrow;
    QString caption_;
    int copies_ = 0;
    int paints_ = 0;
    int framesBegun_ = 0;
    int framesShown_ = 0;
    bool onScreen_ = true;
};
