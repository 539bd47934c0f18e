// The page store on its own, without a widget or a board: what it lists, loads, keeps and
// prepares for the spreads it is given. Where a held or prepared page came from shows once
// the archive is gone: only a page the store already holds can still be shown.
#include "reader/ComicPageStore.h"

#include "ComicFixtures.h"
#include "platform/AppFolder.h"
#include "reader/PagePlaceholder.h"
#include "support/BytesRead.h"
#include "support/LibarchiveWriter.h"
#include "support/PagePictures.h"
#include "support/PaintLog.h"
#include "support/Sandbox.h"
#include "support/Watchdog.h"

#include <QFile>
#include <gtest/gtest.h>
#include <map>

using namespace std::chrono_literals;

namespace {

struct PageStore : ::testing::Test {
    Sandbox box; // first: the store takes its pages folder from it
    ComicPageStore store;
    std::vector<ComicPage> pages = NumberedPages(5, 100, 150);
    QString path = MakeComic(box, QStringLiteral("c.cbr"), pages);

    // The colour of page n (1-based) in the middle of a held picture.
    bool Shows(int slot, int n) const {
        const Bitmap& picture = store.Held(slot).picture;
        return !picture.IsEmpty() && Near(picture.Pixel(picture.Width() / 2, picture.Height() / 2),
                                          ToTColor(pages.at(size_t(n - 1)).colour));
    }
    void Open() { ASSERT_EQ(store.Open(path).state, ComicLoading::State::Loaded); }
    // From here on, only what the store holds can be shown.
    void LoseTheArchive() const { ASSERT_TRUE(QFile::remove(path)); }
};

} // namespace

TEST_F(PageStore, OpenTellsWhyAComicCannotBeShownAndForgetsTheOneBefore) {
    Open();
    store.Load({1, 2, 50});
    const QString noPages =
        MakeComic(box, QStringLiteral("none.cbr"), {{QStringLiteral("notes.tif")}});
    const QString notAnArchive = box.Write(QStringLiteral("bad.cbr"), "not an archive");
    const std::pair<QString, ComicProblem> cases[] = {{notAnArchive, ComicProblem::NotAComic},
                                                      {noPages, ComicProblem::UnreadPictures}};
    for (const auto& [file, problem] : cases) {
        const ComicLoading& loading = store.Open(file);
        EXPECT_EQ(loading.state, ComicLoading::State::LoadingFailed) << file.toStdString();
        EXPECT_EQ(loading.problem, problem) << file.toStdString();
        EXPECT_TRUE(store.Archive().isEmpty());
        EXPECT_TRUE(store.Empty());
        EXPECT_EQ(store.PageCount(), 0);
        EXPECT_EQ(store.Held(0).index, -1) << "nothing of the comic before is held";
        EXPECT_TRUE(store.Held(1).picture.IsEmpty());
    }
    Open();
    EXPECT_EQ(store.Archive(), path);
    EXPECT_EQ(store.Pages().size(), 6);
    EXPECT_EQ(store.PageCount(), 5);
    EXPECT_TRUE(store.IsBlank(0));
    EXPECT_FALSE(store.IsBlank(5));
    EXPECT_TRUE(store.IsBlank(6)) << "outside the list";
}

TEST_F(PageStore, LoadFitsThePagesOfTheSpreadToItsSlotWidth) {
    Open();
    store.Load({1, 2, 50});
    EXPECT_EQ(store.OnShow(), (Spread{1, 2, 50}));
    for (int slot : {0, 1}) {
        EXPECT_EQ(store.Held(slot).picture.Rect().size(), QSize(50, 75)) << slot;
        EXPECT_TRUE(store.Held(slot).FittedFor(50)) << slot;
        EXPECT_FALSE(store.Held(slot).FittedFor(80)) << slot;
        EXPECT_TRUE(Shows(slot, slot + 1)) << slot;
    }
    EXPECT_TRUE(store.Holds({1, 2, 50}));
    EXPECT_FALSE(store.Holds({1, 2, 80})) << "another width loads again";
    EXPECT_FALSE(store.Holds({3, 4, 50}));

    // A blank page holds nothing and never needs loading; a spread of one page leaves the
    // second slot as it was.
    store.Load({0, -1, 80});
    EXPECT_TRUE(store.Held(0).picture.IsEmpty());
    EXPECT_TRUE(store.Holds({0, -1, 80}));
    EXPECT_TRUE(store.Holds({0, 2, 50})) << "page 2 still held at 50";
    EXPECT_TRUE(Shows(1, 2));
    EXPECT_EQ(PagesLeft(), QStringList()) << "unpacked pages go once they are held";
}

