/*
 * Tests reading and writing Data/Settings.ini and Data/Theme.ini through ReadSettings,
 * WriteSettings, ReadTheme and WriteTheme, along with the locale-aware number helpers
 * FormatIniNumber and ParseIniNumber. The fixture gives each test a Sandbox and a Settings that
 * ForgetValues fills with stale values, so any field a read fails to set shows up as 9, an old
 * path or 0x123456. Most tests write raw bytes, read them, check the parsed values, write back and
 * compare the exact bytes produced; this pins down clamping, defaults, key order and the keeping
 * of foreign lines. Failures are checked through Result<void> with its error kind and reason.
 */
#include "app/SettingsFiles.h"

#include "app/Settings.h"
#include "support/FailureReason.h"
#include "support/FileSizeLimit.h"
#include "support/Sandbox.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstddef>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>

namespace {

// The whole literal, NUL bytes included.
template <std::size_t N> QByteArray Bytes(const char (&text)[N]) {
    // N - 1 drops only the terminating NUL and keeps embedded ones, which a plain const char*
    // constructor would stop at; for example, Bytes("a\0b") is 3 bytes.
    return QByteArray(text, N - 1);
}

// Returns an empty array for a missing or unopenable file, so byte comparisons fail instead of
// throwing.
QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "2.7" with the decimal separator of the user's locale, as the files hold it.
QByteArray Decimal(const char* whole, const char* fraction) {
    // Decimal("2", "7") is "2.7" under an English locale and "2,7" under a German one, so the
    // expected bytes follow the machine's locale.
    return QByteArray(whole) + QLocale::system().decimalPoint().toUtf8() + fraction;
}

class SettingsFiles : public ::testing::Test {
protected:
    // Every test starts from the stale values, not from the defaults.
    void SetUp() override { ForgetValues(); }

    // Values a previous run left, so that every read has to replace them.
    void ForgetValues() {
        // Every value here differs from its default, so a read that skips a field is caught; for
        // example, a missing menuspeed must turn 9 back into 1.
        settings = Settings{};
        settings.menuSpeed = settings.comicBookMenuSpeed = settings.bookIconSpeed =
            settings.linkIconSpeed = 9;
        settings.linkServer = QStringLiteral("old.example");
        settings.theme.shadeLeft = settings.theme.shadeRight = 0x123456;
        settings.theme.background = settings.theme.library = settings.theme.url =
            QStringLiteral("/old.png");
        settings.theme.backgroundStretched = settings.theme.libraryStretched =
            settings.theme.urlStretched = true;
    }

    void WriteSettingsFile(const QByteArray& bytes) {
        box.Write(QStringLiteral("Data/Settings.ini"), bytes);
    }
    void WriteThemeFile(const QByteArray& bytes) {
        box.Write(QStringLiteral("Data/Theme.ini"), bytes);
    }

