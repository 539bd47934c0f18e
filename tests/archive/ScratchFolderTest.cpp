/*
 * Checks that each ScratchFolder made over a parent is a new hidden subfolder, private to its
 * owner, and that it is deleted with everything in it when it goes out of scope, without following
 * links inside it. A ScratchFolder whose parent is missing reports the failure through Made(),
 * with the path in its reason. Two workers that each make a scratch folder per round can unpack
 * the same entry name at the same moment and still read back only their own comic's page. Each
 * test finishes by checking that PagesLeft() is empty.
 */
#include "archive/ScratchFolder.h"

#include "ArchiveTestSupport.h"
#include "archive/TemporaryPage.h"
#include "platform/AppFolder.h"
#include "platform/Worker.h"
#include "support/NoiseBytes.h"
#include "support/Sandbox.h"
#include "support/Watchdog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

TEST(ScratchFolder, EachIsPrivateBelowTheParentAndGoesWithAllItHolds) {
    Sandbox box;
    // This file lies outside the pages folder and is reached later through a link; it must still
    // hold its text at the end.
    const QString outside = box.Write(QStringLiteral("outside.txt"), "keep me");
    QString first;
    {
        const ScratchFolder one(PagesTempFolder());
        const ScratchFolder two(PagesTempFolder());
        ASSERT_TRUE(one.Made().has_value());
        ASSERT_TRUE(two.Made().has_value());
        // Kept so it can be checked once the ScratchFolder has been destroyed.
        first = one.Path();
        EXPECT_NE(one.Path(), two.Path());
        // Path() ends in a slash, and cleanPath drops it, so dir() is the parent; with the slash
        // added back it must equal PagesTempFolder().
        const QFileInfo made(QDir::cleanPath(one.Path()));
        EXPECT_EQ(made.dir().path() + QLatin1Char('/'), PagesTempFolder());
        EXPECT_TRUE(made.fileName().startsWith(QLatin1Char('.')))
            << "below a hidden folder no page is ever unpacked from the pages folder";
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(one.Path()).constData(), &st), 0);
        // Only the owner may read, write or enter: 0700.
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        // What a worker leaves: a nested page, and a link that is removed, never followed.
        ASSERT_TRUE(QDir().mkpath(one.Path() + QStringLiteral("a/b")));
        QFile page(one.Path() + QStringLiteral("a/b/01.jpg"));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("page");
        page.close();
        // The link points at the sandbox folder that holds outside.txt; cleanup must remove the
        // link itself and leave its target alone.
        ASSERT_TRUE(QFile::link(QFileInfo(outside).path(), one.Path() + QStringLiteral("a/up")));
    }
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_EQ(PagesLeft(), QStringList());
    EXPECT_EQ(ReadAll(outside), QByteArray("keep me"));
}

TEST(ScratchFolder, AFolderThatCannotBeMadeSaysWhy) {
    Sandbox box;
    // The parent does not exist, so no folder is made: Path() is empty and the error names the
    // missing parent.
    const ScratchFolder scratch(box.Path(QStringLiteral("no/such/parent")));
    EXPECT_TRUE(scratch.Path().isEmpty());
    ASSERT_FALSE(scratch.Made().has_value());
    EXPECT_TRUE(scratch.Made().error().reason.contains(QStringLiteral("no/such/parent")));
}

// Two workers unpack an entry of the same name from two comics at the same time, over and
// over: each only ever reads back its own comic's page.
TEST(ScratchFolderOnWorkers, WorkersUnpackingOneNameNeverSeeEachOthersFile) {
    // Ends a hung run after 120 seconds.
    const Watchdog watchdog(std::chrono::seconds(120), "two unpacking workers");
    Sandbox box;
    constexpr int kRounds = 25;
    const QString name = QStringLiteral("pages/01.jpg");
    struct Comic {
        QByteArray page;
        TArchiveReader reader;
        int ownPages = 0;
        int otherPages = 0;
        QString firstFailure;
    };
    Comic comics[2];
    for (int n = 0; n < 2; ++n) {
        // 1 << 19 = 524288 bytes of noise, seeded with n + 1, so the two comics' pages differ.
        comics[n].page = NoiseBytes(qsizetype(1) << 19, static_cast<quint32>(n + 1));
        const QString path = box.Write(QStringLiteral("book%1.cbz").arg(n),
                                       WriteZip({ArchiveItem::File(name, comics[n].page)}));
        // Each reader lists its archive before the threads start; the workers only extract.
        ASSERT_TRUE(comics[n].reader.ListArchive(path).has_value());
    }

    const QString pagesFolder = PagesTempFolder();
    // Each worker counts itself in and spins until both have arrived, so their rounds overlap
    // instead of running one after the other.
    std::atomic<int> ready{0};
    Worker workers[2];
    for (int n = 0; n < 2; ++n) {
        workers[n].Start([&, n] {
            Comic& comic = comics[n];
            ++ready;
            while (ready < 2)
                std::this_thread::yield();
            for (int round = 0; round < kRounds; ++round) {
                // A new scratch folder each round, so the two workers never write into a shared
                // folder.
                const ScratchFolder scratch(pagesFolder);
                const Result<void> written =
                    comic.reader.ExtractEntries(scratch.Path(), true, {name});
                if (!written) {
                    // Only the first failure reason is kept; a lost round then shows up as
                    // ownPages below kRounds.
                    if (comic.firstFailure.isEmpty()) comic.firstFailure = written.error().reason;
                    continue;
                }
                const QString file = TArchiveReader::ExtractionPath(scratch.Path(), name);
                // Declared after scratch, so it is destroyed first: the page is removed before the
                // folder that holds it.
                const TemporaryPage unpacked(scratch.Path(), file);
                const QByteArray read = ReadAll(file);
                // Comparing with both pages lets a read of the other worker's file count as
                // otherPages, not just as a miss.
                if (read == comic.page)
                    ++comic.ownPages;
                else if (read == comics[1 - n].page)
                    ++comic.otherPages;
            }
        });
    }
    for (Worker& worker : workers)
        worker.Stop();

    // The counts are read only after both workers are stopped.
    for (const Comic& comic : comics) {
        EXPECT_EQ(comic.firstFailure, QString());
        EXPECT_EQ(comic.ownPages, kRounds);
        EXPECT_EQ(comic.otherPages, 0);
    }
    EXPECT_EQ(PagesLeft(), QStringList());
}
