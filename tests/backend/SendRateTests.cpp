/*
 * Checks how many mails, links and pushes the backend sends within a window of time, and what
 * happens beyond that. Each test sends up to a limit, sees the next send refused or its push left
 * out, then advances the backend's clock until there is room again. What was really sent is
 * counted from the outbox folder and the push log, because an accepted request does not prove a
 * send. Two tests stop the backend and open its database directly.
 */
#include "BackendTest.h"
#include "backend/core/Database.h"

#include <fmt/format.h>

#include <sstream>

namespace glimmer::test {
namespace {

using namespace std::chrono_literals;

class SendRates : public BackendTest {
protected:
    // Counts the files in the outbox. A missing folder means 0, and must be asked about first
    // because the iterator throws on one.
    std::size_t Mails() const {
        const auto outbox = Backend->OutboxFolder();
        return std::filesystem::exists(outbox) ? std::distance(std::filesystem::directory_iterator(outbox), {}) : 0;
    }

    /// The pushes that the player's devices were sent.
    std::size_t PushesTo(const Guest& guest) const {
        std::istringstream log(ReadFile(Folder() / "data/logs/push.jsonl"));
        std::size_t count = 0;
        for (std::string line; std::getline(log, line);) {
            count += Json::parse(line).at("PlayerId") == guest.id ? 1 : 0;
        }
        return count;
    }

