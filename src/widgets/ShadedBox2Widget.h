#pragma once
// A box filled with a two-colour gradient, with rounded corners that are see-through.
#include "widgets/Widget.h"

inline constexpr TColor kShadedBoxTransparentColor = 0xABCDEF; // red 239, green 205, blue 171

class TShadedbox2Widget : public TWidget {
public:
    TShadedbox2Widget();

    void Resize(int width, int height) override;

    // True: from left to right; False: from top to bottom.
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool horizontal);
    int EdgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(int radius); // below 1 is refused
    TColor LeftColor() const { return leftColor_; }
    void SetLeftColor(TColor colour);
    TColor RightColor() const { return rightColor_; }
    void SetRightColor(TColor colour);

    // Paints, within `area` of target, the gradient the box shows when it is as large as the
    // whole target (the corners are not cut): a window-sized shade without a window-sized
    // picture of its own.
    void PaintOver(Bitmap& target, const QRect& area) const;

private:
    template <typename T> void Change(T& field, const T& value);

    bool horizontal_ = true;
    int edgeRadius_ = 8;
    TColor leftColor_ = 0x808000;
    TColor rightColor_ = 0xFF0000;
};
