/*
 * Checks WriteFileAtomically and the damaged-file helpers against a fresh temporary folder for
 * each test. A write either replaces the named file whole or leaves the old one, leaves no other
 * file behind, replaces a link instead of writing through it, and keeps the file's mode. Each test
 * writes to list.bks in its own QTemporaryDir, reads it back through Read and checks the folder
 * through Files.
 */
#include "platform/AtomicFile.h"

#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
// path is built from dir, so dir must stay declared first: members are initialised in declaration
// order.
struct AtomicFile : ::testing::Test {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("list.bks"));

    QByteArray Read() const {
        QFile file(path);
        // The marker differs from any content the tests write, so a missing file fails a
        // comparison instead of matching an empty write.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }
    // Lists regular files only, so a temporary file left beside list.bks shows up as a second
    // entry.
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files); }
};
} // namespace

TEST_F(AtomicFile, ReplacesTheWholeFile) {
    ASSERT_TRUE(WriteFileAtomically(path, QByteArray(500, 'a')));
    ASSERT_TRUE(WriteFileAtomically(path, "short"));
    EXPECT_EQ(Read(), "short") << "nothing of the longer file is left";
    ASSERT_TRUE(WriteFileAtomically(path, ""));
    EXPECT_EQ(Read(), "");
    // One entry after three replacements means no temporary file was left behind.
    EXPECT_EQ(Files(), QStringList{"list.bks"});
}

TEST_F(AtomicFile, AFullDiskLeavesTheOldFileAndNoDebris) {
    ASSERT_TRUE(WriteFileAtomically(path, "old"));
    Result<void> written;
    {
        // The 4096-byte write is larger than the 64 set by FileSizeLimit while this block lasts,
        // and the block ends before the file is read back.
        FileSizeLimit full(64);
        written = WriteFileAtomically(path, QByteArray(4096, 'n'));
    }
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().kind, FailureKind::NoRoom) << written.error().reason.toStdString();
    EXPECT_FALSE(written.error().reason.isEmpty());
    EXPECT_EQ(Read(), "old");
    EXPECT_EQ(Files(), QStringList{"list.bks"});
}

// The write fails with NotFound instead of creating Library, so a caller must make the folder
// first.
TEST_F(AtomicFile, AMissingFolderIsReportedAndNotMade) {
    const QString inMissing = dir.filePath(QStringLiteral("Library/main.bks"));
    const Result<void> written = WriteFileAtomically(inMissing, "x");
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().kind, FailureKind::NotFound);
    EXPECT_FALSE(written.error().reason.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Library"))));
}

// QSaveFile wrote through a link into the file it pointed at. The link itself is replaced now,
// whatever it points at, and its target keeps every byte.
TEST_F(AtomicFile, ALinkAtTheNameIsReplacedNotWrittenThrough) {
    const QString target = dir.filePath(QStringLiteral("someone else's.txt"));
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("precious");
    }
    const QString missing = dir.filePath(QStringLiteral("nothing here"));
    // Three targets: an existing file whose bytes must survive, a missing path that must not be
    // created, and a device.
    for (const QString& pointedAt : {target, missing, QStringLiteral("/dev/null")}) {
        SCOPED_TRACE(pointedAt.toStdString());
        QFile::remove(path);
        ASSERT_TRUE(QFile::link(pointedAt, path));
        ASSERT_TRUE(WriteFileAtomically(path, "ours"));
        // The name now holds a regular file, not the link.
        EXPECT_FALSE(QFileInfo(path).isSymLink());
        EXPECT_EQ(Read(), "ours");
    }
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "precious");
    EXPECT_FALSE(QFile::exists(missing)) << "no file was made where the link pointed";
}

TEST_F(AtomicFile, AReplacedFileKeepsItsPermissions) {
    ASSERT_TRUE(WriteFileAtomically(path, "old"));
    // The mode 0640 is set by hand, so the check can see whether the replacement carried over the
    // old mode.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(WriteFileAtomically(path, "new"));
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    // Masking with 07777 drops the file-type bits of st_mode and keeps only the permission,
    // setuid, setgid and sticky bits.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(Read(), "new");
}

TEST_F(AtomicFile, ADamagedFileIsKeptAsideUnderItsOwnName) {
    ASSERT_TRUE(WriteFileAtomically(path, "not ours"));
    const Result<void> keptAside = KeepDamagedFileAside(path);
    ASSERT_TRUE(keptAside) << keptAside.error().reason.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    QFile aside(DamagedFilePath(path));
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), "not ours");
    // The aside name is the path with .damaged appended, so list.bks becomes list.bks.damaged.
    EXPECT_EQ(DamagedFilePath(path), path + QStringLiteral(".damaged"));
    EXPECT_TRUE(KeepDamagedFileAside(path)) << "nothing there is nothing to keep";
}