    // Writes through box land at the paths that ReadSettings and ReadTheme read.
    Sandbox box;
    Settings settings;
};

TEST_F(SettingsFiles, FirstRunUsesDefaultsAndWritesAFreshFileInOrder) {
    // Reading with no file present gives the defaults and succeeds.
    EXPECT_TRUE(ReadSettings(settings));
    EXPECT_EQ(settings.menuSpeed, 1);
    EXPECT_EQ(settings.comicBookMenuSpeed, 1);
    EXPECT_EQ(settings.bookIconSpeed, 5);
    EXPECT_EQ(settings.linkIconSpeed, 5);
    EXPECT_FALSE(QFile::exists(SettingsFilePath())) << "reading creates nothing";

    ASSERT_TRUE(WriteSettings(settings));
    // A fresh file's key order: menuspeed, bookIconspeed, comicbookmenuspeed, linkserver, then the
    // reader layout keys.
    EXPECT_EQ(ReadBytes(SettingsFilePath()),
              "[settings]\nmenuspeed=1\nbookIconspeed=5\ncomicbookmenuspeed=1\nlinkserver=\n"
              "readerzoom=0\nreaderdoublepage=1\nrighttoleft=0\n");
}

TEST_F(SettingsFiles, SpeedsAreKeptWithinTheRangesTheEditorOffers) {
    struct Case {
        QByteArray menu, comic, book;
        double menuSpeed, comicSpeed, bookSpeed;
    };
    // 60000 shows the upper bounds: 5 for the menu and comic speeds, 10 for the book speed; -3 and
    // -0.5 clamp to 0, 5.5 to 5 and 10.25 to 10, while 2.5, 4.75 and 9.5 pass as they are.
    const Case cases[] = {
        {"60000", "60000", "60000", 5, 5, 10},
        {"-3", "-3", "-3", 0, 0, 0},
        {Decimal("2", "5"), Decimal("4", "75"), Decimal("9", "5"), 2.5, 4.75, 9.5},
        {Decimal("5", "5"), Decimal("-0", "5"), Decimal("10", "25"), 5, 0, 10},
    };
    for (const Case& c : cases) {
        WriteSettingsFile("[settings]\nmenuspeed=" + c.menu + "\ncomicbookmenuspeed=" + c.comic +
                          "\nbookIconspeed=" + c.book + "\n");
        ForgetValues();
        EXPECT_TRUE(ReadSettings(settings));
        EXPECT_EQ(settings.menuSpeed, c.menuSpeed) << c.menu.toStdString();
        EXPECT_EQ(settings.comicBookMenuSpeed, c.comicSpeed) << c.comic.toStdString();
        EXPECT_EQ(settings.bookIconSpeed, c.bookSpeed) << c.book.toStdString();
        // The link tiles' speed is always a copy of the book speed and is never read on its own.
        EXPECT_EQ(settings.linkIconSpeed, c.bookSpeed);
    }
}

TEST_F(SettingsFiles, UnreadableSpeedsFallBackToTheirDefaultsAndAreWrittenBackAsSuch) {
    // "fast", an empty value, and a number with a letter after the separator are all unreadable.
    WriteSettingsFile("[settings]\nmenuspeed=fast\ncomicbookmenuspeed=\nbookIconspeed=" +
                      Decimal("3", "x") + "\n");
    EXPECT_TRUE(ReadSettings(settings));
    EXPECT_EQ(settings.menuSpeed, 1);
    EXPECT_EQ(settings.comicBookMenuSpeed, 1);
    EXPECT_EQ(settings.bookIconSpeed, 5);
    ASSERT_TRUE(WriteSettings(settings));
    // The keys are written back in the file's own order (comicbookmenuspeed before bookIconspeed),
    // unlike the fresh order above.
    EXPECT_EQ(ReadBytes(SettingsFilePath()),
              "[settings]\nmenuspeed=1\ncomicbookmenuspeed=1\nbookIconspeed=5\nlinkserver=\n"
              "readerzoom=0\nreaderdoublepage=1\nrighttoleft=0\n");
}

TEST_F(SettingsFiles, FractionalSpeedIsKeptAndCopiedToTheLinkTiles) {
    const QByteArray speed = Decimal("2", "7");
    WriteSettingsFile("[settings]\nbookIconspeed=" + speed + "\n");
    EXPECT_TRUE(ReadSettings(settings));
    EXPECT_DOUBLE_EQ(settings.bookIconSpeed, 2.7);
    EXPECT_DOUBLE_EQ(settings.linkIconSpeed, 2.7);
    ASSERT_TRUE(WriteSettings(settings));
    // The fraction is written back with the locale separator it was read with.
    EXPECT_TRUE(ReadBytes(SettingsFilePath()).contains("\nbookIconspeed=" + speed + "\n"));
}

TEST_F(SettingsFiles, LinkServerIsReadAndWrittenBackAsItStands) {
    EXPECT_TRUE(ReadSettings(settings));
    EXPECT_EQ(settings.linkServer, QString()) << "no link server unless the user names one";

    // Surrounding spaces are trimmed, and the key keeps its own spelling "LinkServer" when written
    // back.
    WriteSettingsFile("[settings]\nLinkServer= links.example.org:8080 \nmenuspeed=2\n");
    EXPECT_TRUE(ReadSettings(settings));
    EXPECT_EQ(settings.linkServer, QStringLiteral("links.example.org:8080"));
    ASSERT_TRUE(WriteSettings(settings));
    // Keys missing from the file follow the ones present, in the fresh order minus those already
    // there.
    EXPECT_EQ(
        ReadBytes(SettingsFilePath()),
        "[settings]\nLinkServer=links.example.org:8080\nmenuspeed=2\n"
        "bookIconspeed=5\ncomicbookmenuspeed=1\nreaderzoom=0\nreaderdoublepage=1\nrighttoleft=0\n");
}

TEST_F(SettingsFiles, ReaderLayoutRoundTripsWithinTheKnobsRange) {
    struct Case {
        QByteArray zoom, doublePage;
        int readZoom;
        bool readDouble;
        QByteArray written;
    };
    // Zoom is clamped to 0..100 (250 becomes 100, -4 becomes 0); any non-zero double-page value
    // such as 7 is true, and an unreadable one takes the default, true.
    const Case cases[] = {
        {"35", "0", 35, false, "readerzoom=35\nreaderdoublepage=0\n"},
        {"250", "1", 100, true, "readerzoom=100\nreaderdoublepage=1\n"},
        {"-4", "7", 0, true, "readerzoom=0\nreaderdoublepage=1\n"},
        {"wide", "", 0, true, "readerzoom=0\nreaderdoublepage=1\n"}, // unreadable: defaults
    };
    for (const Case& c : cases) {
        WriteSettingsFile("[settings]\nreaderzoom=" + c.zoom +
                          "\nreaderdoublepage=" + c.doublePage + "\n");
        // Both fields are preset away from each expected result, so the read has to set them.
        settings.readerZoom = 60;
        settings.readerDoublePage = !c.readDouble;
        EXPECT_TRUE(ReadSettings(settings));
        EXPECT_EQ(settings.readerZoom, c.readZoom) << c.zoom.toStdString();
        EXPECT_EQ(settings.readerDoublePage, c.readDouble) << c.doublePage.toStdString();
        ASSERT_TRUE(WriteSettings(settings));
        EXPECT_TRUE(ReadBytes(SettingsFilePath()).startsWith("[settings]\n" + c.written))
            << ReadBytes(SettingsFilePath()).toStdString();
    }
}

TEST_F(SettingsFiles, WindowPlacementRoundTripsAndDamageTakesTheDefaultPlace) {
    using enum WindowShow;
    struct Case {
        QByteArray keys;
        std::optional<WindowPlacement> read;
        QByteArray written; // the window's keys after the reader's own
    };
    // A negative left edge is a valid place, as on a screen to the left of the primary one.
    const QByteArray kPlace = "windowleft=-20\nwindowtop=30\nwindowwidth=1200\nwindowheight=900\n";
    const QRect kBounds(-20, 30, 1200, 900);
    // With no window keys there is no placement and nothing is written; the state is read in any
    // case and written lower case; without a state key the window is Normal and the state is
    // appended after the bounds; an unknown state gives Normal with empty bounds.
    const Case cases[] = {
        {"", std::nullopt, ""},
        {"windowstate=fullscreen\n" + kPlace, WindowPlacement{FullScreen, kBounds},
         "windowstate=fullscreen\n" + kPlace},
        {"windowstate=Maximized\n" + kPlace, WindowPlacement{Maximized, kBounds},
         "windowstate=maximized\n" + kPlace},
        {kPlace, WindowPlacement{Normal, kBounds}, kPlace + "windowstate=normal\n"},
        {"windowstate=sideways\n", WindowPlacement{Normal, {}}, "windowstate=normal\n"},
        // One number missing or out of what a window can be: no place, the others stay.
        {"windowstate=fullscreen\nwindowleft=1\nwindowtop=2\nwindowwidth=3\n",
         WindowPlacement{FullScreen, {}},
         "windowstate=fullscreen\nwindowleft=1\nwindowtop=2\nwindowwidth=3\n"},
        {"windowleft=1\nwindowtop=2\nwindowwidth=0\nwindowheight=5\n", std::nullopt,
         "windowleft=1\nwindowtop=2\nwindowwidth=0\nwindowheight=5\n"},
        {"windowstate=normal\nwindowleft=99999\nwindowtop=2\nwindowwidth=10\nwindowheight=5\n",
         WindowPlacement{Normal, {}},
         "windowstate=normal\nwindowleft=99999\nwindowtop=2\nwindowwidth=10\nwindowheight=5\n"},
        {"windowstate=normal\nwindowleft=x\nwindowtop=2\nwindowwidth=10\nwindowheight=-5\n",
         WindowPlacement{Normal, {}},
         "windowstate=normal\nwindowleft=x\nwindowtop=2\nwindowwidth=10\nwindowheight=-5\n"},
    };
    // The reader's own keys in fresh order, so everything written after them is exactly the window
    // keys.
    const QByteArray own = "[settings]\nmenuspeed=1\nbookIconspeed=5\ncomicbookmenuspeed=1\n"
                           "linkserver=\nreaderzoom=0\nreaderdoublepage=1\nrighttoleft=0\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.toStdString());
        WriteSettingsFile(own + c.keys);
        // A placement from an earlier read, which the read must replace or clear.
        settings.mainWindowPlacement = WindowPlacement{Maximized, {1, 2, 3, 4}}; // a previous read
        EXPECT_TRUE(ReadSettings(settings));
        EXPECT_EQ(settings.mainWindowPlacement, c.read);
        ASSERT_TRUE(WriteSettings(settings));
        EXPECT_EQ(ReadBytes(SettingsFilePath()), own + c.written);
    }
}

