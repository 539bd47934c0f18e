// Saving wrote through a symbolic link into the file it pointed at: with Library/Positions.ini a
// link to another file of the user's, leaving a comic replaced that file's text. Every file the
// reader saves is now replaced in its own folder: the link gives way to a regular file of ours
// and what it pointed at keeps every byte.
#include "app/Settings.h"
#include "app/SettingsFiles.h"
#include "imaging/JpegEncoder.h"
#include "library/BookListFiles.h"
#include "library/PositionsFile.h"
#include "platform/AppFolder.h"
#include "platform/Bitmap.h"
#include "support/Sandbox.h"

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace {

QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct LinkCase {
    const char* name;
    QString file; // relative to the application folder
    std::function<bool()> save;
    std::function<bool(const QByteArray&)> isOurs;
};

TEST(SavedFiles, ALinkAtAFilesNameIsReplacedAndWhatItPointsAtIsUntouched) {
    Sandbox box;
    const QByteArray precious = "the user's own notes, no file of the reader's\n";
    const LinkCase cases[] = {
        {"places", kPositionsFile,
         [] {
             PositionsFile places(AppPath(kPositionsFile));
             return places.Remember(QStringLiteral("/comics/b.cbz"), {4, true, false}).has_value();
         },
         [](const QByteArray& bytes) { return bytes.startsWith("[/comics/b.cbz]\nPage=4\n"); }},
        {"list", kMainListFile,
         [] {
             return WriteBookList(AppPath(kMainListFile),
                                  {QStringLiteral("favorites"), QStringLiteral("/a.cbr")})
                 .has_value();
         },
         [](const QByteArray& bytes) { return bytes == "favorites\r\n/a.cbr\r\n"; }},
        {"settings", QStringLiteral("Data/Settings.ini"),
         [] { return WriteSettings(Settings{}).has_value(); },
         [](const QByteArray& bytes) { return bytes.contains("menuspeed="); }},
        {"theme", QStringLiteral("Data/Theme.ini"),
         [] { return WriteTheme(DefaultTheme()).has_value(); },
         [](const QByteArray& bytes) { return bytes.contains("shadeleft="); }},
        {"thumbnail", QStringLiteral("Library/Book.jpg"),
         [] {
             Bitmap cover(8, 8);
             cover.Fill(0x0000FF);
             return SaveJpegFile(cover, AppPath(QStringLiteral("Library/Book.jpg")));
         },
         [](const QByteArray& bytes) { return bytes.startsWith("\xFF\xD8\xFF"); }},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = box.Write(QStringLiteral("elsewhere/") + c.name, precious);
        const QString link = AppPath(c.file);
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(target, link));

        EXPECT_TRUE(c.save());
        EXPECT_EQ(ReadBytes(target), precious) << "what the link pointed at is untouched";
        const QFileInfo saved(link);
        EXPECT_FALSE(saved.isSymLink()) << "the link gave way to a file of the reader's";
        EXPECT_TRUE(saved.isFile());
        EXPECT_TRUE(c.isOurs(ReadBytes(link))) << ReadBytes(link).left(80).toStdString();
    }
}

} // namespace
