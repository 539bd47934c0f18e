/*
 * Builds every font through one helper that sets pixel size, weight, full hinting and
 * antialiasing, and mixes colours channel by channel.
 */
#include "SkinStyle.h"

namespace skin {

namespace {
QFont MakeFont(const QString& family, int pixelSize, bool bold) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}
} // namespace

// Works in floating point on red, green and blue only, and the result is always opaque. Mix(a, b,
// 0) gives a and Mix(a, b, 1) gives b, each with its alpha dropped.
QColor Mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

QFont UiFont(int pixelSize, bool bold) {
    return MakeFont(QStringLiteral("DejaVu Sans Condensed"), pixelSize, bold);
}

QFont TitleFont(int pixelSize) {
    QFont font = MakeFont(QStringLiteral("DejaVu Sans Condensed"), pixelSize, true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    return font;
}

QFont TextFont(int pixelSize, bool bold) {
    return MakeFont(QStringLiteral("DejaVu Sans"), pixelSize, bold);
}

} // namespace skin
