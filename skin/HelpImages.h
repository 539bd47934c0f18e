#pragma once
// Illustrations of the help page, made from the skin itself so that they always match it.
#include <QImage>

namespace skin {

inline constexpr QSize kHelpLibrarySize(760, 580);   // the library screen at 80 %
inline constexpr QSize kHelpLibraryBarSize(216, 35); // Open, Edit and Help on the bar
inline constexpr QSize kHelpReaderBarSize(600, 35);  // the reader's tool bar

QImage DrawHelpLibrary();
QImage DrawHelpLibraryBar();
QImage DrawHelpReaderBar();

} // namespace skin