    // Hands the guest back so that the call can wrap NewGuest() in one line.
    Guest WithPushToken(Guest guest) {
        Ok(Social(guest, "Notifications", {{"Register", {{"Token", "push"}}}}));
        return guest;
    }
};

TEST_F(SendRates, AnAddressIsMailedAFewResetLinksAnHourAndANetworkAddressAsksForAFew) {
    Reconfigure({{"ResetMailsPerRecipient", {{"Count", 3}, {"Seconds", 3600}}},
                 {"ResetMailsPerAddress", {{"Count", 5}, {"Seconds", 3600}}}});
    const Guest ann = NewGuest();
    Ok(AttachEmail(ann, "ann@example.org", "ann's password"));
    const auto reset = [this](const char* address) { return Code(Identity("ResetPassword", {{"email", address}})); };
    for (const char* address : {"ann@example.org", " ANN@example.org", "ann@example.org"}) {
        // The three mails go out at minutes 10, 20 and 30. The capitals and the leading space
        // still count as the same recipient.
        Backend->AdvanceTime(10min);
        ASSERT_EQ(reset(address), 0);
    }
    EXPECT_EQ(reset("ann@example.org"), 1009);
    EXPECT_EQ(Mails(), 3);
    // The fourth and fifth requests from this network address. Both pass, so Ann's refused one was
    // not counted.
    EXPECT_EQ(reset("nobody@example.org"), 0);
    EXPECT_EQ(reset("nobody@example.org"), 0);
    EXPECT_EQ(reset("somebody@example.org"), 1009) << "the caller's network address has asked five times";
    EXPECT_EQ(Mails(), 3) << "an address without an account is counted, but mailed nothing";

    // The clock is now at minute 71. The mail of minute 10 left the window at 70, but that of
    // minute 20 stays until 80, so there is room for exactly one.
    Backend->AdvanceTime(41min);
    EXPECT_EQ(reset("ann@example.org"), 0) << "the first has left the hour";
    EXPECT_EQ(reset("ann@example.org"), 1009);
    EXPECT_EQ(Mails(), 4);
}

// A count whose window has closed is forgotten whoever sends next, so the store holds no more than the sends of the
// last window however many recipients, callers and friends come and go.
TEST_F(SendRates, ASendIsForgottenOnceItsWindowHasClosedThoughItsSenderNeverComesBack) {
    // The limits by address and network are set high, since the eleven mails come from one caller.
    Reconfigure({{"ResetMailsPerRecipient", {{"Count", 3}, {"Seconds", 3600}}},
                 {"ResetMailsPerAddress", {{"Count", 100}, {"Seconds", 3600}}},
                 {"ResetMailsPerNetwork", {{"Count", 100}, {"Seconds", 3600}}}});
    const Guest ann = NewGuest();
    for (int recipient = 0; recipient < 10; ++recipient) {
        Ok(Identity("ResetPassword", {{"email", fmt::format("n{}@example.org", recipient)}}));
        Ok(Social(ann, "UpdateFollowing",
                  {{"FollowingPid", NewGuest().id}, {"IsFollowing", true}, {"SendPushNotif", true}}));
    }
    Backend->AdvanceTime(24h);
    // This send is what clears out the old counts, though it comes from none of the earlier
    // recipients.
    Ok(Identity("ResetPassword", {{"email", "last@example.org"}}));
    // The backend must let go of the database before the test opens the file itself.
    Backend->Stop();
    backend::Database db(Folder() / "data" / "backend.sqlite");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM sends"), 3) << "the last mail, by recipient, address and network";
}

TEST_F(SendRates, AStoreFromBeforeSendsKnewTheirWindowsKeepsItsCounts) {
    const Json settings{{"ResetMailsPerRecipient", {{"Count", 1}, {"Seconds", 3600}}}};
    Reconfigure(settings);
    Ok(Identity("ResetPassword", {{"email", "ann@example.org"}}));
    Backend->Stop();
    {
        backend::Database db(Folder() / "data" / "backend.sqlite");
        // The index goes first, because SQLite refuses to drop a column that an index still uses.
        db.Script("DROP INDEX sends_by_end; ALTER TABLE sends DROP COLUMN forget_on");
    }
    Reconfigure(settings);
    // The limit is 1, so this refusal shows that the count made before the change was carried
    // over.
    EXPECT_EQ(Code(Identity("ResetPassword", {{"email", "ann@example.org"}})), 1009);
    Backend->AdvanceTime(1h);
    EXPECT_EQ(Code(Identity("ResetPassword", {{"email", "ann@example.org"}})), 0);
}

TEST_F(SendRates, APlayerMakesTwentyLinksADay) {
    const Guest guest = NewGuest();
    const Json link{{"URL", "AppAction=InvitedByPlayer"}, {"IsAppLink", true}};
    for (int made = 1; made <= 20; ++made) {
        Ok(Post(guest, "/Links", "Link/Create", link));
    }
    EXPECT_EQ(Code(Post(guest, "/Links", "Link/Create", link)), 1009);
    // The limit is each player's own; a second player from the same address can still make links.
    EXPECT_EQ(Code(Post(NewGuest(), "/Links", "Link/Create", link)), 0);
    Backend->AdvanceTime(24h);
    EXPECT_EQ(Code(Post(guest, "/Links", "Link/Create", link)), 0);
}

TEST_F(SendRates, FollowingAgainAndAgainPushesOnceADay) {
    const Guest ann = NewGuest();
    const Guest bob = WithPushToken(NewGuest());
    const Guest cid = WithPushToken(NewGuest());
    const auto follow = [&](const Guest& other, bool isFollowing) {
        const Json keys{{"FollowingPid", other.id}, {"IsFollowing", isFollowing}, {"SendPushNotif", true}};
        return Ok(Social(ann, "UpdateFollowing", keys))["CurrentPlayer"]["FollowingPlayerIds"];
    };
    // Each round really follows and unfollows, as the returned lists show, so the limit holds back
    // the push and not the change.
    for (int toggle = 0; toggle < 50; ++toggle) {
        EXPECT_EQ(follow(bob, true), Json::array({bob.id}));
        EXPECT_EQ(follow(bob, false), Json::array());
    }
    follow(cid, true);
    EXPECT_EQ(PushesTo(bob), 1);
    // Cid gets a push although Ann's to Bob is used up, so the limit counts sender and friend
    // together.
    EXPECT_EQ(PushesTo(cid), 1);

    Backend->AdvanceTime(24h);
    follow(bob, true);
    EXPECT_EQ(PushesTo(bob), 2);
}

TEST_F(SendRates, BeyondAHundredPushesAnHourMovesAndMessagesGoOnWithoutThem) {
    const Guest ann = NewGuest();
    const Guest bob = WithPushToken(NewGuest());
    const Json match = Challenge(ann, bob);
    // One message more than the limit, so the last is the first that can go without a push.
    for (int message = 1; message <= 101; ++message) {
        const Json keys{{"MessageContents", "hop " + std::to_string(message)}, {"PushNotifTitle", "Ann wrote"}};
        Act(ann, "PostMessage", match, keys);
    }
    EXPECT_EQ(PushesTo(bob), 100);
    // Message 101 is in the match although no push announced it.
    EXPECT_EQ(Listed(bob, match)["ChatMessages"].back()["Body"], "hop 101");

    Backend->AdvanceTime(1h);
    Pass(bob, match, "B");
    Act(ann, "PostMessage", match, {{"MessageContents", "again"}, {"PushNotifTitle", "Ann wrote"}});
    EXPECT_EQ(PushesTo(bob), 101);
}

} // namespace
} // namespace glimmer::test
