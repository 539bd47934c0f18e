// Pages are decoded no larger than the slot they are shown in; on screen they must look like
// the full-size decode stretched the same way.
#include "ComicFixtures.h"
#include "imaging/Pictures.h"
#include "platform/AppFolder.h"
#include "reader/ComicBookWidget.h"
#include "reader/PageLoading.h"
#include "support/PaintLog.h"
#include "support/RunProgram.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace {

// What the widget showed before pages were decoded at display size: the full-size decode
// stretched to the slot's width.
Bitmap FullDecodeFitted(const QString& file, int width) {
    Bitmap full;
    if (!LoadPicture(full, file)) return {};
    Bitmap page(width,
                static_cast<int>(static_cast<long long>(full.Height()) * width / full.Width()));
    page.StretchHalftone(full, page.Rect());
    return page;
}

// Mean absolute difference per colour channel over the rows both pictures have (a scaled
// decode may round the page's height one pixel differently).
double MeanChannelDifference(const Bitmap& a, const Bitmap& b) {
    const int w = std::min(a.Width(), b.Width()), h = std::min(a.Height(), b.Height());
    long long sum = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const TColor p = a.Pixel(x, y), q = b.Pixel(x, y);
            for (int shift : {0, 8, 16})
                sum += std::abs(static_cast<int>((p >> shift) & 0xFF) -
                                static_cast<int>((q >> shift) & 0xFF));
        }
    return w > 0 && h > 0 ? static_cast<double>(sum) / (3.0 * w * h) : 1e9;
}

// One page as the generator of realistic pages makes them (line art, halftone, lettering),
// at the size of a scanned page; made once for all cases.
class RealisticPage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const QString shared = SharedDir();
        if (shared.isEmpty()) return;
        folder_ = std::make_unique<QTemporaryDir>();
        if (!RunProgram(QStringLiteral("/usr/bin/python3"),
                        {shared + QStringLiteral("/tools/gen_comic_pages.py"), folder_->path(),
                         QStringLiteral("1"), QStringLiteral("1988"), QStringLiteral("3056"),
                         QStringLiteral("90"), QStringLiteral("p")},
                        std::chrono::minutes(4)))
            return;
        QFile page(folder_->filePath(QStringLiteral("p01.jpg")));
        if (page.open(QIODevice::ReadOnly)) bytes_ = page.readAll();
    }
    static void TearDownTestSuite() { folder_.reset(); }
    void SetUp() override {
        if (bytes_.isEmpty()) GTEST_SKIP() << "no page generator (python3-pil, shared tools)";
        reference_ = box.Write(QStringLiteral("reference/p01.jpg"), bytes_);
    }
    // A comic of the one page, open in a widget of the given width, single or double.
    TComicBookWidget* Open(int width, bool doublePage) {
        auto w = std::make_unique<TComicBookWidget>();
        w->Resize(width, 690);
        w->Speed = 1;
        w->PageTurnDelay = 0;
        comic_ = t.board.Add(std::move(w));
        comic_->SetDoublePage(doublePage);
        comic_->SetComicBook(box.Write(
            QStringLiteral("comics/real.cbr"),
            WriteRar(RarFormat::Rar4, {ArchiveItem::File(QStringLiteral("p01.jpg"), bytes_)})));
        if (!doublePage) comic_->SetPageIndex(1);
        return comic_;
    }

    Sandbox box;
    TestBoard t{1920, 1045};
    QString reference_;
    TComicBookWidget* comic_ = nullptr;
    static inline std::unique_ptr<QTemporaryDir> folder_;
    static inline QByteArray bytes_;
};

} // namespace

TEST_F(RealisticPage, ScaledDecodeLooksLikeTheFullDecodeInEveryMode) {
    struct Case {
        int width;
        bool doublePage;
    };
    for (const Case c : {Case{950, true}, Case{950, false}, Case{1920, true}, Case{1920, false}}) {
        SCOPED_TRACE(testing::Message() << c.width << (c.doublePage ? " double" : " single"));
        TComicBookWidget* comic = Open(c.width, c.doublePage);
        ASSERT_EQ(comic->PageCount(), 1);
        const int slot = c.doublePage ? c.width / 2 : c.width;
        // Double: the blank page on the left, page 1 on the right.
        const Bitmap& shown = c.doublePage ? comic->RightPage() : comic->LeftPage();
        const Bitmap expected = FullDecodeFitted(reference_, slot);
        ASSERT_EQ(shown.Width(), expected.Width());
        EXPECT_NEAR(shown.Height(), expected.Height(), 1);
        EXPECT_LT(MeanChannelDifference(shown, expected), 3.0);
        t.board.RemoveWidget(comic);
    }
}

