#pragma once
// A page's size from the first bytes of its file, read from the picture's header alone:
// no pixel is decoded, so every page of a comic can be measured when it opens.
#include <QByteArray>
#include <QSize>

// How many first bytes of a page file PageHeaderSize needs at most: JPEG headers may follow
// a large EXIF or colour profile block.
inline constexpr qsizetype kPageHeaderBytes = 256 * 1024;

// The size the header of the picture starting `head` declares; empty when the bytes are no
// page picture, the header is cut short or declares a size beyond the picture bounds.
QSize PageHeaderSize(const QByteArray& head);
