/*
 * Tests the cache of the server file. A day number is year × 365 + month × 31 + day, so month and
 * year ends skew it. Dates are written as an ISO line that reads back under any locale, while
 * older locale-formatted dates still read. A cache yields its link folder only while under seven
 * day numbers old and holding a valid folder address, and the cache is written with its date line
 * above the server file's lines.
 */
#include "links/ServerFileCache.h"

#include "support/Sandbox.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString kFolder = QStringLiteral("http://links.example.org/v01/URLs/");

TEST(ServerFileCache, DayNumberIsYearTimes365PlusMonthTimes31PlusDay) {
    // 2024 × 365 = 738760, plus 186 for June and 20 gives 738966.
    EXPECT_EQ(DayNumber(QDate(2024, 6, 20)), 2024 * 365 + 6 * 31 + 20);
    // Across a month end the rule counts more than the calendar does.
    EXPECT_EQ(DayNumber(QDate(2024, 3, 1)) - DayNumber(QDate(2024, 2, 29)), 3);
    // December 31 adds 12 × 31 + 31 = 403 and January 1 adds 365 + 31 + 1 = 397, so the number
    // falls by 6 across the year end.
    EXPECT_EQ(DayNumber(QDate(2025, 1, 1)) - DayNumber(QDate(2024, 12, 31)), 365 - 11 * 31 - 30);
}

TEST(ServerFileCache, DateLineIsIsoAndReadsBackUnderEveryLocale) {
    const QDateTime when(QDate(2024, 6, 20), QTime(14, 3, 11));
    // ISO with a "T" separator and seconds, with no locale parts.
    EXPECT_EQ(CacheDateLine(when), QStringLiteral("2024-06-20T14:03:11"));
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany),
                                  QLocale(QLocale::Arabic, QLocale::Egypt)})
        EXPECT_EQ(CacheDate(CacheDateLine(when), locale), when.date())
            << locale.name().toStdString();
}

TEST(ServerFileCache, OlderFilesInTheLocaleFormStillRead) {
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale american(QLocale::English, QLocale::UnitedStates);
    const QDate date(2024, 6, 20);
    EXPECT_EQ(CacheDate(QStringLiteral("20.06.2024 14:03:11"), german), date);
    EXPECT_EQ(CacheDate(QStringLiteral("20.06.24 14:03"), german), date);
    EXPECT_EQ(CacheDate(QStringLiteral("6/20/2024 2:03:11 PM"), american), date);
    const QString ours = german.toString(date, QLocale::ShortFormat) + QLatin1Char(' ') +
                         german.toString(QTime(14, 3, 11), QLocale::LongFormat);
    EXPECT_EQ(CacheDate(ours, german), date) << ours.toStdString();

    for (const char* unreadable : {"", "yesterday", "20.06.2024 14:03:11", "2024-13-45T00:00:00"})
        EXPECT_FALSE(CacheDate(QLatin1String(unreadable), american)) << unreadable;
}

struct FreshnessCase {
    const char* what;
    QStringList cache;
    bool fresh;
};

TEST(ServerFileCache, LinkFolderOnlyFromACacheUnderSevenDayNumbersOld) {
    const QDate today(2024, 6, 20);
    // All lines use 09:00, so only the date decides freshness.
    const auto line = [](QDate date) { return CacheDateLine(QDateTime(date, QTime(9, 0))); };
    const FreshnessCase cases[] = {
        {"today", {line(today), kFolder}, true},
        {"five day numbers", {line(QDate(2024, 6, 15)), kFolder, QStringLiteral("more")}, true},
        {"six day numbers", {line(QDate(2024, 6, 14)), kFolder}, true},
        {"seven day numbers", {line(QDate(2024, 6, 13)), kFolder}, false},
        {"a year", {line(QDate(2023, 6, 20)), kFolder}, false},
        {"written in the future", {line(QDate(2024, 7, 1)), kFolder}, true},
        {"unreadable date", {QStringLiteral("gestern"), kFolder}, false},
        {"no folder line", {line(today)}, false},
        {"folder not a web address", {line(today), QStringLiteral("file:///etc/")}, false},
        // Without its "/", the links would be asked for beside the folder.
        {"folder without its trailing slash",
         {line(today), QStringLiteral("http://links.example.org/v01/URLs")},
         false},
        {"empty", {}, false},
    };
    for (const FreshnessCase& c : cases) {
        // The C locale reads the ISO lines written above.
        const std::optional<QString> folder = FreshLinkFolder(c.cache, today, QLocale::c());
        EXPECT_EQ(folder.has_value(), c.fresh) << c.what;
        if (folder) {
            EXPECT_EQ(*folder, kFolder) << c.what;
        }
    }
}

TEST(ServerFileCache, WrittenWithTheDateLineAboveTheServerFile) {
    const Sandbox box;
    // A fresh sandbox has no cache file yet.
    EXPECT_FALSE(ReadServerCache());
    const QDateTime when(QDate(2024, 6, 20), QTime(8, 30));
    ASSERT_TRUE(WriteServerCache({kFolder, QStringLiteral("second")}, when));
    QFile file(ServerCachePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Every line ends in CRLF, and the folder is written as UTF-8.
    EXPECT_EQ(file.readAll(), "2024-06-20T08:30:00\r\n" + kFolder.toUtf8() + "\r\nsecond\r\n");
    EXPECT_EQ(ReadServerCache(), QStringList({QStringLiteral("2024-06-20T08:30:00"), kFolder,
                                              QStringLiteral("second")}));
}

} // namespace
