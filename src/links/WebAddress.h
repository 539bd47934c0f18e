#pragma once
// Link tiles carry whatever the link server last sent: a web address, a placeholder such as
// "none", nothing, or some other scheme. Only a web address may reach the browser pane.
#include <QString>
#include <QUrl>
#include <optional>

// The address as a URL when it is an absolute http or https address with a host; empty for
// anything else, which must not navigate at all.
std::optional<QUrl> WebAddressOf(const QString& address);

// "Help/help.htm" in the application folder, as a file URL: the one address that is not a web
// address and still opens in the pane.
QUrl HelpPageUrl();
