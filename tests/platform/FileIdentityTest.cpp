/*
 * Checks that FileIdentityOf tells a file apart from any replacement or change made in place, even
 * one of the same size or with an older time, while reading the file leaves its identity as it
 * was. Each case writes 4096 bytes into a fresh folder, takes the identity, applies the change and
 * takes it again. The later tests cover a missing path, agreement between a path and its open
 * handle, and the text form's round trip and strict parsing.
 */
#include "platform/FileIdentity.h"

#include "support/FileChanges.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {
struct Change {
    const char* what;
    std::function<bool(const QString&)> apply;
    // same tells whether the identity after the change must equal the one taken before it.
    bool same; // still the file it was
};
} // namespace

// A comic replaced by a file with an older time, or by one of the same size, passed for the
// one it replaced when only the modification time was compared.
TEST(FileIdentity, EveryChangeOfTheFileGivesAnotherIdentity) {
    const QByteArray original(4096, 'a');
    const Change changes[] = {
        {"untouched", [](const QString&) { return true; }, true},
        {"read through",
         [](const QString& p) {
             QFile f(p);
             return f.open(QIODevice::ReadOnly) && f.readAll().size() == 4096;
         },
         true},
        {"replaced by a file of the same size",
         [&](const QString& p) { return ReplaceFile(p, QByteArray(4096, 'b')); }, false},
        {"replaced by an older file",
         [&](const QString& p) { return ReplaceFile(p, QByteArray(100, 'b'), 3600); }, false},
        {"replaced by an older file of the same size",
         [&](const QString& p) { return ReplaceFile(p, QByteArray(4096, 'b'), 3600); }, false},
        {"cut short in place", [](const QString& p) { return TruncateFile(p, 1000); }, false},
        {"rewritten in place with an older time",
         [](const QString& p) {
             QFile f(p);
             const QDateTime before = QFileInfo(p).lastModified();
             // Writing one byte at the start keeps the size at 4096, and the time is set back a
             // minute, so neither the size nor the modification time alone shows this change.
             return f.open(QIODevice::ReadWrite) && f.write("x") == 1 &&
                    f.setFileTime(before.addSecs(-60), QFileDevice::FileModificationTime);
         },
         false},
    };
    for (const Change& c : changes) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("comic.cbr"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(original);
        // Closing flushes all 4096 bytes before the first identity is taken.
        file.close();
        const Result<FileIdentity> before = FileIdentityOf(path);
        ASSERT_TRUE(before) << c.what;
        ASSERT_TRUE(c.apply(path)) << c.what;
        const Result<FileIdentity> after = FileIdentityOf(path);
        ASSERT_TRUE(after) << c.what;
        EXPECT_EQ(*after == *before, c.same) << c.what;
    }
}

TEST(FileIdentity, AFileThatIsGoneHasNoneAndSaysWhy) {
    QTemporaryDir dir;
    const Result<FileIdentity> gone = FileIdentityOf(dir.filePath(QStringLiteral("gone.cbr")));
    ASSERT_FALSE(gone);
    // The check relies on the system's wording for a missing file appearing in the reason.
    EXPECT_TRUE(gone.error().reason.contains(QLatin1String("No such file")))
        << gone.error().reason.toStdString();
    // An empty path gives no identity either.
    EXPECT_FALSE(FileIdentityOf(QString()));
}

TEST(FileIdentity, AnOpenFileAndItsPathAgreeAndTheTextReadsBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.cbz"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("abc");
    // The flush makes the size seen through the path 3, the same as through the handle that is
    // still open.
    file.flush();
    const Result<FileIdentity> byPath = FileIdentityOf(path);
    const Result<FileIdentity> open = FileIdentityOfOpen(file.handle());
    ASSERT_TRUE(byPath && open);
    EXPECT_EQ(*byPath, *open);
    EXPECT_EQ(byPath->size, 3);
    // ToText and FromText give back an identity equal to the one they started from.
    EXPECT_EQ(FileIdentity::FromText(byPath->ToText()), *byPath);
    // Rejected texts: empty, four or six fields, a field that is not a number, leading or doubled
    // spaces, a leading zero and a plus sign. So FromText accepts only five fields split by single
    // spaces, none of them with a sign or a leading zero.
    for (const char* junk : {"", "1 2 3 4", "1 2 3 4 5 6", "1 2 x 4 5", " 1 2 3 4 5", "1  2 3 4 5",
                             "01 2 3 4 5", "+1 2 3 4 5"})
        EXPECT_FALSE(FileIdentity::FromText(QString::fromLatin1(junk))) << junk;
}
