/*
 * Checks a written skin against the manifest table in two passes. The first pass loads and checks
 * each picture on its own and remembers keyed ones by path; the second compares each keyed picture
 * with its partner, which may come later in the table. Every check adds a readable message to one
 * shared list instead of stopping, so one run reports every fault it finds. The help page and, on
 * a fresh skin, the starter lists are checked last.
 */
#include "SkinVerifier.h"

#include "CursorHotspots.h"
#include "SkinManifest.h"
#include "SkinStyle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <algorithm>
#include <map>

namespace skin {

namespace {
// A soft edge blended with magenta has red and blue well above green; no colour of the skin
// does, so this catches key colour bleeding into anti-aliased edges.
constexpr int kMaxMagentaExcess = 40;

// Maps a file suffix to the format name QImageReader reports. Any suffix other than bmp or png,
// such as jpg, is expected to hold JPEG data.
QString Expected(const QString& suffix) {
    if (suffix == "bmp") return QStringLiteral("bmp");
    if (suffix == "png") return QStringLiteral("png");
    return QStringLiteral("jpeg");
}

// Reads the 14-byte file header and the start of the info header, where the 16-bit little-endian
// bit count sits at byte 28; bytes 0x18 and 0x00 give 24. Returns -1 for a file that cannot be
// opened, is too short, or does not start with BM.
int BmpBitsPerPixel(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray head = f.read(30);
    if (head.size() < 30 || !head.startsWith("BM")) return -1;
    return quint8(head[28]) | (quint8(head[29]) << 8);
}

// Compares colour only and masks off alpha, so a key pixel matches whatever its alpha is.
bool IsKey(const QImage& image, int x, int y) {
    return (image.pixel(x, y) & 0xFFFFFFu) == (kKey.rgb() & 0xFFFFFFu);
}

// Looks at the pixel and its eight neighbours, skipping those outside the picture, so edge and
// corner pixels have fewer neighbours to test.
bool TouchesKey(const QImage& image, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx;
            const int ny = y + dy;
            if (image.rect().contains(nx, ny) && IsKey(image, nx, ny)) return true;
        }
    }
    return false;
}

void CheckKeyed(const QString& path, const QImage& image, QStringList& problems) {
    // The reader takes its key from this corner, so without it no other check of the mask means
    // anything.
    if (!IsKey(image, 0, 0)) {
        problems << QStringLiteral("%1: the top-left pixel is not the key colour").arg(path);
        return;
    }
    int keyed = 0;
    int fringe = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (IsKey(image, x, y)) {
                ++keyed;
                continue;
            }
            const QRgb c = image.pixel(x, y);
            // A fringe pixel is one whose smaller of red and blue exceeds green by more than 40
            // and that touches the key. (200, 90, 180) gives 180 − 90 = 90 and counts, while a
            // grey (120, 120, 120) gives 0.
            if (std::min(qRed(c), qBlue(c)) - qGreen(c) > kMaxMagentaExcess &&
                TouchesKey(image, x, y))
                ++fringe;
        }
    }
    if (keyed == image.width() * image.height()) {
        problems << QStringLiteral("%1: nothing but the key colour").arg(path);
    }
    if (fringe > 0) {
        problems << QStringLiteral("%1: %2 edge pixels are blended with the key colour")
                        .arg(path)
                        .arg(fringe);
    }
}

void CheckSameMask(const QString& path, const QImage& image, const QString& partner,
                   const QImage& other, QStringList& problems) {
    if (other.isNull()) return; // the partner's own check reports it
    bool same = other.size() == image.size();
    // Pictures of different sizes count as different; otherwise the scan stops at the first pixel
    // that is key in one picture and not in the other.
    for (int y = 0; same && y < image.height(); ++y) {
        for (int x = 0; same && x < image.width(); ++x) {
            same = IsKey(image, x, y) == IsKey(other, x, y);
        }
    }
    if (!same)
        problems << QStringLiteral("%1: does not cover the same pixels as %2").arg(path, partner);
}

void CheckNoGroupKey(const QString& path, const QImage& image, QStringList& problems) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // Fully transparent pixels are ignored, and only the first hit is reported, which
            // keeps one message per picture.
            if (qAlpha(c) != 0 && (c & 0xFFFFFFu) == (kGroupKey.rgb() & 0xFFFFFFu)) {
                problems << QStringLiteral("%1: holds the groups' key colour at %2, %3")
                                .arg(path)
                                .arg(x)
                                .arg(y);
                return;
            }
        }
    }
}

