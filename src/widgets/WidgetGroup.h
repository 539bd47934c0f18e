#pragma once
// Groups own an ordered list of children and compose their pictures and hit maps into
// their own. Index 0 is painted first (bottom), the last entry last (top).
#include "widgets/Widget.h"

#include <memory>
#include <vector>

class TWidgetBoard;

struct TChildEntry {
    TColor HitColor; // the child's colour when it was added
    std::unique_ptr<TWidget> Widget;
};

class TWidgetGroup : public TWidget {
public:
    TWidgetGroup();
    ~TWidgetGroup() override;

    // Group contract: take the size, fill with TransparentColor, lay out the children,
    // end with DrawGroup. Screens override it to place their children.
    void Resize(int width, int height) override;

    virtual void DrawGroup();
    virtual void BringToFront(TWidget* w);
    virtual void SendToBack(TWidget* w);
    virtual void BringForward(TWidget* w);
    virtual void SendBackward(TWidget* w);
    // Takes ownership; the new child is on top. Returns the child for convenience.
    virtual TWidget* AddWidget(std::unique_ptr<TWidget> w);
    // Hands ownership back; empty when w was not a child.
    virtual std::unique_ptr<TWidget> RemoveWidget(TWidget* w);
    virtual void RaiseWidget(TWidget* w);
    virtual void FlattenGroup(bool noRedraw);

    template <typename T> T* Add(std::unique_ptr<T> w) {
        T* raw = w.get();
        AddWidget(std::move(w));
        return raw;
    }

    const std::vector<TChildEntry>& Children() const { return children_; }
    TWidget* RaisedWidget() const { return raisedWidget_; }

protected:
    explicit TWidgetGroup(BoardTag tag);
    // Steps 1 to 3 of a redraw: this group's picture and hit map from its visible children.
    void ComposeChildren();
    // Steps 2 and 3 alone: the hit map and the visible children over the picture as it is.
    void DrawChildren();
    // Where a redraw goes once composed: up to the parent (a board copies to the window).
    virtual void PassRedrawUp();

private:
    std::vector<TChildEntry>::iterator Find(const TWidget* w);
    std::unique_ptr<TWidget> TakeChild(TWidget* w);

    std::vector<TChildEntry> children_;
    TWidget* raisedWidget_ = nullptr;
};

// The lower and upper halves of a split group. Any change to one dissolves the split.
class TPassiveWidgetGroup : public TWidgetGroup {
public:
    TWidget* AddWidget(std::unique_ptr<TWidget> w) override;
    std::unique_ptr<TWidget> RemoveWidget(TWidget* w) override;
};
