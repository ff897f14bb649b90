/*
 * Checks which web addresses may be handed to the system's browser, with a lambda standing in for
 * the real launch. Refusal() gives the reason an address is turned down, or nothing when it is
 * allowed, and Open() calls the launcher only for allowed addresses and passes on its result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/BrowserOpener.h"

using engine::BrowserOpener;

TEST(BrowserOpener, OnlyHttpsOnAConfiguredHostReachesTheOpener) {
    std::vector<std::string> opened;
    // Host names are compared without regard to case on both sides, so the mixed-case entry here
    // must match the lower-case address below.
    BrowserOpener opener({"kelvadi.example", "Help.Kelvadi.Example"}, [&](const std::string& a) {
        opened.push_back(a);
        return true;
    });

    for (const char* good :
         {"https://kelvadi.example/privacy", "https://KELVADI.example/terms?x=1#top",
          "HTTPS://help.kelvadi.example", "https://kelvadi.example"}) {
        EXPECT_FALSE(opener.Refusal(good)) << good;
        EXPECT_TRUE(opener.Open(good)) << good;
    }
    EXPECT_EQ(opened.size(), 4u);
    EXPECT_EQ(opened[0], "https://kelvadi.example/privacy") << "handed over as it was given";

    // Emptied so that the final check counts only what the refused addresses caused.
    opened.clear();
    struct Case {
        std::string address;
        const char* reason;  // a part of the logged reason
    };
    // The host must match a configured name as a whole: neither starting with it nor ending in it
    // is enough. Text before an @ is a user name, not the host, and is refused outright.
    const Case refused[] = {
        {"", "empty"},
        {"http://kelvadi.example/privacy", "only https"},
        {"file:///etc/passwd", "only https"},
        {"javascript:alert(1)", "only https"},
        {"kelvadi.example/privacy", "only https"},
        {"https://evil.example/privacy", "evil.example is not one"},
        {"https://kelvadi.example.evil.example/", "is not one"},
        {"https://evilkelvadi.example/", "is not one"},
        {"https://kelvadi.example@evil.example/", "user name"},
        {"https://kelvadi.example:8443/", "port"},
        {"https:///privacy", "no host"},
        {"https://kelvadi.example/a b", "space"},
        {"https://kelvadi.example/$(reboot)\n", "control"},
        {"https://kelvadi.example/;rm -rf ~", "space"},
        {"https://kelvadi.example/\xC3\xA9", "non-ASCII"},
        {"https://kelvadi.example/" + std::string(3000, 'a'), "longer"},
    };
    for (const Case& c : refused) {
        const auto why = opener.Refusal(c.address);
        // Stops the test when there is no reason, since the next line dereferences it.
        ASSERT_TRUE(why) << c.address;
        EXPECT_NE(why->find(c.reason), std::string::npos) << c.address << ": " << *why;
        EXPECT_FALSE(opener.Open(c.address)) << c.address;
    }
    EXPECT_TRUE(opened.empty()) << "nothing refused reached the opener";
}

TEST(BrowserOpener, NoHostsConfiguredOpensNothingAndAFailedLaunchIsReported) {
    int calls = 0;
    BrowserOpener none({}, [&](const std::string&) { return ++calls, true; });
    EXPECT_FALSE(none.Open("https://kelvadi.example/privacy"));
    EXPECT_EQ(calls, 0);

    BrowserOpener failing({"kelvadi.example"}, [&](const std::string&) { return ++calls, false; });
    EXPECT_FALSE(failing.Open("https://kelvadi.example/privacy"));
    // The count shows that the launcher was really called, so the false came from its result and
    // not from a refusal.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(BrowserOpener::HostOf("https://Kelvadi.Example/terms"), "kelvadi.example");
    // Without https there is no host to report, so the result is empty.
    EXPECT_EQ(BrowserOpener::HostOf("http://kelvadi.example/terms"), "");
}
