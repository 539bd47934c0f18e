#pragma once
// Small widgets for tests: solid blocks, and a log of the events a widget raised.
#include "platform/RecordingHost.h"
#include "widgets/WidgetBoard.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class SolidWidget : public TWidget {
public:
    explicit SolidWidget(TColor colour, int width = 10, int height = 10) : colour_(colour) {
        Resize(width, height);
    }
    void Resize(int width, int height) override {
        SetSize(width, height);
        Fill(colour_);
        RebuildHitMap();
    }
    TColor Colour() const { return colour_; }

private:
    TColor colour_;
};

inline std::unique_ptr<SolidWidget> Solid(TColor colour, int x, int y, int w = 10, int h = 10) {
    auto widget = std::make_unique<SolidWidget>(colour, w, h);
    widget->SetX(x);
    widget->SetY(y);
    return widget;
}

// Records "name.event" for every event of the widgets it watches.
class EventLog {
public:
    void Watch(TWidget* w, const std::string& name) {
        auto mouse = [this, name](const char* ev) {
            return [this, name, ev](TWidget*, int x, int y, int bx, int by) {
                events.push_back(name + "." + ev);
                last = {x, y, bx, by};
            };
        };
        w->onMouseClick = mouse("click");
        w->onMouseDblClick = mouse("dblclick");
        w->onMouseDown = mouse("down");
        w->onMouseUp = mouse("up");
        w->onMouseMove = mouse("move");
        w->onMouseWheelDown = mouse("wheeldown");
        w->onMouseWheelUp = mouse("wheelup");
        w->onMouseEnter = [this, name](TWidget*) { events.push_back(name + ".enter"); };
        w->onMouseLeave = [this, name](TWidget*) { events.push_back(name + ".leave"); };
        w->onKeyboardEnter = [this, name](TWidget*) { events.push_back(name + ".kbenter"); };
        w->onKeyboardExit = [this, name](TWidget* taker) {
            events.push_back(name + ".kbexit(" + (taker ? taker->WidgetName.toStdString() : "") +
                             ")");
        };
        w->onKeyDown = [this, name](TWidget*, int key) {
            events.push_back(name + ".keydown(" + std::to_string(key) + ")");
        };
        w->onKeyUp = [this, name](TWidget*, int key) {
            events.push_back(name + ".keyup(" + std::to_string(key) + ")");
        };
        w->WidgetName = QString::fromStdString(name);
    }
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    std::vector<std::string> events;
    struct Coordinates {
        int x = 0, y = 0, bx = 0, by = 0;
    } last;
};

// A board on a recording host, set up as the main window sets up its board.
struct TestBoard {
    explicit TestBoard(int width = 100, int height = 100) : host(width, height) {
        board.TransparentColor = 0;
        board.SetSize(width, height);
        board.AttachToForm(&host);
    }
    // Members are destroyed in reverse order: the board (and its tree) before the host.
    RecordingHost host;
    TWidgetBoard board{&host, false};
};
