// Picture loading: JPEG, PNG and BMP by their extensions, and the scaled JPEG decode. A
// picture either loads within the size bounds or leaves the bitmap as it was.
#include "FuzzSupport.h"
#include "widgets/JpegDecoder.h"
#include "widgets/Pictures.h"

namespace {

void CheckLoaded(bool loaded, const Bitmap& picture, const QString& file) {
    if (!loaded) {
        FUZZ_CHECK(picture.IsEmpty(), file);
        return;
    }
    FUZZ_CHECK(PictureSizeAcceptable(picture.Width(), picture.Height()), file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const char* name : {"in.jpg", "in.png", "in.bmp"}) {
        const QString file = WriteFuzzFile(QLatin1String(name), data, size);
        Bitmap picture;
        CheckLoaded(LoadPicture(picture, file), picture, file);
    }
    const QString jpeg = WriteFuzzFile(QStringLiteral("in.jpg"), data, size);
    Bitmap scaled;
    const bool loaded = LoadJpegScaled(scaled, jpeg, 115, 160);
    CheckLoaded(loaded, scaled, jpeg);
    JpegHeaderReadable(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
