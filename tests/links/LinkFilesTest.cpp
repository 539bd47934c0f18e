/*
 * Tests the link files in a sandboxed Data folder: names of the numbered text and picture files,
 * CheckLinkFiles writing a "none" placeholder only where a text file is missing, and ReplaceLink
 * writing new text and picture while keeping the first displaced picture as ".old". FileSizeLimit
 * makes writes beyond a size fail, standing for a full disk, and CapturedWarnings checks that each
 * failure names its file and reason.
 */
#include "links/LinkFiles.h"

#include "LinkTestSupport.h"
#include "support/CapturedWarnings.h"
#include "support/FailureReason.h"
#include "support/FileSizeLimit.h"
#include "support/Sandbox.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

QStringList DataFiles(const Sandbox& box) {
    // Sorted by name, so the lists compare in a fixed order.
    return QDir(box.Path(QStringLiteral("Data"))).entryList(QDir::Files, QDir::Name);
}

TEST(LinkFiles, NamesOnTheServerAndInData) {
    const Sandbox box;
    // Numbers are written with two digits, zero-padded.
    EXPECT_EQ(LinkTextName(2), QStringLiteral("URL02.txt"));
    EXPECT_EQ(LinkPictureName(3), QStringLiteral("URL03.jpg"));
    EXPECT_EQ(LinkTextPath(1), box.Path(QStringLiteral("Data/URL01.txt")));
    EXPECT_EQ(LinkPicturePath(1), box.Path(QStringLiteral("Data/URL01.jpg")));
    // ".bck" holds the new text while it is written; ".old" holds the displaced picture.
    EXPECT_EQ(LinkNewTextPath(2), box.Path(QStringLiteral("Data/URL02.bck")));
    EXPECT_EQ(LinkOldPicturePath(3), box.Path(QStringLiteral("Data/URL03.old")));
}

TEST(LinkFiles, CheckGivesOnlyMissingTextFilesThePlaceholder) {
    const Sandbox box;
    box.Write(QStringLiteral("Data/URL02.txt"), "http://kept.example/\r\n");
    box.Write(QStringLiteral("Data/URL03.txt"), "");
    CheckLinkFiles();
    EXPECT_EQ(FileBytes(LinkTextPath(1)), "none\r\n");
    EXPECT_EQ(FileBytes(LinkTextPath(2)), "http://kept.example/\r\n");
    // An existing empty file is left as it is.
    EXPECT_EQ(FileBytes(LinkTextPath(3)), "") << "an empty file is a file";
    EXPECT_EQ(ReadLinkText(1), QStringList{QStringLiteral("none")});
    // An empty file reads as an empty list; a missing one reads as no value.
    EXPECT_EQ(ReadLinkText(3), QStringList{});
    QFile::remove(LinkTextPath(2));
    EXPECT_FALSE(ReadLinkText(2));
}

TEST(LinkFiles, SecondReplacementKeepsTheFirstDisplacedPictureAsOld) {
    const Sandbox box;
    const QByteArray original = JpegOf(RGBColor(1, 2, 3));
    const QByteArray first = JpegOf(RGBColor(200, 0, 0));
    const QByteArray second = JpegOf(RGBColor(0, 200, 0));
    box.Write(QStringLiteral("Data/URL01.txt"), "none\r\n");
    box.Write(QStringLiteral("Data/URL01.jpg"), original);

    ASSERT_TRUE(
        ReplaceLink(1, {QStringLiteral("http://one.example/"), QStringLiteral("x")}, first));
    // Each line is written with a CRLF ending.
    EXPECT_EQ(FileBytes(LinkTextPath(1)), "http://one.example/\r\nx\r\n");
    EXPECT_EQ(FileBytes(LinkPicturePath(1)), first);
    EXPECT_EQ(FileBytes(LinkOldPicturePath(1)), original);

    ASSERT_TRUE(ReplaceLink(1, {QStringLiteral("http://two.example/")}, second));
    EXPECT_EQ(FileBytes(LinkTextPath(1)), "http://two.example/\r\n");
    EXPECT_EQ(FileBytes(LinkPicturePath(1)), second);
    // The second replacement leaves ".old" holding the original, not the first replacement.
    EXPECT_EQ(FileBytes(LinkOldPicturePath(1)), original);
    EXPECT_EQ(DataFiles(box), QStringList({"URL01.jpg", "URL01.old", "URL01.txt"}))
        << "the short-lived copy took the text's place";
}

