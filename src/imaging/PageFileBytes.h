#pragma once
// A page file read whole into memory, for the decoders whose libraries take the whole file
// at once (AVIF, JPEG XL, WebP's animations).
#include "platform/Result.h"

#include <QByteArray>
#include <QString>

// The file's bytes; a failure when it cannot be read or is larger than any page's pixels
// uncompressed, which no real page file is. `kind` names the picture type in the reason.
Result<QByteArray> ReadPageFileBytes(const QString& fileName, const QString& kind);
