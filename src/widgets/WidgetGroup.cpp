/*
 * Keeps a group's ordered children and recomposes after each change: reordering, adding and
 * removing end in DrawGroup, which composes the whole group and then climbs PassRedrawUp through
 * each parent to the board. RaiseWidget splits the list into passive lower and upper groups around
 * one child, and FlattenGroup pours them back. Adding or removing first closes an open split, so
 * children_ is flat when it is searched.
 */
#include "widgets/WidgetGroup.h"

#include "widgets/WidgetBoard.h"
#include "widgets/WidgetTree.h"

#include <algorithm>

namespace {
// The board a group belongs to, the group itself included.
TWidgetBoard* BoardAtOrAbove(TWidgetGroup* g) {
    // BoardOf starts from the parent, so a board passed in would not find itself; the cast covers
    // that case.
    if (auto* board = dynamic_cast<TWidgetBoard*>(g)) return board;
    return BoardOf(g);
}
} // namespace

TWidgetGroup::TWidgetGroup() {
    SetTransparentWidgetField(true);
}

TWidgetGroup::TWidgetGroup(BoardTag tag) : TWidget(tag) {
    SetTransparentWidgetField(true);
}

TWidgetGroup::~TWidgetGroup() = default;

void TWidgetGroup::Resize(int width, int height) {
    // The composition paints every pixel: its background, an opaque child over all, or the
    // shared picture of a child that is all the group shows.
    Reshape(width, height);
    DrawGroup();
}

std::vector<TChildEntry>::iterator TWidgetGroup::Find(const TWidget* w) {
    return std::find_if(children_.begin(), children_.end(),
                        [w](const TChildEntry& e) { return e.Widget.get() == w; });
}

void TWidgetGroup::ComposeChildren() {
    ComposeArea(Rect());
}

void TWidgetGroup::PassRedrawUp() {
    if (ParentGroup) ParentGroup->DrawGroup();
}

void TWidgetGroup::DrawGroup() {
    ComposeChildren();
    PassRedrawUp();
}

void TWidgetGroup::BringToFront(TWidget* w) {
    auto it = Find(w);
    // Rotating [it, it+1, end) moves the child to the end, the top: [A, B, C] with A gives [B, C,
    // A]. A child that is not found still causes a redraw.
    if (it != children_.end()) std::rotate(it, it + 1, children_.end());
    DrawGroup();
}

void TWidgetGroup::SendToBack(TWidget* w) {
    auto it = Find(w);
    // Moves the child to index 0, the bottom, and shifts those before it up one place: [A, B, C]
    // with C gives [C, A, B].
    if (it != children_.end()) std::rotate(children_.begin(), it, it + 1);
    DrawGroup();
}

void TWidgetGroup::BringForward(TWidget* w) {
    auto it = Find(w);
    if (it != children_.end() && it + 1 != children_.end()) std::iter_swap(it, it + 1);
    DrawGroup();
}

void TWidgetGroup::SendBackward(TWidget* w) {
    auto it = Find(w);
    if (it != children_.end() && it != children_.begin()) std::iter_swap(it, it - 1);
    DrawGroup();
}

TWidget* TWidgetGroup::AddWidget(std::unique_ptr<TWidget> w) {
    if (!w) return nullptr;
    if (raisedWidget_) FlattenGroup(true);
    TWidget* raw = w.get();
    children_.push_back({raw->HitColor, std::move(w)});
    raw->ParentGroup = this;
    DrawGroup();
    return raw;
}

std::unique_ptr<TWidget> TWidgetGroup::TakeChild(TWidget* w) {
    auto it = Find(w);
    if (it == children_.end()) return nullptr;
    // This runs while the child is still attached, so the board can tell whether its keyboard or
    // capture widget lies in the leaving subtree.
    if (TWidgetBoard* board = BoardAtOrAbove(this)) board->ForgetLeavingWidget(w);
    std::unique_ptr<TWidget> child = std::move(it->Widget);
    children_.erase(it);
    child->ParentGroup = nullptr;
    return child;
}

std::unique_ptr<TWidget> TWidgetGroup::RemoveWidget(TWidget* w) {
    if (!w) return nullptr;
    // After flattening, w sits directly in children_ rather than inside a passive half, so Find
    // can reach it.
    if (raisedWidget_) FlattenGroup(true);
    std::unique_ptr<TWidget> child = TakeChild(w);
    DrawGroup();
    return child;
}

void TWidgetGroup::RaiseWidget(TWidget* w) {
    if (raisedWidget_ == w) return;
    if (raisedWidget_) {
        FlattenGroup(true);
        RaiseWidget(w);
        return;
    }
    auto it = Find(w);
    if (it == children_.end()) return;
    raisedWidget_ = w;

    // The new list has at most three entries: a passive group of the children below w, w itself,
    // and a passive group of those above; an empty side makes no group.
    std::vector<TChildEntry> list;
    auto makePassive = [&](auto first, auto last) {
        if (first == last) return;
        auto passive = std::make_unique<TPassiveWidgetGroup>();
        for (auto e = first; e != last; ++e) {
            e->Widget->ParentGroup = passive.get();
            passive->children_.push_back(std::move(*e));
        }
        // The half takes the group's full size; FlattenGroup adds the half's position to each
        // child's position when it pours them back.
        passive->SetSize(Width(), Height());
        passive->ComposeChildren(); // composed before it has a parent: no redraw climbs
        passive->ParentGroup = this;
        const TColor colour = passive->HitColor;
        list.push_back({colour, std::move(passive)});
    };
    makePassive(children_.begin(), it);
    list.push_back(std::move(*it));
    makePassive(it + 1, children_.end());
    children_ = std::move(list);
    DrawGroup();
}

void TWidgetGroup::FlattenGroup(bool noRedraw) {
    if (!raisedWidget_) return;
    std::vector<TChildEntry> list;
    std::vector<TChildEntry> old = std::move(children_);
    // Each passive half is emptied into the new list at its own place. The emptied halves are
    // destroyed when `old` goes out of scope.
    for (TChildEntry& entry : old) {
        auto* passive = dynamic_cast<TPassiveWidgetGroup*>(entry.Widget.get());
        if (!passive) {
            list.push_back(std::move(entry));
            continue;
        }
        for (TChildEntry& inner : passive->children_) {
            inner.Widget->SetPosition(inner.Widget->X() + passive->X(),
                                      inner.Widget->Y() + passive->Y());
            list.push_back(std::move(inner));
        }
        passive->children_.clear();
    }
    children_ = std::move(list);
    // Without a redraw the picture still shows the halves: only a full one is right now.
    listComposed_ = false;
    for (TChildEntry& entry : children_)
        entry.Widget->ParentGroup = this;
    if (!noRedraw) DrawGroup();
    raisedWidget_ = nullptr;
}

TWidget* TPassiveWidgetGroup::AddWidget(std::unique_ptr<TWidget> w) {
    // A child added to the lower half lands, after flattening, just below the raised widget,
    // because the halves are poured out in list order.
    TWidget* added = TWidgetGroup::AddWidget(std::move(w));
    // Dissolving the split destroys this group: nothing of it is touched afterwards.
    if (TWidgetGroup* parent = ParentGroup) parent->FlattenGroup(true);
    return added;
}

std::unique_ptr<TWidget> TPassiveWidgetGroup::RemoveWidget(TWidget* w) {
    std::unique_ptr<TWidget> removed = TWidgetGroup::RemoveWidget(w);
    if (TWidgetGroup* parent = ParentGroup) parent->FlattenGroup(true);
    return removed;
}
