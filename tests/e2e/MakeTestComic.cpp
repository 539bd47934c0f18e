// Writes a small comic for end-to-end runs: a stored RAR of solid-colour JPEG pages
// (red, green, blue, yellow, ...), so a screenshot tells at once which page shows. With
// "encrypted" after the page count, every page needs a password, so the comic has none to show.
// With "png-zip", the comic is a ZIP of PNG pages named without padding (1.png ... 12.png), the
// way many scanned collections come.
#include "support/LibarchiveWriter.h"
#include "support/RarWriter.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT.cbr PAGES [encrypted|png-zip]\n", argv[0]);
        return 2;
    }
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta};
    const int pages = QString::fromLocal8Bit(argv[2]).toInt();
    const bool encrypted = argc > 3 && QByteArray(argv[3]) == "encrypted";
    const bool pngZip = argc > 3 && QByteArray(argv[3]) == "png-zip";
    std::vector<ArchiveItem> items;
    for (int i = 0; i < pages; ++i) {
        QImage page(400, 600, QImage::Format_RGB32);
        page.fill(colours[i % 6]);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        page.save(&buffer, pngZip ? "PNG" : "JPG", 95);
        const QString name =
            pngZip ? QStringLiteral("%1.png").arg(i + 1)
                   : QStringLiteral("pages/%1.jpg").arg(i + 1, 2, 10, QLatin1Char('0'));
        items.push_back(encrypted ? ArchiveItem::EncryptedFile(name, jpeg)
                                  : ArchiveItem::File(name, jpeg));
    }
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly)) return 1;
    out.write(pngZip ? WriteZip(items) : WriteRar(RarFormat::Rar4, items));
    return 0;
}
