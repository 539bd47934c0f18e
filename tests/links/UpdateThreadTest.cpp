/*
 * Each test runs TUpdateThread from start to finish against a loopback LinkServer, with a Sandbox
 * as the application folder. The run fetches the server file, which names the folder the links
 * come from, or reads it from a dated cache. It then fetches the text and picture of links 1 to 3,
 * first from the country folder and then from the common one, and replaces the files in Data. Run
 * pumps the Qt event loop on the test thread until the updater reports it has finished, so the
 * updater's two callbacks, one per changed link and one that starts the timer, are delivered
 * there. Each test then checks the files on disk, the requests the server saw and what the
 * callbacks reported.
 */
#include "links/UpdateThread.h"

#include "LinkTestSupport.h"
#include "links/LinkFiles.h"
#include "links/ServerFileCache.h"
#include "support/CapturedWarnings.h"
#include "support/ClaimingJpeg.h"
#include "support/LinkServer.h"
#include "support/Sandbox.h"
#include "support/ScopedEnv.h"
#include "support/Watchdog.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// What a run reported, in order, and on which thread.
struct Reports {
    // changed holds the link numbers in the order they were reported, and timerStarts counts the
    // timer callbacks. timerAfterEveryChange turns false when a change is reported after the timer
    // has started, and allOnUiThread turns false when any callback runs on another thread.
    std::vector<int> changed;
    int timerStarts = 0;
    bool timerAfterEveryChange = true;
    bool allOnUiThread = true;
};

// A fixed clock makes cache ages and the written cache date line the same on every run.
const QDateTime kNow(QDate(2024, 6, 20), QTime(12, 0));
// This country code makes the updater ask the "links/c44/" folder first.
constexpr int kCountry = 44;

class LinkUpdater : public ::testing::Test {
protected:
    LinkUpdater() {
        // Straight to the loopback server, whatever proxy the machine names.
        qputenv("no_proxy", "*");
        qputenv("NO_PROXY", "*");
        // The folder ends in "/" because the link file names are appended to it directly.
        folder = server.Base() + QStringLiteral("/links/");
        server.Put(QStringLiteral("v01/URL.srv"), folder.toUtf8() + "\r\nsecond line\r\n");
    }

    TUpdateThread::Options Options() const {
        TUpdateThread::Options options;
        options.linkServer = server.HostAndPort();
        options.countryCode = kCountry;
        // A short connect timeout lets runs against an unreachable server end quickly.
        options.limits.connectTimeout = 2s;
        options.limits.requestTimeout = 5s;
        options.clock = [] { return kNow; };
        return options;
    }

    // Runs the updater to its end while this thread serves its hand-overs.
    Reports Run(const TUpdateThread::Options& options) {
        const Watchdog watchdog(60s, "link updater run");
        Reports reports;
        // The thread that calls Run, the one pumping events, is the thread the callbacks must
        // arrive on.
        const std::thread::id ui = std::this_thread::get_id();
        TUpdateThread updater(
            options,
            [&reports, ui](int n) {
                reports.changed.push_back(n);
                reports.allOnUiThread = reports.allOnUiThread && std::this_thread::get_id() == ui;
                // A change reported once the timer has started clears the flag, so the flag shows
                // that the timer was started only after all changes.
                if (reports.timerStarts > 0) reports.timerAfterEveryChange = false;
            },
            [&reports, ui] {
                ++reports.timerStarts;
                reports.allOnUiThread = reports.allOnUiThread && std::this_thread::get_id() == ui;
            });
        // Finished is polled, and each processEvents call waits up to 10 ms so that the updater's
        // queued hand-overs run on this thread.
        while (!updater.Finished())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return reports;
    }
    Reports Run() { return Run(Options()); }

