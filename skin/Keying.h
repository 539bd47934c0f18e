#pragma once
// Colour-keyed pictures without key-coloured fringes.
//
// The reader draws a keyed picture by skipping every pixel of exactly the key colour. Soft
// (anti-aliased) edges must therefore never be blended with the key: the art is painted on a
// transparent canvas and then laid over the backdrop that it will really sit on, and only the
// pixels that the art does not touch at all become the key.
#include <QImage>
#include <vector>

namespace skin {

// A fully transparent canvas to paint art on.
QImage NewArt(QSize size);

// Lays each art over the backdrop and keys what none of the arts covers. Pictures that the
// reader swaps in place (a button and its hover look, the two states of a switch) are keyed
// together, so they cover exactly the same pixels and one never leaves remnants of the other.
std::vector<QImage> KeyOverBackdrop(const std::vector<QImage>& arts, const QImage& backdrop);

// An opaque copy in the 32-bit RGB format the writers expect, with any pixel that happens to
// equal a reserved key colour nudged by one step so that it stays visible.
QImage Opaque(const QImage& image);

} // namespace skin
