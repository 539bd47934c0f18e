// Which files are offered to the archive layer as comics, by name.
#include "platform/ComicFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Only cbr, cbz, cb7, cbt and rar count as comics, in any letter case; a bare name with no dot, an
// extra suffix after the kind, or an empty path does not.
TEST(ComicFilesTest, EveryComicKindInAnyCase) {
    const std::pair<const char*, bool> cases[] = {
        {"/c/a.cbr", true},  {"/c/a.CBZ", true}, {"/c/a.cb7", true},      {"/c/a.CBT", true},
        {"/c/a.Rar", true},  {"a.cbr", true},    {"/c/a.zip", false},     {"/c/a.7z", false},
        {"/c/a.tar", false}, {"/c/cbr", false},  {"/c/a.cbr.txt", false}, {"", false},
    };
    for (const auto& [path, comic] : cases)
        EXPECT_EQ(IsComicFileName(QString::fromUtf8(path)), comic) << path;
    // The filter puts the five patterns, in lower case, after the given label.
    EXPECT_EQ(ComicDialogFilter(QStringLiteral("Comic Files")),
              QStringLiteral("Comic Files (*.cbr *.cbz *.cb7 *.cbt *.rar)"));
}

// A missing comic on the command line said "This kind of file is not a comic archive.", and a
// PDF, a folder or a text file was passed over in silence. Each now gets its own message,
// naming it.
TEST(ComicFilesTest, WhatAPathFromOutsideNamesAndWhatTheUserIsTold) {
    QTemporaryDir dir;
    const auto make = [&dir](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QString comic = make(QStringLiteral("Book.cbz"), "PK");
    const QString pdf = make(QStringLiteral("Manual.pdf"), "%PDF-1.4");
    const QString text = make(QStringLiteral("notes.txt"), "hello");
    // Folder.cbr has a comic name but is a folder, so a name alone is not enough; /dev/null, later
    // on, fails in the same way.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Folder.cbr")));
    const QString folder = dir.filePath(QStringLiteral("Folder.cbr"));
    const QString link = dir.filePath(QStringLiteral("Link.cbr"));
    // A link to a comic counts as the comic, while a dangling link, like a path below a regular
    // file, counts as missing.
    ASSERT_TRUE(QFile::link(comic, link));
    const QString dangling = dir.filePath(QStringLiteral("Gone.cbr"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nothing.cbr")), dangling));
    const QString missing = dir.filePath(QStringLiteral("Missing.cbr"));
    const QString inMissingFolder = dir.filePath(QStringLiteral("notes.txt/Book.cbr"));

    const QString notFound = QStringLiteral(" : File Not Found.");
    const QString cannotOpen = QStringLiteral(" : This kind of file cannot be opened.");
    // A comic gets an empty message, and every other case gets its path followed by one of the two
    // fixed texts.
    const std::tuple<QString, OutsideFile, QString> cases[] = {
        {comic, OutsideFile::Comic, {}},
        {link, OutsideFile::Comic, {}},
        {missing, OutsideFile::Missing, missing + notFound},
        {dangling, OutsideFile::Missing, dangling + notFound},
        {inMissingFolder, OutsideFile::Missing, inMissingFolder + notFound},
        {pdf, OutsideFile::NotAComic, pdf + cannotOpen},
        {text, OutsideFile::NotAComic, text + cannotOpen},
        {folder, OutsideFile::NotAComic, folder + cannotOpen},
        {QStringLiteral("/dev/null"), OutsideFile::NotAComic,
         QStringLiteral("/dev/null") + cannotOpen},
    };
    for (const auto& [path, kind, message] : cases) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(KindOfOutsideFile(path), kind);
        EXPECT_EQ(OutsideFileMessage(path), message);
    }
}

} // namespace
