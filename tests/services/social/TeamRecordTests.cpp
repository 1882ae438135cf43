/*
 * Hands JSON directly to the parsers of teams, summaries, help requests and request histories,
 * with no server or manager between, and checks which flaws fail a record and which are tolerated.
 * A failure shows twice: in a null or false result, and in a logged error that the test takes with
 * TookError. The last test checks how emblem names are turned into asset paths.
 */
#include "engine/core/Paths.h"
#include "services/social/teams/TeamEmblems.h"
#include "services/social/teams/TeamRecords.h"
#include "support/game/PlayerTest.h"

#include <filesystem>

namespace glimmer::test {
namespace {

using testing::ElementsAre;

/// Payloads name content templates, so the content is there.
using TeamRecordTest = PlayerTest;

constexpr char Member[] = R"({"PlayerId":7,"Role":1,"JoinedOn":5})";

// The extra text lands after the roster and needs its own leading comma. A key repeated there wins
// over the earlier one, which is how a test replaces the JoinPolicy or the Roster given here.
std::string TeamWith(std::string_view extra) {
    return fmt::format(R"({{"TeamId":3,"AppId":98,"Language":"en","TeamName":"Owls#3","Emblem":"Moon","MaxCapacity":30,
                            "JoinPolicy":1,"Roster":[{}]{}}})",
                       Member, extra);
}

TEST_F(TeamRecordTest, ATeamFailsOnItsFirstMissingOrMistypedKeyAndKeepsWhatItCan) {
    // Only the first problem is reported: the first row also lacks a language, a name and a
    // roster, yet names the team id. Zero counts as unset for the id and the capacity, and so does
    // an id sent as the string "3".
    const struct {
        std::string json;
        std::string error;
    } failing[] = {
        {R"({"TeamId":0,"AppId":98})", "no team id was set"},
        {R"({"TeamId":"3","AppId":98})", "no team id was set"},
        {R"({"TeamId":3,"AppId":98,"Language":"en","TeamName":"T","Emblem":"Moon","MaxCapacity":0,"Roster":[]})",
         "no max capacity was provided"},
        {R"({"TeamId":3,"AppId":98,"Language":"en","TeamName":"T","Emblem":"Moon","MaxCapacity":3,"JoinPolicy":-1,
             "Roster":[]})",
         "no join policy was set"},
        {R"({"TeamId":3,"AppId":98,"Language":"en","TeamName":"T","Emblem":"Moon","MaxCapacity":3})",
         "Team was missing roster!"},
    };
    for (const auto& [json, error] : failing) {
        EXPECT_EQ(Team::Parse(ParseJson(json)), nullptr) << json;
        EXPECT_TRUE(TookError(error)) << json;
    }

    // Repeats JoinPolicy and Roster, so 5 replaces 1 and the two-member roster replaces the single
    // Member.
    const TeamPtr team =
        Team::Parse(ParseJson(TeamWith(R"(,"JoinPolicy":5,"PendingRequests":[{"PlayerId":-1},{"PlayerId":9}],
                     "Roster":[{"PlayerId":0,"Role":2},{"PlayerId":7,"Role":1}])")));
    ASSERT_TRUE(team);
    EXPECT_EQ(static_cast<int>(team->JoinPolicy), 5);
    EXPECT_TRUE(TookError("had no player id"));
    // The request with PlayerId -1 is dropped with an error, unlike an unreadable roster member,
    // who is kept.
    ASSERT_EQ(team->PendingRequests.size(), 1u);
    EXPECT_EQ(team->PendingRequests[0].PlayerId, 9);
    // The link back to the team is weak and has to be locked, so a team and its parts do not keep
    // each other alive.
    EXPECT_EQ(team->PendingRequests[0].ContainingTeam.lock(), team);
    // A member that cannot be read stays in the roster, with the lowest role.
    ASSERT_EQ(team->Roster.size(), 2u);
    EXPECT_TRUE(TookError("Failed to parse a team member"));
    EXPECT_TRUE(TookError("Failed to load player id for team member"));
    // Its JSON says Role 2, but the unusable PlayerId 0 fails the member, so that role is not
    // granted.
    EXPECT_EQ(team->Roster[0]->Role, TeamRole::Member);
    EXPECT_EQ(team->GetRole(7), TeamRole::Officer);
    EXPECT_EQ(team->GetRole(8), TeamRole::NotAMember);
    EXPECT_EQ(team->Roster[1]->ContainingTeam.lock(), team);
    EXPECT_EQ(team->TeamNameWithoutSuffix(), "Owls");
    // The summary counts roster entries, the unreadable one included.
    EXPECT_EQ(team->ToSummary()->TeamMemberCount, 2);
}

TEST_F(TeamRecordTest, ASummaryNeedsItsNewcomersFlagButMayHaveIdZero) {
    // Both TeamId and MemberCapacity are 0 here; a full team is refused for a zero in either
    // place.
    const std::string good = R"({"TeamId":0,"TeamName":"A#B#C","MemberCount":2,"MemberCapacity":0,"TeamLanguage":"en",
                                 "TeamEmblem":"Moon","IsNewbie":false,"TeamJoinPolicy":1})";
    TeamSummary summary;
    EXPECT_TRUE(summary.BaseParse(ParseJson(good)));
    // The cut is made at the last '#', so earlier ones stay part of the name.
    EXPECT_EQ(summary.TeamNameWithoutSuffix(), "A#B");
    EXPECT_EQ(summary.JoinPolicy, TeamJoinPolicy::TeamPolicyApproval);
    TeamSummary noFlag;
    Json raw = ParseJson(good);
    // Only the flag is removed, so the failure below can come from nothing else.
    raw.erase("IsNewbie");
    EXPECT_FALSE(noFlag.BaseParse(raw));
    EXPECT_TRUE(TookError("Team missing newbie declaration"));
    EXPECT_EQ(NameWithoutSuffix("NoSuffix"), "NoSuffix");
}

