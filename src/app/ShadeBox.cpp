/*
 * Keeps a process-wide list of live shade boxes, newest last: each owner adds its box when built
 * and removes it when destroyed, and ShadeBox() returns the last.
 */
#include "app/ShadeBox.h"

#include <vector>

namespace {
std::vector<TShadedbox2Widget*>& LiveBoxes() {
    static std::vector<TShadedbox2Widget*> live;
    return live;
}
} // namespace

TShadedbox2Widget* ShadeBox() {
    return LiveBoxes().empty() ? nullptr : LiveBoxes().back();
}

ShadeBoxOwner::ShadeBoxOwner(TColor leftColor, TColor rightColor)
    : box_(std::make_unique<TShadedbox2Widget>()) {
    box_->Resize(200, 200);
    box_->SetHorizontal(false);
    box_->SetEdgeRadius(1);
    box_->SetLeftColor(leftColor);
    box_->SetRightColor(rightColor);
    LiveBoxes().push_back(box_.get());
}

ShadeBoxOwner::~ShadeBoxOwner() {
    // Erasing by pointer rather than popping lets owners end in any order.
    std::erase(LiveBoxes(), box_.get());
}
