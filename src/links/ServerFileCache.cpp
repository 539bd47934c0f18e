#include "links/ServerFileCache.h"

#include "links/LinkAddresses.h"
#include "links/ReplaceFile.h"
#include "platform/AppFolder.h"
#include "platform/LineFileText.h"

#include <QFile>
#include <vector>

namespace {

constexpr int kFreshDayNumbers = 7;

// A date format and whether its year has only two digits.
struct DateFormat {
    QString format;
    bool twoDigitYear = false;
};

// The locale's short date, and the same with a four-digit year: other systems write the
// short date of a locale with the whole year where ours has two digits.
std::vector<DateFormat> ShortDateFormats(const QLocale& locale) {
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    if (format.contains(QStringLiteral("yyyy")) || !format.contains(QStringLiteral("yy")))
        return {{format, false}};
    QString wholeYear = format;
    wholeYear.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return {{format, true}, {wholeYear, false}};
}

// Two digits are read as a year of the 1900s; a cache is younger than that.
QDate InThisCentury(QDate date, const DateFormat& format) {
    return format.twoDigitYear && date.year() < 2000 ? date.addYears(100) : date;
}

std::optional<QDate> LocaleDate(const QString& line, const QLocale& locale) {
    const std::vector<DateFormat> dateFormats = ShortDateFormats(locale);
    for (const DateFormat& date : dateFormats)
        for (const QLocale::FormatType time : {QLocale::LongFormat, QLocale::ShortFormat}) {
            const QDateTime when =
                locale.toDateTime(line, date.format + QLatin1Char(' ') + locale.timeFormat(time));
            if (when.isValid()) return InThisCentury(when.date(), date);
        }
    // Whatever the time looks like, the date comes first.
    const QString datePart = line.section(QLatin1Char(' '), 0, 0);
    for (const DateFormat& date : dateFormats) {
        const QDate read = locale.toDate(datePart, date.format);
        if (read.isValid()) return InThisCentury(read, date);
    }
    return std::nullopt;
}

} // namespace

QString ServerCachePath() {
    return AppPath(QStringLiteral("Data/URL.srv"));
}

int DayNumber(QDate date) {
    return date.year() * 365 + date.month() * 31 + date.day();
}

QString CacheDateLine(const QDateTime& when) {
    return when.toString(Qt::ISODate);
}

std::optional<QDate> CacheDate(const QString& line, const QLocale& locale) {
    const QString text = line.trimmed();
    if (text.isEmpty()) return std::nullopt;
    const QDateTime iso = QDateTime::fromString(text, Qt::ISODate);
    if (iso.isValid()) return iso.date();
    return LocaleDate(text, locale);
}

std::optional<QString> FreshLinkFolder(const QStringList& cache, QDate today,
                                       const QLocale& locale) {
    if (cache.size() < 2) return std::nullopt;
    const std::optional<QDate> written = CacheDate(cache.at(0), locale);
    // An unreadable date would otherwise keep the cache, and the links, as they are for good.
    if (!written) return std::nullopt;
    if (DayNumber(today) - DayNumber(*written) >= kFreshDayNumbers) return std::nullopt;
    if (!IsLinkFolderAddress(cache.at(1))) return std::nullopt;
    return cache.at(1);
}

std::optional<QStringList> ReadServerCache() {
    QFile file(ServerCachePath());
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return ParseLineFile(bytes);
}

Result<void> WriteServerCache(const QStringList& serverFile, const QDateTime& when) {
    QStringList lines = serverFile;
    lines.prepend(CacheDateLine(when));
    return ReplaceFileContent(ServerCachePath(), FormatLineFile(lines));
}