void CheckCursor(const QString& path, const QImage& image, QStringList& problems) {
    if (!image.hasAlphaChannel()) {
        problems << QStringLiteral("%1: has no alpha channel").arg(path);
        return;
    }
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int clear = 0;
    int solid = 0;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const int a = qAlpha(argb.pixel(x, y));
            clear += a == 0;
            solid += a == 255;
        }
    }
    // A cursor needs at least one fully clear pixel and one fully opaque pixel; a picture that is
    // wholly solid or wholly clear is reported here.
    if (clear == 0 || solid == 0) problems << QStringLiteral("%1: shows no shape").arg(path);
    for (const CursorPicture& cursor : kCursorPictures) {
        if (path != QLatin1String(cursor.path)) continue;
        if (!argb.rect().contains(cursor.hotX, cursor.hotY)) {
            problems << QStringLiteral("%1: hotspot outside the picture").arg(path);
        } else if (cursor.id != CursorId::PointRight &&
                   qAlpha(argb.pixel(cursor.hotX, cursor.hotY)) < 64) {
            // The back and scroll cursors point at their hotspot; the forward one mirrors the
            // back one but keeps its hotspot.
            problems << QStringLiteral("%1: the hotspot is not on the arrow's tip").arg(path);
        }
    }
}

QImage CheckPicture(const SkinPicture& picture, const QDir& root, VerifyMode mode,
                    QStringList& problems) {
    const QString file = root.filePath(picture.path);
    const QString suffix = QFileInfo(file).suffix().toLower();
    // Pictures the reader may replace are checked only on a fresh skin. A skipped, missing or
    // unreadable picture gives a null image, which the mask pass then skips.
    const bool ours = picture.rule == WriteRule::Always || mode == VerifyMode::Fresh;
    if (!ours) return {};
    if (!QFileInfo::exists(file)) {
        problems << QStringLiteral("%1: missing").arg(picture.path);
        return {};
    }
    QImageReader reader(file);
    const QString format = QString::fromLatin1(reader.format());
    const QImage image = reader.read();
    // The format is read from the file's content, so a PNG saved under a .jpg name fails here just
    // as an unreadable file does.
    if (image.isNull() || format != Expected(suffix)) {
        problems
            << QStringLiteral("%1: not a readable %2 picture").arg(picture.path, Expected(suffix));
        return {};
    }
    // A wrong size is reported, but the remaining checks still run on the picture as it is.
    if (image.size() != picture.size) {
        problems << QStringLiteral("%1: %2 × %3 instead of %4 × %5")
                        .arg(picture.path)
                        .arg(image.width())
                        .arg(image.height())
                        .arg(picture.size.width())
                        .arg(picture.size.height());
    }
    if (suffix == "bmp" && BmpBitsPerPixel(file) != 24) {
        problems << QStringLiteral("%1: not a 24-bit bitmap").arg(picture.path);
    }
    CheckNoGroupKey(picture.path, image, problems);
    if (picture.drawn == Drawn::Keyed) CheckKeyed(picture.path, image, problems);
    if (picture.drawn == Drawn::Alpha) CheckCursor(picture.path, image, problems);
    return image;
}

void CheckHelp(const QDir& root, QStringList& problems) {
    QFile file(root.filePath(kHelpPage));
    if (!file.open(QIODevice::ReadOnly)) {
        problems << QStringLiteral("%1: missing").arg(kHelpPage);
        return;
    }
    const QString html = QString::fromUtf8(file.readAll());
    if (!html.contains("<html") || !html.contains("</html>")) {
        problems << QStringLiteral("%1: not a whole page").arg(kHelpPage);
    }
    const QDir helpFolder = QFileInfo(file).absoluteDir();
    // Only double-quoted src attributes are followed, and each target is resolved relative to the
    // help page's own folder.
    static const QRegularExpression source(QStringLiteral("src=\"([^\"]+)\""));
    for (auto match = source.globalMatch(html); match.hasNext();) {
        const QString target = match.next().captured(1);
        if (!QFileInfo::exists(helpFolder.filePath(target))) {
            problems << QStringLiteral("%1: shows %2, which is missing").arg(kHelpPage, target);
        }
    }
}

// Only a fresh skin's lists are ours to check; once the reader runs they are the user's.
void CheckStarterLists(const QDir& root, QStringList& problems) {
    for (const StarterList& list : kStarterLists) {
        QFile file(root.filePath(list.path));
        if (!file.open(QIODevice::ReadOnly)) {
            problems << QStringLiteral("%1: missing").arg(list.path);
        } else if (file.readAll() != QByteArray(list.header) + "\r\n") {
            problems << QStringLiteral("%1: does not hold the single line \"%2\"")
                            .arg(list.path, list.header);
        }
    }
}
} // namespace

QStringList VerifySkin(const QString& folder, VerifyMode mode) {
    QStringList problems;
    const QDir root(folder);
    std::map<QString, QImage> keyed;
    for (const SkinPicture& picture : SkinPictures()) {
        const QImage image = CheckPicture(picture, root, mode, problems);
        if (picture.drawn == Drawn::Keyed) keyed[picture.path] = image;
    }
    for (const SkinPicture& picture : SkinPictures()) {
        // operator[] inserts a null image for a partner not yet in the map, and CheckSameMask
        // treats a null image as nothing to compare.
        if (picture.sameMaskAs.isEmpty() || keyed[picture.path].isNull()) continue;
        CheckSameMask(picture.path, keyed[picture.path], picture.sameMaskAs,
                      keyed[picture.sameMaskAs], problems);
    }
    CheckHelp(root, problems);
    if (mode == VerifyMode::Fresh) CheckStarterLists(root, problems);
    return problems;
}

} // namespace skin
