/*
 * Two sunken frames for the theme editor. ColourPanel fills its inside with one TColor and
 * repaints only when that colour changes. PreviewPanel scales a picture once, in ShowPicture, to
 * its inside size at that moment and paints that copy over black, so it needs its final size
 * before a picture arrives.
 */
#include "appearance/ThemePanels.h"

#include <QPainter>

ColourPanel::ColourPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

void ColourPanel::SetColor(TColor colour) {
    // An equal colour asks for no repaint.
    if (colour == colour_) return;
    colour_ = colour;
    update();
}

void ColourPanel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(contentsRect(), QColor(ColorToPixel(colour_)));
    painter.end();
    // The base class paints last, so the sunken frame is drawn over the fill.
    QFrame::paintEvent(event);
}

PreviewPanel::PreviewPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

void PreviewPanel::ShowPicture(const Bitmap& picture) {
    const QSize inside = contentsRect().size();
    // A panel not yet sized keeps what it showed before.
    if (picture.IsEmpty() || inside.isEmpty()) return;
    Bitmap shown(inside.width(), inside.height());
    shown.StretchHalftone(picture, shown.Rect());
    shown_ = std::move(shown);
    update();
}

void PreviewPanel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(contentsRect(), Qt::black);
    if (!shown_.IsEmpty()) painter.drawImage(contentsRect().topLeft(), shown_.Image());
    painter.end();
    QFrame::paintEvent(event);
}
