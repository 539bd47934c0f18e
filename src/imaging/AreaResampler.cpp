/*
 * Builds, for every target column and every target row, the run of source pixels it covers and
 * their weights in 256ths, then shrinks as rows arrive. Each source row is multiplied by its row
 * weight into a 16-bit sum one source row wide. Once a target row's last source row has been
 * added, that sum is rounded back to bytes and cleared. The averaged row is then narrowed by the
 * column spans into the target scanline. The running sum and the two row counters carry over
 * between calls, so AddRow must get source rows in order from row 0.
 */
#include "imaging/AreaResampler.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// Weights are in 256ths, so turning a weighted sum back into a byte is adding 128 and shifting
// right by 8.
constexpr int kWeightOne = 256;
// Bytes the averaged row reserves past its end, so that the four-pixel path may always read
// four whole pixels.
constexpr int kRowSlack = 16;
} // namespace

bool AreaResampler::CanShrink(QSize from, QSize to) {
    // Spans divides by the target length and the weights divide by the source length, so neither
    // side may be zero.
    return !from.isEmpty() && !to.isEmpty() && to.width() <= from.width() &&
           to.height() <= from.height();
}

// Target pixel i covers the source from i·from/to to (i+1)·from/to; in units of 1/to of a
// source pixel both ends are whole numbers, so the weights come out exact before rounding.
std::vector<AreaResampler::Span> AreaResampler::Spans(int from, int to) {
    std::vector<Span> spans(static_cast<size_t>(to));
    for (int i = 0; i < to; ++i) {
        // The products are taken in long long because i·from can exceed int for large pictures.
        const long long begin = static_cast<long long>(i) * from;
        const long long end = begin + from;
        Span& span = spans[static_cast<size_t>(i)];
        // Example, 3 source pixels to 2: target 0 runs from 0 to 3 in halves, giving first = 0 and
        // count = 2; target 1 runs from 3 to 6, giving first = 1 and count = 2. The end - 1 keeps
        // a span that ends exactly on a pixel border from reaching into the next pixel.
        span.first = static_cast<int>(begin / to);
        span.count = static_cast<int>((end - 1) / to) - span.first + 1;
        int total = 0, largest = 0;
        std::vector<std::uint16_t> weights(static_cast<size_t>(span.count));
        for (int k = 0; k < span.count; ++k) {
            const long long pixelBegin = static_cast<long long>(span.first + k) * to;
            const long long covered = std::min(end, pixelBegin + to) - std::max(begin, pixelBegin);
            // In that example target 0 covers 2 halves of pixel 0 and 1 half of pixel 1, giving
            // weights (512+1)/3 = 171 and (256+1)/3 = 85, which already add up to 256.
            weights[static_cast<size_t>(k)] =
                static_cast<std::uint16_t>((covered * kWeightOne + from / 2) / from);
            total += weights[static_cast<size_t>(k)];
            // Ties keep the earlier pixel: with three equal thirds of 85 each, pixel 0 counts as
            // the largest and is raised to 86.
            if (weights[static_cast<size_t>(k)] > weights[static_cast<size_t>(largest)])
                largest = k;
        }
        // Rounding may leave the sum a little off 256; the largest share takes the difference,
        // so that a flat colour stays exactly that colour.
        weights[static_cast<size_t>(largest)] =
            static_cast<std::uint16_t>(weights[static_cast<size_t>(largest)] + kWeightOne - total);
        // Weight reads the first four weights from the inline array and any later ones from more,
        // in the order they are stored here.
        for (int k = 0; k < span.count; ++k) {
            if (k < 4)
                span.weights[k] = weights[static_cast<size_t>(k)];
            else
                span.more.push_back(weights[static_cast<size_t>(k)]);
        }
    }
    return spans;
}

AreaResampler::AreaResampler(QSize from, QImage& target)
    : from_(from), target_(target), columns_(Spans(from.width(), target.width())),
      rows_(Spans(from.height(), target.height())) {
    // One 16-bit total is kept per byte of a source row, the unused fourth byte included, so a row
    // 1000 pixels wide needs 4000 entries.
    const size_t bytes = static_cast<size_t>(from.width()) * 4;
    sum_.assign(bytes, 0);
    shrunk_.assign(bytes + kRowSlack, 0);
    fourTaps_ =
        std::all_of(columns_.begin(), columns_.end(), [](const Span& s) { return s.count <= 4; });
    if (fourTaps_) {
        // Each target pixel gets 16 entries, w0 to w3 each four times, so the lanes line up with
        // the unpacked bytes of pixels 0 and 1, then 2 and 3. A span shorter than four pixels
        // carries zero weights for the rest.
        columnWeights_.reserve(columns_.size() * 16);
        for (const Span& span : columns_)
            for (const std::uint16_t weight : span.weights)
                columnWeights_.insert(columnWeights_.end(), 4, weight);
    }
}

