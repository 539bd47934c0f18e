/*
 * Draws the picture a slot shows for a page that could not be shown: paper colour the slot's
 * width, a cracked picture frame above and a word-wrapped notice below with the page's name and
 * the reason. The width is capped at the largest picture side and the height is one and a half
 * widths, capped the same way. A width of zero or less, or an image that cannot be allocated,
 * gives an empty bitmap.
 */
#include "reader/PagePlaceholder.h"

#include "imaging/PictureBounds.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

// A picture frame with a crack through it, centred at `centre`, `size` wide.
void DrawBrokenPicture(QPainter& painter, QPointF centre, double size) {
    // The frame is `size` wide and 0.8 of it high, centred on `centre`: for size 400 at (500, 525)
    // it spans x 300 to 700 and y 365 to 685.
    const QRectF frame(centre.x() - size / 2, centre.y() - size * 0.4, size, size * 0.8);
    painter.setPen(QPen(QColor(120, 120, 120), std::max(1.0, size / 24)));
    painter.setBrush(QColor(250, 250, 250));
    painter.drawRect(frame);
    // A hill and a sun, as a picture holds.
    QPainterPath hill;
    hill.moveTo(frame.left(), frame.bottom());
    hill.lineTo(frame.left() + frame.width() * 0.35, frame.top() + frame.height() * 0.45);
    hill.lineTo(frame.left() + frame.width() * 0.6, frame.top() + frame.height() * 0.75);
    hill.lineTo(frame.right(), frame.top() + frame.height() * 0.55);
    hill.lineTo(frame.right(), frame.bottom());
    hill.closeSubpath();
    painter.fillPath(hill, QColor(170, 170, 170));
    painter.setBrush(QColor(170, 170, 170));
    painter.drawEllipse(
        QPointF(frame.right() - frame.width() * 0.22, frame.top() + frame.height() * 0.25),
        size / 14, size / 14);
    // The crack, in the paper's colour, from top to bottom.
    painter.setPen(QPen(QColor(kPlaceholderPaper), std::max(2.0, size / 14)));
    // The crack runs a pixel past the frame's top and bottom, so its outline is cut through at
    // both ends.
    const double x = frame.left() + frame.width() * 0.55;
    painter.drawPolyline(QPolygonF{{x, frame.top() - 1},
                                   {x - size * 0.08, frame.top() + frame.height() * 0.3},
                                   {x + size * 0.06, frame.top() + frame.height() * 0.55},
                                   {x - size * 0.05, frame.top() + frame.height() * 0.8},
                                   {x + size * 0.02, frame.bottom() + 1}});
}

} // namespace

Bitmap PagePlaceholder(int width, const QString& pageName, const QString& reason) {
    if (width <= 0) return {};
    const int side = static_cast<int>(kMaxPictureSide);
    width = std::min(width, side);
    // For width 1000 the image is 1000 by 1500, or 1000 by kMaxPictureSide when that side is
    // smaller.
    const int height = std::min(side, width + width / 2);
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) return {};
    image.fill(kPlaceholderPaper);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const double unit = width / 20.0;
        DrawBrokenPicture(painter, QPointF(width / 2.0, height * 0.35), width * 0.4);
        QFont font = MakeFont(QStringLiteral("Tahoma"), 10);
        // The text is 0.9 units high, kept from 6 to 40 pixels: width 1000 gives a unit of 50, so
        // 45, and 40 is used.
        font.setPixelSize(std::clamp(static_cast<int>(unit * 0.9), 6, 40));
        painter.setFont(font);
        painter.setPen(QColor(60, 60, 60));
        const QRectF text(unit, height * 0.55, width - 2 * unit, height * 0.45 - unit);
        // Only the name within the archive's folder shows; the whole entry path is for the
        // standard error line.
        const QString name = QFileInfo(pageName).fileName();
        // An entry name ending in a separator has no file name, so the whole entry name shows
        // instead.
        painter.drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                         QStringLiteral("This page cannot be shown.\n\n%1\n\n%2")
                             .arg(name.isEmpty() ? pageName : name, reason));
    }
    // The painter ends with the block above, so the image is finished before it is assigned.
    Bitmap page;
    page.Assign(image);
    return page;
}
