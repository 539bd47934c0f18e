// Regression: any failure to take the single-instance lock was reported as "Program is already
// running."; only a lock another running copy holds is that, every other failure says why and
// names the folder.
#include "app/SingleInstance.h"

#include "support/FailureReason.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(SingleInstance, OnlyALockHeldByAnotherCopyIsAnotherCopyRunning) {
    QTemporaryDir dir;
    const QString lock = dir.filePath(QStringLiteral("q.lock"));
    const QString missing = dir.filePath(QStringLiteral("gone"));
    struct Case {
        const char* what;
        QString path;
        std::function<std::unique_ptr<SingleInstance>()> around; // what holds the folder
        bool anotherCopy;
        QString folder; // named in the reason
    };
    const Case cases[] = {
        {"held by another copy", lock, [&] { return std::make_unique<SingleInstance>(lock); }, true,
         lock},
        {"a folder that does not exist", missing + QStringLiteral("/q.lock"),
         [] { return nullptr; }, false, missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<SingleInstance> first = c.around();
        const SingleInstance second(c.path);
        EXPECT_FALSE(second.IsFirst());
        EXPECT_EQ(second.AnotherCopyRuns(), c.anotherCopy);
        EXPECT_TRUE(FailedWith(second.Taken(), c.folder.toStdString()));
    }

    // A full folder: the lock file is made but its contents cannot be written.
    {
        std::unique_ptr<SingleInstance> full;
        {
            FileSizeLimit noRoom(0);
            full = std::make_unique<SingleInstance>(lock);
        }
        EXPECT_FALSE(full->IsFirst());
        EXPECT_FALSE(full->AnotherCopyRuns());
        EXPECT_TRUE(FailedWith(full->Taken(), dir.path().toStdString()));
        EXPECT_TRUE(FailedWith(full->Taken(), "cannot be written"));
    }

    const SingleInstance alone(lock);
    EXPECT_TRUE(alone.IsFirst());
    EXPECT_TRUE(alone.Taken());
    EXPECT_FALSE(alone.AnotherCopyRuns());
}

} // namespace
