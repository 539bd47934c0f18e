#include "imaging/JpegEncoder.h"

#include "imaging/JpegErrors.h"
#include "platform/AtomicFile.h"

#include <QSysInfo>
#include <array>
#include <jerror.h>
#include <new>

namespace {

// Collects the encoder's output in a QByteArray, one chunk at a time.
struct ByteSink {
    jpeg_destination_mgr pub;
    QByteArray* out;
    std::array<JOCTET, 16384> chunk;
};

ByteSink* SinkOf(j_compress_ptr cinfo) {
    return reinterpret_cast<ByteSink*>(cinfo->dest);
}

void RestartChunk(ByteSink* sink) {
    sink->pub.next_output_byte = sink->chunk.data();
    sink->pub.free_in_buffer = sink->chunk.size();
}

// No exception may travel through the C library: running out of memory becomes the
// library's own fatal error.
void Append(j_compress_ptr cinfo, std::size_t count) {
    ByteSink* sink = SinkOf(cinfo);
    bool appended = true;
    try {
        sink->out->append(reinterpret_cast<const char*>(sink->chunk.data()),
                          static_cast<qsizetype>(count));
    } catch (const std::bad_alloc&) {
        appended = false;
    }
    if (!appended) {
        cinfo->err->msg_code = JERR_OUT_OF_MEMORY;
        cinfo->err->error_exit(reinterpret_cast<j_common_ptr>(cinfo));
    }
}

void InitSink(j_compress_ptr cinfo) {
    RestartChunk(SinkOf(cinfo));
}

boolean FlushChunk(j_compress_ptr cinfo) {
    Append(cinfo, SinkOf(cinfo)->chunk.size());
    RestartChunk(SinkOf(cinfo));
    return TRUE;
}

void FlushLastChunk(j_compress_ptr cinfo) {
    const ByteSink* sink = SinkOf(cinfo);
    Append(cinfo, sink->chunk.size() - sink->pub.free_in_buffer);
}

struct Compressor {
    explicit Compressor(QByteArray* out) {
        cinfo.err = errors.Manager();
        sink.out = out;
        sink.pub.init_destination = InitSink;
        sink.pub.empty_output_buffer = FlushChunk;
        sink.pub.term_destination = FlushLastChunk;
    }
    ~Compressor() { jpeg_destroy_compress(&cinfo); }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    jpeg_compress_struct cinfo{};
    JpegErrors errors{};
    ByteSink sink{};
};

// A 32-bit pixel's bytes in memory: blue, green, red, unused on little-endian machines.
constexpr J_COLOR_SPACE kPixelLayout =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;

bool Compress(Compressor& c, const QImage& image) {
    jpeg_compress_struct& cinfo = c.cinfo;
    if (setjmp(c.errors.jump)) return false;
    jpeg_create_compress(&cinfo);
    cinfo.dest = &c.sink.pub;
    cinfo.image_width = static_cast<JDIMENSION>(image.width());
    cinfo.image_height = static_cast<JDIMENSION>(image.height());
    cinfo.input_components = 4;
    cinfo.in_color_space = kPixelLayout;
    jpeg_set_defaults(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // The encoder only reads its input rows; its interface just lacks the const.
        JSAMPROW row =
            const_cast<JSAMPROW>(image.constScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    return true;
}

} // namespace

std::optional<QByteArray> EncodeJpeg(const Bitmap& bitmap) {
    if (bitmap.IsEmpty()) return std::nullopt;
    const QImage image = bitmap.Image().convertToFormat(QImage::Format_RGB32);
    QByteArray out;
    Compressor compressor(&out);
    if (!Compress(compressor, image)) return std::nullopt;
    return out;
}

bool SaveJpegFile(const Bitmap& bitmap, const QString& fileName) {
    const std::optional<QByteArray> bytes = EncodeJpeg(bitmap);
    if (!bytes) return false;
    // Only tools and tests save pictures this way; they need no more than yes or no.
    return WriteFileAtomically(fileName, *bytes).has_value();
}