TEST_F(SettingsFiles, AWindowLeftIsWrittenBehindTheReadersKeys) {
    EXPECT_TRUE(ReadSettings(settings));
    settings.mainWindowPlacement = WindowPlacement{WindowShow::FullScreen, {5, 6, 1000, 800}};
    ASSERT_TRUE(WriteSettings(settings));
    // The window keys follow righttoleft, in the order state, left, top, width, height.
    EXPECT_TRUE(ReadBytes(SettingsFilePath())
                    .endsWith("righttoleft=0\nwindowstate=fullscreen\nwindowleft=5\nwindowtop=6\n"
                              "windowwidth=1000\nwindowheight=800\n"))
        << ReadBytes(SettingsFilePath()).toStdString();
    // Cleared so that the read below must restore the placement from the file.
    settings.mainWindowPlacement.reset();
    EXPECT_TRUE(ReadSettings(settings));
    EXPECT_EQ(settings.mainWindowPlacement,
              (WindowPlacement{WindowShow::FullScreen, {5, 6, 1000, 800}}));
}

TEST_F(SettingsFiles, HandWrittenFileKeepsItsOtherKeysCommentsAndOrder) {
    // CRLF line ends, a foreign section, comments and upper-case keys all have to survive a
    // rewrite.
    WriteSettingsFile("; my reader\r\n"
                      "[Other]\r\n"
                      "colour=blue\r\n"
                      "\r\n"
                      "[SETTINGS]\r\n"
                      "; how fast the screens change\r\n"
                      "MenuSpeed=3\r\n"
                      "extra=keep me\r\n"
                      "BOOKICONSPEED=4\r\n");
    EXPECT_TRUE(ReadSettings(settings));
    EXPECT_EQ(settings.menuSpeed, 3) << "keys and sections ignore case";
    EXPECT_EQ(settings.bookIconSpeed, 4);
    EXPECT_EQ(settings.linkIconSpeed, 4);

    settings.menuSpeed = 2;
    ASSERT_TRUE(WriteSettings(settings));
    const QString text = QString::fromUtf8(ReadBytes(SettingsFilePath()));
    for (const char* kept : {"; my reader", "[Other]", "colour=blue",
                             "; how fast the screens change", "extra=keep me"})
        EXPECT_TRUE(text.contains(QLatin1String(kept))) << kept;
    const QRegularExpression menuKey(QStringLiteral("^menuspeed="),
                                     QRegularExpression::MultilineOption |
                                         QRegularExpression::CaseInsensitiveOption);
    // Exactly one menuspeed line in any case, so the change was not appended as a second key.
    EXPECT_EQ(text.count(menuKey), 1);
    // The new value keeps the file's spelling "MenuSpeed" and sits on its old line, before
    // extra=keep me.
    const qsizetype menu = text.indexOf(QStringLiteral("MenuSpeed=2"));
    EXPECT_GE(menu, 0) << "replaced where it stood";
    EXPECT_LT(menu, text.indexOf(QStringLiteral("extra=keep me")));
    EXPECT_LT(text.indexOf(QStringLiteral("extra=keep me")),
              text.indexOf(QStringLiteral("BOOKICONSPEED=4")));
    // comicbookmenuspeed was missing, so it lands after the section's last line, BOOKICONSPEED.
    EXPECT_GT(text.indexOf(QStringLiteral("comicbookmenuspeed=1")),
              text.indexOf(QStringLiteral("BOOKICONSPEED")))
        << "a missing key joins the end of its section";
}

