// Unpacking a page read the whole archive: every unpack walked every entry to the end, one
// pass of a 55 MB solid RAR per page. An unpack now stops once it has what it asked for, so
// the bytes read from the archive for page 1 stay under twice what that page needs.
#include "ArchiveTestSupport.h"
#include "archive/ComicPages.h"
#include "platform/AppFolder.h"
#include "support/BytesRead.h"
#include "support/Sandbox.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

constexpr int kPages = 8;
constexpr qsizetype kPageBytes = qsizetype(1) << 20; // a scanned page's usual size

// Data no compressor shrinks, so that an archive's bytes are its pages' bytes.
QByteArray Noise(qsizetype size, quint32 seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    random.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

enum class Layout { Solid, NonSolid };

struct Case {
    const char* name;
    Layout layout;
    QByteArray (*write)(const std::vector<ArchiveItem>&);
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

QByteArray NonSolidRar(const std::vector<ArchiveItem>& items) {
    return WriteRar(RarFormat::Rar5, items);
}

class PageUnpackReads : public testing::TestWithParam<Case> {};

TEST_P(PageUnpackReads, PageOneReadNoMoreThanTwiceWhatItNeeds) {
    Sandbox box;
    // A solid archive must be decoded from its start up to the page, so page 1 is stored
    // first there; a non-solid one is skipped through to it, so page 1 is stored last.
    std::vector<ArchiveItem> items;
    for (int page = 1; page <= kPages; ++page)
        items.push_back(ArchiveItem::File(QStringLiteral("%1.jpg").arg(page, 2, 10, QChar('0')),
                                          Noise(kPageBytes, static_cast<quint32>(page))));
    if (GetParam().layout == Layout::NonSolid) std::reverse(items.begin(), items.end());
    const QByteArray archive = GetParam().write(items);
    ASSERT_GT(archive.size(), kPages * kPageBytes) << "the pages are stored, not shrunk";
    const QString path = box.Write(QStringLiteral("book.cbr"), archive);

    TArchivePageNames rar;
    const Result<QStringList> pages = ListPages(rar, path);
    ASSERT_TRUE(pages.has_value());
    ASSERT_EQ(pages->first(), QStringLiteral("01.jpg"));

    const qint64 before = BytesReadSoFar();
    ASSERT_GE(before, 0) << "the kernel counts this process's reads";
    ASSERT_TRUE(rar.Reader.ExtractEntries(PagesTempFolder(), true, {pages->first()}));
    const qint64 read = BytesReadSoFar() - before;
    EXPECT_EQ(ReadAll(PagesTempFolder() + QStringLiteral("01.jpg")),
              items.at(GetParam().layout == Layout::NonSolid ? kPages - 1 : 0).data);
    EXPECT_LT(read, 2 * kPageBytes) << read << " bytes read of an archive of " << archive.size();
}

INSTANTIATE_TEST_SUITE_P(Archives, PageUnpackReads,
                         testing::Values(Case{"SolidRar", Layout::Solid, WriteSolidRar},
                                         Case{"Solid7z", Layout::Solid, WriteQuick7z},
                                         Case{"NonSolidRar", Layout::NonSolid, NonSolidRar},
                                         Case{"NonSolidZip", Layout::NonSolid, WriteZip}),
                         [](const testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
