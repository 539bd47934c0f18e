#include "imaging/JpegDecoder.h"

#include "imaging/DecodeFailures.h"
#include "imaging/ExifOrientation.h"
#include "imaging/JpegDecodeBounds.h"
#include "imaging/JpegErrors.h"
#include "imaging/PictureBounds.h"
#include "imaging/PictureOrientation.h"
#include "platform/ErrnoFailure.h"

#include <QFile>
#include <cerrno>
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
    int orientation = 1; // as the file's EXIF says, once it is read
};

// A bound of ours, or the file itself, refusing the picture before the library failed.
struct Refusal {
    FailureKind kind;
    const char* why;
};
constexpr Refusal kNoPicture{FailureKind::Damaged, "Invalid JPEG image: no picture in the file"};
constexpr Refusal kTooLarge{FailureKind::TooLarge, "JPEG image larger than a picture may be"};
constexpr Refusal kTooCostly{FailureKind::TooLarge,
                             "JPEG image would take more memory to decode than a picture may"};

Failure RefusalFailure(const Refusal& refusal) {
    return {refusal.kind, QString::fromLatin1(refusal.why)};
}

// Why a phase gave the picture up: a refusal of ours, or the library's error.
Failure JpegFailure(const Decompressor& d, const Refusal* refusal) {
    if (refusal) return RefusalFailure(*refusal);
    return {FailureKind::Damaged,
            QStringLiteral("Invalid JPEG image: %1").arg(QString::fromLocal8Bit(d.errors.message))};
}

// The smallest DCT scale whose output, turned as it shows, still reaches the wanted size, as
// the library itself rounds scaled sizes.
void ChooseScale(jpeg_decompress_struct& cinfo, const Request& request) {
    cinfo.scale_num = 1;
    const bool turned = OrientationTransposes(request.orientation);
    for (const unsigned denominator : {8u, 4u, 2u, 1u}) {
        if (denominator > request.coarsest) continue;
        cinfo.scale_denom = denominator;
        jpeg_calc_output_dimensions(&cinfo);
        const long long width = turned ? cinfo.output_height : cinfo.output_width;
        const long long height = turned ? cinfo.output_width : cinfo.output_height;
        if (width >= request.minWidth && height >= request.minHeight) return;
    }
}

// Phase one: the header, the output colour space and the output size. The source is a file
// or, when file is null, the bytes in memory. `refusal` says why when a bound of ours, not
// the library, refused the picture.
bool ReadHeader(Decompressor& d, FILE* file, const QByteArray* bytes, const Request& request,
                const Refusal*& refusal) {
    jpeg_decompress_struct& cinfo = d.cinfo;
    refusal = nullptr;
    if (setjmp(d.errors.jump)) return false;
    jpeg_create_decompress(&cinfo);
    d.Created();
    if (file)
        jpeg_stdio_src(&cinfo, file);
    else
        jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes->constData()),
                     static_cast<unsigned long>(bytes->size()));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
        refusal = &kNoPicture;
        return false;
    }
    if (!PictureSizeAcceptable(cinfo.image_width, cinfo.image_height, request.limits)) {
        refusal = &kTooLarge;
        return false;
    }
    // CMYK pixels have our pixel's width: they are decoded in place and turned into colours.
    cinfo.out_color_space = IsCmyk(cinfo) ? JCS_CMYK : JCS_EXT_BGRA;
    if (request.scaled)
        ChooseScale(cinfo, request);
    else
        jpeg_calc_output_dimensions(&cinfo);
    if (!JpegDecodeWithinBounds(cinfo)) {
        refusal = &kTooCostly;
        return false;
    }
    return true;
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

enum class Pixels { Read, Cancelled, Failed };