TEST_F(SettingsFiles, DamagedFilesNeverStopTheStartNorLoseOtherValues) {
    QByteArray garbage;
    // A fixed seed gives the same 4096 bytes on every run, taking the top byte of each step.
    quint32 seed = 12345;
    for (int i = 0; i < 4096; ++i) {
        seed = seed * 1103515245u + 12345u;
        garbage.append(static_cast<char>(seed >> 24));
    }
    // In order: pure noise; a NUL inside a settings line and noise after it; a NUL in a later
    // line; broken section headers and keyless lines; a byte-order mark with a trailing separator
    // and no newline; and numbers beyond double range or not finite.
    const QByteArray damaged[] = {
        garbage,
        Bytes("[settings]\nmenuspeed=3\0junk\nother=keep\n") + garbage,
        Bytes("[settings]\nmenuspeed=3\nx=1\0junk\nother=keep\n"),
        "[settings\nmenuspeed=\nother=keep\n=5\nno equals sign\n[[]]\n",
        "\xEF\xBB\xBF[settings]\nother=keep\nmenuspeed=" + Decimal("2", ""),
        "[settings]\nother=keep\nmenuspeed=1e999\ncomicbookmenuspeed=nan\nbookIconspeed=-inf",
    };
    for (const QByteArray& bytes : damaged) {
        ForgetValues();
        WriteSettingsFile(bytes);
        EXPECT_TRUE(ReadSettings(settings));
        const double speeds[] = {settings.menuSpeed, settings.comicBookMenuSpeed,
                                 settings.bookIconSpeed};
        for (const double speed : speeds)
            EXPECT_TRUE(std::isfinite(speed));
        ASSERT_TRUE(WriteSettings(settings));
        // Where the file held other=keep, the rewrite must still hold it.
        if (bytes.contains("other=keep")) {
            EXPECT_TRUE(ReadBytes(SettingsFilePath()).contains("other=keep"));
        }
        ForgetValues();
        EXPECT_TRUE(ReadSettings(settings));
        // The file written from the read values reads back as the same values.
        EXPECT_EQ(settings.menuSpeed, speeds[0]) << "what was read is what was written";
        EXPECT_EQ(settings.comicBookMenuSpeed, speeds[1]);
        EXPECT_EQ(settings.bookIconSpeed, speeds[2]);
    }
}

