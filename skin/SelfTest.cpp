/*
 * Self-test for the skin writer and verifier. Each check writes a skin into its own temporary
 * folder. One check expects the fresh skin to pass. One changes user files, rebuilds, and expects
 * those files to be kept. The rest each damage a single file and expect VerifySkin to report a
 * problem that names that file. Results go to stdout through Report, and RunSelfTest returns 0
 * only when every check passes.
 */
#include "SelfTest.h"

#include "SkinStyle.h"
#include "SkinVerifier.h"
#include "SkinWriter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>

namespace skin {

namespace {
QTextStream& Out() {
    static QTextStream out(stdout);
    return out;
}

// Prints one line per check and the details only on failure, then returns ok so calls can be
// chained into a running result.
bool Report(bool ok, const QString& what, const QStringList& details = {}) {
    Out() << (ok ? "ok     - " : "FAILED - ") << what << Qt::endl;
    if (!ok) {
        for (const QString& line : details)
            Out() << "           " << line << Qt::endl;
    }
    return ok;
}

// An unreadable file gives an empty array, which then simply fails the comparison that uses it.
QByteArray ReadAll(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteAll(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    // Succeeds only when the file opens and every byte is written.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool IsKey(const QImage& image, int x, int y) {
    // Compares only the low 24 colour bits, ignoring alpha. Points outside the image count as not
    // key.
    return image.rect().contains(x, y) &&
           (image.pixel(x, y) & 0xFFFFFFu) == (kKey.rgb() & 0xFFFFFFu);
}

// The first pixel on the border between the key and the shape: a shape pixel when `shape`.
QPoint FindEdge(const QImage& image, bool shape) {
    // Scans rows top to bottom and left to right for the first key pixel followed by a non-key
    // pixel. Returns (0, 0) when no such edge exists.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 1; x < image.width(); ++x) {
            if (IsKey(image, x - 1, y) && !IsKey(image, x, y))
                return shape ? QPoint(x, y) : QPoint(x - 1, y);
        }
    }
    return {0, 0};
}

// Fails when the picture cannot be loaded or saved back. The edit always sees RGB32 pixels.
bool EditPicture(const QString& file, const std::function<void(QImage&)>& edit) {
    QImage image(file);
    if (image.isNull()) return false;
    image = image.convertToFormat(QImage::Format_RGB32);
    edit(image);
    return image.save(file);
}

struct Fault {
    const char* what;
    // Checked as a substring of the verifier's problem lines.
    const char* mentions; // a problem about this file must be reported
    std::function<bool(const QDir&)> inject;
};

const std::vector<Fault>& Faults() {
    static const std::vector<Fault> faults = {
        {"a missing hover picture", "Data/b_back1.bmp",
         [](const QDir& d) { return QFile::remove(d.filePath("Data/b_back1.bmp")); }},
        {"a knob one pixel too wide", "Data/slider1.bmp",
         [](const QDir& d) {
             const QString file = d.filePath("Data/slider1.bmp");
             return QImage(file).copy(0, 0, 21, 29).save(file);
         }},
        {"an edge blended with the key colour", "Data/folder_open.bmp",
         [](const QDir& d) {
             return EditPicture(d.filePath("Data/folder_open.bmp"), [](QImage& image) {
                 const QPoint at = FindEdge(image, true);
                 const QRgb c = image.pixel(at);
                 // Replaces the first shape pixel on an edge with a colour halfway between it and
                 // a fixed colour, giving the kind of soft fringe the verifier must detect.
                 image.setPixel(at, qRgb((qRed(c) + 255) / 2, qGreen(c) / 2, (qBlue(c) + 255) / 2));
             });
         }},
        {"a hover look wider than its button", "Data/folder_open1.bmp",
         [](const QDir& d) {
             return EditPicture(d.filePath("Data/folder_open1.bmp"), [](QImage& image) {
                 const QPoint at = FindEdge(image, false);
                 // Copies the shape pixel into the key pixel to its left, so this hover picture
                 // covers one pixel more than its button.
                 image.setPixel(at, image.pixel(at + QPoint(1, 0)));
             });
         }},
        {"a key colour missing from the top-left corner", "Data/switch_on.bmp",
         [](const QDir& d) {
             return EditPicture(d.filePath("Data/switch_on.bmp"),
                                [](QImage& image) { image.setPixel(0, 0, kBarTop.rgb()); });
         }},
        {"the groups' key colour inside a background", "Data/02.png",
         [](const QDir& d) {
             return EditPicture(d.filePath("Data/02.png"),
                                [](QImage& image) { image.setPixel(500, 300, kGroupKey.rgb()); });
         }},
        {"a help picture gone", "Help/images/reader-bar.png",
         [](const QDir& d) { return QFile::remove(d.filePath("Help/images/reader-bar.png")); }},
        {"a cursor without alpha", "Data/Cursors/cursor202.png",
         [](const QDir& d) {
             const QString file = d.filePath("Data/Cursors/cursor202.png");
             return QImage(file).convertToFormat(QImage::Format_RGB32).save(file);
         }},
        {"the no-cover tile picture gone", "Data/nocover.jpg",
         [](const QDir& d) { return QFile::remove(d.filePath("Data/nocover.jpg")); }},
        {"a truncated tile picture", "Data/main.jpg",
         [](const QDir& d) {
             const QString file = d.filePath("Data/main.jpg");
             return WriteAll(file, ReadAll(file).left(200));
         }},
        {"a starter list without its line end", "Library/favorites.bks",
         [](const QDir& d) { return WriteAll(d.filePath("Library/favorites.bks"), "main"); }},
    };
    return faults;
}

bool FreshSkinIsSound() {
    QTemporaryDir dir;
    const QStringList written = WriteSkin(dir.path());
    if (!Report(written.isEmpty(), "the skin is written", written)) return false;
    const QStringList problems = VerifySkin(dir.path(), VerifyMode::Fresh);
    return Report(problems.isEmpty(), "the fresh skin passes every check", problems);
}

// Simulates use: the user's book list is replaced, a link picture becomes 40 × 60, and a bar
// picture is deleted. The skin is then written again over them.
bool RebuildKeepsUserFiles() {
    QTemporaryDir dir;
    const QDir root(dir.path());
    WriteSkin(dir.path());
    const QByteArray list = "favorites\r\n/comics/Issue 7.cbr\r\nSpace Opera\r\n";
    const QImage linkPicture = QImage(40, 60, QImage::Format_RGB32);
    bool ok = WriteAll(root.filePath("Library/main.bks"), list) &&
              linkPicture.save(root.filePath("Data/URL01.jpg")) &&
              QFile::remove(root.filePath("Data/bar1.bmp"));
    const QStringList written = WriteSkin(dir.path());
    ok = ok && written.isEmpty();
    // Each Report is evaluated before && ok, so every check prints even after an earlier one
    // failed.
    ok = Report(ok && ReadAll(root.filePath("Library/main.bks")) == list,
                "a rebuild keeps the user's book list") &&
         ok;
    ok = Report(QImage(root.filePath("Data/URL01.jpg")).size() == QSize(40, 60),
                "a rebuild keeps a link picture fetched at run time") &&
         ok;
    ok = Report(QFile::exists(root.filePath("Data/bar1.bmp")),
                "a rebuild restores a lost picture") &&
         ok;
    const QStringList installed = VerifySkin(dir.path(), VerifyMode::Installed);
    ok = Report(installed.isEmpty(), "a skin in use with the user's files passes", installed) && ok;
    const QStringList fresh = VerifySkin(dir.path(), VerifyMode::Fresh);
    // The two files the user changed (the list and the link picture) must be the only differences
    // from a fresh skin.
    return Report(fresh.size() == 2, "the same folder is no longer a fresh skin (2 files differ)",
                  fresh) &&
           ok;
}

bool VerifierCatches(const Fault& fault) {
    QTemporaryDir dir;
    WriteSkin(dir.path());
    // A fault that cannot be injected is reported as its own failure instead of being counted as
    // caught.
    if (!fault.inject(QDir(dir.path())))
        return Report(false, QStringLiteral("injecting %1").arg(fault.what));
    const QStringList problems = VerifySkin(dir.path(), VerifyMode::Fresh);
    // Any problem line that contains the named path counts as caught.
    const bool caught = !problems.filter(QLatin1String(fault.mentions)).isEmpty();
    return Report(caught, QStringLiteral("the check catches %1").arg(fault.what), problems);
}
} // namespace

int RunSelfTest() {
    bool ok = FreshSkinIsSound();
    ok = RebuildKeepsUserFiles() && ok;
    // Putting the call before && ok runs every fault even after a failure.
    for (const Fault& fault : Faults())
        ok = VerifierCatches(fault) && ok;
    Out() << (ok ? "all checks passed" : "some checks failed") << Qt::endl;
    return ok ? 0 : 1;
}

} // namespace skin
