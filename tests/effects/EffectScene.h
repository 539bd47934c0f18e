#pragma once
// A small board on a window that remembers what a user saw after every paint, with an
// animated area placed two groups deep so that board positions add up.
#include "platform/RecordingHost.h"
#include "widgets/WidgetBoard.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A window that snapshots its front buffer after each paint of a frame, and counts apart the
// tree's own redraws (a widget's refresh shows part of the board, a whole redraw all of it).
class FrameRecorder : public RecordingHost {
public:
    using RecordingHost::RecordingHost;
    void PaintToWindow(const Bitmap& src, const QRect& srcRect, int x, int y,
                       TColor key = kNoColor) override {
        RecordingHost::PaintToWindow(src, srcRect, x, y, key);
        if (dynamic_cast<const TWidgetBoard*>(&src)) return Refreshed();
        shots.push_back(Front());
        painted.push_back(QRect(QPoint(x, y), srcRect.size()));
        if (onPaint) onPaint();
    }
    void CopyToWindow(const Bitmap& board) override {
        RecordingHost::CopyToWindow(board);
        Refreshed();
    }
    // The screen once frame a (of `copies` paints each) was complete.
    const Bitmap& Frame(int a, int copies) const {
        return shots.at(static_cast<size_t>((a + 1) * copies - 1));
    }

    std::vector<Bitmap> shots;
    std::vector<QRect> painted; // where each paint landed on the window
    int refreshes = 0;
    std::function<void()> onPaint;
    std::function<void()> onRefresh;

private:
    void Refreshed() {
        ++refreshes;
        if (onRefresh) onRefresh();
    }
};

// A leaf of one colour.
class Block : public TWidget {
public:
    Block(TColor colour, int width, int height) : colour_(colour) { Resize(width, height); }
    void Resize(int width, int height) override {
        SetSize(width, height);
        Fill(colour_);
        RebuildHitMap();
    }

private:
    TColor colour_;
};

inline constexpr TColor kMarker = RGBColor(250, 250, 7); // what the window showed before
inline constexpr QPoint kAreaAt{13, 9};                  // (7, 5) + (6, 4)

// Every pixel distinct, and never the marker, black or a colour key: red is the column,
// green the row, blue the picture's tag.
inline Bitmap Pattern(int width, int height, unsigned tag) {
    Bitmap b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.SetPixel(x, y, RGBColor(x, y, tag));
    return b;
}

struct Scene {
    Scene() {
        board.SetSize(120, 90);
        auto group = std::make_unique<TWidgetGroup>();
        group->Resize(100, 80);
        outer = board.Add(std::move(group));
        outer->SetX(7);
        outer->SetY(5);
    }
    // Puts w at (6, 4) inside the outer group: at kAreaAt on the window.
    template <typename T> T* Place(std::unique_ptr<T> w) {
        T* raw = outer->Add(std::move(w));
        raw->SetX(6);
        raw->SetY(4);
        return raw;
    }
    // The window shows the marker everywhere; nothing is counted or recorded yet.
    void ClearScreen() {
        Bitmap screen(120, 90);
        screen.Fill(kMarker);
        host.CopyToWindow(screen);
        host.ResetCounts();
        host.refreshes = 0;
        host.shots.clear();
        host.painted.clear();
    }

    FrameRecorder host{120, 90}; // outlives the board
    TWidgetBoard board{&host, false};
    TWidgetGroup* outer = nullptr;
};

// screen shows pic's `from` rectangle with its top-left at `to`.
inline ::testing::AssertionResult Shows(const Bitmap& screen, const Bitmap& pic, const QRect& from,
                                        QPoint to) {
    for (int y = 0; y < from.height(); ++y)
        for (int x = 0; x < from.width(); ++x)
            if (screen.Pixel(to.x() + x, to.y() + y) != pic.Pixel(from.x() + x, from.y() + y))
                return ::testing::AssertionFailure()
                       << "screen (" << to.x() + x << ", " << to.y() + y << ") is not picture ("
                       << from.x() + x << ", " << from.y() + y << ")";
    return ::testing::AssertionSuccess();
}

// Every pixel of `region` (screen coordinates) still shows the marker.
inline ::testing::AssertionResult Untouched(const Bitmap& screen, const QRect& region) {
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (screen.Pixel(x, y) != kMarker)
                return ::testing::AssertionFailure() << "screen (" << x << ", " << y << ") changed";
    return ::testing::AssertionSuccess();
}

// Nothing outside `area` changed.
inline ::testing::AssertionResult UntouchedOutside(const Bitmap& screen, const QRect& area) {
    for (int y = 0; y < screen.Height(); ++y)
        for (int x = 0; x < screen.Width(); ++x)
            if (!area.contains(x, y) && screen.Pixel(x, y) != kMarker)
                return ::testing::AssertionFailure()
                       << "screen (" << x << ", " << y << ") outside the area changed";
    return ::testing::AssertionSuccess();
}

// Names parameterised cases by their `name` field.
struct CaseName {
    template <typename P> std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        return info.param.name;
    }
};

// Area-relative rectangle to screen coordinates.
inline QRect OnScreen(const QRect& inArea) {
    return inArea.translated(kAreaAt);
}
inline QPoint OnScreen(QPoint inArea) {
    return inArea + kAreaAt;
}
