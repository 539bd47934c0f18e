#include "app/SettingsFiles.h"

#include "app/AppSettings.h"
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
    return QByteArray(text, N - 1);
}

QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "2.7" with the decimal separator of the user's locale, as the files hold it.
QByteArray Decimal(const char* whole, const char* fraction) {
    return QByteArray(whole) + QLocale::system().decimalPoint().toUtf8() + fraction;
}

class SettingsFiles : public ::testing::Test {
protected:
    void SetUp() override { ForgetValues(); }

    // Values a previous run left, so that every read has to replace them.
    static void ForgetValues() {
        ResetAppSettings();
        MenuSpeed = ComicBookMenuSpeed = BookIconSpeed = LinkIconSpeed = 9;
        LinkServer = QStringLiteral("old.example");
        ThemeShadeLeft = ThemeShadeRight = 0x123456;
        ThemeBackground = ThemeLibrary = ThemeURL = QStringLiteral("/old.png");
        ThemeBackgroundStretched = ThemeLibraryStretched = ThemeURLStretched = true;
    }

    void WriteSettingsFile(const QByteArray& bytes) {
        box.Write(QStringLiteral("Data/Settings.ini"), bytes);
    }
    void WriteThemeFile(const QByteArray& bytes) {
        box.Write(QStringLiteral("Data/Theme.ini"), bytes);
    }

    Sandbox box;
};

TEST_F(SettingsFiles, FirstRunUsesDefaultsAndWritesAFreshFileInOrder) {
    EXPECT_TRUE(ReadSettings());
    EXPECT_EQ(MenuSpeed, 1);
    EXPECT_EQ(ComicBookMenuSpeed, 1);
    EXPECT_EQ(BookIconSpeed, 5);
    EXPECT_EQ(LinkIconSpeed, 5);
    EXPECT_FALSE(QFile::exists(SettingsFilePath())) << "reading creates nothing";

    ASSERT_TRUE(WriteSettings());
    EXPECT_EQ(ReadBytes(SettingsFilePath()),
              "[settings]\nmenuspeed=1\nbookIconspeed=5\ncomicbookmenuspeed=1\nlinkserver=\n"
              "readerzoom=0\nreaderdoublepage=1\nrighttoleft=0\n");
}

TEST_F(SettingsFiles, SpeedsAreKeptWithinTheRangesTheEditorOffers) {
    struct Case {
        QByteArray menu, comic, book;
        double menuSpeed, comicSpeed, bookSpeed;
    };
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
        EXPECT_TRUE(ReadSettings());
        EXPECT_EQ(MenuSpeed, c.menuSpeed) << c.menu.toStdString();
        EXPECT_EQ(ComicBookMenuSpeed, c.comicSpeed) << c.comic.toStdString();
        EXPECT_EQ(BookIconSpeed, c.bookSpeed) << c.book.toStdString();
        EXPECT_EQ(LinkIconSpeed, c.bookSpeed);
    }
}

TEST_F(SettingsFiles, UnreadableSpeedsFallBackToTheirDefaultsAndAreWrittenBackAsSuch) {
    WriteSettingsFile("[settings]\nmenuspeed=fast\ncomicbookmenuspeed=\nbookIconspeed=" +
                      Decimal("3", "x") + "\n");
    EXPECT_TRUE(ReadSettings());
    EXPECT_EQ(MenuSpeed, 1);
    EXPECT_EQ(ComicBookMenuSpeed, 1);
    EXPECT_EQ(BookIconSpeed, 5);
    ASSERT_TRUE(WriteSettings());
    EXPECT_EQ(ReadBytes(SettingsFilePath()),
              "[settings]\nmenuspeed=1\ncomicbookmenuspeed=1\nbookIconspeed=5\nlinkserver=\n"
              "readerzoom=0\nreaderdoublepage=1\nrighttoleft=0\n");
}

