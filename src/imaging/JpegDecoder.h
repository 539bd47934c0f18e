#pragma once
// JPEG decoding straight into a bitmap's 32-bit rows. Every decode shows the picture the way
// up its EXIF Orientation tag says (ExifOrientation.h): sizes here are the turned ones.
#include "imaging/PictureBounds.h"
#include "imaging/PictureRowSink.h"
#include "platform/Bitmap.h"
#include "platform/Result.h"

#include <QByteArray>
#include <QRgb>
#include <QString>

// Decodes the whole picture at full size. A decoder error leaves the target untouched and
// fails with its reason ("Invalid JPEG image: ..."). A file that ends early still loads: the
// decoder fills the missing rows with grey, as picture viewers show it. Every decoder here refuses
// a picture whose header declares a size beyond `limits`, or that has more than kMaxJpegScans
// scans.
Result<void> DecodeJpegFile(Bitmap& target, const QString& fileName,
                            PictureLimits limits = kPageLimits);

// The same at the smallest of the scales 1/8, 1/4, 1/2 and 1 whose result still reaches
// minWidth × minHeight. A failure says why.
Result<void> DecodeJpegFileScaled(Bitmap& target, const QString& fileName, int minWidth,
                                  int minHeight, PictureLimits limits = kPageLimits);

// Decodes at the smallest of the scales 1/coarsest … 1/1 (each a power of two) whose result
// still reaches minWidth × minHeight, row by row into `sink`. A failure (of the file, a
// refusal by the sink or a cancel) says why; the rows handed out so far are then of no use.
// A turned picture is decoded whole at that scale first, then handed on turned.
Result<void> DecodeJpegFileRows(const QString& fileName, int minWidth, int minHeight,
                                unsigned coarsest, PictureRowSink& sink);

// The size the JPEG whose first bytes are `head` shows at, turned as its EXIF says, from its
// header alone; empty when the header cannot be read or is beyond the page bounds.
QSize JpegHeaderSize(const QByteArray& head);

// Succeeds when JPEG data in memory decodes from start to end within `limits`, a row at a time
// (nothing but one row is allocated for the pixels). For a picture from outside that is kept
// and decoded again later: what fails or takes too long here never gets that far. A failure
// says why.
Result<void> JpegDecodesWhole(const QByteArray& bytes, PictureLimits limits);
