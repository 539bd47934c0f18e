// Pages live in the temporary folder only while decoded; a crashed run's pages go at start.
#include "archive/TemporaryPage.h"

#include "ArchiveTestSupport.h"
#include "archive/UniqueFd.h"
#include "platform/AppFolder.h"
#include "support/Sandbox.h"

#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A TemporaryPage removes its page, then each folder between the page and the given folder that
// the removal leaves empty.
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
    // This file lies outside the pages folder and must survive each of the three pages below.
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
    // A hidden file two levels down must be removed as well.
    box.Write(QStringLiteral("Temp/sub/deep/.quillzen-x.part"), "x");
    // Two links, one to a folder and one to a file outside: they must be removed as links, and
    // their targets kept.
    ASSERT_TRUE(QFile::link(box.Path(QStringLiteral("outside")), folder + QStringLiteral("dir")));
    ASSERT_TRUE(QFile::link(outside, folder + QStringLiteral("file.jpg")));

    ClearPagesFolder(folder);

    EXPECT_TRUE(TreeOf(folder).isEmpty()) << TreeOf(folder).join(u' ').toStdString();
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_EQ(ReadAll(outside), "keep");
}

// An older run could leave a tree thousands of folders deep, whose paths pass PATH_MAX: the
// start-up clear removes it all the same, level by level from descriptors.
TEST(ClearPagesFolderTest, RemovesATreeTooDeepForAnyPath) {
    Sandbox box;
    const QString folder = PagesTempFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    box.Write(QStringLiteral("outside/keep.jpg"), "keep");
    {
        // Each level is made and opened relative to the previous descriptor, so no path ever has
        // to be built during setup.
        UniqueFd level(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY));
        // 450 levels of 11 bytes: a path of about 5000 bytes to the page, past PATH_MAX.
        for (int depth = 0; depth < 450 && level.Valid(); ++depth) {
            ASSERT_EQ(::mkdirat(level.Get(), "0123456789", 0700), 0) << depth;
            level = UniqueFd(::openat(level.Get(), "0123456789", O_RDONLY | O_DIRECTORY));
        }
        ASSERT_TRUE(level.Valid());
        // A page at the very bottom, where no path can reach it.
        const UniqueFd page(::openat(level.Get(), "p.jpg", O_WRONLY | O_CREAT, 0600));
        ASSERT_TRUE(page.Valid());
        // A link at the bottom that points outside; the clear must remove it, not descend into it.
        ASSERT_EQ(::symlinkat(QFile::encodeName(box.Path(QStringLiteral("outside"))).constData(),
                              level.Get(), "out"),
                  0);
    }

    ClearPagesFolder(folder);

    // Hidden is included so that dot-files count as leftovers.
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_EQ(ReadAll(box.Path(QStringLiteral("outside/keep.jpg"))), "keep");
}

} // namespace