TEST_F(SettingsFiles, FractionalSpeedIsKeptAndCopiedToTheLinkTiles) {
    const QByteArray speed = Decimal("2", "7");
    WriteSettingsFile("[settings]\nbookIconspeed=" + speed + "\n");
    EXPECT_TRUE(ReadSettings());
    EXPECT_DOUBLE_EQ(BookIconSpeed, 2.7);
    EXPECT_DOUBLE_EQ(LinkIconSpeed, 2.7);
    ASSERT_TRUE(WriteSettings());
    EXPECT_TRUE(ReadBytes(SettingsFilePath()).contains("\nbookIconspeed=" + speed + "\n"));
}

TEST_F(SettingsFiles, LinkServerIsReadAndWrittenBackAsItStands) {
    EXPECT_TRUE(ReadSettings());
    EXPECT_EQ(LinkServer, QString()) << "no link server unless the user names one";

    WriteSettingsFile("[settings]\nLinkServer= links.example.org:8080 \nmenuspeed=2\n");
    EXPECT_TRUE(ReadSettings());
    EXPECT_EQ(LinkServer, QStringLiteral("links.example.org:8080"));
    ASSERT_TRUE(WriteSettings());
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
    const Case cases[] = {
        {"35", "0", 35, false, "readerzoom=35\nreaderdoublepage=0\n"},
        {"250", "1", 100, true, "readerzoom=100\nreaderdoublepage=1\n"},
        {"-4", "7", 0, true, "readerzoom=0\nreaderdoublepage=1\n"},
        {"wide", "", 0, true, "readerzoom=0\nreaderdoublepage=1\n"}, // unreadable: defaults
    };
    for (const Case& c : cases) {
        WriteSettingsFile("[settings]\nreaderzoom=" + c.zoom +
                          "\nreaderdoublepage=" + c.doublePage + "\n");
        ReaderZoom = 60;
        ReaderDoublePage = !c.readDouble;
        EXPECT_TRUE(ReadSettings());
        EXPECT_EQ(ReaderZoom, c.readZoom) << c.zoom.toStdString();
        EXPECT_EQ(ReaderDoublePage, c.readDouble) << c.doublePage.toStdString();
        ASSERT_TRUE(WriteSettings());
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
    const QByteArray kPlace = "windowleft=-20\nwindowtop=30\nwindowwidth=1200\nwindowheight=900\n";
    const QRect kBounds(-20, 30, 1200, 900);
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
    const QByteArray own = "[settings]\nmenuspeed=1\nbookIconspeed=5\ncomicbookmenuspeed=1\n"
                           "linkserver=\nreaderzoom=0\nreaderdoublepage=1\nrighttoleft=0\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.toStdString());
        WriteSettingsFile(own + c.keys);
        MainWindowPlacement = WindowPlacement{Maximized, {1, 2, 3, 4}}; // a previous read
        EXPECT_TRUE(ReadSettings());
        EXPECT_EQ(MainWindowPlacement, c.read);
        ASSERT_TRUE(WriteSettings());
        EXPECT_EQ(ReadBytes(SettingsFilePath()), own + c.written);
    }
}

TEST_F(SettingsFiles, AWindowLeftIsWrittenBehindTheReadersKeys) {
    EXPECT_TRUE(ReadSettings());
    MainWindowPlacement = WindowPlacement{WindowShow::FullScreen, {5, 6, 1000, 800}};
    ASSERT_TRUE(WriteSettings());
    EXPECT_TRUE(ReadBytes(SettingsFilePath())
                    .endsWith("righttoleft=0\nwindowstate=fullscreen\nwindowleft=5\nwindowtop=6\n"
                              "windowwidth=1000\nwindowheight=800\n"))
        << ReadBytes(SettingsFilePath()).toStdString();
    MainWindowPlacement.reset();
    EXPECT_TRUE(ReadSettings());
    EXPECT_EQ(MainWindowPlacement, (WindowPlacement{WindowShow::FullScreen, {5, 6, 1000, 800}}));
}

