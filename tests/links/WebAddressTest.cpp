/*
 * These tests cover WebAddressOf, which decides whether a line of text is an address to open: it
 * must be http or https, with a host, after trimming. They also cover HelpPageUrl, which points at
 * the help file in the application folder.
 */
#include "links/WebAddress.h"

#include "support/Sandbox.h"

#include <gtest/gtest.h>

TEST(WebAddress, OnlyHttpAndHttpsAddressesWithAHostNavigate) {
    const std::pair<const char*, bool> cases[] = {
        {"http://example.com", true},
        {"https://example.com/a/b?c=d#e", true},
        {"HTTPS://Example.COM/", true},
        {"https://127.0.0.1:8080/x", true},
        {" https://example.com/\r\n", true}, // a line of a link file from another system
        {"none", false},                     // the link server's placeholder
        {"", false},
        {"   ", false},
        {"example.com", false},
        {"//example.com", false},
        {"http://", false},
        {"http:example.com", false},
        {"https:///path", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com/a", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<b>x</b>", false},
        {"mailto:someone@example.com", false},
        {"http://exa mple.com", false},
    };
    // has_value tells whether the text would open as a web address.
    for (auto [address, navigates] : cases)
        EXPECT_EQ(WebAddressOf(QString::fromLatin1(address)).has_value(), navigates) << address;
}

TEST(WebAddress, AnAcceptedAddressIsTheTrimmedText) {
    const auto url = WebAddressOf(QStringLiteral("  https://example.com/page?x=1 \r"));
    ASSERT_TRUE(url);
    // The accepted address is the text with surrounding spaces and the CR removed, parsed
    // unchanged.
    EXPECT_EQ(*url, QUrl(QStringLiteral("https://example.com/page?x=1")));
}

TEST(WebAddress, HelpIsTheHelpFileOfTheApplicationFolderAndNoWebAddress) {
    Sandbox box;
    const QUrl help = HelpPageUrl();
    EXPECT_TRUE(help.isLocalFile());
    // The sandbox acts as the application folder, so the help file lies under its Help folder.
    EXPECT_EQ(help.toLocalFile(), box.Path(QStringLiteral("Help/help.htm")));
    // The help page is a local file, so WebAddressOf rejects it like any link that is not http or
    // https.
    EXPECT_FALSE(WebAddressOf(help.toString()));
}
