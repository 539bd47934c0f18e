#pragma once
// Comic archives made on the spot: solid-colour JPEG pages of chosen sizes in a stored RAR.
#include "support/RarWriter.h"
#include "support/Sandbox.h"
#include "support/TestWidgets.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <vector>

struct ComicPage {
    QString name;
    int width = 40;
    int height = 60;
    QColor colour = Qt::red;
};

inline QByteArray JpegBytes(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 95);
    return bytes;
}

// Writes the archive into the sandbox and returns its path.
inline QString MakeComic(const Sandbox& box, const QString& name,
                         const std::vector<ComicPage>& pages) {
    std::vector<ArchiveItem> items;
    for (const ComicPage& p : pages)
        items.push_back(ArchiveItem::File(p.name, JpegBytes(p.width, p.height, p.colour)));
    return box.Write(QStringLiteral("comics/") + name, WriteRar(RarFormat::Rar4, items));
}

inline std::vector<ComicPage> NumberedPages(int count, int width = 40, int height = 60) {
    std::vector<ComicPage> pages;
    for (int i = 1; i <= count; ++i)
        pages.push_back({QStringLiteral("p%1.jpg").arg(i), width, height,
                         QColor::fromHsv(i * 40 % 360, 255, 255)});
    return pages;
}

// Channels within a JPEG's tolerance.
inline bool Near(TColor a, TColor b, int tolerance = 12) {
    auto d = [](unsigned x, unsigned y) { return x > y ? x - y : y - x; };
    return d(RedOf(a), RedOf(b)) <= unsigned(tolerance) &&
           d(GreenOf(a), GreenOf(b)) <= unsigned(tolerance) &&
           d(BlueOf(a), BlueOf(b)) <= unsigned(tolerance);
}

inline TColor ToTColor(QColor c) {
    return RGBColor(c.red(), c.green(), c.blue());
}

// The switch pictures of the reader's bar: a see-through corner key, opaque elsewhere.
inline void WriteSwitchPictures(const Sandbox& box) {
    for (const QString name : {"switch_on.bmp", "switch_off.bmp", "rtl_on.bmp", "rtl_off.bmp"}) {
        QImage image(30, 30, QImage::Format_RGB32);
        image.fill(QColor(name.contains(QLatin1String("_on")) ? Qt::yellow : Qt::blue));
        image.setPixel(0, 0, qRgb(255, 0, 255));
        image.save(box.Path(QStringLiteral("Data/") + name), "BMP");
    }
}
