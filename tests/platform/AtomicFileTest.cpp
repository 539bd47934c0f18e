#include "platform/AtomicFile.h"

#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
struct AtomicFile : ::testing::Test {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("list.bks"));

    QByteArray Read() const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files); }
};
} // namespace

TEST_F(AtomicFile, ReplacesTheWholeFile) {
    ASSERT_TRUE(WriteFileAtomically(path, QByteArray(500, 'a')));
    ASSERT_TRUE(WriteFileAtomically(path, "short"));
    EXPECT_EQ(Read(), "short") << "nothing of the longer file is left";
    ASSERT_TRUE(WriteFileAtomically(path, ""));
    EXPECT_EQ(Read(), "");
    EXPECT_EQ(Files(), QStringList{"list.bks"});
}

TEST_F(AtomicFile, AFullDiskLeavesTheOldFileAndNoDebris) {
    ASSERT_TRUE(WriteFileAtomically(path, "old"));
    QString error;
    bool written = true;
    {
        FileSizeLimit full(64);
        written = WriteFileAtomically(path, QByteArray(4096, 'n'), &error);
    }
    EXPECT_FALSE(written);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Read(), "old");
    EXPECT_EQ(Files(), QStringList{"list.bks"});
}

TEST_F(AtomicFile, AMissingFolderIsReportedAndNotMade) {
    const QString inMissing = dir.filePath(QStringLiteral("Library/main.bks"));
    QString error;
    EXPECT_FALSE(WriteFileAtomically(inMissing, "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Library"))));
}
