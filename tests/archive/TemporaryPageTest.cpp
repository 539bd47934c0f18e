// Pages live in the temporary folder only while decoded; a crashed run's pages go at start.
#include "archive/TemporaryPage.h"

#include "ArchiveTestSupport.h"
#include "platform/AppFolder.h"
#include "support/Sandbox.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(TemporaryPageTest, RemovesThePageAndTheFoldersItsNameMade) {
    Sandbox box;
    const QString folder = PagesTempFolder();
    box.Write(QStringLiteral("Temp/a/b/1.jpg"), "one");
    box.Write(QStringLiteral("Temp/a/2.jpg"), "two");
    ASSERT_EQ(TreeOf(folder), (QStringList{"a/", "a/2.jpg", "a/b/", "a/b/1.jpg"}));
    { const TemporaryPage page(folder, folder + QStringLiteral("a/b/1.jpg")); }
    EXPECT_EQ(TreeOf(folder), (QStringList{"a/", "a/2.jpg"})) << "a/ still holds a page";
    { const TemporaryPage page(folder, folder + QStringLiteral("a/2.jpg")); }
    EXPECT_TRUE(TreeOf(folder).isEmpty());
    EXPECT_TRUE(QDir(folder).exists()) << "the folder itself stays";
}

TEST(TemporaryPageTest, NeverRemovesAnythingOutsideTheFolder) {
    Sandbox box;
    const QString outside = box.Write(QStringLiteral("outside/keep.jpg"), "keep");
    const QString folder = PagesTempFolder();
    QDir().mkpath(folder);
    { const TemporaryPage page(folder, outside); }
    { const TemporaryPage page(folder, folder + QStringLiteral("../outside/keep.jpg")); }
    { const TemporaryPage page(folder, QString()); }
    EXPECT_TRUE(QFile::exists(outside));
}

TEST(ClearPagesFolderTest, EmptiesTheFolderWithoutFollowingLinks) {
    Sandbox box;
    const QString outside = box.Write(QStringLiteral("outside/keep.jpg"), "keep");
    const QString folder = PagesTempFolder();
    box.Write(QStringLiteral("Temp/left.jpg"), "x");
    box.Write(QStringLiteral("Temp/sub/deep/.quillzen-x.part"), "x");
    ASSERT_TRUE(QFile::link(box.Path(QStringLiteral("outside")), folder + QStringLiteral("dir")));
    ASSERT_TRUE(QFile::link(outside, folder + QStringLiteral("file.jpg")));

    ClearPagesFolder(folder);

    EXPECT_TRUE(TreeOf(folder).isEmpty()) << TreeOf(folder).join(u' ').toStdString();
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_EQ(ReadAll(outside), "keep");
}

} // namespace
