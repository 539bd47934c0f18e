// A comic reopens at the page and in the page mode it was left in, from every source and
// after a restart; the places are kept in the positions file.
#include "RootFixtures.h"
#include "library/PositionsFile.h"
#include "platform/AppFolder.h"
#include "platform/VirtualKeys.h"

#include <functional>

namespace {

// The reader left at `page` in the given mode.
void LeaveAt(TReaderGroup& reader, int page, bool doublePage) {
    if (reader.Comic->DoublePage() != doublePage) reader.PageModeSwitch->SetSwitched(doublePage);
    // From the first page, so that the counter follows (a change of mode leaves it alone).
    reader.Comic->SetPageIndex(doublePage ? 0 : 1);
    reader.Comic->SetPageIndex(page);
    ASSERT_EQ(reader.Comic->PageIndex(), page);
}

TEST_F(RootGroupTest, AComicReopensWhereItWasLeftFromEverySourceAndAfterARestart) {
    const QString comic = WritePagedComic(box, QStringLiteral("Long.cbr"), 30);
    const QString other = WritePagedComic(box, QStringLiteral("Other.cbr"), 4);
    WriteList(QStringLiteral("main"), {QStringLiteral("favorites"), comic, other});
    const std::function<void()> sources[] = {
        [this] { ClickOn(Tile(2)); },
        [&] { root->OpenComic(comic); },
        [&] {
            Scripted().openAnswers.push_back({comic});
            root->Opener->OpenFromDialog();
        },
    };
    struct Leave {
        const char* name;
        std::function<void()> leave;
    };
    const Leave leaves[] = {
        {"back", [&] { root->Opener->BackToLibrary(); }},
        {"another comic",
         [&] {
             root->Opener->BackToLibrary();
             root->OpenComic(other);
             host.Key(vk::Right, true);
             root->Opener->BackToLibrary();
         }},
        {"restart",
         [&] {
             root->CloseDown();
             board.RemoveWidget(root).reset();
             root = nullptr;
             MakeRoot();
         }},
    };
    struct Place {
        int page;
        bool doublePage;
    };
    MakeRoot();
    for (const Place place : {Place{11, false}, Place{10, true}}) {
        for (const Leave& l : leaves) {
            for (size_t source = 0; source < std::size(sources); ++source) {
                SCOPED_TRACE(testing::Message()
                             << l.name << " at " << place.page << ", source " << source);
                root->OpenComic(comic);
                LeaveAt(*root->ReaderScreen, place.page, place.doublePage);
                l.leave();
                ASSERT_TRUE(root->LibraryVisible());
                sources[source]();
                TReaderGroup& reader = *root->ReaderScreen;
                EXPECT_EQ(reader.Comic->ComicBook(), comic);
                EXPECT_EQ(reader.Comic->PageIndex(), place.page);
                EXPECT_EQ(reader.Comic->DoublePage(), place.doublePage);
                EXPECT_EQ(reader.PageModeSwitch->Switched(), place.doublePage);
                EXPECT_EQ(reader.Counter->Text(), QStringLiteral("%1 of 30").arg(place.page));
                EXPECT_TRUE(Scripted().messages.isEmpty());
                root->Opener->BackToLibrary();
            }
        }
    }
    const PositionsFile kept(AppPath(kPositionsFile));
    EXPECT_EQ(kept.Positions().Books(), (std::vector<QString>{comic, other}))
        << "the book left last first";
}

TEST_F(RootGroupTest, ACommandLineComicIsRememberedWhenTheProgramEndsInTheReader) {
    const QString comic = WritePagedComic(box, QStringLiteral("Exit.cbr"), 30);
    MakeRoot();
    root->OpenComic(comic);
    LeaveAt(*root->ReaderScreen, 11, false);
    root->CloseDown();
    EXPECT_EQ(PositionsFile(AppPath(kPositionsFile)).Find(comic),
              (ReadingPosition{11, false, false}));
}

// A place kept for a longer comic of the same name, or a place of the other mode, is brought
// to the nearest page the comic has; a damaged file opens every comic at its start and is
// replaced when the comic is left. The reading direction is the book's and stays as kept.
TEST_F(RootGroupTest, AKeptPlaceTheComicNoLongerHasOpensItsNearestPage) {
    const QString comic = WritePagedComic(box, QStringLiteral("Short.cbr"), 5);
    struct Case {
        QByteArray kept;
        ReadingPosition opened;
    };
    const Case cases[] = {
        {"Page=500\nDoublePage=1\n", {4, true, false}},
        {"Page=500\nDoublePage=0\n", {5, false, false}},
        {"Page=3\nDoublePage=1\n", {2, true, false}},
        {"Page=3\nDoublePage=1\nRightToLeft=1\n", {2, true, true}},
        {"Page=3\nDoublePage=", {0, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept.toStdString());
        box.Write(kPositionsFile, "[" + comic.toUtf8() + "]\n" + c.kept);
        if (root) board.RemoveWidget(root).reset();
        MakeRoot();
        root->OpenComic(comic);
        EXPECT_EQ(root->ReaderScreen->Comic->PageIndex(), c.opened.pageIndex);
        EXPECT_EQ(root->ReaderScreen->Comic->DoublePage(), c.opened.doublePage);
        EXPECT_TRUE(Scripted().messages.isEmpty());
        root->Opener->BackToLibrary();
        EXPECT_EQ(PositionsFile(AppPath(kPositionsFile)).Find(comic), c.opened);
    }
}

} // namespace
