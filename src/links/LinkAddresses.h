#pragma once
// Addresses on the link server, and which addresses from outside the reader accepts: the
// server's host comes from the settings file, the link folder and every link from the server.
#include <QString>
#include <optional>

// "http://" + host for a "linkserver" setting that is a host name, an IPv4 address or a
// bracketed IPv6 address, with an optional port. Nothing for an empty setting and for
// anything else (a user name, a path, a second host), which would change what is fetched.
std::optional<QString> LinkServerBase(const QString& setting);

// The server file that names the link folder, and the link folder used until one is known.
QString ServerFileAddress(const QString& serverBase);
QString BuiltInLinkFolder(const QString& serverBase);

// The link folder for the user's country: folder + "c44/" for code 44.
QString CountryFolder(const QString& linkFolder, int countryCode);

// True for an absolute http or https address with a host, of reasonable length: the only
// kind of address the reader fetches links from or shows in its browser pane.
bool IsLinkAddress(const QString& line);
inline constexpr int kMaxLinkAddressLength = 2048;

// True for a link folder: a link address that ends in "/". The link names are appended to it
// as they are, so without the "/" they would land beside the folder ("…/linksURL01.txt").
// A folder without it is refused rather than mended: the server file says it ends in "/", and
// a missing one may as well mean a file whose folder was meant.
bool IsLinkFolderAddress(const QString& line);
