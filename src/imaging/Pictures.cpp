#include "imaging/Pictures.h"

#include "imaging/BmpCompleteness.h"
#include "imaging/JpegDecoder.h"
#include "imaging/PicturePreload.h"

#include <QFileInfo>
#include <QImageReader>
#include <mutex>
#include <unordered_map>

namespace {

// The extension from the last dot of the file's own name, dot included, upper-cased.
QString UpperExtension(const QString& fileName) {
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot).toUpper();
}

// BMP and PNG through Qt's readers, held to the named format: a PNG called ".bmp" fails.
bool LoadWithQt(Bitmap& target, const QString& fileName, const char* format) {
    QImageReader reader(fileName, format);
    reader.setAutoDetectImageFormat(false);
    // The bounds below are ours; Qt's own allocation limit would refuse smaller pictures.
    reader.setAllocationLimit(static_cast<int>(kInterfaceLimits.pixels * 4 / (1024 * 1024)) + 1);
    // The declared size decides before the reader allocates anything; a header it cannot
    // read is no picture either.
    const QSize size = reader.size();
    if (!size.isValid() || !PictureSizeAcceptable(size.width(), size.height(), kInterfaceLimits))
        return false;
    QImage image;
    if (!reader.read(&image) || image.isNull()) return false;
    if (!PictureSizeAcceptable(image.width(), image.height(), kInterfaceLimits)) return false;
    target.Assign(image);
    return true;
}

std::mutex& DecodesMutex() {
    static std::mutex mutex;
    return mutex;
}

std::unordered_map<QString, int>& Decodes() {
    static std::unordered_map<QString, int> decodes;
    return decodes;
}

} // namespace

bool LoadPicture(Bitmap& target, const QString& fileName) {
    if (const std::optional<bool> preloaded = LoadPreloadedPicture(target, fileName))
        return *preloaded;
    return DecodePictureFile(target, fileName);
}

int PictureFileDecodes(const QString& fileName) {
    const std::lock_guard lock(DecodesMutex());
    const auto found = Decodes().find(fileName);
    return found == Decodes().end() ? 0 : found->second;
}

bool DecodePictureFile(Bitmap& target, const QString& fileName) {
    {
        const std::lock_guard lock(DecodesMutex());
        ++Decodes()[fileName];
    }
    if (!QFileInfo(fileName).isFile()) return false;
    const QString extension = UpperExtension(fileName);
    if (extension == QLatin1String(".JPG"))
        return DecodeJpegFile(target, fileName, kInterfaceLimits).has_value();
    if (extension == QLatin1String(".BMP"))
        return BmpHoldsItsPixels(fileName) && LoadWithQt(target, fileName, "bmp");
    if (extension == QLatin1String(".PNG")) return LoadWithQt(target, fileName, "png");
    return false;
}

bool LoadJpegScaled(Bitmap& target, const QString& fileName, int minWidth, int minHeight) {
    return DecodeJpegFileScaled(target, fileName, minWidth, minHeight, kInterfaceLimits)
        .has_value();
}
