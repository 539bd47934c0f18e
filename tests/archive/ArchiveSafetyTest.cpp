// Hostile archives: names that point outside the destination, link entries, and links
// already lying in the destination. Nothing outside the destination may change.
#include "ArchiveTestSupport.h"
#include "archive/ArchiveReader.h"
#include "archive/ComicPages.h"
#include "archive/EntryName.h"
#include "platform/AppFolder.h"
#include "support/FailureReason.h"
#include "support/Sandbox.h"

#include <QSet>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// SetUp puts a victim file in an outside folder, a sibling of the Temp destination, so any write
// that escapes can be seen.
class ArchiveSafetyTest : public testing::TestWithParam<TestFormat> {
protected:
    void SetUp() override {
        victim_ = sandbox_.Write(QStringLiteral("outside/victim.jpg"), "precious");
        outside_ = sandbox_.Path(QStringLiteral("outside"));
    }
    QString Write(const std::vector<ArchiveItem>& items) {
        return sandbox_.Write(QStringLiteral("Comics/book.cbr"), BuildArchive(GetParam(), items));
    }
    QString Dest() const { return PagesTempFolder(); }
    // Everything in the sandbox but the destination.
    QStringList OutsideDest() const {
        // TreeOf gives paths relative to the sandbox root, and dropping Temp/ leaves only what
        // must not change. Comparing these lists catches added or removed names but not changed
        // contents, so the victim's data is also read back.
        QStringList tree = TreeOf(sandbox_.Path());
        tree.removeIf([](const QString& p) { return p.startsWith(QLatin1String("Temp/")); });
        return tree;
    }

    Sandbox sandbox_;
    QString victim_;
    QString outside_;
};

TEST_P(ArchiveSafetyTest, HostileNamesAndLinksWriteNothingOutsideTheDestination) {
    using Kind = ArchiveItem::Kind;
    // Covers '..' traversal (plain, inside a folder, with a backslash), an absolute name, and
    // symlinks pointing outside or upward followed by files written through them. Also covers
    // links onto the victim and a copy entry; only safe/ok.jpg has an ordinary relative name.
    const QString path = Write({
        ArchiveItem::File(QStringLiteral("../escape1.jpg"), "x"),
        ArchiveItem::File(QStringLiteral("sub/../../escape2.jpg"), "x"),
        ArchiveItem::File(QStringLiteral("..\\escape3.jpg"), "x"),
        ArchiveItem::File(outside_ + QStringLiteral("/absolute.jpg"), "x"),
        ArchiveItem::Link(Kind::Symlink, QStringLiteral("link"), outside_),
        ArchiveItem::File(QStringLiteral("link/escape4.jpg"), "x"),
        ArchiveItem::Link(Kind::Symlink, QStringLiteral("up"), QStringLiteral("..")),
        ArchiveItem::File(QStringLiteral("up/escape5.jpg"), "x"),
        ArchiveItem::Link(Kind::Symlink, QStringLiteral("victim.jpg"), victim_),
        ArchiveItem::Link(Kind::Hardlink, QStringLiteral("hard.jpg"), victim_),
        ArchiveItem::Link(Kind::FileCopy, QStringLiteral("copy.jpg"),
                          QStringLiteral("safe/ok.jpg")),
        ArchiveItem::File(QStringLiteral("safe/ok.jpg"), "fine"),
    });
    const QStringList before = OutsideDest();

    TArchiveReader reader;
    const Listing listing = ListEntries(reader, path);
    ASSERT_TRUE(listing.ok);
    // Extracting every listed name must report that some entries were not written. The ordinary
    // one must still be written, as the ok.jpg check below shows.
    ASSERT_TRUE(
        FailedWith(reader.ExtractEntries(Dest(), true, listing.Names()), "entries not written; "));

    EXPECT_EQ(OutsideDest(), before);
    EXPECT_EQ(ReadAll(victim_), "precious");
    EXPECT_EQ(ReadAll(Dest() + QStringLiteral("safe/ok.jpg")), "fine");

    // Whatever the library made of the names, every file written is a plain file entry with
    // a safe name at the path the reader computes, and no link exists.
    QSet<QString> allowed;
    // Names holding '..' or starting with '/' must map to no path. Only file entries with a path
    // may account for files in the destination; link entries add nothing to the allowed set.
    for (const ArchiveEntry& entry : listing.entries) {
        const QString target = TArchiveReader::ExtractionPath(Dest(), entry.FileName);
        if (entry.FileName.contains(QLatin1String("..")) || entry.FileName.startsWith(u'/')) {
            EXPECT_TRUE(target.isEmpty()) << entry.FileName.toStdString();
        }
        if (entry.Type == ArchiveEntry::Kind::File && !target.isEmpty())
            allowed.insert(QDir(Dest()).relativeFilePath(target));
    }
    // TreeOf marks folders with a trailing '/' and links with '@' (see NeverEntersALinkedFolder).
    // Folders are skipped here, while any link left behind shows up as name@, is not in the
    // allowed set, and fails.
    for (const QString& p : TreeOf(Dest())) {
        if (p.endsWith(u'/')) continue;
        EXPECT_TRUE(allowed.contains(p)) << p.toStdString();
    }
}

