/*
 * While a PicturePreload lives, LoadPicture decodes each file at most once and hands later loads
 * the kept result, whether or not the file was in the list given to the preload; DecodesDuring
 * measures this as a difference in PictureFileDecodes. A file that changes, or first appears,
 * after being looked at is decoded again. A failed load leaves its target bitmap untouched. Loads
 * of one file share a picture, yet drawing on one leaves the others alone. A second preload made
 * and destroyed inside a first leaves the first in effect.
 */
#include "imaging/PicturePreload.h"

#include "imaging/Pictures.h"
#include "support/ImageCompare.h"
#include "support/PictureFixtures.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr TColor kRed = 0x0000FF;

// How often the file was read and decoded while `act` ran.
int DecodesDuring(const QString& file, const std::function<void()>& act) {
    // Counts are taken as a difference, so calls can nest: in the first test the inner call counts
    // only its own file and the outer call only its own.
    const int before = PictureFileDecodes(file);
    act();
    return PictureFileDecodes(file) - before;
}

::testing::AssertionResult LoadsAs(const QString& file, const QImage& expected) {
    Bitmap b;
    if (!LoadPicture(b, file))
        return ::testing::AssertionFailure() << "not loaded: " << qPrintable(file);
    // Tolerance 0 works because every file here is BMP or PNG, which decode to exactly the pixels
    // written.
    return ImagesMatch(b.Image(), expected, 0);
}

} // namespace

TEST(PicturePreload, EachFileIsReadOnceForAllItsLoadsNamedAheadOrNot) {
    Sandbox sandbox;
    const QImage picture = BlockImage(48, 32);
    const QString ahead = WritePicture(sandbox, QStringLiteral("Data/bar.bmp"), picture, "BMP");
    const QString later = WritePicture(sandbox, QStringLiteral("Data/knob.png"), picture, "PNG");
    int aheadDecodes = 0;
    const int laterDecodes = DecodesDuring(later, [&] {
        aheadDecodes = DecodesDuring(ahead, [&] {
            // ahead is listed twice, and the duplicate still costs one decode. Three rounds
            // follow, so each file is loaded three times against one decode each.
            const PicturePreload preload({ahead, ahead});
            for (int load = 0; load < 3; ++load) {
                EXPECT_TRUE(LoadsAs(ahead, picture));
                EXPECT_TRUE(LoadsAs(later, picture));
            }
        });
    });
    EXPECT_EQ(aheadDecodes, 1);
    // later was never named to the preload, yet its three loads also come to one decode.
    EXPECT_EQ(laterDecodes, 1);
    // Once the preload is over, files are read as before.
    EXPECT_EQ(DecodesDuring(ahead, [&] { EXPECT_TRUE(LoadsAs(ahead, picture)); }), 1);
}

TEST(PicturePreload, AFileChangedOrMadeSinceItWasLookedAtIsReadAgain) {
    Sandbox sandbox;
    const QImage before = BlockImage(32, 16), after = SolidImage(40, 24, kRed);
    const QString changed = WritePicture(sandbox, QStringLiteral("Data/a.png"), before, "PNG");
    const QString made = sandbox.Path(QStringLiteral("Data/b.png"));
    // made does not exist yet when the preload is built, so its first load fails.
    const PicturePreload preload({changed, made});
    EXPECT_TRUE(LoadsAs(changed, before));
    Bitmap missing;
    EXPECT_FALSE(LoadPicture(missing, made));

    // Both files are written while the preload lives; the next loads must show the new pictures,
    // not what was kept or missed before.
    ASSERT_FALSE(WritePicture(sandbox, QStringLiteral("Data/a.png"), after, "PNG").isEmpty());
    ASSERT_FALSE(WritePicture(sandbox, QStringLiteral("Data/b.png"), after, "PNG").isEmpty());
    EXPECT_TRUE(LoadsAs(changed, after));
    EXPECT_TRUE(LoadsAs(made, after));
    // Zero decodes, because the rewritten file was already decoded by the load just above and that
    // result is now kept in place of the old one.
    EXPECT_EQ(DecodesDuring(changed, [&] { EXPECT_TRUE(LoadsAs(changed, after)); }), 0)
        << "the new picture is kept as the old one was";
}

TEST(PicturePreload, AFailedLoadLeavesTheTargetAsItWas) {
    Sandbox sandbox;
    const QString broken = sandbox.Write(QStringLiteral("Data/broken.jpg"), "not a picture");
    const QString wrongKind =
        WritePicture(sandbox, QStringLiteral("Data/page.gif"), BlockImage(16, 16), "PNG");
    const QString missing = sandbox.Path(QStringLiteral("Data/missing.bmp"));
    // wrongKind holds PNG bytes under a .gif name, an extension LoadPicture does not take.
    const PicturePreload preload({broken, wrongKind, missing});
    for (const QString& file : {broken, wrongKind, missing}) {
        const QImage previous = SolidImage(3, 2, kRed);
        Bitmap target;
        // Each target starts as a 3 × 2 red picture, so any partial write or resize shows up in
        // ImagesMatch.
        target.Assign(previous);
        EXPECT_FALSE(LoadPicture(target, file)) << qPrintable(file);
        EXPECT_TRUE(ImagesMatch(target.Image(), previous, 0)) << qPrintable(file);
    }
}

// The loads share one decoded picture: a widget drawing on its copy must not reach the others.
TEST(PicturePreload, DrawingOnOneLoadedPictureLeavesTheOthersAlone) {
    Sandbox sandbox;
    const QImage picture = BlockImage(32, 32);
    const QString file = WritePicture(sandbox, QStringLiteral("Data/tile.bmp"), picture, "BMP");
    const PicturePreload preload({file});
    Bitmap first, second;
    ASSERT_TRUE(LoadPicture(first, file));
    ASSERT_TRUE(LoadPicture(second, file));
    // Only first is filled; second and a fresh load must still match the written picture, so the
    // shared decode cannot have been drawn on.
    first.Fill(kRed);
    EXPECT_TRUE(ImagesMatch(second.Image(), picture, 0));
    EXPECT_TRUE(LoadsAs(file, picture));
}

TEST(PicturePreload, OneMadeWhileAnotherIsInEffectChangesNothing) {
    Sandbox sandbox;
    const QImage picture = BlockImage(16, 16);
    const QString file = WritePicture(sandbox, QStringLiteral("Data/x.bmp"), picture, "BMP");
    const int decodes = DecodesDuring(file, [&] {
        const PicturePreload outer({file});
        EXPECT_TRUE(LoadsAs(file, picture));
        { const PicturePreload inner({file}); }
        EXPECT_TRUE(LoadsAs(file, picture)) << "the outer one still in effect";
    });
    EXPECT_EQ(decodes, 1);
}
