/*
 * Parses text into a URL and checks its parts, or checks that malformed text gives no value. The
 * accepted forms go beyond web addresses: a bare scheme, opaque names, IPv6 hosts and file paths.
 */
#include "foundation/URL.h"

#include <gtest/gtest.h>

using foundation::URL;

TEST(URL, ParsesDeepLinks) {
    auto url = URL::fromString("pibowidget://open?to=idle_reward&n=-1");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->absoluteString(), "pibowidget://open?to=idle_reward&n=-1");
    EXPECT_EQ(url->scheme(), "pibowidget");
    EXPECT_EQ(url->host(), "open");
    // The query follows the host directly, so the path is empty.
    EXPECT_EQ(url->path(), "");
    EXPECT_EQ(url->queryItem("to"), "idle_reward");
    EXPECT_EQ(url->queryItem("n"), "-1");
    EXPECT_FALSE(url->queryItem("x"));
}

TEST(URL, RejectsTextThatIsNoURL) {
    // Bad schemes, spaces in the host, percent signs without two hex digits, an unclosed IPv6
    // bracket and a non-numeric port.
    for (const char* text : {"", "no scheme", ":nothing", "1http://x", "a b://c", "http://exa mple.com",
                             "http://x/%zz", "http://x/%4", "http://[::1/", "http://x:80a/"}) {
        EXPECT_FALSE(URL::fromString(text)) << text;
    }
}

TEST(URL, AcceptsGenericForms) {
    for (const char* text : {"mailto:a@b.c", "http://user@host:8080/a/b?c=d#e", "x:", "urn:isbn:0451450523",
                             "http://[::1]:80/", "file:///tmp/a%20b"}) {
        EXPECT_TRUE(URL::fromString(text)) << text;
    }
}