    // A link on the server: its text (line 0 the address) and picture in a folder below the
    // served root ("links/" or "links/c44/").
    void Serve(const QString& at, int n, const QString& address, const QByteArray& picture) {
        // The served text has a second line, so a check on the whole file shows whether the text
        // was stored as served.
        server.Put(at + LinkTextName(n), address.toUtf8() + "\r\nfurther line\r\n");
        server.Put(at + LinkPictureName(n), picture);
    }
    // A link on disk.
    void Keep(int n, const QString& address, const QByteArray& picture) {
        box.Write(QStringLiteral("Data/") + LinkTextName(n), address.toUtf8() + "\r\n");
        box.Write(QStringLiteral("Data/") + LinkPictureName(n), picture);
    }
    QString AddressOnDisk(int n) const {
        const std::optional<QStringList> lines = ReadLinkText(n);
        return lines && !lines->isEmpty() ? lines->front() : QStringLiteral("<none>");
    }
    QStringList DataFiles() const {
        // Sorted names of the files in Data, so a test can compare the whole set, including
        // leftovers.
        return QDir(box.Path(QStringLiteral("Data"))).entryList(QDir::Files, QDir::Name);
    }
    bool Requested(const QString& path) const { return server.Requests().contains(path); }

    const Sandbox box;
    LinkServer server;
    QString folder;
    const QByteArray red = JpegOf(RGBColor(220, 0, 0));
    const QByteArray green = JpegOf(RGBColor(0, 220, 0));
    const QByteArray blue = JpegOf(RGBColor(0, 0, 220));
};

TEST_F(LinkUpdater, FirstRunCreatesThePlaceholdersAndKeepsThemWithTheServerDown) {
    TUpdateThread::Options options = Options();
    {
        // The server is destroyed at the end of this scope, so its host and port refuse
        // connections during the run.
        const LinkServer gone;
        options.linkServer = gone.HostAndPort();
    }
    const Reports reports = Run(options);
    // With no server, the only work left is creating the three "none" placeholder texts, and no
    // picture file appears.
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(FileBytes(LinkTextPath(n)), "none\r\n") << n;
    EXPECT_EQ(DataFiles(), QStringList({"URL01.txt", "URL02.txt", "URL03.txt"}));
    EXPECT_TRUE(reports.changed.empty());
    EXPECT_EQ(reports.timerStarts, 0);
}

TEST_F(LinkUpdater, PlaceholdersExistBeforeTheFirstRequestAndAQuitDuringItIsAtOnce) {
    const Watchdog watchdog(60s, "quit during a request");
    // The server file trickles in for a minute, so the run is held in its first request.
    server.Drip(QStringLiteral("/v01/URL.srv"), folder.toUtf8() + "\r\n", 1s);
    TUpdateThread::Options options = Options();
    options.limits.requestTimeout = 60s;
    std::optional<TUpdateThread> updater;
    updater.emplace(
        options, [](int) {}, [] {});
    // The wait ends once the first request has reached the server; the placeholders must already
    // be on disk by then.
    while (server.Requests().isEmpty())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(FileBytes(LinkTextPath(n)), "none\r\n") << "before the request, link " << n;

    const auto quit = std::chrono::steady_clock::now();
    // Destroying the updater here ends a run that is still held in its request, and the time the
    // destructor takes is measured.
    updater.reset();
    const auto took = std::chrono::steady_clock::now() - quit;
    // The body drips for half a minute: a quit that waited for the server would take that long.
    // The bound only tells "did not wait" from "waited"; it measures no speed (about 0.15 s
    // here on an idle machine).
    EXPECT_LT(took, 15s) << "the program must not wait for a slow server when it quits";
    EXPECT_EQ(DataFiles(), QStringList({"URL01.txt", "URL02.txt", "URL03.txt"}))
        << "nothing half-written";
}

