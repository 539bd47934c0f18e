#pragma once
// Small picture files written by the tests themselves.
#include "platform/Color.h"
#include "support/Sandbox.h"

#include <QImage>
#include <QString>

// A picture of one colour, optionally with a different top-left pixel (the colour key of
// the widgets that take it from there).
QImage SolidImage(int width, int height, TColor colour, TColor topLeft = kNoColor);

// Blocks of 16 × 16 in distinct colours: survives a JPEG round trip within a small tolerance.
QImage BlockImage(int width, int height);

// Saves the picture under the sandbox ("JPG", "PNG" or "BMP") and returns the full path.
QString WritePicture(const Sandbox& sandbox, const QString& name, const QImage& image,
                     const char* format, int quality = 100);

QByteArray ReadBytes(const QString& path);

// An RLE8 BMP of a few hundred bytes declaring width × height: a palette and an empty, ended
// run of pixels. Qt's reader allocates the declared picture before it decodes a run.
QByteArray CompressedBmpClaiming(int width, int height);