TEST_F(SettingsFiles, HandWrittenFileKeepsItsOtherKeysCommentsAndOrder) {
    WriteSettingsFile("; my reader\r\n"
                      "[Other]\r\n"
                      "colour=blue\r\n"
                      "\r\n"
                      "[SETTINGS]\r\n"
                      "; how fast the screens change\r\n"
                      "MenuSpeed=3\r\n"
                      "extra=keep me\r\n"
                      "BOOKICONSPEED=4\r\n");
    EXPECT_TRUE(ReadSettings());
    EXPECT_EQ(MenuSpeed, 3) << "keys and sections ignore case";
    EXPECT_EQ(BookIconSpeed, 4);
    EXPECT_EQ(LinkIconSpeed, 4);

    MenuSpeed = 2;
    ASSERT_TRUE(WriteSettings());
    const QString text = QString::fromUtf8(ReadBytes(SettingsFilePath()));
    for (const char* kept : {"; my reader", "[Other]", "colour=blue",
                             "; how fast the screens change", "extra=keep me"})
        EXPECT_TRUE(text.contains(QLatin1String(kept))) << kept;
    const QRegularExpression menuKey(QStringLiteral("^menuspeed="),
                                     QRegularExpression::MultilineOption |
                                         QRegularExpression::CaseInsensitiveOption);
    EXPECT_EQ(text.count(menuKey), 1);
    const qsizetype menu = text.indexOf(QStringLiteral("MenuSpeed=2"));
    EXPECT_GE(menu, 0) << "replaced where it stood";
    EXPECT_LT(menu, text.indexOf(QStringLiteral("extra=keep me")));
    EXPECT_LT(text.indexOf(QStringLiteral("extra=keep me")),
              text.indexOf(QStringLiteral("BOOKICONSPEED=4")));
    EXPECT_GT(text.indexOf(QStringLiteral("comicbookmenuspeed=1")),
              text.indexOf(QStringLiteral("BOOKICONSPEED")))
        << "a missing key joins the end of its section";
}

TEST_F(SettingsFiles, DamagedFilesNeverStopTheStartNorLoseOtherValues) {
    QByteArray garbage;
    quint32 seed = 12345;
    for (int i = 0; i < 4096; ++i) {
        seed = seed * 1103515245u + 12345u;
        garbage.append(static_cast<char>(seed >> 24));
    }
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
        EXPECT_TRUE(ReadSettings());
        const double speeds[] = {MenuSpeed, ComicBookMenuSpeed, BookIconSpeed};
        for (const double speed : speeds)
            EXPECT_TRUE(std::isfinite(speed));
        ASSERT_TRUE(WriteSettings());
        if (bytes.contains("other=keep")) {
            EXPECT_TRUE(ReadBytes(SettingsFilePath()).contains("other=keep"));
        }
        ForgetValues();
        EXPECT_TRUE(ReadSettings());
        EXPECT_EQ(MenuSpeed, speeds[0]) << "what was read is what was written";
        EXPECT_EQ(ComicBookMenuSpeed, speeds[1]);
        EXPECT_EQ(BookIconSpeed, speeds[2]);
    }
}

TEST_F(SettingsFiles, FailedWriteLeavesTheOldFile) {
    const QByteArray old = "[settings]\nmenuspeed=3\n; " + QByteArray(200, 'x') + "\nother=1\n";
    WriteSettingsFile(old);
    EXPECT_TRUE(ReadSettings());
    MenuSpeed = 4;
    bool written = true;
    {
        FileSizeLimit full(64);
        written = WriteSettings();
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadBytes(SettingsFilePath()), old);
    EXPECT_EQ(QDir(box.Path(QStringLiteral("Data"))).entryList(QDir::Files),
              QStringList{"Settings.ini"});

    ASSERT_TRUE(QDir(box.Path(QStringLiteral("Data"))).removeRecursively());
    EXPECT_FALSE(WriteSettings()) << "a missing Data folder is not created";
    EXPECT_FALSE(QFile::exists(box.Path(QStringLiteral("Data"))));
}

