// Real archives with a particular trap: volume sets, a missing volume, the symlink escape and
// passwords.
#include "ArchiveTestSupport.h"
#include "platform/AppFolder.h"
#include "support/FailureReason.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

namespace {

// SharedDir() may be empty when the catalogue is absent, and then this path is only a relative
// fragment; SetUp skips before any test can use it.
QString RarDir() {
    return SharedDir() + QStringLiteral("/testdata/rar/");
}

class RarSharedTest : public testing::Test {
protected:
    void SetUp() override {
        // Without this skip, every test would fail on missing files instead of being reported as
        // skipped.
        if (SharedDir().isEmpty()) GTEST_SKIP() << "the shared RAR catalogue is absent";
    }
};

// The RAR 3 and RAR 5 sets hold the same two files, the big one split over all volumes.
TEST_F(RarSharedTest, AVolumeSetReadsOnFromItsFirstVolume) {
    // Empty on the first pass, so the comparison is skipped; on the RAR 5 pass it holds the RAR 3
    // output, and the two must match byte for byte.
    QByteArray previous;
    for (const char* set : {"rarfile/rar3-vols.part1.rar", "rarfile/rar5-vols.part1.rar"}) {
        SCOPED_TRACE(set);
        // A new Sandbox for each set gives each pass its own pages folder, so the RAR 5 pass
        // cannot read back the file the RAR 3 pass wrote.
        Sandbox sandbox;
        TArchiveReader reader;
        const Listing listing = ListEntries(reader, RarDir() + QString::fromUtf8(set));
        ASSERT_TRUE(listing.ok);
        EXPECT_EQ(listing.Names(), (QStringList{"vols/bigfile.txt", "vols/smallfile.txt"}));
        EXPECT_TRUE(reader.ExtractEntries(PagesTempFolder(), true, listing.Names()));
        const QByteArray data = ReadAll(PagesTempFolder() + QStringLiteral("vols/bigfile.txt"));
        // The big file is 205000 bytes once it is rebuilt from every volume.
        EXPECT_EQ(data.size(), 205000);
        if (!previous.isEmpty()) {
            EXPECT_EQ(data, previous);
        }
        previous = data;
    }
}

// The first volume alone: nobody is asked for the rest, and the split file is not written.
TEST_F(RarSharedTest, AMissingVolumeFailsWithoutAsking) {
    Sandbox sandbox;
    // Only the first volume is copied, under a new name, so no later part sits beside it.
    QFile::copy(RarDir() + QStringLiteral("rarfile/rar5-vols.part1.rar"),
                sandbox.Path(QStringLiteral("Comics.part1.rar")));
    TArchiveReader reader;
    const Listing listing = ListEntries(reader, sandbox.Path(QStringLiteral("Comics.part1.rar")));
    // Listing must report an UnRAR failure code without waiting on any request for the next
    // volume.
    EXPECT_TRUE(FailedWith(listing.ok, "UnRAR code"));
    EXPECT_TRUE(FailedWith(
        reader.ExtractEntries(PagesTempFolder(), true, {QStringLiteral("vols/bigfile.txt")}),
        "vols/bigfile.txt: "));
    // The split file must not be left half written.
    EXPECT_TRUE(TreeOf(PagesTempFolder()).isEmpty());
}

TEST_F(RarSharedTest, TheSymlinkEscapeLandsInARealFolderInside) {
    Sandbox sandbox;
    TArchiveReader reader;
    const Listing listing =
        ListEntries(reader, RarDir() + QStringLiteral("rarfile/rar5-evil-symlink-traversal.rar"));
    ASSERT_TRUE(listing.ok);
    // The archive holds a link named up and a file placed beneath that link.
    ASSERT_EQ(listing.Names(), (QStringList{"up", "up/pwned.txt"}));
    EXPECT_EQ(listing.entries[0].Type, ArchiveEntry::Kind::Link);
    // The link is refused as not a regular file, and it is the only entry that is skipped.
    EXPECT_TRUE(FailedWith(reader.ExtractEntries(PagesTempFolder(), true, listing.Names()),
                           "1 of 2 entries not written; up: not a regular file"));
    // up/ is made as a real folder, so pwned.txt is written inside the pages folder.
    EXPECT_EQ(TreeOf(PagesTempFolder()), (QStringList{"up/", "up/pwned.txt"}));
    // Nothing outside Temp gains a file: the sandbox holds only its standard folders plus Temp/up.
    EXPECT_EQ(TreeOf(sandbox.Path()), (QStringList{"Data/", "Help/", "Library/", "Temp/",
                                                   "Temp/up/", "Temp/up/pwned.txt"}));
}

TEST_F(RarSharedTest, EncryptedEntriesAndHeadersFailWithoutAPrompt) {
    Sandbox sandbox;
    TArchiveReader reader;
    // Only the entries of this archive are encrypted, not its headers, so listing succeeds and
    // each entry is flagged Encrypted.
    const Listing psw = ListEntries(reader, RarDir() + QStringLiteral("rarfile/rar5-psw.rar"));
    ASSERT_FALSE(psw.entries.empty());
    EXPECT_TRUE(psw.entries[0].Encrypted);
    EXPECT_TRUE(
        FailedWith(reader.ExtractEntries(PagesTempFolder(), true, psw.Names()), ": encrypted"));
    EXPECT_TRUE(TreeOf(PagesTempFolder()).isEmpty());

    // With encrypted headers even the listing fails, with no entries and no password request; the
    // same reader is reused after a failed extraction.
    for (const char* archive : {"rarfile/rar5-hpsw.rar", "rarfile/rar3-comment-hpsw.rar"}) {
        const Listing hidden = ListEntries(reader, RarDir() + QString::fromUtf8(archive));
        EXPECT_TRUE(FailedWith(hidden.ok, "UnRAR code")) << archive;
        EXPECT_TRUE(hidden.entries.empty()) << archive;
    }
}

} // namespace
