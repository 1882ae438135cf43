/*
 * Checks which links UrlOpener accepts, and what reaches the player as a HandOff when no app takes
 * a link, a share or a mail.
 */
#include "platform/HandOff.h"
#include "platform/Sharing.h"
#include "platform/UrlOpener.h"
#include "support/EngineTest.h"

namespace glimmer::test {
namespace {

using UrlOpenerTest = EngineTest;

TEST_F(UrlOpenerTest, OpensOnlyWebMailMessageAndStoreLinks) {
    // The scheme is recognised in capitals too.
    for (const char* url : {"http://a.example/x?y=1", "HTTPS://a.example", "mailto:a@b.example?subject=Hi there",
                            "sms:?body=Hi", "market://details?id=a.b"}) {
        EXPECT_TRUE(UrlOpener::Open(url)) << url;
    }
    // The last one has a permitted scheme but no host.
    for (const char* url :
         {"", "/etc/passwd", "file:///etc/passwd", "javascript:alert(1)", "smb://host/x", "--help", "http:///x"}) {
        EXPECT_FALSE(UrlOpener::Open(url)) << url;
    }
}

TEST_F(UrlOpenerTest, WhatNoAppTookIsHandedToThePlayerReadable) {
    std::vector<HandOff> missed;
    DesktopHandOff::Missed.Subscribe(&_sandbox, [&](const HandOff& handOff) { missed.push_back(handOff); });
    for (const char* url : {"https://a.example/terms?x=1", "mailto:help@b.example?subject=Hi%20there&body=Line%201",
                            "sms:?body=Fancy%20a%20duel%3F%20https%3A%2F%2Fa.example%2F98", "file:///etc/passwd"}) {
        UrlOpener::Open(url);
    }
    StandIn<DesktopShareSheet>().Share({"Invite", "Play with me"});
    StandIn<DesktopMailComposer>().Open({.To = {"a@b.example", "c@d.example"},
                                         .Subject = "Hello",
                                         .Body = "<p>Hi &amp; bye</p>x<br/>y",
                                         .IsBodyHtml = true});

    // Three links, the share and the mail make five; the file link is refused before any hand-off.
    ASSERT_EQ(missed.size(), 5U) << "a refused link is no hand-off";
    EXPECT_EQ(missed[0].AsText(), "https://a.example/terms?x=1");
    EXPECT_EQ(missed[1].What, HandOff::Kind::Mail);
    // The percent codes are decoded, and a blank line parts address, subject and body.
    EXPECT_EQ(missed[1].AsText(), "help@b.example\n\nHi there\n\nLine 1");
    EXPECT_EQ(missed[2].What, HandOff::Kind::Message);
    EXPECT_EQ(missed[2].Text, "Fancy a duel? https://a.example/98");
    EXPECT_EQ(missed[3].AsText(), "Invite\n\nPlay with me");
    // Recipients get a line each. In the HTML body the end of the paragraph and the break become
    // new lines, the other tags go, and the entity turns into a plain ampersand.
    EXPECT_EQ(missed[4].AsText(), "a@b.example\nc@d.example\n\nHello\n\nHi & bye\nx\ny");
}

} // namespace
} // namespace glimmer::test