// Phase two: every scan line straight into the row the sink gives for it.
Pixels ReadPixels(Decompressor& d, PictureRowSink& sink) {
    jpeg_decompress_struct& cinfo = d.cinfo;
    if (setjmp(d.errors.jump)) return Pixels::Failed;
    jpeg_start_decompress(&cinfo);
    const bool cmyk = IsCmyk(cinfo);
    const int width = static_cast<int>(cinfo.output_width);
    while (cinfo.output_scanline < cinfo.output_height) {
        if (sink.Cancelled()) return Pixels::Cancelled;
        QRgb* out = sink.Row(static_cast<int>(cinfo.output_scanline));
        JSAMPROW row = reinterpret_cast<JSAMPROW>(out);
        jpeg_read_scanlines(&cinfo, &row, 1);
        if (cmyk) CmykToColours(out, width, cinfo.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&cinfo);
    return Pixels::Read;
}

// What a phase two that did not read its pixels comes to.
Failure PixelFailure(const Decompressor& d, Pixels pixels) {
    if (pixels == Pixels::Cancelled) return CancelledFailure();
    return JpegFailure(d, nullptr);
}

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

// The file opened at its start, its EXIF orientation read into the request.
Result<File> OpenWithOrientation(const QString& fileName, Request& request) {
    File file(std::fopen(QFile::encodeName(fileName).constData(), "rb"), &std::fclose);
    if (!file) return CannotOpenFailure(errno);
    QByteArray head(kExifSearchBytes, Qt::Uninitialized);
    head.truncate(static_cast<qsizetype>(
        std::fread(head.data(), 1, static_cast<size_t>(head.size()), file.get())));
    request.orientation = JpegOrientation(head);
    if (std::fseek(file.get(), 0, SEEK_SET) != 0)
        return Failure{FailureKindOfErrno(errno), QStringLiteral("Cannot read the file")};
    return file;
}

Result<void> DecodeRows(const QString& fileName, Request request, PictureRowSink& sink) {
    Result<File> file = OpenWithOrientation(fileName, request);
    if (!file) return file.error();
    Decompressor d;
    const Refusal* refusal = nullptr;
    if (!ReadHeader(d, file->get(), nullptr, request, refusal)) return JpegFailure(d, refusal);
    const int width = static_cast<int>(d.cinfo.output_width);
    const int height = static_cast<int>(d.cinfo.output_height);
    if (request.orientation == 1) {
        if (!sink.Begin(width, height)) return NotFittedFailure();
        if (const Pixels pixels = ReadPixels(d, sink); pixels != Pixels::Read)
            return PixelFailure(d, pixels);
        return {};
    }
    // A turned picture is decoded whole at the scale chosen for how it shows, then handed on
    // turned, row by row: the rows of a turned picture are columns of the stored one.
    PictureImageSink stored(&sink);
    if (!stored.Begin(width, height)) return OutOfMemoryFailure();
    if (const Pixels pixels = ReadPixels(d, stored); pixels != Pixels::Read)
        return PixelFailure(d, pixels);
    const QSize shown = OrientedSize(stored.image.size(), request.orientation);
    if (!sink.Begin(shown.width(), shown.height())) return NotFittedFailure();
    for (int y = 0; y < shown.height(); ++y) {
        if (sink.Cancelled()) return CancelledFailure();
        OrientedRow(stored.image, request.orientation, y, sink.Row(y));
    }
    return {};
}

Result<void> Decode(Bitmap& target, const QString& fileName, const Request& request) {
    PictureImageSink sink;
    if (Result<void> decoded = DecodeRows(fileName, request, sink); !decoded) return decoded;
    target.Assign(sink.image);
    return {};
}

// Takes every row in turn into one row of its own: the decode is checked, nothing is kept.
class DiscardingSink : public PictureRowSink {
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

Result<void> JpegDecodesWhole(const QByteArray& bytes, PictureLimits limits) {
    // An empty buffer is an error of the library's own.
    if (bytes.isEmpty()) return RefusalFailure(kNoPicture);
    Decompressor d;
    const Refusal* refusal = nullptr;
    if (!ReadHeader(d, nullptr, &bytes, Request{false, 0, 0, 8, limits}, refusal))
        return JpegFailure(d, refusal);
    DiscardingSink sink;
    if (!sink.Begin(static_cast<int>(d.cinfo.output_width), 0)) return OutOfMemoryFailure();
    if (const Pixels pixels = ReadPixels(d, sink); pixels != Pixels::Read)
        return PixelFailure(d, pixels);
    return {};
}

Result<void> DecodeJpegFile(Bitmap& target, const QString& fileName, PictureLimits limits) {
    return Decode(target, fileName, Request{false, 0, 0, 8, limits});
}

Result<void> DecodeJpegFileScaled(Bitmap& target, const QString& fileName, int minWidth,
                                  int minHeight, PictureLimits limits) {
    return Decode(target, fileName, Request{true, minWidth, minHeight, 8, limits});
}

Result<void> DecodeJpegFileRows(const QString& fileName, int minWidth, int minHeight,
                                unsigned coarsest, PictureRowSink& sink) {
    return DecodeRows(fileName, Request{true, minWidth, minHeight, coarsest}, sink);
}

QSize JpegHeaderSize(const QByteArray& head) {
    Decompressor d;
    const Refusal* refusal = nullptr;
    // Only the size is wanted: the decode's own bounds are checked at the coarsest scale.
    if (head.isEmpty() || !ReadHeader(d, nullptr, &head, Request{true, 1, 1, 8}, refusal))
        return {};
    return OrientedSize(
        QSize(static_cast<int>(d.cinfo.image_width), static_cast<int>(d.cinfo.image_height)),
        JpegOrientation(head));
}
