/*
 * Tests how link server addresses are checked and built. LinkServerBase turns a host with an
 * optional port into an http base and refuses anything with a scheme, path, user, bad port or bad
 * characters. The address builders append fixed paths to a base or folder, and IsLinkAddress and
 * IsLinkFolderAddress accept only http or https addresses of bounded length, a folder also needing
 * a trailing "/".
 */
#include "links/LinkAddresses.h"

#include <gtest/gtest.h>

namespace {

TEST(LinkServerSetting, OnlyAHostWithAnOptionalPortBecomesAServer) {
    const std::pair<const char*, const char*> accepted[] = {
        {"links.example.org", "http://links.example.org"},
        {"127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"  links.example.org:80  ", "http://links.example.org:80"},
        {"[::1]:8080", "http://[::1]:8080"},
        {"localhost", "http://localhost"},
    };
    for (const auto& [setting, base] : accepted)
        EXPECT_EQ(LinkServerBase(QLatin1String(setting)), QLatin1String(base)) << setting;

    const char* refused[] = {
        "",
        "   ",
        "http://links.example.org", // a scheme is not a host
        "links.example.org/v02",    // nor a path
        "user@links.example.org",   // nor a user name
        "links.example.org:0",
        "links.example.org:65536",
        "links.example.org:80:81",
        "evil.example.org#@links.example.org",
        "links.example.org?x=1",
        "-links.example.org",
        "links..example.org",
        "links example.org",
        "links.example.org\n.evil",
    };
    for (const char* setting : refused)
        EXPECT_FALSE(LinkServerBase(QLatin1String(setting))) << setting;
}

TEST(LinkServerSetting, AddressesFormedFromTheServer) {
    const QString base = QStringLiteral("http://127.0.0.1:8080");
    EXPECT_EQ(ServerFileAddress(base), QStringLiteral("http://127.0.0.1:8080/v01/URL.srv"));
    EXPECT_EQ(BuiltInLinkFolder(base), QStringLiteral("http://127.0.0.1:8080/v01/URLs/"));
    // The country code is appended as "c" and the number; code 0, for none, still gives a folder.
    EXPECT_EQ(CountryFolder(QStringLiteral("http://h/l/"), 44), QStringLiteral("http://h/l/c44/"));
    EXPECT_EQ(CountryFolder(QStringLiteral("http://h/l/"), 0), QStringLiteral("http://h/l/c0/"));
}

TEST(LinkAddress, OnlyWebAddressesOfReasonableLength) {
    const QString longest =
        QStringLiteral("http://h/") + QString(kMaxLinkAddressLength - 9, QLatin1Char('a'));
    EXPECT_TRUE(IsLinkAddress(longest));
    EXPECT_FALSE(IsLinkAddress(longest + QLatin1Char('a')));
    EXPECT_FALSE(
        IsLinkAddress(QStringLiteral("http://h/") + QString(100 * 1024, QLatin1Char('a'))));

    for (const char* good : {"http://links.example.org/", "https://example.org/a?b=c#d",
                             "HTTP://EXAMPLE.ORG/", "http://127.0.0.1:8080/URLs/"})
        EXPECT_TRUE(IsLinkAddress(QLatin1String(good))) << good;
    for (const char* bad :
         {"", "none", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.org/",
          "data:text/html,hi", "http://", "http:///path", "//example.org/", "example.org",
          "http://exa mple.org/", "http://example.org/\t", "http://example.org/\x01"})
        EXPECT_FALSE(IsLinkAddress(QLatin1String(bad))) << bad;
}

// A link folder without its trailing "/" was used as it was: the links were asked for at
// "…/otherc0/URL01.txt" instead of "…/other/c0/URL01.txt".
TEST(LinkAddress, ALinkFolderEndsInASlash) {
    for (const char* folder :
         {"http://h/", "http://links.example.org/v01/URLs/", "https://h:8080/links/other/"})
        EXPECT_TRUE(IsLinkFolderAddress(QLatin1String(folder))) << folder;
    // A folder must be http or https and end in "/"; a bare host without the slash does not count.
    for (const char* notFolder : {"http://links.example.org/v01/other", "http://h",
                                  "https://h/links/index.html", "file:///srv/links/", "none/", ""})
        EXPECT_FALSE(IsLinkFolderAddress(QLatin1String(notFolder))) << notFolder;
}

} // namespace
