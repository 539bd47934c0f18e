#pragma once
// Shrinks a picture by area averaging while its rows arrive, one source row at a time: a
// decoder can hand over each row as it is made, the full-size picture is never held, and
// each finished row of the result is written as soon as its last source row came in.
//
// The same picture as Qt's smooth scaling to the eye (every target pixel is the average of
// the source area it covers), made in two separable passes with 8-bit weights so that each
// pass is a handful of 16-bit vector operations per pixel. Pixels are 32-bit RGB32 rows.
#include <QImage>
#include <QSize>
#include <cstdint>
#include <vector>

class AreaResampler {
public:
    // True when `to` is no larger than `from` on either side and neither is empty: the sizes
    // this class can shrink between. Enlarging is interpolation, left to Qt.
    static bool CanShrink(QSize from, QSize to);

    // `target` must be an RGB32 picture of the target size; its rows are written in order.
    AreaResampler(QSize from, QImage& target);

    // Takes the next source row (from.width() pixels); rows come in order from row 0.
    void AddRow(const QRgb* row);
    // Target rows written so far.
    int RowsDone() const { return nextTargetRow_; }

private:
    // Which source pixels (or rows) make one target pixel (or row), and how much of each
    // counts: weights out of 256, summing to exactly 256.
    struct Span {
        int first = 0;
        int count = 0;
        std::uint16_t weights[4] = {};
        std::vector<std::uint16_t> more; // weights past the fourth, when shrinking a lot
        std::uint16_t Weight(int i) const {
            return i < 4 ? weights[i] : more[static_cast<size_t>(i - 4)];
        }
    };
    static std::vector<Span> Spans(int from, int to);

    void Accumulate(const QRgb* row, std::uint16_t weight);
    void FinishTargetRow();

    QSize from_;
    QImage& target_;
    std::vector<Span> columns_, rows_;
    bool fourTaps_ = true; // no target pixel takes more than four source pixels
    // With four taps: per target pixel its four weights, each repeated for the four bytes of
    // a pixel, ready to be loaded as two vectors.
    std::vector<std::uint16_t> columnWeights_;
    std::vector<std::uint16_t> sum_;   // the target row being made, full source width
    std::vector<std::uint8_t> shrunk_; // that row averaged, with room to read four past it
    int nextSourceRow_ = 0;
    int nextTargetRow_ = 0;
};
