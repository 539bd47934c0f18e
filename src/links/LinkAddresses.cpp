#include "links/LinkAddresses.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

// One DNS label, a dotted name of them (IPv4 addresses included), or an IPv6 address in
// brackets; then an optional port.
const QRegularExpression& HostAndPort() {
    // Labels are 1 to 63 characters and start and end with a letter or digit, so "-a.org" fails.
    // Only the port digits are captured (group 1); up to five digits match, so the range is
    // checked later.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(?:[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)"
                       R"((?:\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*)"
                       R"(|\[[0-9A-Fa-f:.]+\]))"
                       R"((?::([0-9]{1,5}))?$)"));
    return pattern;
}

} // namespace

std::optional<QString> LinkServerBase(const QString& setting) {
    const QString host = setting.trimmed();
    if (host.isEmpty() || host.size() > 260) return std::nullopt;
    const QRegularExpressionMatch match = HostAndPort().match(host);
    if (!match.hasMatch()) return std::nullopt;
    if (match.hasCaptured(1)) {
        // ":70000" matches the pattern but 70000 is above 65535, and ":0" is below 1: both give
        // nothing.
        const int port = match.captured(1).toInt();
        if (port < 1 || port > 65535) return std::nullopt;
    }
    return QStringLiteral("http://") + host;
}

QString ServerFileAddress(const QString& serverBase) {
    return serverBase + QStringLiteral("/v01/URL.srv");
}

QString BuiltInLinkFolder(const QString& serverBase) {
    return serverBase + QStringLiteral("/v01/URLs/");
}

QString CountryFolder(const QString& linkFolder, int countryCode) {
    // Code 44 gives linkFolder + "c44/"; a code of 0 gives "c0/".
    return linkFolder + QStringLiteral("c%1/").arg(countryCode);
}

bool IsLinkAddress(const QString& line) {
    if (line.isEmpty() || line.size() > kMaxLinkAddressLength) return false;
    for (const QChar c : line)
        if (c.unicode() <= 0x20 || c.unicode() == 0x7F) return false;
    const QUrl url(line, QUrl::StrictMode);
    if (!url.isValid()) return false;
    const QString scheme = url.scheme().toLower();
    return (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

bool IsLinkFolderAddress(const QString& line) {
    return line.endsWith(QLatin1Char('/')) && IsLinkAddress(line);
}