TEST_F(SettingsFiles, MissingThemeGivesTheDefaultsAndIsWrittenWithAbsolutePaths) {
    EXPECT_TRUE(ReadTheme());
    EXPECT_EQ(ThemeShadeLeft, RGBColor(45, 79, 119));
    EXPECT_EQ(ThemeShadeRight, 0u);
    EXPECT_EQ(ThemeBackground, box.Path(QStringLiteral("Data/02.png")));
    EXPECT_EQ(ThemeLibrary, box.Path(QStringLiteral("Data/JR1.png")));
    EXPECT_EQ(ThemeURL, box.Path(QStringLiteral("Data/JR1.png")));
    EXPECT_FALSE(ThemeBackgroundStretched || ThemeLibraryStretched || ThemeURLStretched);
    EXPECT_FALSE(QFile::exists(ThemeFilePath()));

    ASSERT_TRUE(WriteTheme(ThemeVariables()));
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
    EXPECT_TRUE(ReadTheme());
    EXPECT_EQ(ThemeShadeLeft, live.shadeLeft);
    EXPECT_EQ(ThemeShadeRight, live.shadeRight);
    EXPECT_EQ(ThemeBackground, live.background);
    EXPECT_EQ(ThemeLibrary, QString()) << "an empty path stays empty, not the default";
    EXPECT_EQ(ThemeURL, live.url);
    EXPECT_TRUE(ThemeBackgroundStretched);
    EXPECT_FALSE(ThemeLibraryStretched);
    EXPECT_TRUE(ThemeURLStretched);
    const QByteArray bytes = ReadBytes(ThemeFilePath());
    EXPECT_TRUE(bytes.contains("\nBackgroundStretched=1\nLibraryStretched=0\nURLStretched=1\n"));
}

TEST_F(SettingsFiles, BomLedThemeValueRoundTripsExactly) {
    ThemeValues live = ThemeVariables();
    live.background = QChar(0xFEFF) + QStringLiteral("/pics/back.png");
    live.url = QString(QChar(0xFEFF));
    ASSERT_TRUE(WriteTheme(live));
    EXPECT_TRUE(ReadTheme());
    EXPECT_EQ(ThemeBackground, live.background);
    EXPECT_EQ(ThemeURL, live.url);
    ASSERT_TRUE(WriteTheme(ThemeVariables()));
    EXPECT_TRUE(ReadTheme());
    EXPECT_EQ(ThemeBackground, live.background) << "a second save keeps it too";
}

TEST_F(SettingsFiles, OverlongIniValueIsUnreadableAndTakesItsDefault) {
    const QByteArray digits(100 << 10, '1');
    WriteSettingsFile("[settings]\r\nmenuspeed=" + digits + "\r\nbookIconspeed=" + digits +
                      "\r\ncomicbookmenuspeed=3\r\nlinkserver=" + digits + "\r\n");
    WriteThemeFile("[settings]\r\nshadeleft=" + digits + "\r\nBackground=" + digits + "\r\n");
    EXPECT_TRUE(ReadSettings());
    EXPECT_TRUE(ReadTheme());
    EXPECT_EQ(MenuSpeed, kDefaultMenuSpeed);
    EXPECT_EQ(BookIconSpeed, kDefaultBookIconSpeed);
    EXPECT_EQ(ComicBookMenuSpeed, 3) << "the values beside it are read";
    EXPECT_EQ(LinkServer, QString());
    EXPECT_EQ(ThemeShadeLeft, kDefaultThemeShadeLeft);
    EXPECT_EQ(ThemeBackground, DefaultThemeBackground());
    // A value of exactly the longest length is still read.
    WriteSettingsFile("[settings]\r\nlinkserver=" + QByteArray(4096, 'a') + "\r\n");
    EXPECT_TRUE(ReadSettings());
    EXPECT_EQ(LinkServer.size(), 4096);
}

