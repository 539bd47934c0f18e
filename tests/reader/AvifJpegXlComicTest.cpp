// A comic of AVIF and JPEG XL pages, which the reader once called a comic of pictures it does
// not read: it opens with every page, pairs them by their headers and shows them, and a
// broken one shows its placeholder.
#include "ComicFixtures.h"
#include "reader/ComicPageStore.h"
#include "reader/PagePlaceholder.h"
#include "support/AvifJpegXlPictures.h"
#include "support/LibarchiveWriter.h"
#include "support/PagePictures.h"
#include "support/PaintLog.h"

#include <gtest/gtest.h>

TEST(AvifJpegXlComic, OpensWithEveryPagePairedAndShown) {
    if (!AvifCanEncode()) GTEST_SKIP() << "this libavif was built without an encoder";
    Sandbox box;
    QImage sideways(60, 40, QImage::Format_RGB32);
    sideways.fill(Qt::blue);
    const QByteArray wide = SolidPageBytes(120, 60, Qt::green, "jxl");
    const std::vector<ArchiveItem> items = {
        ArchiveItem::File(QStringLiteral("1.avif"), SolidPageBytes(40, 60, Qt::red, "avif")),
        ArchiveItem::File(QStringLiteral("2.JXL"), wide),
        // Stored wide, shown upright: a quarter clockwise.
        ArchiveItem::File(QStringLiteral("3.avif"), AvifBytes({sideways}, 6)),
        ArchiveItem::File(QStringLiteral("4.jxl"), wide.left(wide.size() / 2)),
        ArchiveItem::File(QStringLiteral("5.heic"), "a picture of a kind not read"),
    };
    ComicPageStore store;
    const ComicLoading loading =
        store.Open(box.Write(QStringLiteral("modern.cbz"), WriteZip(items)));
    ASSERT_EQ(loading.state, ComicLoading::State::Loaded);
    EXPECT_EQ(store.PageCount(), 4);
    EXPECT_NE(loading.problem, ComicProblem::UnreadPictures);
    ASSERT_TRUE(SpinUntil([&] { return !store.Measuring(); }));
    EXPECT_EQ(store.MeasuredSize(1), QSize(40, 60));
    EXPECT_EQ(store.MeasuredSize(2), QSize(120, 60));
    EXPECT_EQ(store.MeasuredSize(3), QSize(40, 60)) << "measured as it shows";
    EXPECT_EQ(store.MeasuredSize(4), QSize(120, 60)) << "its header is before the cut";
    const struct {
        int page;
        QSize size;
        QRgb colour;
    } shown[] = {
        {1, {40, 60}, qRgb(255, 0, 0)},
        {2, {40, 20}, qRgb(0, 255, 0)},
        {3, {40, 60}, qRgb(0, 0, 255)},
        {4, {40, 60}, kPlaceholderPaper},
    };
    for (const auto& s : shown) {
        SCOPED_TRACE(s.page);
        store.Load({s.page, -1, 40});
        const Bitmap& picture = store.Held(0).picture;
        ASSERT_FALSE(picture.IsEmpty());
        EXPECT_EQ(picture.Rect().size(), s.size);
        EXPECT_EQ(picture.Image().pixel(1, 1), s.colour);
    }
}
