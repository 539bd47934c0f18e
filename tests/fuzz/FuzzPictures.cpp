// Picture loading: JPEG, PNG and BMP by their extensions, the scaled JPEG decode, a JPEG
// shrunk row by row while it decodes (as pages are fitted), and comic pages of every type
// (chosen by their content: JPEG, PNG, WebP, GIF, BMP, AVIF, JPEG XL) decoded the same ways,
// and their sizes read from the header alone. A picture either loads within the size bounds
// or leaves the bitmap as it was.
#include "FuzzSupport.h"
#include "imaging/AreaResampler.h"
#include "imaging/JpegDecoder.h"
#include "imaging/PageDecoder.h"
#include "imaging/PageHeader.h"
#include "imaging/Pictures.h"

#include <optional>

namespace {

// Shrinks each decoded row straight into a picture a third of the size.
class ShrinkingSink : public PictureRowSink {
public:
    bool Begin(int width, int height) override {
        row_ = QImage(width, 1, QImage::Format_RGB32);
        target = QImage(std::max(1, width / 3), std::max(1, height / 3), QImage::Format_RGB32);
        if (row_.isNull() || target.isNull()) return false;
        resampler_.emplace(QSize(width, height), target);
        return true;
    }
    QRgb* Row(int y) override {
        if (y > 0) resampler_->AddRow(reinterpret_cast<const QRgb*>(row_.constScanLine(0)));
        return reinterpret_cast<QRgb*>(row_.scanLine(0));
    }
    int Finish() {
        resampler_->AddRow(reinterpret_cast<const QRgb*>(row_.constScanLine(0)));
        return resampler_->RowsDone();
    }
    QImage target;

private:
    QImage row_;
    std::optional<AreaResampler> resampler_;
};

void CheckLoaded(bool loaded, const Bitmap& picture, const QString& file,
                 PictureLimits limits = kPageLimits) {
    if (!loaded) {
        FUZZ_CHECK(picture.IsEmpty(), file);
        return;
    }
    FUZZ_CHECK(PictureSizeAcceptable(picture.Width(), picture.Height(), limits), file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const char* name : {"in.jpg", "in.png", "in.bmp"}) {
        const QString file = WriteFuzzFile(QLatin1String(name), data, size);
        Bitmap picture;
        CheckLoaded(LoadPicture(picture, file), picture, file, kInterfaceLimits);
    }
    const QString jpeg = WriteFuzzFile(QStringLiteral("in.jpg"), data, size);
    Bitmap scaled;
    const bool loaded = LoadJpegScaled(scaled, jpeg, 115, 160);
    CheckLoaded(loaded, scaled, jpeg, kInterfaceLimits);
    ShrinkingSink sink;
    if (DecodeJpegFileRows(jpeg, 1, 1, 1, sink))
        FUZZ_CHECK(sink.Finish() == sink.target.height(), jpeg);
    const QString page = WriteFuzzFile(QStringLiteral("in.page"), data, size);
    Bitmap cover;
    CheckLoaded(LoadPageScaled(cover, page, 115, 160).has_value(), cover, page);
    ShrinkingSink pageSink;
    if (DecodePageFileRows(page, 300, 1, 2, pageSink))
        FUZZ_CHECK(pageSink.Finish() == pageSink.target.height(), page);
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    IgnoreFailure(JpegDecodesWhole(bytes, kInterfaceLimits),
                  "only a crash or a hang is a finding here");
    const QSize header = PageHeaderSize(bytes);
    FUZZ_CHECK(header.isEmpty() || PictureSizeAcceptable(header.width(), header.height()), page);
    return 0;
}