TEST_F(TeamRecordTest, AHelpRequestNeedsAnswerersRoomAndReadablePayloadsAndKeepsTheLaterOfTwinAnswers) {
    // JSON inside a JSON string: the raw literal keeps the backslashes, so the outer document
    // reads the quotes as escaped.
    const std::string payload = R"({\"Grants\":[{\"grantType\":\"ResourceGrant\",\"grantAmount\":3,)"
                                R"(\"grantSubjectId\":\"e_resource_swap\"}]})";
    // Placeholder {0} fills both payloads. The other two bring their own leading comma, so passing
    // an empty text leaves that key out altogether.
    const auto request = [&](std::string_view clickerMax, std::string_view clickers) {
        return ParseJson(fmt::format(R"({{"UniqueId":"r1","PlayerId":7,"PostedOn":1,"ExpiresOn":2,"Type":"SwapRequest",
                                          "ClickerPayload":"{0}","ReceiverPayload":"{0}"{1}{2}}})",
                                     payload, clickerMax, clickers));
    };
    TeamMemberRequest noRoom;
    EXPECT_FALSE(noRoom.BaseParse(request(R"(,"ClickerMax":0)", R"(,"Clickers":[])")));
    EXPECT_TRUE(TookError("no clicker max was provided"));
    TeamMemberRequest noClickers;
    EXPECT_FALSE(noClickers.BaseParse(request(R"(,"ClickerMax":5)", "")));
    EXPECT_TRUE(TookError("clickers structure was not provided"));

    TeamMemberRequest twins;
    ASSERT_TRUE(twins.BaseParse(request(R"(,"ClickerMax":5)", R"(,"Clickers":[{"PlayerId":4,"ClickedOn":10},
                                                                              {"PlayerId":4,"ClickedOn":20}])")));
    // Clickers are keyed by player, so the two answers of player 4 share one entry, and the click
    // at 20 replaces the one at 10.
    ASSERT_EQ(twins.Clickers.size(), 1u);
    EXPECT_EQ(twins.Clickers.at(4).ClickedOn, 20);
    ASSERT_EQ(twins.ReceiverGrants.size(), 1u);
    EXPECT_EQ(twins.ReceiverGrants[0].grant_amount(), 3);

    Json unreadable = request(R"(,"ClickerMax":5)", R"(,"Clickers":[])");
    // Changed after the outer document was parsed, so only the inner text is unreadable. Two
    // errors follow, one about the grant list and one naming the payload it came from.
    unreadable["ReceiverPayload"] = "{nonsense";
    TeamMemberRequest broken;
    EXPECT_FALSE(broken.BaseParse(unreadable));
    EXPECT_TRUE(TookError("receiver payload"));
    EXPECT_TRUE(TookError("Failed to parse grant list"));
}

TEST_F(TeamRecordTest, TheHistoryCountsEntriesAtOrAfterTheThreshold) {
    TeamMemberState state;
    ASSERT_TRUE(state.BaseParse(ParseJson(
        R"({"RequestState":{"Types":{"SwapRequest":{"RecentSends":[100,"150",200],"RecentClicks":[300]},"Odd":3}}})")));
    const TeamMemberRequestState& history = *state.RequestState;
    // 100 and 200 count, while "150" is a string and is skipped. From 101 on only 200 is left; had
    // "150" been read, the counts would be 3 and 2.
    EXPECT_EQ(history.CountSendsSince("SwapRequest", 100), 2);
    EXPECT_EQ(history.CountSendsSince("SwapRequest", 101), 1);
    EXPECT_EQ(history.CountClicksSince("SwapRequest", 300), 1);
    // A type whose value is not an object counts as no history and does not fail the whole state.
    EXPECT_EQ(history.CountSendsSince("Odd", 0), 0);
    TeamMemberRequestState fresh;
    // The first click of a type creates its entry, with the type's name filled in.
    fresh.RecordClick("GoldRequest", 5);
    EXPECT_EQ(fresh.StateByType.at("GoldRequest").RequestType, "GoldRequest");
    EXPECT_THAT(fresh.StateByType.at("GoldRequest").RecentClicks, ElementsAre(5));

    TeamMemberState empty;
    EXPECT_TRUE(empty.BaseParse(Json::object()));
    // A state is present even when the payload has none, so it can be read without a check, as is
    // done above.
    EXPECT_TRUE(empty.RequestState.has_value());
}

TEST_F(TeamRecordTest, AnEmblemNameOnlyEverNamesAPackagedEmblem) {
    // Ties the list of names to the files: a packaged name without its .qml under assets fails
    // here.
    for (const std::string_view name : TeamEmblems::Packaged()) {
        EXPECT_TRUE(
            std::filesystem::exists(Paths::ProjectFolder() / "assets" / (TeamEmblems::AssetPath(name) + ".qml")))
            << name;
    }
    // The name has to match a packaged one exactly, including case and spaces. The others give the
    // Star path, with none of their own text in it.
    for (const std::string_view name : {"", "../Dialogs/AccountDeletedDialog", "Moon/../../Main", "moon", "Moon "}) {
        EXPECT_EQ(TeamEmblems::AssetPath(name), "UI/TeamEmblems/Star") << name;
    }
    EXPECT_EQ(TeamEmblems::AssetPath("Moon"), "UI/TeamEmblems/Moon");
}

} // namespace
} // namespace glimmer::test
