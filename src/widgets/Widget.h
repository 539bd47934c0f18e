#pragma once
// The widget: an off-screen picture placed inside a parent group, with a hit map that
// tells the board which widget lies under each pixel.
#include "platform/Bitmap.h"
#include "widgets/HitColorMap.h"
#include "widgets/WidgetRef.h"

#include <QString>
#include <functional>

class TWidget;
class TWidgetGroup;

// Mouse events carry widget coordinates (x, y) and board coordinates.
using TonMouseEvent = std::function<void(TWidget* sender, int x, int y, int board_X, int board_Y)>;
using TonMouseDblClick = TonMouseEvent;
using TonWidgetNotify = std::function<void(TWidget* sender)>;
using TonWidgetKey = std::function<void(TWidget* sender, int key)>;

inline constexpr TColor kDefaultTransparentColor = 0x4FFF42; // red 66, green 255, blue 79

class TWidget : public Bitmap {
public:
    TWidget();
    ~TWidget() override;
    TWidget(const TWidget&) = delete;
    TWidget& operator=(const TWidget&) = delete;

    // Leaf contract: take the size, repaint the own picture, end with RebuildHitMap.
    // Concrete widgets override it; a plain widget only takes the size.
    virtual void Resize(int width, int height);

    void RebuildHitMap();
    // Shows the widget's picture as it is now: recomposes the rectangle it covers in its
    // parent and in every group above, and that rectangle of the window, when it is shown.
    void Refresh();
    void CaptureMouse();
    void ReleaseMouse();

    int X() const { return x_; }
    int Y() const { return y_; }
    bool Visible() const { return visible_; }
    bool TransparentWidget() const { return transparentWidget_; }
    void SetX(int x);
    void SetY(int y);
    void SetVisible(bool visible);
    void SetTransparentWidget(bool transparent);
    // Stores a new place without recomposing anything; the caller redraws.
    void SetPosition(int x, int y) {
        x_ = x;
        y_ = y;
    }

    // Identity outside the tree, never given to another widget: hold a WidgetRef, not the
    // address, to refer to a widget that may be destroyed meanwhile.
    const WidgetId Id;
    // Identity in hit maps, fixed for the widget's lifetime; never shared by two live widgets.
    const TColor HitColor;
    QString WidgetName;
    TColor TransparentColor = kDefaultTransparentColor;
    TWidgetGroup* ParentGroup = nullptr;
    bool AcceptsKeyboard = true;
    HitColorMap HitMap;

    TonMouseEvent onMouseClick;
    TonMouseDblClick onMouseDblClick;
    TonMouseEvent onMouseDown;
    TonMouseEvent onMouseUp;
    TonMouseEvent onMouseMove;
    TonWidgetNotify onMouseEnter;
    TonWidgetNotify onMouseLeave;
    TonWidgetNotify onKeyboardEnter;
    TonWidgetNotify onKeyboardExit;
    TonWidgetKey onKeyDown;
    TonWidgetKey onKeyUp;
    TonMouseEvent onMouseWheelDown;
    TonMouseEvent onMouseWheelUp;

protected:
    struct BoardTag {};
    explicit TWidget(BoardTag); // the board's hit colour is 0: black means no widget

    // Store without redrawing, for constructors that set defaults.
    void SetTransparentWidgetField(bool transparent) { transparentWidget_ = transparent; }
    friend class TWidgetGroup;

private:
    // A whole composition of the parent and everything above it: the widget's old place
    // must go as well.
    void RecomposeParent();

    int x_ = 0;
    int y_ = 0;
    bool visible_ = true;
    bool transparentWidget_ = false;
};
