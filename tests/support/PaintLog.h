#pragma once
// Watching what is painted straight onto the window: a recording host that keeps every such
// picture with its place, key and time, a board on it, and a wait that runs the event loop
// (where frames handed over by worker threads are painted) until a condition holds.
#include "platform/RecordingHost.h"
#include "widgets/WidgetBoard.h"

#include <QCoreApplication>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

struct PaintedPicture {
    QImage image;
    QPoint at;
    TColor key = kNoColor;
    std::chrono::steady_clock::time_point when;
};

class PaintLogHost : public RecordingHost {
public:
    using RecordingHost::RecordingHost;
    void PaintToWindow(const Bitmap& src, const QRect& srcRect, int x, int y,
                       TColor key = kNoColor) override {
        // A board's own area is the tree's redraw (a widget's refresh), not a painted picture.
        if (!dynamic_cast<const TWidgetBoard*>(&src))
            paints.push_back(
                {src.Image().copy(srcRect), {x, y}, key, std::chrono::steady_clock::now()});
        RecordingHost::PaintToWindow(src, srcRect, x, y, key);
        if (onPaint && !dynamic_cast<const TWidgetBoard*>(&src)) onPaint();
    }
    std::vector<PaintedPicture> paints;
    // Asked after each picture painted (not after the tree's redraws).
    std::function<void()> onPaint;
};

// A window that remembers where each picture painted straight onto it went (where the pictures
// themselves would cost a screen's worth of memory per frame of every transition).
class PaintPlacesHost : public RecordingHost {
public:
    using RecordingHost::RecordingHost;
    void PaintToWindow(const Bitmap& src, const QRect& srcRect, int x, int y,
                       TColor key = kNoColor) override {
        paints.push_back(QRect(QPoint(x, y), srcRect.size()));
        RecordingHost::PaintToWindow(src, srcRect, x, y, key);
    }
    std::vector<QRect> paints;
};

// A board on a painting-log host, set up as the main window sets up its board.
struct PaintLogBoard {
    explicit PaintLogBoard(int width, int height) : host(width, height) {
        board.TransparentColor = 0;
        board.SetSize(width, height);
        board.AttachToForm(&host);
    }
    // The board (and its tree) goes before the host.
    PaintLogHost host;
    TWidgetBoard board{&host, false};
};

// Runs the event loop until done() holds; false when it still does not after `limit`.
inline bool SpinUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// Runs the event loop for a while.
inline void SpinFor(std::chrono::milliseconds time) {
    SpinUntil([] { return false; }, time);
}
