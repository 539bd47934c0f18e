#pragma once
// JPEG files whose frame header claims another picture size than their scans hold: a decoder
// fills what the scans do not cover with grey. Hostile files are made like this.
#include <QByteArray>

// Rewrites the size in the first baseline or progressive frame header; false when there is
// none.
bool ClaimSize(QByteArray& jpeg, int width, int height);

// A JPEG of a few hundred bytes (a 16 × 16 picture) claiming width × height. Empty when it
// could not be made.
QByteArray ClaimingJpeg(int width, int height, bool progressive, bool grey);

// A progressive 16 × 16 JPEG with `scans` scans in all: its last scan repeated until there are
// that many. The decoder reads each repeat as a refinement that refines nothing and passes
// over the whole picture again, which is how a scan bomb keeps it busy. Empty when it could
// not be made (or `scans` is fewer than the encoder wrote).
QByteArray JpegWithScans(int scans);
