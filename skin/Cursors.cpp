#include "Cursors.h"

#include "CursorHotspots.h"
#include "Keying.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

namespace skin {

namespace {
// Cursors sit on white pages and on black margins alike: a coloured body, a white rim and a
// soft dark halo keep them visible on both.
void DrawOutlined(QPainter& p, const QPainterPath& shape, const QColor& light, const QColor& dark) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 110), 4.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(shape);
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(shape);
    const QRectF bounds = shape.boundingRect();
    QLinearGradient fill(bounds.topLeft(), bounds.bottomRight());
    fill.setColorAt(0, light);
    fill.setColorAt(1, dark);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(shape);
}

// An arrow whose tail rises from the lower right and bends round to point up and to the left,
// its tip on the top-left corner (the hotspot).
QPainterPath BackArrowShape() {
    QPainterPath curve;
    curve.moveTo(26, 30);
    curve.cubicTo(26, 20, 21, 15, 9.5, 9.5);
    QPainterPathStroker stroker;
    stroker.setWidth(5.4);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    QPainterPath head;
    head.moveTo(2.4, 2.4);
    head.lineTo(15.6, 4.6);
    head.lineTo(4.6, 15.6);
    head.closeSubpath();
    return stroker.createStroke(curve).united(head).simplified();
}

QPainterPath ScrollArrowShape() {
    QPainterPath shape;
    const double x = 15.5;
    shape.addRect(QRectF(x - 2.6, 9, 5.2, 14));
    QPainterPath up;
    up.moveTo(x, 2.2);
    up.lineTo(x + 8, 11);
    up.lineTo(x - 8, 11);
    up.closeSubpath();
    QPainterPath down;
    down.moveTo(x, 29.8);
    down.lineTo(x + 8, 21);
    down.lineTo(x - 8, 21);
    down.closeSubpath();
    return shape.united(up).united(down).simplified();
}
} // namespace

QImage DrawCursor(CursorId id) {
    if (FindCursorPicture(id) == nullptr) return {};
    QImage image = NewArt(QSize(kCursorSide, kCursorSide));
    QPainter p(&image);
    if (id == CursorId::DragScroll) {
        DrawOutlined(p, ScrollArrowShape(), QColor(118, 226, 120), QColor(28, 150, 64));
    } else {
        QPainterPath shape = BackArrowShape();
        if (id == CursorId::PointRight) shape = QTransform(-1, 0, 0, 1, kCursorSide, 0).map(shape);
        DrawOutlined(p, shape, QColor(110, 178, 255), QColor(24, 92, 214));
    }
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace skin
