#pragma once
// Pictures, comics and book lists for the shelf tests, written into the sandbox.
#include "library/BookListFiles.h"
#include "platform/Color.h"
#include "support/PaintLog.h"
#include "support/RarWriter.h"
#include "support/Sandbox.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

inline QColor ToQColor(TColor c) {
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

// A picture of one colour; the format follows the name's extension.
inline QString WriteSolidPicture(const Sandbox& box, const QString& relative, int width, int height,
                                 TColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(ToQColor(colour));
    const QString path = box.Path(relative);
    QDir().mkpath(QFileInfo(path).path());
    image.save(path, nullptr, 100);
    return path;
}

inline QByteArray SolidJpegBytes(int width, int height, TColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(ToQColor(colour));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 95);
    return bytes;
}

// A comic of one page in the sandbox's comics folder; returns its full path.
inline QString WriteComic(const Sandbox& box, const QString& name, TColor page = 0x2060C0) {
    return box.Write(
        QStringLiteral("comics/") + name,
        WriteRar(RarFormat::Rar4, {ArchiveItem::File("p1.jpg", SolidJpegBytes(40, 60, page))}));
}

// The list file "Library/" + name + ".bks" with these lines; returns its relative name.
inline QString WriteList(const QString& name, const QStringList& lines) {
    const QString relative = ListFileOfName(name);
    (void)WriteBookList(*ListFilePath(relative), lines);
    return relative;
}

// The skin's pictures of the library screen; the tile pictures each of its own colour.
struct SkinTilePictures {
    static constexpr TColor kFavorites = 0x00C0FF;
    static constexpr TColor kMain = 0xFF8000;
    static constexpr TColor kFolder = 0x40A040;
    static constexpr TColor kNotFound = 0x2020C0;
    static constexpr TColor kNoCover = 0x808080;
    static constexpr TColor kCoverComing = 0x6090A0;

    explicit SkinTilePictures(const Sandbox& box) {
        WriteSolidPicture(box, "Data/favorites.jpg", 115, 160, kFavorites);
        WriteSolidPicture(box, "Data/main.jpg", 115, 160, kMain);
        WriteSolidPicture(box, "Data/folder.jpg", 115, 160, kFolder);
        WriteSolidPicture(box, "Data/error_FileNotFound.jpg", 115, 160, kNotFound);
        WriteSolidPicture(box, "Data/nocover.jpg", 115, 160, kNoCover);
        WriteSolidPicture(box, "Data/covercoming.jpg", 115, 160, kCoverComing);
        WriteSolidPicture(box, "Data/bar1.bmp", 32, 35, 0x403020);
        for (const char* button : {"folder_open", "folderedit", "b_back"}) {
            const QString base = QStringLiteral("Data/") + QLatin1String(button);
            WriteSolidPicture(box, base + QStringLiteral(".bmp"), 58, 26, 0x808080);
            WriteSolidPicture(box, base + QStringLiteral("1.bmp"), 58, 26, 0xA0A0A0);
        }
        WriteSolidPicture(box, "Data/SliderBase.bmp", 190, 30, 0x606060);
        WriteSolidPicture(box, "Data/slider1.bmp", 20, 29, 0xC0C0C0);
    }
};
