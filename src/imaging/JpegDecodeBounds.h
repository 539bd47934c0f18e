#pragma once
// What decoding a JPEG may cost, judged from its header before a pixel is decoded. A file of a
// few kilobytes can claim 10000 × 10000 pixels; decoding it would take hundreds of megabytes,
// and a progressive file needs all its DCT coefficients in memory on top. Real pages, large
// scans included, stay well inside these bounds.
#include <cstdint>

struct jpeg_decompress_struct;

// The coefficients a progressive (or otherwise multi-scan) file keeps for the whole picture.
constexpr std::int64_t kMaxJpegCoefficientBytes = std::int64_t(128) << 20;
// Those coefficients plus the decoded pixels.
constexpr std::int64_t kMaxJpegDecodeBytes = std::int64_t(256) << 20;
// Everything libjpeg allocates for one picture: the coefficients and its working rows.
constexpr long kJpegLibraryMemory = 160L << 20;

// Caps libjpeg's own allocations; call right after jpeg_create_decompress. Past the cap the
// library fails the picture instead of allocating.
void LimitJpegMemory(jpeg_decompress_struct& cinfo);

// The bytes the coefficient buffer takes: 0 for a single-scan file decoded row by row.
// Valid once the header has been read.
std::int64_t JpegCoefficientBytes(const jpeg_decompress_struct& cinfo);

// True when decoding at the chosen output size (after jpeg_calc_output_dimensions) stays
// within both bounds.
bool JpegDecodeWithinBounds(const jpeg_decompress_struct& cinfo);
