/*
 * Draws the picture buttons and the two reader switches as plate art and keys each pair of looks
 * over the bar rows the control covers. A button's label picks the largest font, icon size and gap
 * from a fixed list that fits 48 pixels; the icon and the text are then centred together on a 58 ×
 * 26 plate. Switches share a 30 × 30 plate in the resting look and differ only in their icon.
 * Every public function passes both looks to KeyOverBackdrop with one BarBackdrop cut at barTop
 * and takes the results back in the same order.
 */
#include "Buttons.h"

#include "Bars.h"
#include "Icons.h"
#include "Keying.h"
#include "SkinStyle.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <cmath>
#include <iterator>

namespace skin {

namespace {
constexpr QSize kButtonSize(58, 26);
constexpr QSize kSwitchSize(30, 30);
// Room for the icon and the label inside the plate, clear of its border.
constexpr double kContentWidth = 48.0;

// The font size is in the units UiFont takes; the icon size and the gap are pixels, and both add
// to the label's advance when a layout is tested against kContentWidth.
struct Layout {
    int fontSize;
    double iconSize;
    double gap;
};
// Tried in order; every label of ours fits the first, "Library" needs the last.
constexpr Layout kLayouts[] = {{11, 12, 3}, {10, 10, 3}, {10, 9, 2}};

struct Look {
    QColor top, bottom, border, ink, icon;
};

Look RestLook() {
    return {kButtonTop, kButtonBottom, kButtonBorder, kButtonText, kAmber};
}
Look HoverLook() {
    return {kAmberLight, kAmber, QColor(255, 230, 170), kOnAmber, kOnAmber};
}

// The gradient fills the whole rounded plate first, then a 1-pixel border is stroked on a
// rectangle inset by half a pixel with a radius half a pixel smaller, so the antialiased line
// lands on whole pixels inside the fill's edge.
void DrawPlate(QPainter& p, const QRectF& plate, double radius, const Look& look) {
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(plate.topLeft(), plate.bottomLeft());
    fill.setColorAt(0, look.top);
    fill.setColorAt(1, look.bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(plate, radius, radius);
    p.setPen(QPen(look.border, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(plate.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
}

void DrawIcon(QPainter& p, ButtonIcon icon, const QRectF& box, const QColor& colour) {
    switch (icon) {
    case ButtonIcon::OpenFolder:
        DrawOpenFolderIcon(p, box, colour);
        break;
    case ButtonIcon::EditList:
        DrawEditListIcon(p, box, colour);
        break;
    case ButtonIcon::Help:
        DrawHelpIcon(p, box, colour);
        break;
    case ButtonIcon::Back:
        DrawBackArrowIcon(p, box, colour);
        break;
    }
}

// Layouts are tried in order, so a label that fits at font 11 never shrinks: with the 12-pixel
// icon and 3-pixel gap of the first layout, the text must be no wider than 33 pixels.
Layout FitLabel(const QString& label) {
    for (const Layout& layout : kLayouts) {
        const double width = layout.iconSize + layout.gap +
                             QFontMetricsF(UiFont(layout.fontSize)).horizontalAdvance(label);
        if (width <= kContentWidth) return layout;
    }
    // Reached only when the label overflows even the smallest layout; it then is drawn with that
    // layout and can spill past the content width.
    return kLayouts[std::size(kLayouts) - 1];
}

QImage ButtonArt(ButtonIcon icon, const QString& label, const Look& look) {
    QImage art = NewArt(kButtonSize);
    QPainter p(&art);
    DrawPlate(p, QRectF(1, 1, kButtonSize.width() - 2, kButtonSize.height() - 2), 6, look);
    const Layout layout = FitLabel(label);
    const QFont font = UiFont(layout.fontSize);
    const QFontMetricsF metrics(font);
    const double width = layout.iconSize + layout.gap + metrics.horizontalAdvance(label);
    // The icon, the gap and the text are centred as one block and the left edge is rounded to a
    // whole pixel: a block 40 pixels wide on the 58-pixel plate starts at x = 9.
    const double left = std::round((kButtonSize.width() - width) / 2);
    const double iconTop = (kButtonSize.height() - layout.iconSize) / 2;
    DrawIcon(p, icon, QRectF(left, iconTop, layout.iconSize, layout.iconSize), look.icon);
    p.setFont(font);
    p.setPen(look.ink);
    // Centres the cap height in the 26-pixel plate and rounds to the nearest pixel: with a cap
    // height of 8 the baseline is floor(17 + 0.5) = 17.
    const double baseline = std::floor((kButtonSize.height() + metrics.capHeight()) / 2 + 0.5);
    p.drawText(QPointF(left + layout.iconSize + layout.gap, baseline), label);
    return art;
}

// A switch's plate with the icon of one of its states.
template <typename DrawIconFn> QImage SwitchArt(DrawIconFn drawIcon) {
    // The plate is drawn at rest whatever the state; only the icon colour and shape tell on from
    // off, in a 20 × 20 box with 5 pixels of plate on each side.
    QImage art = NewArt(kSwitchSize);
    QPainter p(&art);
    DrawPlate(p, QRectF(1, 1, kSwitchSize.width() - 2, kSwitchSize.height() - 2), 6, RestLook());
    drawIcon(p, QRectF(5, 5, 20, 20));
    return art;
}

QImage PageModeArt(bool on) {
    return SwitchArt([on](QPainter& p, const QRectF& box) {
        if (on)
            DrawDoublePageIcon(p, box, kAmber);
        else
            DrawSinglePageIcon(p, box, kSky);
    });
}

// On, right to left, in the amber of a state chosen; off, the usual way, in sky blue.
QImage DirectionArt(bool rightToLeft) {
    return SwitchArt([rightToLeft](QPainter& p, const QRectF& box) {
        DrawReadingDirectionIcon(p, box, rightToLeft ? kAmber : kSky, rightToLeft);
    });
}
} // namespace

// The rest look goes first and the hover look second, so keyed[0] becomes base and keyed[1] hover;
// both are keyed over the same bar rows starting at barTop.
ButtonPictures DrawButton(ButtonIcon icon, const QString& label, int barTop) {
    const auto keyed =
        KeyOverBackdrop({ButtonArt(icon, label, RestLook()), ButtonArt(icon, label, HoverLook())},
                        BarBackdrop(kButtonSize, barTop));
    return {keyed[0], keyed[1]};
}

// The on art is listed first, so keyed[0] is the two-page icon in amber and keyed[1] the
// single-page icon in sky blue.
SwitchPictures DrawPageModeSwitch(int barTop) {
    const auto keyed =
        KeyOverBackdrop({PageModeArt(true), PageModeArt(false)}, BarBackdrop(kSwitchSize, barTop));
    return {keyed[0], keyed[1]};
}

SwitchPictures DrawDirectionSwitch(int barTop) {
    const auto keyed = KeyOverBackdrop({DirectionArt(true), DirectionArt(false)},
                                       BarBackdrop(kSwitchSize, barTop));
    return {keyed[0], keyed[1]};
}

} // namespace skin
