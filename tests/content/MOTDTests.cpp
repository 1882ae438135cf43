/*
 * Checks how messages of the day are parsed from JSON and which of them a player gets to see. A
 * helper builds a valid message of a given age and lets a test replace single members, so a case
 * differs from a good message only in what it names. Parsed messages go into a manager, whose list
 * of relevant ones is compared by id and order. The player's record supplies the install date and
 * the messages already seen.
 */
#include "content/motd/MOTDManager.h"

#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "support/game/PlayerTest.h"

namespace glimmer::test {
namespace {

class MOTDTest : public PlayerTest {
protected:
    // Thirty days back, so that messages aged 20 and 31 days fall on either side of the install
    // date.
    MOTDTest() { *Record().mutable_install_date() = ToTimestamp(Now().AddDays(-30)); }

    /// A plain message, with the given members in place of its own.
    static Json Message(int id, int daysAgo, const std::string& members = "") {
        Json message{{"Id", id}, {"LiveDate", ToUnixSeconds(Now().AddDays(-daysAgo))}, {"Template", "Body"}};
        // Members with the same key are overwritten and others are added; with no members this
        // merges an empty object.
        message.update(ParseJson("{" + members + "}"));
        return message;
    }

    // Keeps the manager's order, so that tests can check the sorting as well as the choice.
    std::vector<std::int64_t> RelevantIds() const {
        std::vector<std::int64_t> ids;
        for (const MOTD& motd : _manager.GetRelevantMOTDs()) {
            ids.push_back(motd.Id);
        }
        return ids;
    }

    MOTDManager _manager;
};

TEST_F(MOTDTest, ReadsThePayloadText) {
    // The outer header is there to be overridden: the one inside the payload text wins.
    Json raw = Message(5, 1, R"("Header": "outer")");
    raw["JsonPayload"] = R"({"Header": "Gift", "Template": "RewardedBody", "ActionType": "Claim",
                             "Grants": [{"entity_template_id": "e_resource_gems", "amount": 20}]})";
    const MOTD motd = MOTD::Parse(raw).value();
    EXPECT_EQ(motd.Header, "Gift");
    EXPECT_EQ(motd.ActionType, MOTDActionType::Claim);
    EXPECT_EQ(motd.Grants.at(0).grant_subject_id(), KnownETs::Coins);
    EXPECT_EQ(motd.Grants.at(0).grant_amount(), 20);
}

TEST_F(MOTDTest, RejectsInvalidMessages) {
    // Each row spoils a message with id 5. 1.5e9 is read as a floating-point number and does not
    // count as a date. Action names are case-sensitive: "url" is unknown, while "URL" is accepted
    // and fails only for want of an address. The last grant is valid, but a plain "Body" offers no
    // way to claim it.
    const std::pair<std::string, std::string> cases[] = {
        {R"("LiveDate": 1.5e9)", "missing live date"},
        {R"("Id": 0)", "missing id"},
        {R"("JsonPayload": "[]")", "payload was messed up 5 - []"},
        {R"("ExpiresDate": 9000000000000)", "Caught exception deserializing json payload for motd"},
        {R"("Template": "")", "Motd 5 was missing a template"},
        {R"("Template": "Video")", "Unknown template type Video"},
        {R"("Template": "Image")", "no image url"},
        {R"("Template": "RewardedBody")", "no grants were present"},
        {R"("ActionType": "url")", "Unknown action type url"},
        {R"("ActionType": "URL")", "no url was present"},
        {R"("Grants": [null])", "Grant was not a dictionary 5"},
        {R"("Grants": [{}])", "ETID not set 5"},
        {R"("Grants": [{"entity_template_id": "e_gone"}])", "Failed to find entity template by id e_gone"},
        {R"("Grants": [{"entity_template_id": "e_global_tuning"}])", "Failed to find a resource to grant"},
        {R"("Grants": [{"entity_template_id": "e_resource_gems"}])", "Amount was missing or zero 5"},
        {R"("Grants": [{"entity_template_id": "e_resource_gems", "amount": 1}])", "no way to claim it 5"},
    };
    for (const auto& [members, reason] : cases) {
        EXPECT_FALSE(MOTD::Parse(Message(5, 1, members))) << members;
        EXPECT_TRUE(TookError(reason)) << members;
    }
}

TEST_F(MOTDTest, ShowsWhatIsLiveForThisPlayerNewestFirst) {
    _manager.Init(
        Json::array(
            {
                Message(1, 7),
                Message(2, 8),
                Message(3, 0),
                Message(4, 20, R"("Duration": 0)"),
                Message(5, 31, R"("Duration": 0)"),
                Message(6, 31, R"("Duration": 2000000000, "AlwaysLive": true)"),
                Message(7, 1, R"("ExpiresDate": 1000)"),
                Message(
                    8, 1,
                    R"("Requirements": {"Unlock": [{"requirementType": "Unachieveable", "checkType": "EqualTo"}]})"),
                Message(9, 1, R"("LiveDate": 9000000000000)"),
                "text",
                Message(10, 2),
            })
            .dump());
    _manager.OnPlayerLoaded();
    // Added after Init has sorted its list; it goes to the end although it is newer than the rest.
    _manager.AddMOTD(MOTD::Parse(Message(11, 1)).value());

    // By default a message lasts seven days, so 1 is in and 2 is out; 3 goes live only at this
    // moment. A duration of 0 sets no end, which keeps 4, but 5 predates the install and only
    // AlwaysLive lets 6 through. 7 has expired and 8 has a requirement that is not met. The bad
    // entries before 10 do not stop it from being read.
    EXPECT_THAT(RelevantIds(), testing::ElementsAre(10, 1, 4, 6, 11));
    EXPECT_TRUE(TookError("motd id 9") && TookError("Failed to parse motd") && TookError("MOTD was not an object"));
}

TEST_F(MOTDTest, TheNewerMessageComesFirst) {
    const MOTD older = MOTD::Parse(Message(1, 5)).value();
    const MOTD newer = MOTD::Parse(Message(2, 3)).value();
    // Negative means that the first argument is listed first.
    EXPECT_LT(MOTDManager::CompareMOTDsByLiveTime(newer, older), 0);
    EXPECT_GT(MOTDManager::CompareMOTDsByLiveTime(older, newer), 0);
    EXPECT_EQ(MOTDManager::CompareMOTDsByLiveTime(older, older), 0);
}

TEST_F(MOTDTest, OnlyARelevantUnseenMessageCountsAsUnseen) {
    Record().add_seen_motds(1);
    _manager.AddMOTD(MOTD::Parse(Message(1, 1)).value());
    // Unseen but nine days old, so it is no longer relevant and must not count.
    _manager.AddMOTD(MOTD::Parse(Message(2, 9)).value());
    EXPECT_FALSE(_manager.HasUnseenMOTD());
    // Having been seen does not take a message off the list.
    EXPECT_THAT(RelevantIds(), testing::ElementsAre(1));

    _manager.AddMOTD(MOTD::Parse(Message(3, 1)).value());
    EXPECT_TRUE(_manager.HasUnseenMOTD());
}

} // namespace
} // namespace glimmer::test
