#pragma once
// JPEG XL pages through libjxl: the size from the codestream's header without decoding a
// pixel, the first frame of an animation, turned as its orientation field says.
#include "imaging/PictureRowSink.h"
#include "platform/Result.h"

#include <QByteArrayView>
#include <QSize>
#include <QString>

// True when the bytes start as a JPEG XL codestream or container does.
bool IsJpegXl(QByteArrayView head);

// The size the JPEG XL whose first bytes are `head` shows at; empty when its header cannot
// be read from these bytes or declares more than a page of its kind may be.
QSize JpegXlHeaderSize(QByteArrayView head);

// Decodes the JPEG XL file at full size, transparent parts over white, row by row into
// `sink`. A picture declaring more than a page that only decodes whole may be
// (kWholePageLimits) is refused before its pixels are allocated. A failure says why
// ("Invalid JPEG XL image: …").
Result<void> DecodeJpegXlFileRows(const QString& fileName, PictureRowSink& sink);