TEST_F(PageStore, TheSpreadLeftIsKeptForATurnBackWhenItIsBeside) {
    Open();
    store.Load({1, -1, 60});
    store.TurnTo({2, -1, 60}, Beside{Spread{3, -1, 60}, Spread{1, -1, 60}});
    EXPECT_TRUE(Shows(0, 2));
    EXPECT_EQ(store.SpreadsHeld(), 1);
    LoseTheArchive();
    store.TurnTo({1, -1, 60}, Beside{Spread{2, -1, 60}, std::nullopt});
    EXPECT_TRUE(Shows(0, 1)) << "page 1 came from the spread kept";
    EXPECT_EQ(store.SpreadsHeld(), 1) << "and page 2 is kept in its turn";
    store.TurnTo({2, -1, 60}, Beside{});
    EXPECT_TRUE(Shows(0, 2));
    EXPECT_EQ(store.SpreadsHeld(), 0) << "nothing is kept that is beside nothing";
    store.TurnTo({4, -1, 60}, Beside{});
    EXPECT_FALSE(Shows(0, 4)) << "a page not held is unpacked, and failed";
    // The archive went: nothing unpacked since is shown, and the owner learns it changed.
    EXPECT_TRUE(store.Held(0).picture.IsEmpty());
    EXPECT_TRUE(store.FileChanged());
}

TEST_F(PageStore, APreparedSpreadIsShownWithoutUnpackingAndOnlyWhileItIsBeside) {
    const Watchdog dog(60s, "page store preparation");
    Open();
    store.Load({1, 2, 50});
    const Beside beside{Spread{3, 4, 50}, std::nullopt};
    store.KeepBeside(beside);
    store.Prepare({3, 4, 50});
    EXPECT_TRUE(store.Preparing());
    ASSERT_TRUE(SpinUntil([&] { return !store.Preparing(); }));
    EXPECT_EQ(store.SpreadsHeld(), 1);
    store.Prepare({3, 4, 50});
    EXPECT_FALSE(store.Preparing()) << "a spread held is not prepared again";

    // Held only while it is beside the spread on show.
    store.KeepBeside(Beside{Spread{3, 4, 40}, std::nullopt});
    EXPECT_EQ(store.SpreadsHeld(), 0);
    store.KeepBeside(beside);
    store.Prepare({3, 4, 50});
    ASSERT_TRUE(SpinUntil([&] { return !store.Preparing(); }));

    LoseTheArchive();
    store.TurnTo({3, 4, 50}, Beside{Spread{5, 6, 50}, Spread{1, 2, 50}});
    EXPECT_TRUE(Shows(0, 3));
    EXPECT_TRUE(Shows(1, 4));
    EXPECT_EQ(store.OnShow(), (Spread{3, 4, 50}));
    EXPECT_TRUE(store.Holds({3, 4, 50}));
    EXPECT_EQ(store.SpreadsHeld(), 1) << "the spread left behind";
    EXPECT_EQ(PagesLeft(), QStringList());
}

TEST_F(PageStore, ATurnToTheSpreadUnderPreparationWaitsForIt) {
    const Watchdog dog(60s, "turn to the spread being prepared");
    Open();
    store.Load({1, -1, 100});
    store.KeepBeside(Beside{Spread{2, -1, 100}, std::nullopt});
    store.Prepare({2, -1, 100});
    store.TurnTo({2, -1, 100}, Beside{Spread{3, -1, 100}, Spread{1, -1, 100}});
    EXPECT_FALSE(store.Preparing());
    EXPECT_TRUE(Shows(0, 2));
    EXPECT_EQ(store.SpreadsHeld(), 1);
}

