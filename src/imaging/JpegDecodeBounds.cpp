/*
 * Judges a JPEG's decode cost from its parsed header. The coefficient buffer of a multi-scan or
 * buffered decode is added to four bytes per output pixel, and both figures are checked against
 * fixed caps.
 */
#include "imaging/JpegDecodeBounds.h"

#include <cstdio>
#include <jpeglib.h>

void LimitJpegMemory(jpeg_decompress_struct& cinfo) {
    cinfo.mem->max_memory_to_use = kJpegLibraryMemory;
}

std::int64_t JpegCoefficientBytes(const jpeg_decompress_struct& cinfo) {
    if (!jpeg_has_multiple_scans(const_cast<jpeg_decompress_struct*>(&cinfo)) &&
        !cinfo.buffered_image)
        return 0;
    std::int64_t total = 0;
    for (int i = 0; i < cinfo.num_components; ++i) {
        const jpeg_component_info& c = cinfo.comp_info[i];
        // The library rounds each component up to whole MCUs.
        const std::int64_t h = c.h_samp_factor > 0 ? c.h_samp_factor : 1;
        const std::int64_t v = c.v_samp_factor > 0 ? c.v_samp_factor : 1;
        // Each component's block count is rounded up to a whole multiple of its sampling factor;
        // for example, 101 blocks across with h = 2 count as 102.
        const std::int64_t columns = (std::int64_t(c.width_in_blocks) + h - 1) / h * h;
        const std::int64_t rows = (std::int64_t(c.height_in_blocks) + v - 1) / v * v;
        total += columns * rows * std::int64_t(sizeof(JBLOCK));
    }
    return total;
}

bool JpegDecodeWithinBounds(const jpeg_decompress_struct& cinfo) {
    const std::int64_t coefficients = JpegCoefficientBytes(cinfo);
    // Four bytes per output pixel, the width of the BGRA or CMYK rows the decoder writes.
    const std::int64_t pixels =
        std::int64_t(cinfo.output_width) * std::int64_t(cinfo.output_height) * 4;
    return coefficients <= kMaxJpegCoefficientBytes && coefficients + pixels <= kMaxJpegDecodeBytes;
}