TEST_P(ArchiveSafetyTest, ReplacesALinkAtTheTargetInsteadOfFollowingIt) {
    const QString path = Write({ArchiveItem::File(QStringLiteral("page.jpg"), "page")});
    // A symlink at the target points at the victim, so writing through it would change the victim.
    // The tree afterwards shows page.jpg without '@', meaning the link was replaced by a plain
    // file.
    ASSERT_EQ(::symlink(QFile::encodeName(victim_).constData(),
                        QFile::encodeName(Dest() + QStringLiteral("page.jpg")).constData()),
              0);
    TArchiveReader reader;
    ASSERT_TRUE(reader.ListArchive(path));
    EXPECT_TRUE(reader.ExtractEntries(Dest(), true, {QStringLiteral("page.jpg")}));
    EXPECT_EQ(ReadAll(victim_), "precious");
    EXPECT_EQ(TreeOf(Dest()), QStringList{"page.jpg"});
    EXPECT_EQ(ReadAll(Dest() + QStringLiteral("page.jpg")), "page");
}

TEST_P(ArchiveSafetyTest, ReplacesAHardLinkAtTheTargetInsteadOfWritingThroughIt) {
    const QString path = Write({ArchiveItem::File(QStringLiteral("page.jpg"), "page")});
    // A hard link shares the victim's data. Opening the existing name and writing into it would
    // change the victim, so the new content must go into a new file put in its place.
    ASSERT_EQ(::link(QFile::encodeName(victim_).constData(),
                     QFile::encodeName(Dest() + QStringLiteral("page.jpg")).constData()),
              0);
    TArchiveReader reader;
    ASSERT_TRUE(reader.ListArchive(path));
    EXPECT_TRUE(reader.ExtractEntries(Dest(), true, {QStringLiteral("page.jpg")}));
    EXPECT_EQ(ReadAll(victim_), "precious");
    EXPECT_EQ(ReadAll(Dest() + QStringLiteral("page.jpg")), "page");
}

TEST_P(ArchiveSafetyTest, NeverEntersALinkedFolder) {
    const QString path = Write({ArchiveItem::File(QStringLiteral("sub/page.jpg"), "page")});
    // sub in the destination links to the outside folder. Extracting sub/page.jpg must refuse
    // rather than create page.jpg there, and the link is left as found (sub@).
    ASSERT_EQ(::symlink(QFile::encodeName(outside_).constData(),
                        QFile::encodeName(Dest() + QStringLiteral("sub")).constData()),
              0);
    const QStringList before = OutsideDest();
    TArchiveReader reader;
    ASSERT_TRUE(reader.ListArchive(path));
    EXPECT_TRUE(FailedWith(reader.ExtractEntries(Dest(), true, {QStringLiteral("sub/page.jpg")}),
                           "sub/page.jpg: cannot put the file in place"));
    EXPECT_EQ(OutsideDest(), before);
    EXPECT_EQ(TreeOf(Dest()), QStringList{"sub@"});
}

TEST_P(ArchiveSafetyTest, LeavesAFolderInTheWayAlone) {
    const QString path = Write({ArchiveItem::File(QStringLiteral("page.jpg"), "page")});
    // A folder holding a file occupies the target name. Extraction must fail for that entry
    // without removing the folder or writing into it.
    sandbox_.Write(QStringLiteral("Temp/page.jpg/inside.txt"), "kept");
    TArchiveReader reader;
    ASSERT_TRUE(reader.ListArchive(path));
    EXPECT_TRUE(FailedWith(reader.ExtractEntries(Dest(), true, {QStringLiteral("page.jpg")}),
                           "page.jpg: cannot put the file in place"));
    EXPECT_EQ(TreeOf(Dest()), (QStringList{"page.jpg/", "page.jpg/inside.txt"}));
}

