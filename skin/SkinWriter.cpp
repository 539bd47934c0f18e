/*
 * Draws each picture of the manifest table in order, checks that it came out at the listed size,
 * creates its folder and saves it. It then writes the help page and any starter list that does not
 * exist yet. A failure is recorded and the loop goes on, so one bad picture does not stop the
 * rest.
 */
#include "SkinWriter.h"

#include "HelpPage.h"
#include "SkinManifest.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace skin {

namespace {
// Saving through QSaveFile means a failed or interrupted build never leaves half a picture.
bool SaveImage(const QImage& image, const QString& file, Drawn drawn) {
    const QString suffix = QFileInfo(file).suffix().toLower();
    QImage out;
    const char* format = nullptr;
    int quality = -1;
    // Bitmaps go out as 24-bit RGB, the depth the verifier demands. PNGs keep alpha only for Alpha
    // pictures, JPEGs are saved at quality 92, and any other suffix is refused.
    if (suffix == "bmp") {
        out = image.convertToFormat(QImage::Format_RGB888); // written as a 24-bit bitmap
        format = "BMP";
    } else if (suffix == "png") {
        out = image.convertToFormat(drawn == Drawn::Alpha ? QImage::Format_ARGB32
                                                          : QImage::Format_RGB32);
        format = "PNG";
    } else if (suffix == "jpg") {
        out = image.convertToFormat(QImage::Format_RGB32);
        format = "JPG";
        quality = 92;
    } else {
        return false;
    }
    QSaveFile save(file);
    // Each step runs only if the one before succeeded, so commit is reached only after the whole
    // image was written.
    return save.open(QIODevice::WriteOnly) && out.save(&save, format, quality) && save.commit();
}

bool SaveText(const QByteArray& text, const QString& file) {
    QSaveFile save(file);
    return save.open(QIODevice::WriteOnly) && save.write(text) == text.size() && save.commit();
}

bool MakeFolderFor(const QString& file) {
    return QDir().mkpath(QFileInfo(file).absolutePath());
}
} // namespace

QStringList WriteSkin(const QString& folder) {
    QStringList problems;
    const QDir root(folder);
    for (const SkinPicture& picture : SkinPictures()) {
        const QString file = root.filePath(picture.path);
        // The test comes before drawing, so a link picture the reader has replaced is neither
        // drawn nor overwritten.
        if (picture.rule == WriteRule::OnlyWhenAbsent && QFileInfo::exists(file)) continue;
        const QImage image = picture.draw();
        if (image.size() != picture.size) {
            problems << QStringLiteral("%1: drawn at the wrong size").arg(picture.path);
        } else if (!MakeFolderFor(file) || !SaveImage(image, file, picture.drawn)) {
            problems << QStringLiteral("%1: cannot be written").arg(picture.path);
        }
    }
    const QString help = root.filePath(kHelpPage);
    if (!MakeFolderFor(help) || !SaveText(HelpPageHtml().toUtf8(), help)) {
        problems << QStringLiteral("%1: cannot be written").arg(kHelpPage);
    }
    // Book lists belong to the user from the first start on: never replace one.
    for (const StarterList& list : kStarterLists) {
        const QString file = root.filePath(list.path);
        if (QFileInfo::exists(file)) continue;
        // The list holds the header and a CRLF, the exact bytes the verifier's starter-list check
        // expects.
        if (!MakeFolderFor(file) || !SaveText(QByteArray(list.header) + "\r\n", file)) {
            problems << QStringLiteral("%1: cannot be written").arg(list.path);
        }
    }
    return problems;
}

} // namespace skin