// A 100 MB settings file took 540 MB to parse before the window showed. A file larger than any
// real one is not read and never written over: its values take their defaults.
TEST_F(SettingsFiles, FileOfMoreThanAMegabyteIsNotReadNorWrittenOver) {
    const QByteArray huge =
        "[settings]\r\nmenuspeed=3\r\n" + QByteArray("[s]\r\n").repeated((1 << 20) / 5);
    WriteSettingsFile(huge);
    WriteThemeFile("[settings]\r\nshadeleft=5\r\n" + QByteArray("[s]\r\n").repeated((1 << 20) / 5));
    const Result<void> settings = ReadSettings();
    ASSERT_FALSE(settings) << "a file beyond the bound is not read";
    EXPECT_EQ(settings.error().kind, FailureKind::TooLarge);
    EXPECT_FALSE(ReadTheme());
    EXPECT_EQ(MenuSpeed, kDefaultMenuSpeed);
    EXPECT_EQ(ThemeShadeLeft, kDefaultThemeShadeLeft);
    EXPECT_FALSE(WriteSettings());
    EXPECT_FALSE(WriteTheme(ThemeVariables()));
    EXPECT_EQ(ReadBytes(box.Path(QStringLiteral("Data/Settings.ini"))), huge);
    // Just under the bound the file is an ordinary one.
    WriteSettingsFile("[settings]\r\nmenuspeed=3\r\n;" + QByteArray((1 << 20) - 40, 'x') + "\r\n");
    EXPECT_TRUE(ReadSettings());
    EXPECT_EQ(MenuSpeed, 3);
}

TEST_F(SettingsFiles, UnreadableThemeValuesTakeTheirDefaults) {
    WriteThemeFile("[Settings]\n"
                   "ShadeLeft=blue\n"
                   "shaderight=16777216\n"
                   "backgroundstretched=2\n"
                   "librarystretched=yes\n"
                   "urlstretched=-1\n");
    EXPECT_TRUE(ReadTheme());
    EXPECT_EQ(ThemeShadeLeft, kDefaultThemeShadeLeft);
    EXPECT_EQ(ThemeShadeRight, kDefaultThemeShadeRight) << "beyond 0x00FFFFFF is no colour";
    EXPECT_EQ(ThemeBackground, DefaultThemeBackground());
    EXPECT_TRUE(ThemeBackgroundStretched) << "any non-zero integer is true";
    EXPECT_FALSE(ThemeLibraryStretched);
    EXPECT_TRUE(ThemeURLStretched);
}

struct NumberCase {
    QLocale locale;
    double value;
    const char* text;
};

TEST(IniNumbers, WrittenWithTheLocaleSeparatorUpTo15DigitsAndNoGrouping) {
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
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
        EXPECT_NEAR(*back, c.value, 1e-14 * std::max(1.0, c.value)) << c.text;
    }
}

TEST(IniNumbers, TextsThatAreNotNumbersOfTheLocale) {
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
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
            QFile::remove(box.Path(name));
            QDir(box.Path(name)).removeRecursively();
            c.make(box.Path(name));
        }
        ForgetValues();
        const Result<void> settings = ReadSettings();
        EXPECT_TRUE(FailedWith(settings, SettingsFilePath().toStdString()));
        EXPECT_TRUE(FailedWith(settings, c.reason));
        EXPECT_EQ(MenuSpeed, kDefaultMenuSpeed);
        EXPECT_TRUE(FailedWith(ReadTheme(), ThemeFilePath().toStdString()));
        EXPECT_FALSE(WriteSettings());
    }
    // A missing file and a readable one are no failure.
    QDir(box.Path(QStringLiteral("Data/Settings.ini"))).removeRecursively();
    QDir(box.Path(QStringLiteral("Data/Theme.ini"))).removeRecursively();
    EXPECT_TRUE(ReadSettings());
    WriteSettingsFile("[settings]\nmenuspeed=2\n");
    EXPECT_TRUE(ReadSettings());
    EXPECT_TRUE(ReadTheme());
}