TEST_F(PageStore, ClosingOrDroppingWhilePreparingStopsTheWorkerAndLeavesNoFiles) {
    const Watchdog dog(60s, "closing while preparing");
    pages = {{QStringLiteral("1.jpg"), 1200, 1800}, {QStringLiteral("2.jpg"), 1200, 1800}};
    path = MakeComic(box, QStringLiteral("big.cbr"), pages);
    for (const bool close : {true, false}) {
        Open();
        store.KeepBeside(Beside{Spread{2, -1, 600}, std::nullopt});
        store.Prepare({2, -1, 600});
        EXPECT_TRUE(store.Preparing());
        if (close)
            store.Close();
        else
            store.DropBeside();
        EXPECT_FALSE(store.Preparing());
        SpinFor(50ms); // a hand-over still queued finds the worker stopped
        EXPECT_EQ(store.SpreadsHeld(), 0);
        EXPECT_EQ(PagesLeft(), QStringList());
    }
}

namespace {

// A comic of pages of the given names, each in the picture type its name ends in and in a
// colour of its own, written as a ZIP.
struct TypedComic {
    Sandbox box;
    ComicPageStore store;
    std::map<QString, QColor> colours;

    QString Make(const QStringList& names, const QString& file = QStringLiteral("c.cbz")) {
        std::vector<ArchiveItem> items;
        int hue = 0;
        for (const QString& name : names) {
            const QColor colour = QColor::fromHsv(hue, 255, 230);
            hue = (hue + 47) % 360;
            colours[name] = colour;
            const QByteArray type = name.section(QLatin1Char('.'), -1).toLower().toLatin1();
            items.push_back(ArchiveItem::File(
                name, SolidPageBytes(120, 180, colour, type == "jpeg" ? "jpg" : type)));
        }
        return box.Write(QStringLiteral("comics/") + file, WriteZip(items));
    }
    // Slot `slot` holds the page `name`, fitted to `width`.
    bool Shows(int slot, const QString& name, int width) const {
        const Bitmap& picture = store.Held(slot).picture;
        return picture.Width() == width && picture.Height() == width * 3 / 2 &&
               Near(picture.Pixel(width / 2, width * 3 / 4), ToTColor(colours.at(name)));
    }
};

TEST(PageStoreTypes, PagesOfEveryPictureTypeReadInNaturalOrder) {
    TypedComic comic;
    const QString path = comic.Make(
        {"6.JPG", "10.png", "2.jpeg", "1.jpg", "3.png", "4.webp", "5.gif", "readme.txt"});
    ASSERT_EQ(comic.store.Open(path).state, ComicLoading::State::Loaded);
    EXPECT_EQ(comic.store.Pages(), (QStringList{kBlankPage, "1.jpg", "2.jpeg", "3.png", "4.webp",
                                                "5.gif", "6.JPG", "10.png"}));
    for (int page = 1; page <= 7; page += 2) {
        comic.store.Load({page, page + 1 <= 7 ? page + 1 : -1, 60});
        for (int slot : {0, 1}) {
            if (page + slot > 7) continue;
            const QString name = comic.store.Pages().at(page + slot);
            EXPECT_TRUE(comic.Shows(slot, name, 60)) << name.toStdString();
        }
    }
}

TEST(PageStoreTypes, AComicOfPngPagesOpensAndTurnsInNumberOrder) {
    TypedComic comic;
    QStringList names;
    for (int i = 12; i >= 1; --i)
        names << QStringLiteral("%1.png").arg(i);
    ASSERT_EQ(comic.store.Open(comic.Make(names, QStringLiteral("png.cbr"))).state,
              ComicLoading::State::Loaded);
    ASSERT_EQ(comic.store.PageCount(), 12);
    // Two-page spreads start at the blank beside page 1; the next is 2 | 3, not 10 | 11.
    comic.store.Load({0, 1, 50});
    EXPECT_TRUE(comic.Shows(1, "1.png", 50));
    comic.store.Load({2, 3, 50});
    EXPECT_TRUE(comic.Shows(0, "2.png", 50));
    EXPECT_TRUE(comic.Shows(1, "3.png", 50));
    comic.store.Load({12, -1, 80});
    EXPECT_TRUE(comic.Shows(0, "12.png", 80));
}

// A page that cannot be decoded was a blank white page without a word: it shows a placeholder
// in its slot, as wide as a page, and the pages after it read on.
TEST(PageStoreTypes, ADamagedPageShowsAPlaceholderAndTheComicReadsOn) {
    Sandbox box;
    ComicPageStore store;
    const std::vector<ArchiveItem> items = {
        ArchiveItem::File(QStringLiteral("1.jpg"), SolidPageBytes(40, 60, Qt::red, "jpg")),
        ArchiveItem::File(QStringLiteral("2.webp"), QByteArray("RIFF\x10\0\0\0WEBPVP8 damaged")),
        ArchiveItem::File(QStringLiteral("3.png"), SolidPageBytes(40, 60, Qt::blue, "png")),
    };
    ASSERT_EQ(store.Open(box.Write(QStringLiteral("c.cbz"), WriteZip(items))).state,
              ComicLoading::State::Loaded);
    store.Load({2, 3, 60});
    const Bitmap& placeholder = store.Held(0).picture;
    ASSERT_EQ(placeholder.Rect().size(), QSize(60, 90));
    EXPECT_EQ(placeholder.Image().pixel(1, 1), kPlaceholderPaper);
    EXPECT_TRUE(Near(store.Held(1).picture.Pixel(30, 45), RGBColor(0, 0, 255)))
        << "the page beside it shows";
    store.Load({3, -1, 60});
    EXPECT_TRUE(Near(store.Held(0).picture.Pixel(30, 45), RGBColor(0, 0, 255)));
}

} // namespace

