#pragma once
// Small line and solid icons, each designed on a 24 × 24 grid and drawn into any box.
#include <QColor>
#include <QPainter>
#include <QRectF>

namespace skin {

void DrawOpenFolderIcon(QPainter& p, const QRectF& box, const QColor& colour);
void DrawEditListIcon(QPainter& p, const QRectF& box, const QColor& colour);
void DrawHelpIcon(QPainter& p, const QRectF& box, const QColor& colour);
void DrawBackArrowIcon(QPainter& p, const QRectF& box, const QColor& colour);
void DrawSinglePageIcon(QPainter& p, const QRectF& box, const QColor& colour);
void DrawDoublePageIcon(QPainter& p, const QRectF& box, const QColor& colour);
// Two pages over an arrow pointing the way they are read.
void DrawReadingDirectionIcon(QPainter& p, const QRectF& box, const QColor& colour,
                              bool rightToLeft);
void DrawMagnifierIcon(QPainter& p, const QRectF& box, const QColor& colour);
void DrawStarIcon(QPainter& p, const QRectF& box, const QColor& fill, const QColor& outline);
void DrawBooksIcon(QPainter& p, const QRectF& box, const QColor& outline);
void DrawFolderIcon(QPainter& p, const QRectF& box, const QColor& fill, const QColor& outline);
void DrawMissingPageIcon(QPainter& p, const QRectF& box, const QColor& fill, const QColor& outline);
void DrawGlobeIcon(QPainter& p, const QRectF& box, const QColor& colour);

} // namespace skin
