#pragma once
// AVIF pages through libavif: the size from the file's boxes without decoding a pixel, the
// first frame of an image sequence, turned and mirrored as its irot and imir boxes say.
#include "imaging/PictureRowSink.h"
#include "platform/Result.h"

#include <QByteArrayView>
#include <QSize>
#include <QString>

// True when the bytes start with a file type box naming an AVIF brand.
bool IsAvif(QByteArrayView head);

// The size the AVIF whose first bytes are `head` shows at; empty when its boxes cannot be
// read from these bytes or declare more than a page of its kind may be.
QSize AvifHeaderSize(QByteArrayView head);

// Decodes the AVIF file at full size, transparent parts over white, row by row into `sink`.
// A picture declaring more than a page that only decodes whole may be (kWholePageLimits) is
// refused before its pixels are allocated. A failure says why ("Invalid AVIF image: …").
Result<void> DecodeAvifFileRows(const QString& fileName, PictureRowSink& sink);
