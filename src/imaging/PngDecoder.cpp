#include "imaging/PngDecoder.h"

#include "imaging/DecodeFailures.h"
#include "imaging/PictureBounds.h"
#include "imaging/WhitePaper.h"

#include <QFile>
#include <QRgb>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <png.h>

namespace {

// Ancillary chunks (text, colour profiles) a page never needs this much of; libpng refuses a
// larger one instead of inflating it.
constexpr png_alloc_size_t kMaxChunkBytes = 8 << 20;

// libpng reports a fatal error by longjmp to the buffer png_jmpbuf gives; as with the JPEG
// decoder, each phase below calls setjmp itself, keeps only plain locals and leaves every
// object with a destructor to its caller. Warnings are no reason to write to stderr; an
// error's words are kept for the reason.
void Ignore(png_structp, png_const_charp) {}

// A check of ours, not the library, refusing the file.
struct Refusal {
    FailureKind kind;
    const char* why;
};
constexpr Refusal kTooLarge{FailureKind::TooLarge, "larger than a page may be"};
constexpr Refusal kOddLayout{FailureKind::Unsupported, "pixels of an unexpected layout"};
constexpr Refusal kInterlaced{FailureKind::Unsupported, "interlaced rows only come whole"};

struct PngReader {
    PngReader() {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, message, Keep, Ignore);
        if (png) info = png_create_info_struct(png);
    }
    ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    // Why the picture was given up: a refusal of ours (of its kind), or the library's error.
    Failure Why(const Refusal* refusal) const {
        return {refusal ? refusal->kind : FailureKind::Damaged,
                QStringLiteral("Invalid PNG image: %1")
                    .arg(QString::fromLatin1(refusal ? refusal->why : message))};
    }

    png_structp png = nullptr;
    png_infop info = nullptr;
    char message[200] = {};

private:
    [[noreturn]] static void Keep(png_structp png, png_const_charp text) {
        char* message = static_cast<char*>(png_get_error_ptr(png));
        std::snprintf(message, sizeof PngReader::message, "%s", text);
        png_longjmp(png, 1);
    }
};

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

File OpenFile(const QString& fileName) {
    return File(std::fopen(QFile::encodeName(fileName).constData(), "rb"), &std::fclose);
}

// Phase one: the header, within the bounds; true with the transforms to 8-bit BGRA set.
// `refusal` says why when a check of ours, not the library, refused the file.
bool ReadHeader(PngReader& r, FILE* file, bool& alpha, bool& interlaced, const Refusal*& refusal) {
    png_structp png = r.png;
    png_infop info = r.info;
    refusal = nullptr;
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_init_io(png, file);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (!PictureSizeAcceptable(width, height)) {
        refusal = &kTooLarge;
        return false;
    }
    interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    const int colourType = png_get_color_type(png, info);
    alpha = (colourType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    png_set_expand(png); // palette and low-bit grey to 8 bits, tRNS to an alpha channel
    png_set_strip_16(png);
    if (!(colourType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    png_set_bgr(png);
    if (!alpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != png_size_t(width) * 4) {
        refusal = &kOddLayout;
        return false;
    }
    return true;
}

enum class Rows { Read, Cancelled, Failed };

// Phase two: every row straight into the row the sink gives for it.
Rows ReadRows(PngReader& r, PictureRowSink& sink, bool alpha) {
    png_structp png = r.png;
    png_infop info = r.info;
    if (setjmp(png_jmpbuf(png))) return Rows::Failed;
    const int width = static_cast<int>(png_get_image_width(png, info));
    const int height = static_cast<int>(png_get_image_height(png, info));
    for (int y = 0; y < height; ++y) {
        if (sink.Cancelled()) return Rows::Cancelled;
        QRgb* out = sink.Row(y);
        png_read_row(png, reinterpret_cast<png_bytep>(out), nullptr);
        if (alpha) ComposeOverWhite(out, width);
    }
    // What follows the last row (text, time) is no part of the page: it is not read.
    return Rows::Read;
}

} // namespace

bool PngRowsAvailable(const QString& fileName) {
    const File file = OpenFile(fileName);
    PngReader r;
    if (!file || !r.info) return true;
    bool alpha = false, interlaced = false;
    const Refusal* refusal = nullptr;
    return !ReadHeader(r, file.get(), alpha, interlaced, refusal) || !interlaced;
}

Result<void> DecodePngFileRows(const QString& fileName, PictureRowSink& sink) {
    const File file = OpenFile(fileName);
    if (!file) return CannotOpenFailure(errno);
    PngReader r;
    if (!r.info) return OutOfMemoryFailure();
    bool alpha = false, interlaced = false;
    const Refusal* refusal = nullptr;
    if (!ReadHeader(r, file.get(), alpha, interlaced, refusal)) return r.Why(refusal);
    if (interlaced) return r.Why(&kInterlaced);
    if (!sink.Begin(static_cast<int>(png_get_image_width(r.png, r.info)),
                    static_cast<int>(png_get_image_height(r.png, r.info))))
        return NotFittedFailure();
    switch (ReadRows(r, sink, alpha)) {
    case Rows::Read:
        return {};
    case Rows::Cancelled:
        return CancelledFailure();
    case Rows::Failed:
        break;
    }
    return r.Why(nullptr);
}
