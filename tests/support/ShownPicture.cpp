/*
 * Grabs the shown window's screen picture; null if hidden or screenless.
 */
#include "support/ShownPicture.h"

#include <QPixmap>
#include <QScreen>
#include <QWidget>

QImage ShownPicture(QWidget& window) {
    if (!window.isVisible() || !window.screen()) return {};
    return window.screen()->grabWindow(window.winId()).toImage();
}
