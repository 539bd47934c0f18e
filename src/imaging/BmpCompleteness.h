#pragma once
// Qt's BMP reader accepts an uncompressed file whose pixel rows stop early and leaves the
// missing rows as whatever memory held. We refuse such a file as cut short instead.
#include <QString>

// False only when the header describes uncompressed pixel rows that the file is too short
// to hold; every other question about the file is left to the reader.
bool BmpHoldsItsPixels(const QString& fileName);
