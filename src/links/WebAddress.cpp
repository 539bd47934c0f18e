#include "links/WebAddress.h"

#include "platform/AppFolder.h"

std::optional<QUrl> WebAddressOf(const QString& address) {
    // Link files are written on other systems: a stray space or carriage return is no reason
    // to refuse an address.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return std::nullopt;
    return url;
}

QUrl HelpPageUrl() {
    return QUrl::fromLocalFile(AppPath(QStringLiteral("Help/help.htm")));
}
