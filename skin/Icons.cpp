/*
 * Draws the skin's icons as vector paths with QPainter. Each public function first opens a Grid on
 * the caller's painter, which saves the painter's state and maps a 24 × 24 design space onto the
 * given box; the function then strokes and fills paths in that space. Pens come from Line, whose
 * widths are in grid units and so grow with the box. DrawPage is shared by the single-page,
 * double-page and reading-direction icons. When the Grid goes out of scope it restores the
 * painter, so the pen, brush and transform an icon sets do not reach later painting by the caller.
 */
#include "Icons.h"

#include <QPainterPath>
#include <cmath>

namespace skin {

namespace {
// Maps the 24 × 24 design grid onto the box for the lifetime of the object.
class Grid {
public:
    // Translating first and then scaling means grid coordinates are scaled before they are offset.
    // With a 48 × 48 box at (100, 10), the design point (12, 12) lands at (124, 34). A box that is
    // not square stretches the icon.
    Grid(QPainter& p, const QRectF& box) : painter_(p) {
        painter_.save();
        painter_.setRenderHint(QPainter::Antialiasing);
        painter_.translate(box.topLeft());
        painter_.scale(box.width() / 24.0, box.height() / 24.0);
    }
    // Pairs with the save in the constructor. Copying is deleted so that each Grid restores
    // exactly once.
    ~Grid() { painter_.restore(); }
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;

private:
    QPainter& painter_;
};

// Round caps and joins soften stroke ends and corners. The width is in grid units, so a width of 2
// on a 48-pixel box draws 4 pixels.
QPen Line(const QColor& colour, double width) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}
} // namespace