TEST_F(SettingsFiles, FailedWriteLeavesTheOldFile) {
    // 200 filler bytes make the file outgrow the 64-byte limit below, so the rewrite cannot fit.
    const QByteArray old = "[settings]\nmenuspeed=3\n; " + QByteArray(200, 'x') + "\nother=1\n";
    WriteSettingsFile(old);
    EXPECT_TRUE(ReadSettings(settings));
    settings.menuSpeed = 4;
    Result<void> written;
    {
        // Writes beyond 64 bytes fail only while full lives; the scope ends it before the checks.
        FileSizeLimit full(64);
        written = WriteSettings(settings);
    }
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().kind, FailureKind::NoRoom);
    EXPECT_TRUE(written.error().reason.startsWith(SettingsFilePath()))
        << "the failure names the file: " << written.error().reason.toStdString();
    // The old bytes are intact, and Settings.ini is the only file in Data, so no partial file is
    // left behind.
    EXPECT_EQ(ReadBytes(SettingsFilePath()), old);
    EXPECT_EQ(QDir(box.Path(QStringLiteral("Data"))).entryList(QDir::Files),
              QStringList{"Settings.ini"});

    ASSERT_TRUE(QDir(box.Path(QStringLiteral("Data"))).removeRecursively());
    // With Data gone, the write fails rather than creating the folder.
    EXPECT_FALSE(WriteSettings(settings)) << "a missing Data folder is not created";
    EXPECT_FALSE(QFile::exists(box.Path(QStringLiteral("Data"))));
}

