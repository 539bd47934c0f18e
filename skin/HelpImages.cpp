/*
 * Builds the help page's three illustrations from the mocked screens: the library scaled smoothly
 * to 760 × 580, its top-left 216 × 35 bar corner, and a 600-wide reader bar.
 */
#include "HelpImages.h"

#include "ScreenMock.h"

namespace skin {

QImage DrawHelpLibrary() {
    return MockLibraryScreen().scaled(kHelpLibrarySize, Qt::IgnoreAspectRatio,
                                      Qt::SmoothTransformation);
}

QImage DrawHelpLibraryBar() {
    return MockLibraryScreen().copy(QRect(QPoint(0, 0), kHelpLibraryBarSize));
}

QImage DrawHelpReaderBar() {
    return MockReaderBar(kHelpReaderBarSize.width());
}

} // namespace skin