// The back panel is an open outline that stops at the lip (19, 11). The front flap is a filled
// quadrilateral stroked with the same pen, so its outline is as thick as the back's.
void DrawOpenFolderIcon(QPainter& p, const QRectF& box, const QColor& colour) {
    Grid grid(p, box);
    QPainterPath back;
    back.moveTo(2, 20);
    back.lineTo(2, 5);
    back.lineTo(9, 5);
    back.lineTo(11, 7.5);
    back.lineTo(19, 7.5);
    back.lineTo(19, 11);
    p.setPen(Line(colour, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(back);
    QPainterPath front;
    front.moveTo(2, 20);
    front.lineTo(6, 11);
    front.lineTo(23, 11);
    front.lineTo(19, 20);
    front.closeSubpath();
    p.setBrush(colour);
    p.drawPath(front);
}

// Three strokes shorten from 11 to 8 to 5 units, leaving room at the lower right for a filled
// pencil whose point is at (12, 21). The pencil is drawn with a thinner pen so its outline stays
// sharp.
void DrawEditListIcon(QPainter& p, const QRectF& box, const QColor& colour) {
    Grid grid(p, box);
    p.setPen(Line(colour, 2.2));
    p.drawLine(QPointF(2, 5), QPointF(13, 5));
    p.drawLine(QPointF(2, 11), QPointF(10, 11));
    p.drawLine(QPointF(2, 17), QPointF(7, 17));
    QPainterPath pencil;
    pencil.moveTo(12, 21);
    pencil.lineTo(12.8, 17);
    pencil.lineTo(20, 9.8);
    pencil.lineTo(23.2, 13);
    pencil.lineTo(16, 20.2);
    pencil.closeSubpath();
    p.setPen(Line(colour, 1.2));
    p.setBrush(colour);
    p.drawPath(pencil);
}

// A ring of radius 10, then a two-curve hook and a dot drawn with no pen, so the dot's radius is
// exactly 1.7 units.
void DrawHelpIcon(QPainter& p, const QRectF& box, const QColor& colour) {
    Grid grid(p, box);
    p.setPen(Line(colour, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(12, 12), 10, 10);
    QPainterPath hook;
    hook.moveTo(8.6, 9.2);
    hook.cubicTo(8.6, 4.8, 15.6, 4.8, 15.6, 9.0);
    hook.cubicTo(15.6, 12.0, 12.0, 11.8, 12.0, 14.6);
    p.setPen(Line(colour, 2.6));
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QPointF(12, 18.4), 1.7, 1.7);
}

// The shaft starts at x 4 while the head's point sits at 3.5, so the shaft's round cap stays
// hidden behind the point.
void DrawBackArrowIcon(QPainter& p, const QRectF& box, const QColor& colour) {
    Grid grid(p, box);
    p.setPen(Line(colour, 3.0));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(4, 12), QPointF(21, 12));
    QPainterPath head;
    head.moveTo(11, 4);
    head.lineTo(3.5, 12);
    head.lineTo(11, 20);
    p.drawPath(head);
}

namespace {
void DrawPage(QPainter& p, const QRectF& page, const QColor& colour) {
    p.setPen(Line(colour, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(page, 1.2, 1.2);
    p.setPen(Line(colour, 1.4));
    const double left = page.left() + 2.4;
    const double right = page.right() - 2.4;
    for (double y = page.top() + 4; y < page.bottom() - 2.5; y += 3.4) {
        p.drawLine(QPointF(left, y), QPointF(right, y));
    }
}
} // namespace

void DrawSinglePageIcon(QPainter& p, const QRectF& box, const QColor& colour) {
    Grid grid(p, box);
    DrawPage(p, QRectF(6.5, 2.5, 11, 19), colour);
}

void DrawDoublePageIcon(QPainter& p, const QRectF& box, const QColor& colour) {
    Grid grid(p, box);
    DrawPage(p, QRectF(1.5, 2.5, 10, 19), colour);
    DrawPage(p, QRectF(12.5, 2.5, 10, 19), colour);
}

void DrawReadingDirectionIcon(QPainter& p, const QRectF& box, const QColor& colour,
                              bool rightToLeft) {
    // Each of these pages is only 13 units tall (bottom 14.5), so DrawPage rules two lines, at y
    // 5.5 and 8.9, leaving the lower part of the grid for the arrow.
    Grid grid(p, box);
    // A spread above an arrow the way its pages are read.
    DrawPage(p, QRectF(2.5, 1.5, 9, 13), colour);
    DrawPage(p, QRectF(12.5, 1.5, 9, 13), colour);
    // Only the head moves. For right-to-left the chevron's point is at x 3 with its arms at x 9;
    // otherwise the point is at 21 with the arms at 15. The shaft stays the same either way.
    const double tip = rightToLeft ? 3 : 21;
    const double back = rightToLeft ? 9 : 15;
    p.setPen(Line(colour, 2.4));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(3.5, 19.5), QPointF(20.5, 19.5));
    QPainterPath head;
    head.moveTo(back, 15.5);
    head.lineTo(tip, 19.5);
    head.lineTo(back, 23.5);
    p.drawPath(head);
}

void DrawMagnifierIcon(QPainter& p, const QRectF& box, const QColor& colour) {
    Grid grid(p, box);
    p.setPen(Line(colour, 2.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
    p.setPen(Line(colour, 3.6));
    p.drawLine(QPointF(15, 15), QPointF(20.5, 20.5));
}

void DrawStarIcon(QPainter& p, const QRectF& box, const QColor& fill, const QColor& outline) {
    Grid grid(p, box);
    QPainterPath star;
    // Ten vertices alternate between radius 11 (the points) and 4.6 (the notches), 36° apart,
    // starting at −90° so the first point is straight up at (12, 1.6). The centre is at 12.6
    // rather than 12 to balance the shape vertically.
    for (int i = 0; i < 10; ++i) {
        const double radius = (i % 2 == 0) ? 11.0 : 4.6;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF point(12 + radius * std::cos(angle), 12.6 + radius * std::sin(angle));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    p.setPen(Line(outline, 1.6));
    p.setBrush(fill);
    p.drawPath(star);
}

void DrawBooksIcon(QPainter& p, const QRectF& box, const QColor& outline) {
    Grid grid(p, box);
    struct Spine {
        QRectF rect;
        QColor colour;
    };
    const Spine spines[] = {{QRectF(2.5, 5, 4, 15), QColor(240, 180, 72)},
                            {QRectF(6.5, 3, 4.5, 17), QColor(236, 110, 86)},
                            {QRectF(11, 6, 3.5, 14), QColor(122, 196, 240)}};
    // The thin outline pen set here is still in effect for the leaning book further down.
    p.setPen(Line(outline, 0.9));
    for (const Spine& spine : spines) {
        p.setBrush(spine.colour);
        p.drawRect(spine.rect);
    }
    // The inner save and restore undo only the rotation. The book is drawn upward from its own
    // origin, so it pivots on its lower-left corner at (17.2, 20), just above the shelf line.
    p.save();
    p.translate(17.2, 20);
    p.rotate(-16);
    p.setBrush(QColor(150, 214, 140));
    p.drawRect(QRectF(0, -15, 4, 15));
    p.restore();
    p.setPen(Line(outline, 1.6));
    p.drawLine(QPointF(1, 20.6), QPointF(23, 20.6));
}

// The back is filled 25 % darker than the front panel so the two read as separate layers. The
// front rounded rectangle is painted over the back's lower part.
void DrawFolderIcon(QPainter& p, const QRectF& box, const QColor& fill, const QColor& outline) {
    Grid grid(p, box);
    QPainterPath folder;
    folder.moveTo(2, 19);
    folder.lineTo(2, 5);
    folder.lineTo(9, 5);
    folder.lineTo(11, 7.5);
    folder.lineTo(22, 7.5);
    folder.lineTo(22, 19);
    folder.closeSubpath();
    p.setPen(Line(outline, 1.1));
    p.setBrush(fill.darker(125));
    p.drawPath(folder);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(2, 9.5, 20, 9.5), 0.8, 0.8);
}

// The body has its top-right corner cut off at (14.5, 2)–(19, 6.5). The two lines that follow draw
// the fold, and the thicker cross is drawn over the page.
void DrawMissingPageIcon(QPainter& p, const QRectF& box, const QColor& fill,
                         const QColor& outline) {
    Grid grid(p, box);
    QPainterPath page;
    page.moveTo(5, 2);
    page.lineTo(14.5, 2);
    page.lineTo(19, 6.5);
    page.lineTo(19, 22);
    page.lineTo(5, 22);
    page.closeSubpath();
    p.setPen(Line(outline, 1.0));
    p.setBrush(fill);
    p.drawPath(page);
    p.drawLine(QPointF(14.5, 2), QPointF(14.5, 6.5));
    p.drawLine(QPointF(14.5, 6.5), QPointF(19, 6.5));
    p.setPen(Line(outline, 1.9));
    p.drawLine(QPointF(8.5, 10), QPointF(15.5, 17));
    p.drawLine(QPointF(15.5, 10), QPointF(8.5, 17));
}

// A full circle, a narrow ellipse for the meridians, the two axes, and two parallels 5 units above
// and below the equator, each stopping short of the rim.
void DrawGlobeIcon(QPainter& p, const QRectF& box, const QColor& colour) {
    Grid grid(p, box);
    p.setPen(Line(colour, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(12, 12), 10, 10);
    p.drawEllipse(QPointF(12, 12), 4.2, 10);
    p.drawLine(QPointF(12, 2), QPointF(12, 22));
    p.drawLine(QPointF(2, 12), QPointF(22, 12));
    p.drawLine(QPointF(3.6, 7), QPointF(20.4, 7));
    p.drawLine(QPointF(3.6, 17), QPointF(20.4, 17));
}

} // namespace skin