TEST_F(SettingsFiles, MissingThemeGivesTheDefaultsAndIsWrittenWithAbsolutePaths) {
    EXPECT_TRUE(ReadTheme(settings.theme));
    // RGBColor(45, 79, 119) is written below as 7819053, which is 45 + 79*256 + 119*65536.
    EXPECT_EQ(settings.theme.shadeLeft, RGBColor(45, 79, 119));
    EXPECT_EQ(settings.theme.shadeRight, 0u);
    // Default paths are absolute within the application folder.
    EXPECT_EQ(settings.theme.background, box.Path(QStringLiteral("Data/02.png")));
    EXPECT_EQ(settings.theme.library, box.Path(QStringLiteral("Data/JR1.png")));
    EXPECT_EQ(settings.theme.url, box.Path(QStringLiteral("Data/JR1.png")));
    EXPECT_FALSE(settings.theme.backgroundStretched || settings.theme.libraryStretched ||
                 settings.theme.urlStretched);
    EXPECT_FALSE(QFile::exists(ThemeFilePath()));

    ASSERT_TRUE(WriteTheme(settings.theme));
    const QByteArray expected = "[settings]\nshadeleft=7819053\nshaderight=0\nBackground=" +
                                box.Path(QStringLiteral("Data/02.png")).toUtf8() +
                                "\nLibrary=" + box.Path(QStringLiteral("Data/JR1.png")).toUtf8() +
                                "\nURL=" + box.Path(QStringLiteral("Data/JR1.png")).toUtf8() +
                                "\nBackgroundStretched=0\nLibraryStretched=0\nURLStretched=0\n";
    EXPECT_EQ(ReadBytes(ThemeFilePath()), expected);
}

TEST_F(SettingsFiles, ThemeRoundTripsFromTheLiveBoxes) {
    const ThemeValues live = {RGBColor(1, 2, 3),
                              RGBColor(255, 255, 255),
                              QStringLiteral("/home/ann/Bilder/Hintergrund Ü.png"),
                              QString(),
                              QStringLiteral("/srv/x.jpg"),
                              true,
                              false,
                              true};
    ASSERT_TRUE(WriteTheme(live));
    EXPECT_TRUE(ReadTheme(settings.theme));
    EXPECT_EQ(settings.theme.shadeLeft, live.shadeLeft);
    EXPECT_EQ(settings.theme.shadeRight, live.shadeRight);
    EXPECT_EQ(settings.theme.background, live.background);
    // An empty library path is written and read back as empty rather than replaced by the default.
    EXPECT_EQ(settings.theme.library, QString()) << "an empty path stays empty, not the default";
    EXPECT_EQ(settings.theme.url, live.url);
    EXPECT_TRUE(settings.theme.backgroundStretched);
    EXPECT_FALSE(settings.theme.libraryStretched);
    EXPECT_TRUE(settings.theme.urlStretched);
    const QByteArray bytes = ReadBytes(ThemeFilePath());
    EXPECT_TRUE(bytes.contains("\nBackgroundStretched=1\nLibraryStretched=0\nURLStretched=1\n"));
}

TEST_F(SettingsFiles, BomLedThemeValueRoundTripsExactly) {
    ThemeValues live = settings.theme;
    // A value that begins with a byte-order mark, and one made of the mark alone, must come back
    // unchanged and not be taken as the file's own mark.
    live.background = QChar(0xFEFF) + QStringLiteral("/pics/back.png");
    live.url = QString(QChar(0xFEFF));
    ASSERT_TRUE(WriteTheme(live));
    EXPECT_TRUE(ReadTheme(settings.theme));
    EXPECT_EQ(settings.theme.background, live.background);
    EXPECT_EQ(settings.theme.url, live.url);
    // Writing what was read and reading it again checks that the mark survives a second save.
    ASSERT_TRUE(WriteTheme(settings.theme));
    EXPECT_TRUE(ReadTheme(settings.theme));
    EXPECT_EQ(settings.theme.background, live.background) << "a second save keeps it too";
}