TEST(LinkFiles, ReplacementWithoutAPictureBeforeKeepsNoOld) {
    const Sandbox box;
    box.Write(QStringLiteral("Data/URL02.txt"), "none\r\n");
    // Link 2 had no picture, so nothing is displaced and no ".old" is made.
    ASSERT_TRUE(ReplaceLink(2, {QStringLiteral("http://two.example/")}, JpegOf(0)));
    EXPECT_EQ(DataFiles(box), QStringList({"URL02.jpg", "URL02.txt"}));
}

TEST(LinkFiles, FullDiskDuringAReplacementLeavesTheOldLinkWhole) {
    const Sandbox box;
    const QByteArray original = JpegOf(RGBColor(1, 2, 3));
    box.Write(QStringLiteral("Data/URL01.txt"), "http://old.example/\r\n");
    box.Write(QStringLiteral("Data/URL01.jpg"), original);
    const QByteArray big(64 * 1024, 'j');
    bool replaced = true;
    {
        // Room for the text but not for the picture.
        FileSizeLimit full(4096);
        replaced = ReplaceLink(1, {QStringLiteral("http://new.example/")}, big).has_value();
    }
    EXPECT_FALSE(replaced);
    EXPECT_EQ(FileBytes(LinkTextPath(1)), "http://old.example/\r\n")
        << "the old address stays, so the next run tries again";
    EXPECT_EQ(FileBytes(LinkPicturePath(1)), original);
    EXPECT_EQ(DataFiles(box), QStringList({"URL01.jpg", "URL01.txt"}))
        << "no short-lived copy, and no .old for a picture that was not displaced";
}

// Regression: a replacement that failed said only that it failed, and a displaced picture
// that could not be kept as ".old" went without a word.
TEST(LinkFiles, FileFailuresNameTheFileAndWhy) {
    const Sandbox box;
    // 64 KiB, so copying it to ".old" fails under the 4096-byte limit in both replacements.
    const QByteArray original(64 * 1024, 'o'); // too large to copy under the limit below
    box.Write(QStringLiteral("Data/URL01.txt"), "http://old.example/\r\n");
    box.Write(QStringLiteral("Data/URL01.jpg"), original);
    const QByteArray big(64 * 1024, 'j');
    const QByteArray small = JpegOf(RGBColor(0, 200, 0));
    ASSERT_LT(small.size(), 4096);
    const CapturedWarnings warnings;
    {
        FileSizeLimit full(4096);
        EXPECT_TRUE(FailedWith(ReplaceLink(1, {QStringLiteral("http://new.example/")}, big),
                               LinkPicturePath(1).toStdString()));
        // The small picture fits, so this replacement succeeds although ".old" still cannot be
        // written.
        EXPECT_TRUE(ReplaceLink(1, {QStringLiteral("http://new.example/")}, small));
    }
    // Two warnings name ".old", one for each call that could not keep the displaced picture.
    EXPECT_EQ(warnings.LinesWith({LinkOldPicturePath(1)}).size(), 2)
        << "once for each copy that failed: " << warnings.Lines().join('\n').toStdString();
    EXPECT_EQ(FileBytes(LinkTextPath(1)), "http://new.example/\r\n");
    EXPECT_EQ(FileBytes(LinkPicturePath(1)), small);
    // No ".old" is left after the copy that failed.
    EXPECT_EQ(DataFiles(box), QStringList({"URL01.jpg", "URL01.txt"}));

    // Links 2 and 3 have no text yet, and their placeholders find no room.
    {
        // A limit of 0 lets no placeholder be written.
        FileSizeLimit full(0);
        CheckLinkFiles();
    }
    for (const int n : {2, 3})
        EXPECT_EQ(warnings.LinesWith({QStringLiteral("placeholder"), LinkTextPath(n)}).size(), 1)
            << warnings.Lines().join('\n').toStdString();
}

} // namespace
