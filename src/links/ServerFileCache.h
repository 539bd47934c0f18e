#pragma once
// "Data/URL.srv": the link server's server file as last fetched, under a line with the date
// and time of the fetch. It spares the server that request for about a week.
#include "platform/Result.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

QString ServerCachePath();

// year × 365 + month × 31 + day: close enough to a count of days to tell a week.
int DayNumber(QDate date);

// The date line of a new cache: ISO 8601, the same under every locale.
QString CacheDateLine(const QDateTime& when);

// The date of a cache's date line: ISO 8601, or the short date (and long or short time) of
// the given locale that older files were written in. Nothing when it is neither.
std::optional<QDate> CacheDate(const QString& line, const QLocale& locale = QLocale::system());

// The link folder a cache still gives on `today`: its line 1, when its date line reads and
// lies less than 7 day numbers back (or in the future) and line 1 is a link folder
// (IsLinkFolderAddress). Nothing when the server file must be fetched again.
std::optional<QString> FreshLinkFolder(const QStringList& cache, QDate today,
                                       const QLocale& locale = QLocale::system());

// The cache's lines, or nothing when it is missing or cannot be read.
std::optional<QStringList> ReadServerCache();

// Writes the server file's lines under the date line of `when`. A failure, naming the file,
// when nothing was written; the old cache then stays.
Result<void> WriteServerCache(const QStringList& serverFile, const QDateTime& when);