TEST_F(SettingsFiles, OverlongIniValueIsUnreadableAndTakesItsDefault) {
    // 100 << 10 is 102400 digits, over the value length limit; a value of 4096 characters, tested
    // below, is within it.
    const QByteArray digits(100 << 10, '1');
    WriteSettingsFile("[settings]\r\nmenuspeed=" + digits + "\r\nbookIconspeed=" + digits +
                      "\r\ncomicbookmenuspeed=3\r\nlinkserver=" + digits + "\r\n");
    WriteThemeFile("[settings]\r\nshadeleft=" + digits + "\r\nBackground=" + digits + "\r\n");
    EXPECT_TRUE(ReadSettings(settings));
    EXPECT_TRUE(ReadTheme(settings.theme));
    EXPECT_EQ(settings.menuSpeed, kDefaultMenuSpeed);
    EXPECT_EQ(settings.bookIconSpeed, kDefaultBookIconSpeed);
    // Values beside the overlong ones are still read.
    EXPECT_EQ(settings.comicBookMenuSpeed, 3) << "the values beside it are read";
    EXPECT_EQ(settings.linkServer, QString());
    EXPECT_EQ(settings.theme.shadeLeft, kDefaultThemeShadeLeft);
    EXPECT_EQ(settings.theme.background, DefaultThemeBackground());
    // A value of exactly the longest length is still read.
    WriteSettingsFile("[settings]\r\nlinkserver=" + QByteArray(4096, 'a') + "\r\n");
    EXPECT_TRUE(ReadSettings(settings));
    EXPECT_EQ(settings.linkServer.size(), 4096);
}

// A 100 MB settings file took 540 MB to parse before the window showed. A file larger than any
// real one is not read and never written over: its values take their defaults.
TEST_F(SettingsFiles, FileOfMoreThanAMegabyteIsNotReadNorWrittenOver) {
    // 25 header bytes plus 209715 copies of a 5-byte line make 1048600 bytes, just over 1 << 20
    // (1048576).
    const QByteArray huge =
        "[settings]\r\nmenuspeed=3\r\n" + QByteArray("[s]\r\n").repeated((1 << 20) / 5);
    WriteSettingsFile(huge);
    WriteThemeFile("[settings]\r\nshadeleft=5\r\n" + QByteArray("[s]\r\n").repeated((1 << 20) / 5));
    // The read fails with TooLarge and leaves the defaults in place, and both writes are refused,
    // so the huge file is kept byte for byte.
    const Result<void> read = ReadSettings(settings);
    ASSERT_FALSE(read) << "a file beyond the bound is not read";
    EXPECT_EQ(read.error().kind, FailureKind::TooLarge);
    EXPECT_FALSE(ReadTheme(settings.theme));
    EXPECT_EQ(settings.menuSpeed, kDefaultMenuSpeed);
    EXPECT_EQ(settings.theme.shadeLeft, kDefaultThemeShadeLeft);
    EXPECT_FALSE(WriteSettings(settings));
    EXPECT_FALSE(WriteTheme(settings.theme));
    EXPECT_EQ(ReadBytes(box.Path(QStringLiteral("Data/Settings.ini"))), huge);
    // Just under the bound the file is an ordinary one.
    WriteSettingsFile("[settings]\r\nmenuspeed=3\r\n;" + QByteArray((1 << 20) - 40, 'x') + "\r\n");
    EXPECT_TRUE(ReadSettings(settings));
    EXPECT_EQ(settings.menuSpeed, 3);
}

TEST_F(SettingsFiles, UnreadableThemeValuesTakeTheirDefaults) {
    // The section and key names are spelled in another case, which the reader ignores.
    WriteThemeFile("[Settings]\n"
                   "ShadeLeft=blue\n"
                   "shaderight=16777216\n"
                   "backgroundstretched=2\n"
                   "librarystretched=yes\n"
                   "urlstretched=-1\n");
    EXPECT_TRUE(ReadTheme(settings.theme));
    EXPECT_EQ(settings.theme.shadeLeft, kDefaultThemeShadeLeft);
    // 16777216 is 0x01000000, one past the largest colour.
    EXPECT_EQ(settings.theme.shadeRight, kDefaultThemeShadeRight)
        << "beyond 0x00FFFFFF is no colour";
    EXPECT_EQ(settings.theme.background, DefaultThemeBackground());
    EXPECT_TRUE(settings.theme.backgroundStretched) << "any non-zero integer is true";
    // "yes" is no integer and takes the default false, while 2 and -1 are non-zero and so true.
    EXPECT_FALSE(settings.theme.libraryStretched);
    EXPECT_TRUE(settings.theme.urlStretched);
}