TEST_F(RealisticPage, DecodedAtHalfSizeOrMoreButNeverBelowTheSlot) {
    TArchiveReader archive;
    ASSERT_TRUE(archive.ListArchive(box.Write(
        QStringLiteral("comics/one.cbr"),
        WriteRar(RarFormat::Rar4, {ArchiveItem::File(QStringLiteral("p01.jpg"), bytes_)}))));
    struct Case {
        int slot, width;
    };
    // 1988 wide: 1/4 is 497 and 1/2 is 994.
    for (const Case c :
         {Case{100, 994}, Case{475, 994}, Case{960, 994}, Case{995, 1988}, Case{1920, 1988}}) {
        Bitmap page;
        const QSize decoded = LoadArchivePage(archive, PagesTempFolder(), QStringLiteral("p01.jpg"),
                                              c.slot, page, PageFittingSink::Helper::Thread);
        EXPECT_EQ(decoded.width(), c.width) << "slot " << c.slot;
        EXPECT_EQ(page.Width(), c.slot) << "fitted to the slot";
    }
    EXPECT_FALSE(QFile::exists(PagesTempFolder() + QStringLiteral("/p01.jpg")))
        << "the unpacked page goes once decoded";
}

TEST_F(RealisticPage, WiderSlotDecodesAgainAtTheLargerScale) {
    TComicBookWidget* comic = Open(950, true);
    comic->Resize(1920, 690); // a slot of 960
    ASSERT_TRUE(SpinUntil([&] { return !comic->Preparing(); }));
    EXPECT_LT(MeanChannelDifference(comic->RightPage(), FullDecodeFitted(reference_, 960)), 3.0);
    comic->SetDoublePage(false);
    comic->SetPageIndex(1);
    EXPECT_LT(MeanChannelDifference(comic->LeftPage(), FullDecodeFitted(reference_, 1920)), 1.0)
        << "a slot wider than half the page shows the full decode";
}

// Full screen, maximise, any resize and the zoom: the pages on show take the new size at once,
// scaled from what is held, with no decode on the user-interface thread; the worker's decode
// at the new size replaces them, and they then look as a decode at that size does.
TEST_F(RealisticPage, AResizeShowsTheNewSizeAtOnceAndTheWorkersDecodeOnceItIsDone) {
    struct Case {
        int from, to;
        bool doublePage;
    };
    for (const Case c : {Case{950, 1920, true}, Case{1920, 950, true}, Case{950, 1920, false},
                         Case{1920, 1200, false}}) {
        SCOPED_TRACE(testing::Message()
                     << c.from << " to " << c.to << (c.doublePage ? " double" : " single"));
        TComicBookWidget* comic = Open(c.from, c.doublePage);
        ASSERT_TRUE(SpinUntil([&] { return !comic->Preparing(); }));
        const Bitmap& shown = c.doublePage ? comic->RightPage() : comic->LeftPage();
        const int slot = c.doublePage ? c.to / 2 : c.to;
        const Bitmap expected = FullDecodeFitted(reference_, slot);

        const PageLoadCount before = PageLoadsSoFar();
        comic->Resize(c.to, 690);
        EXPECT_EQ(PageLoadsSoFar().uiThread, before.uiThread) << "no decode waited for";
        EXPECT_TRUE(comic->Refitting());
        EXPECT_EQ(shown.Width(), slot) << "the new size at once";
        EXPECT_NEAR(shown.Height(), expected.Height(), 1);
        EXPECT_LT(MeanChannelDifference(shown, expected), 20.0) << "a scale of the page held";

        ASSERT_TRUE(SpinUntil([&] { return !comic->Refitting(); }));
        EXPECT_GT(PageLoadsSoFar().otherThreads, before.otherThreads);
        EXPECT_EQ(PageLoadsSoFar().uiThread, before.uiThread);
        const Bitmap& decoded = c.doublePage ? comic->RightPage() : comic->LeftPage();
        ASSERT_EQ(decoded.Width(), slot);
        EXPECT_NEAR(decoded.Height(), expected.Height(), 1);
        EXPECT_LT(MeanChannelDifference(decoded, expected), 3.0) << "the decode at the new size";
        // The widget shows it: its picture holds the decoded page where the page stands.
        const int x = c.doublePage ? c.to / 2 : 0;
        EXPECT_EQ(comic->Pixel(x + slot / 2, 300), decoded.Pixel(slot / 2, 300));
        t.board.RemoveWidget(comic);
    }
}
