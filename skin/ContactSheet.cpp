/*
 * Assembles two review sheets from the skin's own pictures. The screen sheet stacks the mocked
 * library screen, the reader bar and bars carrying every button, switch and slider knob in both
 * looks, then shows the three cursors on white and on black. The parts sheet lays each listed skin
 * picture out left to right, enlarged, wrapping to a new row when the next one would pass the
 * right margin. WriteContactSheets creates the folder and saves both sheets as PNG files.
 */
#include "ContactSheet.h"

#include "CursorHotspots.h"
#include "ScreenMock.h"
#include "SkinManifest.h"
#include "SkinStyle.h"

#include <QDir>
#include <QPainter>
#include <algorithm>

namespace skin {

namespace {
constexpr QColor kSheet{54, 58, 66};

QImage Picture(const QString& path) {
    return DrawSkinPicture(path);
}

void Caption(QPainter& p, QPoint at, const QString& text) {
    p.setFont(TextFont(11));
    p.setPen(QColor(220, 224, 232));
    p.drawText(at, text);
}

QImage Enlarged(const QImage& image, int factor) {
    return image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// A bar with every button, switch and slider, at rest or lit as under the pointer.
QImage BarWithControls(bool lit) {
    QImage bar(640, 35, QImage::Format_RGB32);
    QPainter p(&bar);
    p.fillRect(bar.rect(), QBrush(Picture("Data/bar1.bmp")));
    // The rest and hover arrays are indexed together, so the pictures of one button must sit at
    // the same position in both; button i is drawn at x = 7 + 72i, giving 7, 79, 151 and 223.
    const char* rest[] = {"Data/folder_open.bmp", "Data/folderedit.bmp", "Data/b_back.bmp",
                          "Data/backbutton1.bmp"};
    const char* hover[] = {"Data/folder_open1.bmp", "Data/folderedit1.bmp", "Data/b_back1.bmp",
                           "Data/backbutton2.bmp"};
    for (int i = 0; i < 4; ++i)
        DrawKeyed(p, QPoint(7 + 72 * i, 4), Picture(lit ? hover[i] : rest[i]));
    // The lit bar shows the switch's off picture and the resting bar its on picture, so the second
    // row shows the switch's other state rather than a hover look.
    DrawKeyed(p, QPoint(300, 4), Picture(lit ? "Data/switch_off.bmp" : "Data/switch_on.bmp"));
    DrawKeyed(p, QPoint(340, 4), Picture("Data/SliderBase.bmp"));
    // The knob moves to show both ends of its travel: x = 408 on the resting bar and x = 510 on
    // the lit one, one row higher than the slider base.
    DrawKeyed(p, QPoint(348 + (lit ? 162 : 60), 3), Picture("Data/slider2.bmp"));
    return bar;
}

QImage BrowserBar(bool lit) {
    QImage bar(200, 35, QImage::Format_RGB32);
    QPainter p(&bar);
    p.fillRect(bar.rect(), QBrush(Picture("Data/bar1.bmp")));
    DrawKeyed(p, QPoint(6, 2), Picture(lit ? "Data/ToLibrary1.png" : "Data/ToLibrary.png"));
    return bar;
}

QImage ScreenSheet() {
    QImage sheet(990, 1010, QImage::Format_RGB32);
    sheet.fill(kSheet);
    QPainter p(&sheet);
    // The 950 × 725 library screen at (20, 20) ends at y = 745, leaving room for the caption drawn
    // at 765 above the reader bar at 770; the sheet's width of 990 is that screen plus 20 pixels
    // on each side.
    p.drawImage(20, 20, MockLibraryScreen());
    p.drawImage(20, 770, MockReaderBar(950));
    p.drawImage(20, 830, BarWithControls(false));
    p.drawImage(20, 875, BarWithControls(true));
    p.drawImage(680, 830, BrowserBar(false));
    p.drawImage(680, 875, BrowserBar(true));
    Caption(p, QPoint(20, 765), "reader bar");
    Caption(p, QPoint(20, 825), "at rest");
    Caption(p, QPoint(20, 870), "under the pointer / other state");
    // Cursors on a white page and on a black margin.
    p.fillRect(QRect(20, 930, 240, 60), Qt::white);
    p.fillRect(QRect(260, 930, 240, 60), Qt::black);
    // Each cursor is drawn twice, at x = 40, 110 and 180 on the white strip and 240 pixels further
    // right on the black one.
    for (int i = 0; i < 3; ++i) {
        const QImage cursor = Picture(kCursorPictures[i].path);
        p.drawImage(40 + 70 * i, 944, cursor);
        p.drawImage(280 + 70 * i, 944, cursor);
    }
    return sheet;
}

QImage PartsSheet() {
    QImage sheet(1200, 1500, QImage::Format_RGB32);
    sheet.fill(kSheet);
    QPainter p(&sheet);
    int x = 20;
    int y = 30;
    int rowHeight = 0;
    for (const SkinPicture& picture : SkinPictures()) {
        // Help pictures and those whose names end in 02.png are left off this sheet.
        if (picture.path.startsWith("Help/") || picture.path.endsWith("02.png")) continue;
        const QImage image = Picture(picture.path);
        // Each picture is enlarged by a whole factor from 1 to 4, limited so it stays within about
        // 400 × 320: a 32 × 32 cursor gets min(4, 12, 10) = 4, and a picture wider than 400 pixels
        // stays at 1.
        const int factor = std::max(1, std::min({4, 400 / image.width(), 320 / image.height()}));
        const QImage big = Enlarged(image, factor);
        // Wraps before drawing when the enlarged picture would pass the 20-pixel right margin; the
        // new row starts 30 pixels below the tallest picture of the row just ended, which leaves
        // room for the captions drawn 6 pixels above each picture.
        if (x + big.width() > sheet.width() - 20) {
            x = 20;
            y += rowHeight + 30;
            rowHeight = 0;
        }
        Caption(p, QPoint(x, y - 6), picture.path.section('/', -1));
        p.drawImage(x, y, big);
        x += big.width() + 20;
        rowHeight = std::max(rowHeight, big.height());
    }
    return sheet;
}
} // namespace

// The && stops at the first failed save, so parts.png is not written when screen.png could not be
// saved; the result is true only when both saves succeed.
bool WriteContactSheets(const QString& folder) {
    QDir().mkpath(folder);
    const QDir dir(folder);
    return ScreenSheet().save(dir.filePath("screen.png")) &&
           PartsSheet().save(dir.filePath("parts.png"));
}

} // namespace skin
