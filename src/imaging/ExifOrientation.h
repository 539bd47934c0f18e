#pragma once
// Which way up a JPEG shows, as its EXIF Orientation tag says. Cameras and phone scanners
// store the sensor's rows as they came and record the turn in the tag instead of turning the
// pixels; a viewer that ignores it shows the picture sideways or mirrored.
#include <QByteArrayView>

// How many first bytes of a JPEG file the tag is looked for in: the EXIF segment comes
// before the picture data, after at most a JFIF segment, and is at most 64 KB.
inline constexpr qsizetype kExifSearchBytes = 256 * 1024;

// The Orientation tag (1 to 8, TIFF's numbering) of the JPEG whose first bytes are `head`,
// read from its first EXIF (APP1) segment; 1, upright as stored, when the bytes are no JPEG,
// carry no EXIF segment, no tag or a value outside 1 to 8. Every offset in the segment is
// checked against the bytes there are: a damaged segment reads as upright.
int JpegOrientation(QByteArrayView head);