void AreaResampler::AddRow(const QRgb* row) {
    const int y = nextSourceRow_++;
    // A source row on the border of two target rows counts for both, each with its share.
    while (nextTargetRow_ < target_.height()) {
        const Span& span = rows_[static_cast<size_t>(nextTargetRow_)];
        if (y < span.first || y >= span.first + span.count) return;
        Accumulate(row, span.Weight(y - span.first));
        // Only a span's last row closes its target row, and the loop then tries the same source
        // row on the next one. With 3 rows to 2, source row 1 is added to target row 0 with weight
        // 85, closes it, and is then added to target row 1 with weight 85.
        if (y != span.first + span.count - 1) return;
        FinishTargetRow();
    }
}

// sum += row · weight, byte by byte. Weights out of 256 keep every sum within 16 bits.
void AreaResampler::Accumulate(const QRgb* row, std::uint16_t weight) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(row);
    std::uint16_t* sum = sum_.data();
    const size_t n = sum_.size();
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i w = _mm_set1_epi16(static_cast<short>(weight));
    // Sixteen source bytes are handled per step, widened to two vectors of eight 16-bit lanes. The
    // low half of each product is the whole product, since 255·256 fits in 16 bits.
    for (; i + 16 <= n; i += 16) {
        const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        auto* lo = reinterpret_cast<__m128i*>(sum + i);
        auto* hi = reinterpret_cast<__m128i*>(sum + i + 8);
        _mm_storeu_si128(lo, _mm_add_epi16(_mm_loadu_si128(lo),
                                           _mm_mullo_epi16(_mm_unpacklo_epi8(in, zero), w)));
        _mm_storeu_si128(hi, _mm_add_epi16(_mm_loadu_si128(hi),
                                           _mm_mullo_epi16(_mm_unpackhi_epi8(in, zero), w)));
    }
#endif
    for (; i < n; ++i)
        sum[i] = static_cast<std::uint16_t>(sum[i] + bytes[i] * weight);
}

void AreaResampler::FinishTargetRow() {
    // The row's sums averaged back to bytes, and cleared for the next target row.
    const size_t n = sum_.size();
    std::uint16_t* sum = sum_.data();
    std::uint8_t* shrunk = shrunk_.data();
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(kWeightOne / 2);
    for (; i + 16 <= n; i += 16) {
        auto* lo = reinterpret_cast<__m128i*>(sum + i);
        auto* hi = reinterpret_cast<__m128i*>(sum + i + 8);
        // Even the largest total, 255·256 + 128, still fits in 16 bits, so the saturating pack
        // never clips.
        const __m128i a = _mm_srli_epi16(_mm_add_epi16(_mm_loadu_si128(lo), half), 8);
        const __m128i b = _mm_srli_epi16(_mm_add_epi16(_mm_loadu_si128(hi), half), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(shrunk + i), _mm_packus_epi16(a, b));
        _mm_storeu_si128(lo, zero);
        _mm_storeu_si128(hi, zero);
    }
#endif
    for (; i < n; ++i) {
        shrunk[i] = static_cast<std::uint8_t>((sum[i] + kWeightOne / 2) >> 8);
        sum[i] = 0;
    }

    // The row counter moves on here, which is what lets the loop in AddRow try the next target
    // row.
    auto* out = reinterpret_cast<QRgb*>(target_.scanLine(nextTargetRow_++));
    const int width = target_.width();
    int x = 0;
#if defined(__SSE2__)
    if (fourTaps_) {
        // Four neighbouring source pixels at once, the unused ones weighted 0.
        const std::uint16_t* weights = columnWeights_.data();
        for (; x < width; ++x, weights += 16) {
            // This reads 16 bytes from the span's first pixel even near the row's end, which the
            // kRowSlack bytes make room for.
            const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(
                shrunk + static_cast<size_t>(columns_[static_cast<size_t>(x)].first) * 4));
            const __m128i w01 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights));
            const __m128i w23 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + 8));
            __m128i total = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(in, zero), w01),
                                          _mm_mullo_epi16(_mm_unpackhi_epi8(in, zero), w23));
            // Lanes 0 to 3 hold pixels 0 and 2 weighted and lanes 4 to 7 hold pixels 1 and 3.
            // Shifting by 8 bytes folds them into one pixel's four channel sums.
            total = _mm_add_epi16(total, _mm_srli_si128(total, 8));
            total = _mm_srli_epi16(_mm_add_epi16(total, half), 8);
            out[x] =
                static_cast<QRgb>(_mm_cvtsi128_si32(_mm_packus_epi16(total, zero))) | 0xFF000000u;
        }
        return;
    }
#endif
    for (; x < width; ++x) {
        const Span& s = columns_[static_cast<size_t>(x)];
        // Each channel starts at 128 so that the shift rounds. In memory a QRgb on a little-endian
        // machine is blue, green, red, then alpha; alpha is skipped here because qRgb makes the
        // pixel opaque.
        unsigned b = kWeightOne / 2, g = kWeightOne / 2, r = kWeightOne / 2;
        const std::uint8_t* p = shrunk + static_cast<size_t>(s.first) * 4;
        for (int k = 0; k < s.count; ++k, p += 4) {
            const unsigned w = s.Weight(k);
            b += p[0] * w;
            g += p[1] * w;
            r += p[2] * w;
        }
        out[x] = qRgb(static_cast<int>(r >> 8), static_cast<int>(g >> 8), static_cast<int>(b >> 8));
    }
}
