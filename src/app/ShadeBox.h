#pragma once
// The gradient behind every screen. The root group makes it and owns it; the application's
// board paints it before anything else, so it shows wherever the screens leave the window
// uncovered; the theme editor changes its colours. The box keeps its small first size: the
// gradient is painted at the window's size where it shows (TShadedbox2Widget::PaintOver), and
// a window-sized picture of it would cost megabytes at every start and resize, mostly unseen.
#include "widgets/ShadedBox2Widget.h"

#include <memory>

// The shade box of the process (the newest while several owners live); null when none.
TShadedbox2Widget* ShadeBox();

// Makes the shade box from the theme's colours and keeps it as the process's ShadeBox() for
// as long as it lives.
class ShadeBoxOwner {
public:
    ShadeBoxOwner(TColor leftColor, TColor rightColor);
    ~ShadeBoxOwner();
    ShadeBoxOwner(const ShadeBoxOwner&) = delete;
    ShadeBoxOwner& operator=(const ShadeBoxOwner&) = delete;

    TShadedbox2Widget& Box() const { return *box_; }

private:
    std::unique_ptr<TShadedbox2Widget> box_;
};
