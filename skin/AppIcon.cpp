/*
 * Draws the reader's icon with a QPainter and saves it as PNG and SVG files. DrawAppIcon paints a
 * rounded gradient tile, then two page shapes outlined in the shadow colour, then coloured panels
 * when the icon is large enough, and last a spine line. WriteAppIcons renders one PNG for each
 * size in kAppIconSizes and one 256-unit SVG. Each failed write adds a message to the returned
 * list instead of ending the run.
 */
#include "AppIcon.h"

#include "SkinStyle.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QSvgGenerator>

namespace skin {

namespace {

QPolygonF Page(qreal s, bool left) {
    // Each page leans away from the spine a little, like a comic lying open.
    const qreal spine = 0.5 * s;
    // Example with s = 100: the left page is (50,30), (14,24), (14,76), (50,80), so its outer edge
    // is a little higher than its spine edge.
    const qreal outer = left ? 0.14 * s : 0.86 * s;
    return QPolygonF({QPointF(spine, 0.30 * s), QPointF(outer, 0.24 * s), QPointF(outer, 0.76 * s),
                      QPointF(spine, 0.80 * s)});
}

void DrawPanels(QPainter& p, qreal s, bool left) {
    // Two panels a page, in the amber of everything the user can press.
    const qreal x0 = left ? 0.19 * s : 0.54 * s;
    const qreal w = 0.27 * s;
    p.setPen(Qt::NoPen);
    // The colours swap between the pages: amber on top-left and bottom-right, sky on the other
    // two.
    p.setBrush(left ? kAmber : kSky);
    p.drawRect(QRectF(x0, 0.33 * s, w, 0.19 * s));
    p.setBrush(left ? kSky : kAmber);
    p.drawRect(QRectF(x0, 0.55 * s, w, 0.17 * s));
}

} // namespace

void DrawAppIcon(QPainter& p, int size) {
    const qreal s = size;
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient tile(0, 0, 0, s);
    tile.setColorAt(0, kBarHighlight);
    tile.setColorAt(1, kBarBottom);
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(0.03 * s, 0.03 * s, 0.94 * s, 0.94 * s), 0.2 * s, 0.2 * s);

    p.setBrush(QColor(244, 241, 234));
    // The pen is kept at least 1 px wide; at 16 px the scaled width would be only 0.32.
    p.setPen(QPen(kBarShadow, qMax<qreal>(1.0, 0.02 * s)));
    p.drawPolygon(Page(s, true));
    p.drawPolygon(Page(s, false));
    // Of the listed sizes, only the 16 px icon has no panels.
    if (size >= 22) {
        DrawPanels(p, s, true);
        DrawPanels(p, s, false);
    }
    // The spine is drawn last so that it lies over the inner edges of both page outlines.
    p.setPen(QPen(kAmberDark, qMax<qreal>(1.0, 0.03 * s)));
    p.drawLine(QPointF(0.5 * s, 0.30 * s), QPointF(0.5 * s, 0.80 * s));
}

QStringList WriteAppIcons(const QString& folder) {
    QStringList problems;
    const QDir root(folder);
    for (const int size : kAppIconSizes) {
        const QString dir = QStringLiteral("hicolor/%1x%1/apps").arg(size);
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The painter lives in its own block so that painting has ended before the image is
            // saved.
            QPainter p(&image);
            DrawAppIcon(p, size);
        }
        if (!root.mkpath(dir) || !image.save(root.filePath(dir + "/quillzen.png"), "PNG"))
            problems << QStringLiteral("%1/quillzen.png: cannot be written").arg(dir);
    }
    const QString scalable = QStringLiteral("hicolor/scalable/apps");
    // Returns early with the PNG problems plus this one; the SVG is not attempted.
    if (!root.mkpath(scalable)) return problems << scalable + QStringLiteral(": cannot be made");
    QSvgGenerator svg;
    svg.setFileName(root.filePath(scalable + QStringLiteral("/quillzen.svg")));
    svg.setSize(QSize(256, 256));
    svg.setViewBox(QRect(0, 0, 256, 256));
    svg.setTitle(QStringLiteral("Quillzen CBR Reader"));
    {
        // The painter is destroyed at the end of the block, which ends painting so the generator
        // can write the file.
        QPainter p;
        if (!p.begin(&svg))
            return problems << scalable + QStringLiteral("/quillzen.svg: cannot be written");
        DrawAppIcon(p, 256);
    }
    return problems;
}

} // namespace skin
