/*
 * Draws the slider track and the knobs as art, then hands each piece with a backdrop to
 * KeyOverBackdrop. The track goes over the bar from row kTrackBarTop. The knobs go over a strip
 * taken from the track as it looks on the bar, so a knob's edges match whatever it slides over.
 */
#include "Sliders.h"

#include "Bars.h"
#include "Icons.h"
#include "Keying.h"
#include "SkinStyle.h"

#include <QLinearGradient>
#include <QPainter>

namespace skin {

namespace {
// The knob box starts 8 pixels into the track and is 182 wide: knob centres run from 18 to
// 180. The groove and the tick marks are laid out on that run.
constexpr double kRunStart = 18;
constexpr double kRunEnd = 180;
// The groove runs from x 12 to 186, six pixels past each end of the knob run, and from y 11 to 17.
const QRectF kGroove(12, 11, 174, 6);
// A column of the groove where no tick lies: the backdrop a moving knob sees.
constexpr int kPlainColumn = 78;

QImage TrackArt() {
    QImage art = NewArt(kTrackSize);
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient inset(kGroove.topLeft(), kGroove.bottomLeft());
    inset.setColorAt(0, QColor(8, 10, 15));
    inset.setColorAt(1, QColor(22, 27, 38));
    p.setPen(Qt::NoPen);
    p.setBrush(inset);
    p.drawRoundedRect(kGroove, 3, 3);
    p.setPen(QPen(QColor(96, 112, 142, 110), 1.0));
    p.drawLine(QPointF(kGroove.left() + 3, kGroove.bottom() + 0.5),
               QPointF(kGroove.right() - 3, kGroove.bottom() + 0.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(92, 108, 138));
    for (int i = 0; i <= 4; ++i) {
        // Five ticks run from 18 to 180 in steps of 40.5, shifted half a pixel, giving 18.5, 59,
        // 99.5, 140 and 180.5; column 78 lies between the second and third.
        const double x = kRunStart + (kRunEnd - kRunStart) * i / 4.0 + 0.5;
        p.drawEllipse(QPointF(x, 22), 1.2, 1.2);
    }
    return art;
}

QImage TrackOnBar() {
    const QImage art = TrackArt();
    QImage onBar = BarBackdrop(kTrackSize, kTrackBarTop);
    QPainter p(&onBar);
    p.drawImage(0, 0, art);
    return onBar;
}

// What lies under a knob as it slides along the groove.
QImage KnobBackdrop() {
    // Each row of the knob backdrop is one colour taken from column 78, so the backdrop holds no
    // tick wherever the knob stands.
    const QImage track = TrackOnBar();
    QImage backdrop(kKnobSize, QImage::Format_RGB32);
    for (int y = 0; y < kKnobSize.height(); ++y) {
        const int trackRow = y - 1;
        // Rows above or below the track fall back to the bar's own colour. Knob row 0 maps to
        // track row −1 and so to bar row 3, while rows 1 to 28 map to track rows 0 to 27.
        const QRgb colour = trackRow >= 0 && trackRow < track.height()
                                ? track.pixel(kPlainColumn, trackRow)
                                : BarColour(kTrackBarTop + trackRow).rgb();
        for (int x = 0; x < kKnobSize.width(); ++x)
            backdrop.setPixel(x, y, colour);
    }
    return backdrop;
}

QImage PageKnobArt() {
    QImage art = NewArt(kKnobSize);
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body(4, 3, 12, 24);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(body.translated(0, 1), 4, 4);
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0, kAmberLight);
    fill.setColorAt(0.55, kAmber);
    fill.setColorAt(1, kAmberDark);
    p.setBrush(fill);
    p.setPen(QPen(QColor(140, 80, 18), 1.0));
    p.drawRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), 3.5, 3.5);
    p.setPen(QPen(QColor(138, 78, 16), 1.2, Qt::SolidLine, Qt::RoundCap));
    for (double y : {11.5, 15.0, 18.5})
        p.drawLine(QPointF(7.5, y), QPointF(12.5, y));
    return art;
}

QImage ZoomKnobArt() {
    QImage art = NewArt(kKnobSize);
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(10, 15);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawEllipse(centre + QPointF(0, 1), 8.2, 8.2);
    QLinearGradient fill(QPointF(0, 7), QPointF(0, 23));
    fill.setColorAt(0, kSkyLight);
    fill.setColorAt(1, kSky);
    p.setBrush(fill);
    p.setPen(QPen(kSkyDark, 1.0));
    p.drawEllipse(centre, 7.6, 7.6);
    DrawMagnifierIcon(p, QRectF(centre.x() - 5, centre.y() - 5, 10, 10), QColor(20, 44, 78));
    return art;
}

// Passes the art as a one-element list and keeps the first result.
QImage KeyedKnob(const QImage& art) {
    return KeyOverBackdrop({art}, KnobBackdrop()).front();
}
} // namespace

QImage DrawSliderTrack() {
    return KeyOverBackdrop({TrackArt()}, BarBackdrop(kTrackSize, kTrackBarTop)).front();
}

QImage DrawPageKnob() {
    return KeyedKnob(PageKnobArt());
}
QImage DrawZoomKnob() {
    return KeyedKnob(ZoomKnobArt());
}

} // namespace skin