struct NumberCase {
    QLocale locale;
    double value;
    const char* text;
};

TEST(IniNumbers, WrittenWithTheLocaleSeparatorUpTo15DigitsAndNoGrouping) {
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // German writes a comma with no thousands grouping; 1/3 is cut to 15 significant digits, and
    // 0.1 + 0.2 is written as 0.3.
    const NumberCase cases[] = {
        {german, 1, "1"},
        {german, 2.7, "2,7"},
        {german, 1234567.25, "1234567,25"},
        {german, 1.0 / 3, "0,333333333333333"},
        {english, 2.7, "2.7"},
        {english, 10, "10"},
        {english, 0.1 + 0.2, "0.3"},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(FormatIniNumber(c.value, c.locale), QLatin1String(c.text));
        const std::optional<double> back = ParseIniNumber(QLatin1String(c.text), c.locale);
        ASSERT_TRUE(back.has_value()) << c.text;
        // The tolerance is relative above 1, allowing for the 15-digit cut.
        EXPECT_NEAR(*back, c.value, 1e-14 * std::max(1.0, c.value)) << c.text;
    }
}

TEST(IniNumbers, TextsThatAreNotNumbersOfTheLocale) {
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The other locale's separator is rejected, as are group separators, empty text, words,
    // infinities, NaN and numbers that overflow a double.
    EXPECT_FALSE(ParseIniNumber(QStringLiteral("2.7"), german));
    EXPECT_FALSE(ParseIniNumber(QStringLiteral("1.234"), german)) << "no group separators";
    EXPECT_FALSE(ParseIniNumber(QStringLiteral("2,7"), english));
    EXPECT_FALSE(ParseIniNumber(QString(), english));
    EXPECT_FALSE(ParseIniNumber(QStringLiteral("fast"), english));
    EXPECT_FALSE(ParseIniNumber(QStringLiteral("inf"), english));
    EXPECT_FALSE(ParseIniNumber(QStringLiteral("nan"), english));
    EXPECT_FALSE(ParseIniNumber(QStringLiteral("1e999"), english));
}

} // namespace

// Regression: a settings file that existed but could not be read gave the defaults without a
// word, and the save at exit was then skipped as silently. The read now says why, naming the
// file, so the start can tell the user that changes will not be kept.
TEST_F(SettingsFiles, AnUnreadableFileIsAFailureNamingIt) {
    struct Case {
        const char* what;
        std::function<void(const QString& path)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"more than a megabyte",
         [](const QString& path) {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("[settings]\r\nmenuspeed=3\r\n" +
                     QByteArray("[s]\r\n").repeated((1 << 20) / 5));
         },
         "such a file may hold"},
        {"a folder in its place", [](const QString& path) { QDir().mkpath(path); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& name :
             {QStringLiteral("Data/Settings.ini"), QStringLiteral("Data/Theme.ini")}) {
            // Clears either the file or the folder that the previous case left, before this case's
            // state is made.
            QFile::remove(box.Path(name));
            QDir(box.Path(name)).removeRecursively();
            c.make(box.Path(name));
        }
        ForgetValues();
        const Result<void> read = ReadSettings(settings);
        // The failure names the settings file's path, and the theme read names its own file.
        EXPECT_TRUE(FailedWith(read, SettingsFilePath().toStdString()));
        EXPECT_TRUE(FailedWith(read, c.reason));
        EXPECT_EQ(settings.menuSpeed, kDefaultMenuSpeed);
        EXPECT_TRUE(FailedWith(ReadTheme(settings.theme), ThemeFilePath().toStdString()));
        // After a failed read the save is refused, so the unread file is not written over.
        EXPECT_FALSE(WriteSettings(settings));
    }
    // A missing file and a readable one are no failure.
    QDir(box.Path(QStringLiteral("Data/Settings.ini"))).removeRecursively();
    QDir(box.Path(QStringLiteral("Data/Theme.ini"))).removeRecursively();
    EXPECT_TRUE(ReadSettings(settings));
    WriteSettingsFile("[settings]\nmenuspeed=2\n");
    EXPECT_TRUE(ReadSettings(settings));
    EXPECT_TRUE(ReadTheme(settings.theme));
}
