#pragma once
// Groups own an ordered list of children and compose their pictures and hit maps into
// their own. Index 0 is painted first (bottom), the last entry last (top).
#include "widgets/ComposedLook.h"
#include "widgets/Widget.h"

#include <memory>
#include <optional>
#include <vector>

class TWidgetBoard;

struct TChildEntry {
    TColor HitColor; // the child's colour when it was added
    std::unique_ptr<TWidget> Widget;
    TComposedLook Composed = {}; // the child as the group last composed it
};

class TWidgetGroup : public TWidget {
public:
    TWidgetGroup();
    ~TWidgetGroup() override;

    // Group contract: take the size, fill with TransparentColor, lay out the children,
    // end with DrawGroup. Screens override it to place their children.
    void Resize(int width, int height) override;

    virtual void DrawGroup();
    // Recomposes `area` (group coordinates) and what lies under it above, up to the window:
    // the part of a full DrawGroup that can differ, to the same pixels and hit maps. What
    // changed elsewhere since the last composition (a child repainted quietly) widens the
    // area; a child moved, resized, shown or hidden, a new background or a picture changed
    // by hand makes it a full composition of this group.
    void RedrawArea(const QRect& area);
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
    // Where a redraw goes once composed: up to the parent (a board copies to the window).
    virtual void PassRedrawUp();
    // Where an area redraw goes once composed: the parent recomposes the area in its own
    // coordinates (none of it when this group is hidden); a board shows it in the window.
    // `before` is this group's look before it recomposed.
    virtual void PassAreaUp(const QRect& area, const TComposedLook& before);
    // The group's own pixels under `area`, before the children are drawn over them.
    virtual void PaintBackground(const QRect& area);
    // What PaintBackground paints from; a change makes the next area redraw a full one.
    virtual TBackgroundLook BackgroundLook() const;

private:
    std::vector<TChildEntry>::iterator Find(const TWidget* w);
    std::unique_ptr<TWidget> TakeChild(TWidget* w);
    // The part of the group an area redraw must recompose besides the area asked for;
    // none when only a full composition gives the right picture.
    std::optional<QRect> StaleArea() const;
    void ComposeArea(const QRect& area);
    // The topmost shown child when it lies exactly over the whole group; none otherwise.
    const TWidget* WholeChild() const;
    // True when `child` composed over the background looks, within `area`, as it is.
    bool ShowsAsItIs(const TWidget& child, const QRect& area) const;
    void RecordComposition();
    // Before this group writes into its picture: the groups above that share it let go of it.
    void LetSharersGo();
    // Gives up a shared picture for one of the same size that nobody paints.
    void StandIn();
    // A child group recomposed part of itself and passes that part up: when it looked as
    // this group last composed it before, its change lies inside that part.
    void ChildRecomposed(const TWidget& child, const TComposedLook& before);

    std::vector<TChildEntry> children_;
    TWidget* raisedWidget_ = nullptr;
    // The group as it last composed itself; the list is stale after any change to it.
    TComposedLook composedSelf_;
    TBackgroundLook composedBackground_;
    bool listComposed_ = false;
    // The last composition shared its whole child's picture: outside a redrawn area the
    // group still looks as that child does.
    bool sharesWhole_ = false;
    // The picture is a stand-in (StandIn) until the group composes itself again.
    bool standingIn_ = false;
};

// The lower and upper halves of a split group. Any change to one dissolves the split.
class TPassiveWidgetGroup : public TWidgetGroup {
public:
    TWidget* AddWidget(std::unique_ptr<TWidget> w) override;
    std::unique_ptr<TWidget> RemoveWidget(TWidget* w) override;
};
