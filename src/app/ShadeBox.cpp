#include "app/ShadeBox.h"

#include "app/AppSettings.h"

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

ShadeBoxOwner::ShadeBoxOwner() : box_(std::make_unique<TShadedbox2Widget>()) {
    box_->Resize(200, 200);
    box_->SetHorizontal(false);
    box_->SetEdgeRadius(1);
    box_->SetLeftColor(ThemeShadeLeft);
    box_->SetRightColor(ThemeShadeRight);
    LiveBoxes().push_back(box_.get());
}

ShadeBoxOwner::~ShadeBoxOwner() {
    std::erase(LiveBoxes(), box_.get());
}