// The new text has already been served when the quit comes during the picture download, yet
// neither the text nor the picture may change, and no change is reported.
TEST_F(LinkUpdater, QuitDuringASlowPictureLeavesTheLinkAsItWas) {
    const Watchdog watchdog(60s, "quit during a picture");
    Keep(1, QStringLiteral("http://old.example/"), red);
    server.Put(QStringLiteral("links/URL01.txt"), "http://new.example/\r\n");
    server.Drip(QStringLiteral("/links/URL01.jpg"), green, 1s);
    TUpdateThread::Options options = Options();
    options.limits.requestTimeout = 60s;
    bool changed = false;
    {
        TUpdateThread updater(
            options, [&changed](int) { changed = true; }, [] {});
        while (!server.Requests().contains(QStringLiteral("/links/URL01.jpg")))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_FALSE(changed);
    EXPECT_EQ(AddressOnDisk(1), QStringLiteral("http://old.example/"));
    EXPECT_EQ(FileBytes(LinkPicturePath(1)), red);
}

struct CacheCase {
    const char* what;
    std::function<QString()> dateLine;
    bool fetched;
    const char* cachedFolder = "/cached/";
};

// The clock's date is five day numbers after the first case's date and seven after the second's,
// so a cache is kept at five and refreshed at seven.
TEST_F(LinkUpdater, ServerFileIsFetchedOnlyWhenTheCacheIsAWeekOfDayNumbersOldOrUnreadable) {
    const auto iso = [](QDate date) { return CacheDateLine(QDateTime(date, QTime(9, 30))); };
    const CacheCase cases[] = {
        {"five day numbers", [&] { return iso(QDate(2024, 6, 15)); }, false},
        {"seven day numbers", [&] { return iso(QDate(2024, 6, 13)); }, true},
        {"five day numbers in the locale's own form",
         [] {
             // This date line is in the system locale's short date and long time, and it must
             // still be read as a date five day numbers old.
             const QLocale locale = QLocale::system();
             return locale.toString(QDate(2024, 6, 15), QLocale::ShortFormat) + QLatin1Char(' ') +
                    locale.toString(QTime(9, 30, 15), QLocale::LongFormat);
         },
         false},
        {"an unreadable date", [] { return QStringLiteral("Donnerstag, irgendwann"); }, true},
        // A cached folder without its "/" was used as it was, for a week.
        {"five day numbers, the folder without its trailing slash",
         [&] { return iso(QDate(2024, 6, 15)); }, true, "/cached"},
    };
    for (const CacheCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Sandbox caseBox;
        LinkServer caseServer;
        const QString fresh = caseServer.Base() + QStringLiteral("/fresh/");
        const QString cached = caseServer.Base() + QLatin1String(c.cachedFolder);
        caseServer.Put(QStringLiteral("v01/URL.srv"), fresh.toUtf8() + "\r\nsecond line\r\n");
        caseServer.Put(QStringLiteral("cached/URL01.txt"), "http://from.cached.example/\r\n");
        caseServer.Put(QStringLiteral("cached/URL01.jpg"), red);
        caseServer.Put(QStringLiteral("fresh/URL01.txt"), "http://from.fresh.example/\r\n");
        caseServer.Put(QStringLiteral("fresh/URL01.jpg"), green);
        // The cached server file is a date line followed by the folder line, with CRLF ends.
        const QByteArray oldCache = c.dateLine().toUtf8() + "\r\n" + cached.toUtf8() + "\r\n";
        caseBox.Write(QStringLiteral("Data/URL.srv"), oldCache);

        TUpdateThread::Options options = Options();
        options.linkServer = caseServer.HostAndPort();
        const Reports reports = Run(options);

        EXPECT_EQ(caseServer.Requests().contains(QStringLiteral("/v01/URL.srv")), c.fetched);
        if (c.fetched) {
            EXPECT_EQ(AddressOnDisk(1), QStringLiteral("http://from.fresh.example/"));
            // A refreshed cache holds the clock's time in ISO form, then the server file exactly
            // as served.
            EXPECT_EQ(FileBytes(ServerCachePath()),
                      "2024-06-20T12:00:00\r\n" + fresh.toUtf8() + "\r\nsecond line\r\n");
        } else {
            EXPECT_EQ(AddressOnDisk(1), QStringLiteral("http://from.cached.example/"));
            EXPECT_EQ(FileBytes(ServerCachePath()), oldCache);
        }
        // In every case, link 1 is replaced from whichever folder the run used.
        EXPECT_EQ(reports.changed, std::vector<int>{1});
    }
}

// Each case makes the server file unusable: no link may be requested, no cache written, and the
// placeholder stays.
TEST_F(LinkUpdater, ServerFileThatCannotBeHadEndsTheRun) {
    struct Case {
        const char* what;
        std::function<void(LinkServer&)> serve;
    };
    const Case cases[] = {
        {"missing", [](LinkServer& s) { s.AnswerStatus(QStringLiteral("/v01/URL.srv"), 404); }},
        {"server error",
         [](LinkServer& s) { s.AnswerStatus(QStringLiteral("/v01/URL.srv"), 500); }},
        {"line 0 not a web address",
         [](LinkServer& s) { s.Put(QStringLiteral("v01/URL.srv"), "file:///etc/\r\n"); }},
        // Its links would be asked for at ".../otherc44/URL01.txt" and ".../otherURL01.txt".
        {"line 0 a folder without its trailing slash",
         [](LinkServer& s) {
             s.Put(QStringLiteral("v01/URL.srv"), s.Base().toUtf8() + "/other\r\n");
             s.Put(QStringLiteral("otherURL01.txt"), "http://beside.example/\r\n");
         }},
        {"too large",
         [](LinkServer& s) { s.Flood(QStringLiteral("/v01/URL.srv"), 50 << 20, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Sandbox caseBox;
        LinkServer caseServer;
        c.serve(caseServer);
        // Links served under the built-in folder would be taken if the run fell back to it; the
        // single logged request shows it does not.
        caseServer.Put(QStringLiteral("v01/URLs/URL01.txt"), "http://never.example/\r\n");
        caseServer.Put(QStringLiteral("v01/URLs/URL01.jpg"), red);
        TUpdateThread::Options options = Options();
        options.linkServer = caseServer.HostAndPort();
        const Reports reports = Run(options);
        EXPECT_EQ(caseServer.Requests(), QStringList{QStringLiteral("/v01/URL.srv")})
            << "no link is fetched";
        EXPECT_TRUE(reports.changed.empty());
        EXPECT_FALSE(QFile::exists(ServerCachePath()));
        EXPECT_EQ(AddressOnDisk(1), QStringLiteral("none"));
    }
}

// An empty server file leaves the built-in "v01/URLs/" folder in use, and no cache is written.
TEST_F(LinkUpdater, EmptyServerFileKeepsTheBuiltInFolderAndWritesNoCache) {
    server.Put(QStringLiteral("v01/URL.srv"), "");
    Serve(QStringLiteral("v01/URLs/"), 2, QStringLiteral("http://built.in.example/"), red);
    const Reports reports = Run();
    EXPECT_EQ(reports.changed, std::vector<int>{2});
    EXPECT_EQ(AddressOnDisk(2), QStringLiteral("http://built.in.example/"));
    EXPECT_FALSE(QFile::exists(ServerCachePath()));
}

// Link 1 is found in the country folder. Link 2 has nothing there, and link 3 has a text but no
// picture there, so both fall back to the common folder.
TEST_F(LinkUpdater, CountryFolderFirstAndTheCommonFolderWhereItHasNothing) {
    Serve(QStringLiteral("links/c44/"), 1, QStringLiteral("http://uk.example/1"), red);
    Serve(QStringLiteral("links/"), 1, QStringLiteral("http://common.example/1"), green);
    // Link 2 has no country files at all, link 3 only a country text without its picture.
    Serve(QStringLiteral("links/"), 2, QStringLiteral("http://common.example/2"), green);
    server.Put(QStringLiteral("links/c44/URL03.txt"), "http://uk.example/3\r\n");
    Serve(QStringLiteral("links/"), 3, QStringLiteral("http://common.example/3"), blue);

    const Reports reports = Run();

    EXPECT_EQ(AddressOnDisk(1), QStringLiteral("http://uk.example/1"));
    EXPECT_EQ(FileBytes(LinkPicturePath(1)), red);
    EXPECT_FALSE(Requested(QStringLiteral("/links/URL01.txt"))) << "the country folder sufficed";
    EXPECT_EQ(AddressOnDisk(2), QStringLiteral("http://common.example/2"));
    EXPECT_EQ(FileBytes(LinkPicturePath(2)), green);
    EXPECT_EQ(AddressOnDisk(3), QStringLiteral("http://common.example/3"));
    EXPECT_EQ(FileBytes(LinkPicturePath(3)), blue);
    // The timer is started once, after all three changes.
    EXPECT_EQ(reports.changed, std::vector<int>({1, 2, 3}));
    EXPECT_EQ(reports.timerStarts, 1);
    // Requests go in this order: the server file, then link 1's country text and picture, then
    // link 2's country text.
    EXPECT_EQ(server.Requests().mid(0, 4),
              QStringList({"/v01/URL.srv", "/links/c44/URL01.txt", "/links/c44/URL01.jpg",
                           "/links/c44/URL02.txt"}));
    EXPECT_TRUE(reports.allOnUiThread);
}

// A country code of 0 still makes the updater ask a country folder, named "c0".
TEST_F(LinkUpdater, UnknownCountryAsksForFolderC0) {
    TUpdateThread::Options options = Options();
    options.countryCode = 0;
    Serve(QStringLiteral("links/c0/"), 1, QStringLiteral("http://nowhere.example/"), red);
    Run(options);
    EXPECT_EQ(AddressOnDisk(1), QStringLiteral("http://nowhere.example/"));
}

// Only the address decides whether a link changes: the country folder's equal address with a
// different picture writes nothing, and the common folder is not asked.
TEST_F(LinkUpdater, SameAddressWritesNothingEvenWhenThePictureChanged) {
    Keep(1, QStringLiteral("http://same.example/"), red);
    Serve(QStringLiteral("links/c44/"), 1, QStringLiteral("http://same.example/"), green);
    Serve(QStringLiteral("links/"), 1, QStringLiteral("http://other.example/"), blue);
    const QStringList before = DataFiles();
    const Reports reports = Run();
    EXPECT_EQ(FileBytes(LinkTextPath(1)), "http://same.example/\r\n");
    EXPECT_EQ(FileBytes(LinkPicturePath(1)), red);
    EXPECT_FALSE(Requested(QStringLiteral("/links/URL01.txt")))
        << "an unchanged link is no failure to retry elsewhere";
    EXPECT_TRUE(reports.changed.empty());
    EXPECT_EQ(reports.timerStarts, 0) << "nothing changed, nothing to reload";
    // No ".old" or ".bck" file is left behind.
    EXPECT_FALSE(DataFiles().contains(QStringLiteral("URL01.old")));
    EXPECT_FALSE(DataFiles().contains(QStringLiteral("URL01.bck")));
}

// Addresses are compared case-sensitively, so "A" to "a" counts as a change. An empty country text
// counts as no change, so link 2 is neither replaced nor looked up in the common folder.
TEST_F(LinkUpdater, AddressesDifferByCaseAndEmptyTextsChangeNothing) {
    Keep(1, QStringLiteral("http://case.example/A"), red);
    Serve(QStringLiteral("links/"), 1, QStringLiteral("http://case.example/a"), green);
    Keep(2, QStringLiteral("http://kept.example/"), red);
    server.Put(QStringLiteral("links/c44/URL02.txt"), "");
    server.Put(QStringLiteral("links/c44/URL02.jpg"), green);
    Serve(QStringLiteral("links/"), 2, QStringLiteral("http://other.example/"), blue);
    const Reports reports = Run();
    EXPECT_EQ(reports.changed, std::vector<int>{1});
    EXPECT_EQ(AddressOnDisk(1), QStringLiteral("http://case.example/a"));
    EXPECT_EQ(AddressOnDisk(2), QStringLiteral("http://kept.example/"));
    EXPECT_FALSE(Requested(QStringLiteral("/links/URL02.txt"))) << "an empty text is no failure";
}

// A link text on disk with no line is never replaced, even though both folders are asked and both
// offer an address.
TEST_F(LinkUpdater, LinkTextOnDiskWithoutALineIsNeverReplaced) {
    box.Write(QStringLiteral("Data/URL01.txt"), "");
    Serve(QStringLiteral("links/c44/"), 1, QStringLiteral("http://uk.example/"), red);
    Serve(QStringLiteral("links/"), 1, QStringLiteral("http://common.example/"), green);
    const Reports reports = Run();
    EXPECT_TRUE(reports.changed.empty());
    EXPECT_EQ(FileBytes(LinkTextPath(1)), "");
    EXPECT_TRUE(Requested(QStringLiteral("/links/URL01.txt"))) << "both attempts were made";
}

// The first replacement moves the displaced picture to the old-picture path. A second replacement
// overwrites the current picture but keeps that first old picture, and leaves no new-text file
// behind.
TEST_F(LinkUpdater, TwoReplacementsOfLink1KeepTheFirstPictureAsOld) {
    Keep(1, QStringLiteral("none"), blue);
    Serve(QStringLiteral("links/"), 1, QStringLiteral("http://first.example/"), red);
    EXPECT_EQ(Run().changed, std::vector<int>{1});
    EXPECT_EQ(FileBytes(LinkTextPath(1)), "http://first.example/\r\nfurther line\r\n");
    EXPECT_EQ(FileBytes(LinkPicturePath(1)), red);
    EXPECT_EQ(FileBytes(LinkOldPicturePath(1)), blue);

    Serve(QStringLiteral("links/"), 1, QStringLiteral("http://second.example/"), green);
    EXPECT_EQ(Run().changed, std::vector<int>{1});
    EXPECT_EQ(AddressOnDisk(1), QStringLiteral("http://second.example/"));
    EXPECT_EQ(FileBytes(LinkPicturePath(1)), green);
    EXPECT_EQ(FileBytes(LinkOldPicturePath(1)), blue) << "the first displaced picture stays";
    EXPECT_FALSE(QFile::exists(LinkNewTextPath(1)));
}

// Links 1 and 2 come back with the addresses already on disk, so only link 3 is replaced and
// reported, and the timer starts once after it.
TEST_F(LinkUpdater, OnlyLink3ReplacedReportsOnlyLink3ThenStartsTheTimerOnce) {
    Keep(1, QStringLiteral("http://one.example/"), red);
    Keep(2, QStringLiteral("http://two.example/"), red);
    Keep(3, QStringLiteral("http://three.example/"), red);
    Serve(QStringLiteral("links/"), 1, QStringLiteral("http://one.example/"), green);
    Serve(QStringLiteral("links/"), 2, QStringLiteral("http://two.example/"), green);
    Serve(QStringLiteral("links/"), 3, QStringLiteral("http://three.example/new"), green);
    const Reports reports = Run();
    EXPECT_EQ(reports.changed, std::vector<int>{3});
    EXPECT_EQ(reports.timerStarts, 1);
    EXPECT_TRUE(reports.timerAfterEveryChange);
    EXPECT_TRUE(reports.allOnUiThread);
    EXPECT_EQ(FileBytes(LinkPicturePath(1)), red);
    EXPECT_EQ(FileBytes(LinkPicturePath(2)), red);
    EXPECT_EQ(FileBytes(LinkPicturePath(3)), green);
}

// what names the case in the trace, and serve spoils the served files for that case.
struct HostileCase {
    const char* what;
    std::function<void(LinkServer&)> serve;
};

// Each case spoils link 1 in both folders; link 2 is served well, to show the run goes on.
TEST_F(LinkUpdater, HostileAnswersLeaveTheLinkUnchanged) {
    const QString text1 = QStringLiteral("/links/URL01.txt");
    const QString picture1 = QStringLiteral("/links/URL01.jpg");
    // A valid PNG, to show that a picture must be a JPEG and not merely any image.
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage(8, 8, QImage::Format_RGB32).save(&buffer, "PNG");
    }
    const HostileCase cases[] = {
        {"a 50 MB text declared as such", [&](LinkServer& s) { s.Flood(text1, 50 << 20, true); }},
        {"a 50 MB text without a length", [&](LinkServer& s) { s.Flood(text1, 50 << 20, false); }},
        {"a 50 MB picture without a length",
         [&](LinkServer& s) { s.Flood(picture1, 50 << 20, false); }},
        {"a text that drips a byte a second",
         [&](LinkServer& s) { s.Drip(text1, "http://drip.example/\r\n", 1s); }},
        {"a picture that drips a byte a second", [&](LinkServer& s) { s.Drip(picture1, red, 1s); }},
        {"a picture that is a PNG",
         [&](LinkServer& s) { s.Put(QStringLiteral("links/URL01.jpg"), png); }},
        {"a picture that is text",
         [&](LinkServer& s) {
             s.Put(QStringLiteral("links/URL01.jpg"), "<html>not found</html>");
         }},
        {"an empty picture", [&](LinkServer& s) { s.Put(QStringLiteral("links/URL01.jpg"), ""); }},
        {"a picture of 5000 scans",
         [&](LinkServer& s) { s.Put(QStringLiteral("links/URL01.jpg"), JpegWithScans(5000)); }},
        {"a picture larger than a screen",
         [&](LinkServer& s) {
             s.Put(QStringLiteral("links/URL01.jpg"), ClaimingJpeg(6000, 4000, false, false));
         }},
        {"line 0 a local file",
         [&](LinkServer& s) {
             s.Put(QStringLiteral("links/URL01.txt"), "file:///etc/passwd\r\n");
         }},
        {"line 0 a script",
         [&](LinkServer& s) {
             s.Put(QStringLiteral("links/URL01.txt"), "javascript:alert(1)\r\n");
         }},
        {"line 0 of 100 KB",
         [&](LinkServer& s) {
             s.Put(QStringLiteral("links/URL01.txt"),
                   "http://long.example/" + QByteArray(100 * 1024, 'a') + "\r\n");
         }},
        {"a text redirected to a local file",
         [&](LinkServer& s) { s.Redirect(text1, QStringLiteral("file:///etc/passwd")); }},
        {"a picture redirected to another scheme",
         [&](LinkServer& s) { s.Redirect(picture1, QStringLiteral("ftp://127.0.0.1/URL01.jpg")); }},
        {"a server error", [&](LinkServer& s) { s.AnswerStatus(text1, 500); }},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Sandbox caseBox;
        LinkServer caseServer;
        const QString caseFolder = caseServer.Base() + QStringLiteral("/links/");
        caseServer.Put(QStringLiteral("v01/URL.srv"), caseFolder.toUtf8() + "\r\n");
        caseServer.Put(QStringLiteral("links/URL01.txt"), "http://good.example/1\r\n");
        caseServer.Put(QStringLiteral("links/URL01.jpg"), red);
        caseServer.Put(QStringLiteral("links/URL02.txt"), "http://good.example/2\r\n");
        caseServer.Put(QStringLiteral("links/URL02.jpg"), green);
        c.serve(caseServer);
        // Link 1's picture on disk is blue, so any replacement or move to the old-picture path
        // would show.
        caseBox.Write(QStringLiteral("Data/URL01.jpg"), blue);

        TUpdateThread::Options options = Options();
        options.linkServer = caseServer.HostAndPort();
        // A 2 s request timeout lets the dripping cases end quickly.
        options.limits.requestTimeout = 2s;
        const Reports reports = Run(options);

        EXPECT_EQ(FileBytes(LinkTextPath(1)), "none\r\n");
        EXPECT_EQ(FileBytes(LinkPicturePath(1)), blue);
        EXPECT_FALSE(QFile::exists(LinkOldPicturePath(1)));
        EXPECT_EQ(reports.changed, std::vector<int>{2}) << "the run goes on with the next link";
        EXPECT_EQ(AddressOnDisk(2), QStringLiteral("http://good.example/2"));
    }
}

// A redirect to another http address on the same server is followed for both the text and the
// picture.
TEST_F(LinkUpdater, RedirectsToAnotherWebAddressAreFollowed) {
    Serve(QStringLiteral("moved/"), 1, QStringLiteral("http://moved.example/"), red);
    server.Redirect(QStringLiteral("/links/URL01.txt"),
                    server.Base() + QStringLiteral("/moved/URL01.txt"));
    server.Redirect(QStringLiteral("/links/URL01.jpg"),
                    server.Base() + QStringLiteral("/moved/URL01.jpg"));
    EXPECT_EQ(Run().changed, std::vector<int>{1});
    EXPECT_EQ(AddressOnDisk(1), QStringLiteral("http://moved.example/"));
    EXPECT_EQ(FileBytes(LinkPicturePath(1)), red);
}

// The machine's HTTP proxy is pointed at the counting server: any request the updater made,
// to whatever host, would reach it.
TEST_F(LinkUpdater, WithoutALinkServerNoRequestIsMade) {
    // Both proxy variables point at the counting server and the no_proxy exclusions are cleared,
    // so any request the updater made would be counted there.
    const ScopedEnv noProxy("no_proxy", nullptr);
    const ScopedEnv noProxyUpper("NO_PROXY", nullptr);
    const ScopedEnv proxy("http_proxy", server.Base().toUtf8().constData());
    const ScopedEnv allProxy("ALL_PROXY", server.Base().toUtf8().constData());

    // Each setting is refused as a link server: empty, blank, with user info, with a path, or with
    // a scheme. Even so, the placeholder check runs.
    for (const char* setting :
         {"", "   ", "user@links.invalid", "links.invalid/v02", "http://links.invalid"}) {
        SCOPED_TRACE(setting);
        TUpdateThread::Options options = Options();
        options.linkServer = QLatin1String(setting);
        const Reports reports = Run(options);
        EXPECT_EQ(server.Connections(), 0);
        EXPECT_TRUE(reports.changed.empty());
        EXPECT_EQ(FileBytes(LinkTextPath(1)), "none\r\n") << "the link file check still runs";
    }

    // The same trap does catch a request when there is a server to ask.
    TUpdateThread::Options options = Options();
    // A bare host name is accepted, and its request reaches the proxy with the full address of the
    // server file as the request target.
    options.linkServer = QStringLiteral("links.invalid");
    Run(options);
    EXPECT_GE(server.Connections(), 1);
    EXPECT_EQ(server.Requests().value(0), QStringLiteral("http://links.invalid/v01/URL.srv"));
}

// Regression: the updater logged its HTTP failures but none of its file failures, so a link
// that never changed, or a server file asked for at every start, left no word why. Each file
// that cannot be written is a line naming it.
TEST_F(LinkUpdater, FilesThatCannotBeWrittenAreReportedByName) {
    Keep(1, QStringLiteral("none"), blue);
    Serve(QStringLiteral("links/"), 1, QStringLiteral("http://first.example/"), red);
    // A folder where each file goes: nothing can take its place.
    ASSERT_TRUE(QDir().mkpath(ServerCachePath()));
    // A directory at the new-text path blocks the first write that replacing link 1 needs, so link
    // 1 is not replaced.
    ASSERT_TRUE(QDir().mkpath(LinkNewTextPath(1)));
    // Collects the warnings logged during the run.
    const CapturedWarnings warnings;
    EXPECT_TRUE(Run().changed.empty());
    // Exactly one warning line must name both the failure and the path, for the cache and for link
    // 1 alike.
    EXPECT_EQ(warnings.LinesWith({QStringLiteral("server file"), ServerCachePath()}).size(), 1)
        << warnings.Lines().join('\n').toStdString();
    EXPECT_EQ(
        warnings.LinesWith({QStringLiteral("Cannot replace link 1"), LinkNewTextPath(1)}).size(), 1)
        << warnings.Lines().join('\n').toStdString();
    // A replacement that fails keeps the link's old text and picture.
    EXPECT_EQ(AddressOnDisk(1), QStringLiteral("none"));
    EXPECT_EQ(FileBytes(LinkPicturePath(1)), blue);
}

} // namespace