namespace {

// A 7z comic named ".cb7" and a tar comic named ".cbt" read like any other: the content
// picks the library, the name only lets the file in.
TEST(PageStoreKinds, SevenZipAndTarComicsOpenAndShowTheirPages) {
    Sandbox box;
    const std::vector<ArchiveItem> items = {
        ArchiveItem::File(QStringLiteral("2.png"), SolidPageBytes(60, 90, Qt::blue, "png")),
        ArchiveItem::File(QStringLiteral("1.jpg"), SolidPageBytes(60, 90, Qt::red, "jpg"))};
    const std::pair<QString, QByteArray> comics[] = {
        {QStringLiteral("comics/a.cb7"), Write7z(items)},
        {QStringLiteral("comics/a.cbt"), WriteTar(items)}};
    for (const auto& [name, bytes] : comics) {
        ComicPageStore store;
        ASSERT_EQ(store.Open(box.Write(name, bytes)).state, ComicLoading::State::Loaded)
            << name.toStdString();
        EXPECT_EQ(store.Pages(), (QStringList{kBlankPage, "1.jpg", "2.png", kBlankPage}));
        store.Load({1, 2, 40});
        for (const auto& [slot, colour] : {std::pair{0, QColor(Qt::red)}, {1, QColor(Qt::blue)}}) {
            const Bitmap& picture = store.Held(slot).picture;
            ASSERT_EQ(picture.Rect().size(), QSize(40, 60)) << name.toStdString();
            EXPECT_TRUE(Near(picture.Pixel(20, 30), ToTColor(colour))) << name.toStdString();
        }
    }
}

} // namespace

// Every spread prepared ahead listed the whole archive again: with a great many entries a
// turn froze for seconds. The store lists once per opening; a preparation reads no more of
// the archive than it takes to reach its pages.
TEST(PageStoreReads, APreparedSpreadListedTheWholeArchiveAgain) {
    Sandbox box;
    std::vector<ArchiveItem> items;
    for (int page = 1; page <= 4; ++page)
        items.push_back(ArchiveItem::File(QStringLiteral("%1.jpg").arg(page),
                                          JpegBytes(40, 60, QColor::fromHsv(page * 60, 200, 200))));
    QByteArray note(3000, Qt::Uninitialized);
    for (int i = 0; i < 3000; ++i) {
        for (qsizetype b = 0; b < note.size(); ++b)
            note[b] = static_cast<char>((b * 131 + i * 7) ^ (b >> 3));
        items.push_back(ArchiveItem::File(QStringLiteral("notes/%1.txt").arg(i), note));
    }
    const QByteArray archive = WriteZip(items);
    const QString path = box.Write(QStringLiteral("many.cbz"), archive);
    ComicPageStore store;
    ASSERT_EQ(store.Open(path).state, ComicLoading::State::Loaded);
    ASSERT_TRUE(SpinUntil([&] { return !store.Measuring(); }));

    const qint64 before = BytesReadSoFar();
    store.KeepBeside({Spread{3, 4, 50}, std::nullopt});
    store.Prepare({3, 4, 50});
    ASSERT_TRUE(SpinUntil([&] { return !store.Preparing(); }));
    const qint64 read = BytesReadSoFar() - before;
    EXPECT_EQ(store.SpreadsHeld(), 1) << "the spread was prepared";
    EXPECT_LT(read, archive.size() / 4) << read << " bytes read of " << archive.size();
}
