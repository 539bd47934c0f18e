#include "imaging/JpegDecoder.h"

#include "imaging/JpegDecodeBounds.h"
#include "imaging/JpegErrors.h"
#include "imaging/PictureBounds.h"

#include <QFile>
#include <cstdio>
#include <memory>

namespace {

struct Decompressor {
    Decompressor() { cinfo.err = errors.Manager(); }
    ~Decompressor() { jpeg_destroy_decompress(&cinfo); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    jpeg_decompress_struct cinfo{};
    JpegErrors errors{};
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

// Phase one: the header, the output colour space and the output size.
bool ReadHeader(Decompressor& d, FILE* file, const Request& request) {
    jpeg_decompress_struct& cinfo = d.cinfo;
    if (setjmp(d.errors.jump)) return false;
    jpeg_create_decompress(&cinfo);
    LimitJpegMemory(cinfo);
    jpeg_stdio_src(&cinfo, file);
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) return false;
    if (!PictureSizeAcceptable(cinfo.image_width, cinfo.image_height)) return false;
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
    if (!ReadHeader(d, file.get(), request)) return false;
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

// The header of JPEG data held in memory; an empty buffer is an error of the library's own.
bool ReadHeaderFromMemory(Decompressor& d, const QByteArray& bytes) {
    jpeg_decompress_struct& cinfo = d.cinfo;
    if (setjmp(d.errors.jump)) return false;
    jpeg_create_decompress(&cinfo);
    LimitJpegMemory(cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) return false;
    return PictureSizeAcceptable(cinfo.image_width, cinfo.image_height);
}

} // namespace

bool JpegHeaderReadable(const QByteArray& bytes) {
    Decompressor d;
    return ReadHeaderFromMemory(d, bytes);
}

bool DecodeJpegFile(Bitmap& target, const QString& fileName) {
    return Decode(target, fileName, Request{});
}

bool DecodeJpegFileScaled(Bitmap& target, const QString& fileName, int minWidth, int minHeight) {
    return Decode(target, fileName, Request{true, minWidth, minHeight});
}

bool DecodeJpegFileRows(const QString& fileName, int minWidth, int minHeight, unsigned coarsest,
                        JpegRowSink& sink) {
    return DecodeRows(fileName, Request{true, minWidth, minHeight, coarsest}, sink);
}
