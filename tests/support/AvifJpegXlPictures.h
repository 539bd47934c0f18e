#pragma once
// AVIF and JPEG XL page files made at run time through the same libraries the reader decodes
// them with, and hostile ones whose headers declare far more than any page.
#include <QByteArray>
#include <QImage>
#include <vector>

// True when libavif was built with an encoder (Debian's is, with libaom).
bool AvifCanEncode();

// The frames (all of one size; more than one makes an image sequence) as a lossless AVIF,
// turned as `orientation` (EXIF numbering, 1 to 8) says through irot and imir boxes. Empty
// when the picture cannot be encoded.
QByteArray AvifBytes(const std::vector<QImage>& frames, int orientation = 1);

// The same as a lossless JPEG XL codestream (an animation for more than one frame), the turn
// in its orientation field.
QByteArray JpegXlBytes(const std::vector<QImage>& frames, int orientation = 1);

// The file with every image spatial extent box (ispe) declaring width × height instead.
QByteArray AvifClaiming(QByteArray avif, quint32 width, quint32 height);

// The codestream with its size header declaring width × height instead; the bits after it
// are kept as they were. Empty when `jxl` is no bare codestream.
QByteArray JpegXlClaiming(const QByteArray& jxl, quint32 width, quint32 height);
