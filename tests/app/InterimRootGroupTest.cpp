/*
 * Tests TInterimRootGroup on a TestBoard: opening comics by path or through the open button, the
 * messages shown on failure, the caption and keyboard focus, settings written when the root is
 * removed, and the page-turn delay read from the settings file. The fixture installs
 * ScriptedDialogs during member construction and puts the previous dialogs back in TearDown. SetUp
 * resets the settings and fixes the menu speed, comic speed and page-turn delay before building
 * the root. Comic() writes a two-page RAR4 archive of red JPEG pages into the sandbox.
 */
#include "app/InterimRootGroup.h"

#include "app/SettingsFiles.h"
#include "platform/Dialogs.h"
#include "support/RarWriter.h"
#include "support/Sandbox.h"
#include "support/TestWidgets.h"
#include "app/AppSettings.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace {
// Builds a 40x60 solid red picture and encodes it as JPEG in memory, for use as a comic page.
QByteArray Jpeg() {
    QImage image(40, 60, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

struct InterimRoot : ::testing::Test {
    Sandbox box;
    // Created with the fixture, so the scripted dialogs are already in place when SetUp runs and
    // the root is built; TearDown gives the old dialogs back.
    std::unique_ptr<::Dialogs> previous = SetAppDialogs(std::make_unique<ScriptedDialogs>());
    TestBoard t{950, 725};
    TInterimRootGroup* root = nullptr;

    void SetUp() override {
        // Resetting first keeps one test's settings changes from reaching the next.
        ResetAppSettings();
        ComicBookMenuSpeed = 0;
        root = t.board.Add(std::make_unique<TInterimRootGroup>(&t.host));
        root->Resize(950, 725);
        root->ReaderScreen->Comic->Speed = 1;
        root->ReaderScreen->Comic->PageTurnDelay = 0;
    }
    void TearDown() override { SetAppDialogs(std::move(previous)); }
    // The cast holds only while the fixture's ScriptedDialogs are the installed dialogs.
    ScriptedDialogs& Scripted() { return static_cast<ScriptedDialogs&>(AppDialogs()); }
    QString Comic() {
        return box.Write(
            QStringLiteral("My Comic.cbr"),
            WriteRar(RarFormat::Rar4, {ArchiveItem::File(QStringLiteral("1.jpg"), Jpeg()),
                                       ArchiveItem::File(QStringLiteral("2.jpg"), Jpeg())}));
    }
};
} // namespace

TEST_F(InterimRoot, UnreadableArchivesSayFileErrorAndKeepTheStartScreen) {
    // Two failures: bytes that are not an archive, then a valid RAR holding only a text file and
    // no pages. Each adds one "File Error!".
    root->OpenComic(box.Write(QStringLiteral("junk.cbr"), "not an archive"));
    root->OpenComic(
        box.Write(QStringLiteral("empty.cbr"),
                  WriteRar(RarFormat::Rar4, {ArchiveItem::File(QStringLiteral("a.txt"), "x")})));
    EXPECT_EQ(Scripted().messages,
              (QStringList{QStringLiteral("File Error!"), QStringLiteral("File Error!")}));
    EXPECT_TRUE(root->LibraryVisible());
    EXPECT_FALSE(root->ReaderScreen->Visible());
}

TEST_F(InterimRoot, OpeningShowsTheReaderWithKeysAndCaption) {
    root->OpenComic(Comic());
    EXPECT_TRUE(Scripted().messages.isEmpty());
    EXPECT_TRUE(root->ReaderScreen->Visible());
    EXPECT_FALSE(root->LibraryVisible());
    EXPECT_EQ(t.host.Caption(), QStringLiteral("quillzen - My Comic.cbr"));
    EXPECT_EQ(t.board.KeyboardInputWidget(), root->ReaderScreen->Comic);
    // Key 0x1B pressed, which is Escape.
    t.host.Key(0x1B, true); // Escape goes back
    EXPECT_FALSE(root->ReaderScreen->Visible());
    EXPECT_EQ(t.host.Caption(), QStringLiteral("quillzen"));
}

TEST_F(InterimRoot, OpenButtonUsesTheDialogAndItsOwnMessage) {
    // Going through the open button, a failed open is reported as "File error!" with a lowercase
    // e, unlike the "File Error!" from OpenComic.
    Scripted().openAnswers.push_back({box.Write(QStringLiteral("bad.rar"), "Rar!")});
    root->OpenButton->onMouseClick(root->OpenButton, 0, 0, 0, 0);
    EXPECT_EQ(Scripted().messages, QStringList{QStringLiteral("File error!")});
    Scripted().openAnswers.push_back({Comic()});
    root->OpenButton->onMouseClick(root->OpenButton, 0, 0, 0, 0);
    EXPECT_TRUE(root->ReaderScreen->Visible());
}

TEST_F(InterimRoot, SettingsAreWrittenWhenTheRootGoes) {
    MenuSpeed = 3;
    // RemoveWidget hands back ownership, and reset destroys the root; destroying it is what writes
    // Settings.ini and Theme.ini.
    t.board.RemoveWidget(root).reset();
    EXPECT_TRUE(QFile::exists(box.Path(QStringLiteral("Data/Settings.ini"))));
    EXPECT_TRUE(QFile::exists(box.Path(QStringLiteral("Data/Theme.ini"))));
    // MenuSpeed is changed first, so reading 3 afterwards proves the value came back from the
    // file.
    MenuSpeed = 1;
    ReadSettings();
    EXPECT_EQ(MenuSpeed, 3);
}

TEST_F(InterimRoot, AComicOfUnshowablePagesSaysFileError) {
    const QString locked = box.Write(
        QStringLiteral("Locked.cbr"),
        WriteRar(RarFormat::Rar5, {ArchiveItem::EncryptedFile(QStringLiteral("1.jpg"), Jpeg()),
                                   ArchiveItem::EncryptedFile(QStringLiteral("2.jpg"), Jpeg())}));
    root->OpenComic(Comic());
    // Back to the library first, so the locked comic is opened from the start screen.
    root->ReaderScreen->BackButton->onMouseClick(root->ReaderScreen->BackButton, 0, 0, 0, 0);
    root->OpenComic(locked);
    EXPECT_EQ(Scripted().messages, QStringList{QStringLiteral("File Error!")});
    EXPECT_FALSE(root->ReaderScreen->Visible());
    EXPECT_EQ(t.host.Caption(), QStringLiteral("quillzen"));

    // After the failed open, the earlier comic still opens with its 2 pages and its caption.
    root->OpenComic(Comic()); // the comic of before opens again
    EXPECT_TRUE(root->ReaderScreen->Visible());
    EXPECT_EQ(root->ReaderScreen->Comic->PageCount(), 2);
    EXPECT_EQ(t.host.Caption(), QStringLiteral("quillzen - My Comic.cbr"));
}

TEST_F(InterimRoot, PagesTurnAtTheSettingsSpeedKeptInRange) {
    // Each pair is a settings value and the delay expected from it: "3" gives 3, while "60000"
    // comes out as 5.
    for (const auto& [text, delay] : {std::pair<QByteArray, double>{"3", 3}, {"60000", 5}}) {
        box.Write(QStringLiteral("Data/Settings.ini"), "[settings]\ncomicbookmenuspeed=" + text);
        // A fresh group with no host, so its constructor reads the Settings.ini just written.
        TInterimRootGroup another(nullptr);
        EXPECT_EQ(another.ReaderScreen->Comic->PageTurnDelay, delay) << text.toStdString();
    }
}
