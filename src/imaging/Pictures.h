#pragma once
// Picture files: the skin's BMP, JPG and PNG files, comic pages and thumbnails become
// bitmaps here. A load that fails leaves the target exactly as it was, so every caller can
// keep its previous picture.
#include "imaging/PictureBounds.h"
#include "platform/Bitmap.h"

#include <QString>

// Chooses the decoder by the upper-cased extension of the name: ".BMP", ".JPG" or ".PNG".
// False when the file is missing, its extension is another one, or it cannot be decoded
// (truncated, corrupt, not what its extension says, or beyond the interface's size bounds).
// Within a PicturePreload, a file is decoded once for all its loads (PicturePreload.h).
bool LoadPicture(Bitmap& target, const QString& fileName);
// LoadPicture without the preload: always reads and decodes the file.
bool DecodePictureFile(Bitmap& target, const QString& fileName);
// How often DecodePictureFile was asked for this file in this process: what shows a start
// reading each of its pictures once.
int PictureFileDecodes(const QString& fileName);

// Decodes a JPEG file at the smallest of the scales 1/8, 1/4, 1/2 and 1 whose result is
// still at least minWidth × minHeight (full size when even 1/1 is smaller).
bool LoadJpegScaled(Bitmap& target, const QString& fileName, int minWidth, int minHeight);
