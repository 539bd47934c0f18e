// A list file that was a link to an endless device grew without bound while it was read. The
// reader's own files are read through one door that takes regular files only, to a bound.
#include "platform/BoundedFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace {

using Kind = FailureKind;

struct BoundedFileCase {
    const char* name;
    // Makes what stands at the path.
    std::function<void(const QString& path, const QString& folder)> make;
    std::optional<Kind> failure; // nothing: read whole
};

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

constexpr qint64 kBound = 1000;

TEST(BoundedFile, OnlyRegularFilesWithinTheBoundAreRead) {
    const BoundedFileCase cases[] = {
        {"missing", [](const QString&, const QString&) {}, Kind::NotFound},
        {"empty", [](const QString& p, const QString&) { WriteBytes(p, ""); }, std::nullopt},
        {"at the bound",
         [](const QString& p, const QString&) { WriteBytes(p, QByteArray(kBound, 'a')); },
         std::nullopt},
        {"one past the bound",
         [](const QString& p, const QString&) { WriteBytes(p, QByteArray(kBound + 1, 'a')); },
         Kind::TooLarge},
        {"link to a regular file",
         [](const QString& p, const QString& folder) {
             WriteBytes(folder + QStringLiteral("/target"), "through the link");
             QFile::link(folder + QStringLiteral("/target"), p);
         },
         std::nullopt},
        {"link to an endless device",
         [](const QString& p, const QString&) { QFile::link(QStringLiteral("/dev/zero"), p); },
         Kind::Unsupported},
        {"folder",
         [](const QString& p, const QString&) {
             ASSERT_EQ(::mkdir(QFile::encodeName(p), 0700), 0);
         },
         Kind::Unsupported},
        // Opened for reading, a pipe would wait for a writer that never comes.
        {"named pipe",
         [](const QString& p, const QString&) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(p), 0600), 0);
         },
         Kind::Unsupported},
    };
    for (const BoundedFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list.bks"));
        c.make(path, dir.path());
        const Result<QByteArray> read = ReadBoundedFile(path, kBound);
        if (!c.failure) {
            ASSERT_TRUE(read) << read.error().reason.toStdString();
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(*read, file.readAll());
            continue;
        }
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().kind, *c.failure);
        EXPECT_TRUE(read.error().reason.startsWith(path + QStringLiteral(": ")))
            << read.error().reason.toStdString();
    }
}

} // namespace
