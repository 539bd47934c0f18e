// A ZIP of 300 000 tiny pictures took 27 s to show a window and froze on every turn. A comic
// has at most kMaxComicPages pages; one beyond says so instead of opening.
#include "ArchiveTestSupport.h"
#include "archive/ComicPages.h"
#include "archive/PageLimits.h"
#include "platform/AppFolder.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

namespace {

TEST(PageBound, ArchiveOfTooManyPagesIsRefusedWithItsReason) {
    Sandbox box;
    for (const int count : {kMaxComicPages, kMaxComicPages + 50}) {
        std::vector<ArchiveItem> items;
        for (int page = count; page >= 1; --page)
            items.push_back(ArchiveItem::File(QStringLiteral("%1.png").arg(page), "p"));
        const QString path = box.Write(QStringLiteral("%1.cbz").arg(count), WriteZip(items));
        TArchivePageNames rar;
        const Result<ComicContents, ComicFailure> comic = OpenComic(rar, path, PagesTempFolder());
        if (count <= kMaxComicPages) {
            ASSERT_TRUE(comic.has_value()) << count;
            EXPECT_EQ(comic->pages.size(), count);
            EXPECT_EQ(comic->pages.first(), QStringLiteral("1.png")) << "in reading order";
        } else {
            ASSERT_FALSE(comic.has_value()) << count;
            EXPECT_EQ(comic.error().problem, ComicProblem::TooManyPages);
            EXPECT_EQ(ComicProblemText(comic.error().problem),
                      QStringLiteral("This comic has more than %1 pages.").arg(kMaxComicPages));
            // The listing itself ends at the first page too many, not at the archive's end.
            const Result<QStringList> listed = ListPages(rar, path);
            ASSERT_TRUE(listed.has_value());
            EXPECT_EQ(listed->size(), kMaxComicPages + 1);
        }
    }
}

} // namespace