// A page name thousands of folders deep (the hostile archive's were 32 000) would leave a tree
// in the pages folder too deep to remove by path: past the depth and length bounds a name is
// no page and nothing is written for it, while the page beside it still is.
TEST_P(ArchiveSafetyTest, NamesDeeperOrLongerThanAComicsAreNoPages) {
    // 3000 folders of "d/" before p.jpg, 6005 characters in all.
    const QString deep = QStringLiteral("d/").repeated(3000) + QStringLiteral("p.jpg");
    // The second name is kMaxEntryNameBytes + 4 bytes, past the length bound. ok.jpg is the only
    // ordinary page.
    const QString path = Write({
        ArchiveItem::File(deep, "deep"),
        ArchiveItem::File(QStringLiteral("x").repeated(kMaxEntryNameBytes) + ".jpg", "long"),
        ArchiveItem::File(QStringLiteral("ok.jpg"), "fine"),
    });
    TArchivePageNames rar;
    // ListPages returns either the page names or an error with a reason. Only ok.jpg is expected
    // to survive as a page.
    const Result<QStringList> pages = ListPages(rar, path);
    ASSERT_TRUE(pages.has_value()) << pages.error().reason.toStdString();
    EXPECT_EQ(*pages, QStringList{QStringLiteral("ok.jpg")});
    TArchiveReader reader;
    const Listing listing = ListEntries(reader, path);
    ASSERT_TRUE(listing.ok);
    // The two oversized names fail with an unsafe-name reason, yet ok.jpg is still written.
    EXPECT_TRUE(FailedWith(reader.ExtractEntries(Dest(), true, listing.Names()), "unsafe name"));
    EXPECT_EQ(TreeOf(Dest()), QStringList{QStringLiteral("ok.jpg")});
}

INSTANTIATE_TEST_SUITE_P(Formats, ArchiveSafetyTest, testing::ValuesIn(AllTestFormats()),
                         FormatParamName);

// An empty expected path means the name is refused. Doubled slashes and '.' parts collapse, and
// '..' counts only as a whole part, so ..p.jpg is kept. Absolute names, '..' parts, backslash
// traversal, drive letters with or without a slash, and backslash server paths are refused.
TEST(ExtractionPathTest, IsTheFolderAndTheNameForSafeNamesOnly) {
    const QString folder = QStringLiteral("/tmp/pages");
    struct Case {
        const char* name;
        const char* path; // empty: never written
    };
    const Case cases[] = {
        {"p.jpg", "/tmp/pages/p.jpg"},
        {"sub/dir/p.jpg", "/tmp/pages/sub/dir/p.jpg"},
        {"sub//./p.jpg", "/tmp/pages/sub/p.jpg"},
        {"..p.jpg", "/tmp/pages/..p.jpg"},
        {"\u8868/p.jpg", "/tmp/pages/\u8868/p.jpg"},
        {"", ""},
        {"/p.jpg", ""},
        {"../p.jpg", ""},
        {"sub/../p.jpg", ""},
        {"sub/..", ""},
        {"..\\p.jpg", ""},
        {"C:/p.jpg", ""},
        {"c:p.jpg", ""},
        {"\\\\server\\p.jpg", ""},
    };
    // At the depth and length bounds a name is still a path; one folder or byte more is not.
    const QString deepest = QStringLiteral("d/").repeated(kMaxEntryFolders) + QStringLiteral("p");
    const QString longest = QStringLiteral("x").repeated(kMaxEntryNameBytes);
    EXPECT_EQ(TArchiveReader::ExtractionPath(folder, deepest), folder + u'/' + deepest);
    EXPECT_TRUE(TArchiveReader::ExtractionPath(folder, QStringLiteral("d/") + deepest).isEmpty());
    EXPECT_EQ(TArchiveReader::ExtractionPath(folder, longest), folder + u'/' + longest);
    EXPECT_TRUE(TArchiveReader::ExtractionPath(folder, longest + u'x').isEmpty());
    // The length counts UTF-8 bytes: 342 three-byte characters are 1026 of them.
    EXPECT_TRUE(
        TArchiveReader::ExtractionPath(folder, QStringLiteral("\u8868").repeated(342)).isEmpty());
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(TArchiveReader::ExtractionPath(folder, name), QString::fromUtf8(c.path))
            << c.name;
        // A trailing slash on the folder gives the same results, so no doubled separator is
        // produced.
        EXPECT_EQ(TArchiveReader::ExtractionPath(folder + u'/', name), QString::fromUtf8(c.path))
            << c.name;
    }
    // Without folder paths, only the last part of the name is joined to the folder.
    EXPECT_EQ(TArchiveReader::ExtractionPath(folder, QStringLiteral("sub/p.jpg"), false),
              QStringLiteral("/tmp/pages/p.jpg"));
}

} // namespace
