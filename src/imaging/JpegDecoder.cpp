#include "imaging/JpegDecoder.h"

#include "imaging/JpegDecodeBounds.h"
#include "imaging/JpegErrors.h"
#include "imaging/PictureBounds.h"

#include <QFile>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// libjpeg calls its progress monitor before it absorbs each piece of input, scan by scan; the
// monitor ends the decode, through the error manager's jump, once a file has too many scans.
void RefuseEndlessScans(j_common_ptr common) {
    const auto* cinfo = reinterpret_cast<j_decompress_ptr>(common);
    if (common->is_decompressor && cinfo->input_scan_number > kMaxJpegScans)
        common->err->error_exit(common);
}

struct Decompressor {
    Decompressor() {
        cinfo.err = errors.Manager();
        progress.progress_monitor = RefuseEndlessScans;
    }
    ~Decompressor() { jpeg_destroy_decompress(&cinfo); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    // After jpeg_create_decompress, which clears every other field of cinfo.
    void Created() {
        cinfo.progress = &progress;
        LimitJpegMemory(cinfo);
    }

    jpeg_decompress_struct cinfo{};
    JpegErrors errors{};
    jpeg_progress_mgr progress{};
};

bool IsCmyk(const jpeg_decompress_struct& cinfo) {
    return cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
}

// What the caller wants: the full size, or the smallest scale that reaches a size.
struct Request {
    bool scaled = false;
    int minWidth = 0;
    int minHeight = 0;
    unsigned coarsest = 8; // the smallest scale allowed is 1/coarsest
    PictureLimits limits = kPageLimits;
};

// The smallest DCT scale whose output still reaches the wanted size, as the library
// itself rounds scaled sizes.
void ChooseScale(jpeg_decompress_struct& cinfo, const Request& request) {
    cinfo.scale_num = 1;
    for (const unsigned denominator : {8u, 4u, 2u, 1u}) {
        if (denominator > request.coarsest) continue;
        cinfo.scale_denom = denominator;
        jpeg_calc_output_dimensions(&cinfo);
        if (static_cast<long long>(cinfo.output_width) >= request.minWidth &&
            static_cast<long long>(cinfo.output_height) >= request.minHeight)
            return;
    }
}

// Phase one: the header, the output colour space and the output size. The source is a file
// or, when file is null, the bytes in memory.
bool ReadHeader(Decompressor& d, FILE* file, const QByteArray* bytes, const Request& request) {
    jpeg_decompress_struct& cinfo = d.cinfo;
    if (setjmp(d.errors.jump)) return false;
    jpeg_create_decompress(&cinfo);
    d.Created();
    if (file)
        jpeg_stdio_src(&cinfo, file);
    else
        jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes->constData()),
                     static_cast<unsigned long>(bytes->size()));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) return false;
    if (!PictureSizeAcceptable(cinfo.image_width, cinfo.image_height, request.limits)) return false;
    // CMYK pixels have our pixel's width: they are decoded in place and turned into colours.
    cinfo.out_color_space = IsCmyk(cinfo) ? JCS_CMYK : JCS_EXT_BGRA;
    if (request.scaled)
        ChooseScale(cinfo, request);
    else
        jpeg_calc_output_dimensions(&cinfo);
    return JpegDecodeWithinBounds(cinfo);
}

// Adobe's files store CMYK inverted (255 means no ink); others store the ink itself.
void CmykToColours(QRgb* row, int width, bool inverted) {
    auto* p = reinterpret_cast<unsigned char*>(row);
    for (int x = 0; x < width; ++x, p += 4) {
        unsigned c = p[0], m = p[1], yellow = p[2], k = p[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            yellow = 255 - yellow;
            k = 255 - k;
        }
        p[0] = static_cast<unsigned char>(yellow * k / 255);
        p[1] = static_cast<unsigned char>(m * k / 255);
        p[2] = static_cast<unsigned char>(c * k / 255);
        p[3] = 0xFF;
    }
}

// Phase two: every scan line straight into the row the sink gives for it.
bool ReadPixels(Decompressor& d, JpegRowSink& sink) {
    jpeg_decompress_struct& cinfo = d.cinfo;
    if (setjmp(d.errors.jump)) return false;
    jpeg_start_decompress(&cinfo);
    const bool cmyk = IsCmyk(cinfo);
    const int width = static_cast<int>(cinfo.output_width);
    while (cinfo.output_scanline < cinfo.output_height) {
        if (sink.Cancelled()) return false;
        QRgb* out = sink.Row(static_cast<int>(cinfo.output_scanline));
        JSAMPROW row = reinterpret_cast<JSAMPROW>(out);
        jpeg_read_scanlines(&cinfo, &row, 1);
        if (cmyk) CmykToColours(out, width, cinfo.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

bool DecodeRows(const QString& fileName, const Request& request, JpegRowSink& sink) {
    const std::unique_ptr<FILE, int (*)(FILE*)> file(
        std::fopen(QFile::encodeName(fileName).constData(), "rb"), &std::fclose);
    if (!file) return false;
    Decompressor d;
    if (!ReadHeader(d, file.get(), nullptr, request)) return false;
    if (!sink.Begin(static_cast<int>(d.cinfo.output_width),
                    static_cast<int>(d.cinfo.output_height)))
        return false;
    return ReadPixels(d, sink);
}

// The whole picture as one image.
class ImageSink : public JpegRowSink {
public:
    bool Begin(int width, int height) override {
        image = QImage(width, height, QImage::Format_RGB32);
        return !image.isNull();
    }
    QRgb* Row(int y) override { return reinterpret_cast<QRgb*>(image.scanLine(y)); }
    QImage image;
};

bool Decode(Bitmap& target, const QString& fileName, const Request& request) {
    ImageSink sink;
    if (!DecodeRows(fileName, request, sink)) return false;
    target.Assign(sink.image);
    return true;
}

// Takes every row in turn into one row of its own: the decode is checked, nothing is kept.
class DiscardingSink : public JpegRowSink {
public:
    bool Begin(int width, int) override {
        row_.resize(static_cast<size_t>(width));
        return true;
    }
    QRgb* Row(int) override { return row_.data(); }

private:
    std::vector<QRgb> row_;
};

} // namespace

bool JpegDecodesWhole(const QByteArray& bytes, PictureLimits limits) {
    // An empty buffer is an error of the library's own.
    if (bytes.isEmpty()) return false;
    Decompressor d;
    if (!ReadHeader(d, nullptr, &bytes, Request{false, 0, 0, 8, limits})) return false;
    DiscardingSink sink;
    return sink.Begin(static_cast<int>(d.cinfo.output_width), 0) && ReadPixels(d, sink);
}

bool DecodeJpegFile(Bitmap& target, const QString& fileName, PictureLimits limits) {
    return Decode(target, fileName, Request{false, 0, 0, 8, limits});
}

bool DecodeJpegFileScaled(Bitmap& target, const QString& fileName, int minWidth, int minHeight,
                          PictureLimits limits) {
    return Decode(target, fileName, Request{true, minWidth, minHeight, 8, limits});
}

bool DecodeJpegFileRows(const QString& fileName, int minWidth, int minHeight, unsigned coarsest,
                        JpegRowSink& sink) {
    return DecodeRows(fileName, Request{true, minWidth, minHeight, coarsest}, sink);
}
