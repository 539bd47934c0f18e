#pragma once
// The screens put together from the skin pictures the way the reader lays them out, with
// made-up covers: for the help page's illustrations and for reviewing the look.
#include <QImage>
#include <QPainter>

namespace skin {

// The library screen, 950 × 725: shelves with covers, a list, a missing book, link tiles.
QImage MockLibraryScreen();

// The reader's tool bar, `width` pixels wide, on page 12 of 24.
QImage MockReaderBar(int width);

// Draws a colour-keyed picture as the reader does: its top-left colour is see-through.
void DrawKeyed(QPainter& p, QPoint at, const QImage& picture);

// A made-up comic cover, 115 × 160, different for every number.
QImage MockCover(int number);

} // namespace skin
