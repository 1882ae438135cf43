/*
 * Checks the league rules in three places: the configuration parsed from JSON, the LeagueManager
 * that holds season, board and profile, and the static scoring and reminder functions of
 * GameLeagueManager. Small builders produce a valid section, and a test spoils or varies a piece
 * of it before handing it to Parse or, inside an init answer, to a manager. The fixture shares its
 * clock with the manager, so assigning to the clock moves time for both. Errors that the code logs
 * belong to the expected result, and are looked up by text after the call that causes them.
 */
#include "base/TimeManager.h"
#include "common/Timestamps.h"
#include "game/leagues/GameLeagueManager.h"
#include "services/social/InitSocialCommand.h"
#include "services/social/LiveOpsManager.h"
#include "services/social/leagues/LeagueCommands.h"
#include "services/social/leagues/LeagueManager.h"
#include "support/game/PlayerTest.h"

namespace glimmer::test {
namespace {

using testing::ElementsAre;

constexpr int64_t Base = 1'704'096'000;
// Seven days in seconds, the same unit as Base, so the two can be added and subtracted to reach
// the exact edges of a season.
constexpr int64_t Week = 604'800;

// Time stands still until a test assigns Now. A manager that was given this clock then works with
// the new time, without being started again.
class StoppedClock final : public ITimeProvider {
public:
    DateTime GetGameTime() const override { return Now; }
    DateTime Now = FromUnixTime(Base);
};

Json Rewards() {
    return ParseJson(R"({"Tiers": [{"ThresholdType": 0, "StartThreshold": 0, "EndThreshold": 0,
        "Presentation": "LeaguePrizeTierIcon0", "Rewards": {"ChestType": "LeagueChest0",
        "Grants": [{"grantType": "ResourceGrant", "grantAmount": 50, "grantSubjectId": "e_resource_gems"}]}}]})");
}

// A tier parses only if none of its counts is negative and their sum is above zero. The defaults
// (25 + 3 + 2 = 30) meet both, so a test passes counts only where it needs others.
Json Tier(std::string id, int stay = 25, int promotion = 3, int demotion = 2) {
    return {{"Id", std::move(id)},           {"StayCount", stay},
            {"PromotionCount", promotion},   {"DemotionCount", demotion},
            {"BonusRewardPercentage", 0.25}, {"TintColor", "#55b0dd"},
            {"Rewards", Rewards()}};
}

Json Action(std::string name, int amount) {
    return {
        {"ScoringName", std::move(name)}, {"ScoringAmount", amount}, {"IconName", "icon"}, {"HideInActionList", false}};
}

// WinMatch stands here twice with different amounts. Parsing keeps both entries in their order and
// scoring uses the later one, 20, so merging them would leave both rules unchecked.
Json Section() {
    return {{"Enabled", true},
            {"RecurSeconds", Week},
            {"RecurBaseTime", Base},
            {"Tiers", {Tier("Beginner1", 25, 5, 0), Tier("Beginner2"), Tier("Rookie1")}},
            {"Actions", {Action("WinMatch", 10), Action("CompleteDaily", 3), Action("WinMatch", 20)}}};
}

/// A tier with nothing but one count, here as a text, which reads as no count at all.
Json TierWith(const std::string& key, Json value) {
    // With all three counts at zero, the value stored under the key is the only one that could
    // give the tier any places. The text "25" adds none, so the tier is rejected for zero
    // movement.
    Json tier = Tier("Beginner1", 0, 0, 0);
    tier[key] = std::move(value);
    return tier;
}

// Gives an empty optional when BaseParse refuses the section. Tests that dereference the result at
// once depend on Section() staying valid.
std::optional<LeagueConfiguration> Parse(const Json& raw) {
    LeagueConfiguration configuration;
    return configuration.BaseParse(raw) ? std::optional(configuration) : std::nullopt;
}

class LeagueRulesTest : public PlayerTest {
protected:
    /// A client started from an init answer with this league section (none for null).
    std::shared_ptr<LeagueManager> Started(const Json& section, Json extra = Json::object()) {
        // The extra keys go in first and the league section is added beside them, so a test can
        // supply a leaderboard in the same answer.
        InitSocialResult answer;
        answer.RawResponse = std::move(extra);
        // A null section leaves the key out altogether, which is a different case from a section
        // that is present but broken: only the latter is expected to log a parse error.
        if (!section.is_null()) {
            answer.RawResponse["League"] = section;
        }
        // Player 77 is the client's own player, and the boards in these tests use that id to mark
        // the player's own row.
        answer.Me = PlayerProfile::Parse({{"PlayerId", 77}, {"CurrentLeague", "Beginner2"}, {"LeagueSeason", 3}});
        auto manager = std::make_shared<LeagueManager>();
        manager->Init(nullptr, answer, _clock);
        return manager;
    }

    // Held by shared pointer because the manager gets the same object: changing Now after Init
    // still reaches it.
    std::shared_ptr<StoppedClock> _clock = std::make_shared<StoppedClock>();
};

TEST_F(LeagueRulesTest, ABadSeasonClockTierOrActionRejectsTheWholeSection) {
    // Each row replaces one key of a valid section and names a part of the error it must cause.
    // Counts are checked one by one and not just as a sum: -1, 5 and 0 add up to 4 and are still
    // refused. Numbers written as text are not converted. Lists of one element are spelled
    // Json::array, because braces around a single value may be read as that value itself.
    const std::tuple<std::string, Json, std::string> cases[] = {
        {"RecurSeconds", 0, "no recur seconds"},
        {"RecurSeconds", -5, "no recur seconds"},
        {"RecurSeconds", nullptr, "no recur seconds"},
        {"RecurBaseTime", 0, "no recur base"},
        {"RecurBaseTime", "1704096000", "no recur base"},
        {"Tiers", Json::array(), "empty or no tiers"},
        {"Tiers", {Tier("Beginner1"), "Beginner2"}, "non dictionary tier"},
        {"Tiers", Json::array({Tier("Beginner1", 0, 0, 0)}), "zero movement"},
        {"Tiers", Json::array({Tier("Beginner1", -1, 5, 0)}), "negative movement"},
        {"Tiers", Json::array({Tier("Beginner1", 25, -3, 5)}), "negative movement"},
        {"Tiers", Json::array({Tier("")}), "no tier ID was provided"},
        {"Tiers", Json::array({{{"Id", "Rookie1"}, {"StayCount", 25}}}), "no rewards structure present"},
        {"Tiers", {TierWith("StayCount", "25"), Tier("Beginner2")}, "zero movement"},
        {"Actions", Json::array(), "empty or no actions"},
        {"Actions", {Action("WinMatch", 10), Action("CompleteDaily", 0)}, "no score was set"},
        {"Actions", Json::array({Action("WinMatch", -1)}), "no score was set"},
        {"Actions", Json::array({Action("", 5)}), "no name present"},
        {"Actions", Json::array({"WinMatch"}), "scoring action wasn't a dictionary"},
    };
    for (const auto& [key, value, why] : cases) {
        // A fresh section for each row, so that a bad value from an earlier row cannot be what
        // causes the rejection.
        Json section = Section();
        section[key] = value;
        EXPECT_FALSE(Parse(section)) << key << " " << value;
        // Checking the reason as well as the refusal shows that the intended check fired and not
        // some other one.
        EXPECT_TRUE(TookError(why)) << key << " " << value;
        (void)TookError("Failed to parse league configuration");
    }
    Json off = Section();
    off["Enabled"] = false;
    EXPECT_TRUE(Parse(off)) << "the client does not consult Enabled";
    Json single = Section();
    // One count above zero is enough, whichever it is: 0 + 0 + 1 gives a total size of 1.
    single["Tiers"] = Json::array({Tier("Beginner1", 0, 0, 1)});
    EXPECT_EQ(Parse(single)->Tiers.at(0).TotalSize(), 1);
}

TEST_F(LeagueRulesTest, AWrittenSectionReadsBackTheSame) {
    // The section is parsed, written and parsed again, so a field that is lost on writing or
    // written under another key shows up as a difference between the two results.
    const LeagueConfiguration read = *Parse(Section());
    const LeagueConfiguration again = *Parse(read.ToJsonDictionary());
    ASSERT_EQ(again.Tiers.size(), 3u);
    for (std::size_t i = 0; i < read.Tiers.size(); ++i) {
        const LeagueTier& a = read.Tiers[i];
        const LeagueTier& b = again.Tiers[i];
        EXPECT_EQ(std::tie(a.Id, a.StayCount, a.PromotionCount, a.DemotionCount, a.TintColor),
                  std::tie(b.Id, b.StayCount, b.PromotionCount, b.DemotionCount, b.TintColor));
        EXPECT_FLOAT_EQ(b.BonusRewardPercentage, 0.25f);
        // The reward structures sit behind pointers, so their written form is compared; comparing
        // the pointers would compare addresses.
        EXPECT_EQ(b.RewardStructure->ToJsonDictionary(), a.RewardStructure->ToJsonDictionary());
    }
    EXPECT_EQ(again.Tiers[0].RewardStructure->PrizeTiers.at(0).Rewards.at(0).grant_amount(), 50);
    std::vector<std::pair<std::string, int>> actions;
    for (const LeagueScoringAction& action : again.ScoringActions) {
        actions.emplace_back(action.ScoringName, action.ScoringAmount);
    }
    // Order and repeats must survive the round trip. A container that kept one entry per name
    // would lose the first WinMatch, and one that reordered them could change which amount counts.
    EXPECT_THAT(actions,
                ElementsAre(std::pair("WinMatch", 10), std::pair("CompleteDaily", 3), std::pair("WinMatch", 20)));
    EXPECT_EQ(again.RecurBaseTime, Base);
}

TEST_F(LeagueRulesTest, SeasonsCountFromTheBaseTruncatingTowardZero) {
    const std::shared_ptr<LeagueManager> leagues = Started(Section());
    ASSERT_TRUE(leagues->IsEnabled());
    // The season is the whole number of weeks since the base, cut toward zero, plus one. One
    // second before the base is -1 / 604800 = 0, hence season 1, and only more than a full week
    // before it gives -1 + 1 = 0. Rounding down instead would give 0 and -1 for these two cases.
    const std::pair<int64_t, int> cases[] = {
        {Base, 1}, {Base + Week - 1, 1}, {Base + Week, 2}, {Base - 1, 1}, {Base - Week - 1, 0}};
    for (const auto& [time, season] : cases) {
        _clock->Now = FromUnixTime(time);
        EXPECT_EQ(leagues->CurrentSeason(), season) << time - Base;
    }
    // The cases above move in whole seconds; this one comes within a single tick of the boundary,
    // where rounding the time to seconds could already reach season 2.
    _clock->Now = FromUnixTime(Base + Week) - TimeSpan::FromTicks(1);
    EXPECT_EQ(leagues->CurrentSeason(), 1) << "the season's last tick is still its own";
    // Without a configuration the answer is -1, which stays distinct from 0, a result that a time
    // before the base can produce.
    EXPECT_EQ(Started(nullptr)->CurrentSeason(), -1);
    Json broken = Section();
    // A recurrence of zero would be the divisor of the season count. The whole section is refused,
    // and the manager remains usable with leagues switched off.
    broken["RecurSeconds"] = 0;
    const std::shared_ptr<LeagueManager> off = Started(broken);
    EXPECT_FALSE(off->IsEnabled());
    EXPECT_TRUE(TookError("Failed to parse league configuration"));
    EXPECT_EQ(off->Configuration(), nullptr);
    EXPECT_EQ(off->GetLeagueTier("Beginner1"), nullptr);
    // Beginner2 has index 1 in a valid section. Here 0 is the fallback, so an index of 0 alone
    // does not prove that a tier was found.
    EXPECT_EQ(off->GetLeagueTierIndex("Beginner2"), 0);
}

TEST_F(LeagueRulesTest, TheClientLooksTiersUpByExactIdAndReadsOnlyABoardWithAnId) {
    // The board has a score list, though an empty one, and an event id of -1. The id is what gets
    // it refused, so no board is held after Init.
    const std::shared_ptr<LeagueManager> leagues =
        Started(Section(), {{"LeagueLeaderboard", {{"EventId", -1}, {"Scores", Json::array()}}}});
    EXPECT_EQ(leagues->LeagueLeaderboard(), nullptr);
    EXPECT_TRUE(TookError("Leaderboard was missing event id"));
    EXPECT_EQ(leagues->GetLeagueTierIndex("Rookie1"), 2);
    // The lookup is case-sensitive, and a miss returns 0, the index of the first tier.
    // GetLeagueTier returns null for an unknown id and so can tell the two apart.
    EXPECT_EQ(leagues->GetLeagueTierIndex("rookie1"), 0);
    EXPECT_EQ(leagues->GetLeagueTier("Nope"), nullptr);
    EXPECT_TRUE(leagues->IsRegistered());
    leagues->LoadLeagueLeaderboard(
        {{"EventId", 9}, {"Scores", {{{"PlayerId", 5}, {"Score", 30}}, {{"PlayerId", 77}, {"Score", 12}}}}});
    ASSERT_NE(leagues->LeagueLeaderboard(), nullptr);
    // Positions count from zero: player 77 is the second of two rows, hence 1.
    EXPECT_EQ(leagues->LeagueLeaderboard()->GetMyPosition(), 1);
    leagues->LoadLeagueLeaderboard({{"EventId", 10}});
    EXPECT_EQ(leagues->LeagueLeaderboard()->EventId, 9) << "a board without scores keeps the old one";
    EXPECT_TRUE(TookError("Missing scores"));
}

TEST_F(LeagueRulesTest, ABoardReadOnlyInPartStillReplacesTheOneThatShows) {
    const std::shared_ptr<LeagueManager> leagues = Started(Section());
    int replaced = 0;
    // Counts the notifications, so the test can tell a board that was replaced from one that was
    // kept.
    leagues->OnLeaderboardReplaced.Subscribe(leagues.get(), [&] { ++replaced; });

    // The second row is a plain text. Reading stops short of a complete board and two errors are
    // logged, yet the row for player 77 is kept and the board is installed.
    leagues->LoadLeagueLeaderboard(ParseJson(R"({"EventId": 11, "Scores": [{"PlayerId": 77, "Score": 8}, "row"]})"));
    EXPECT_TRUE(TookError("Member was not a dictionary at line 1"));
    EXPECT_TRUE(TookError("Failed to parse league leaderboard"));
    ASSERT_NE(leagues->LeagueLeaderboard(), nullptr);
    EXPECT_EQ(leagues->LeagueLeaderboard()->Members.size(), 1u);
    EXPECT_EQ(replaced, 1) << "a list that shows the board follows it to the rows that were read";

    // Compare the board above: one with unreadable rows replaces the old board, while one with no
    // score list at all leaves both the old board and the count untouched.
    leagues->LoadLeagueLeaderboard({{"EventId", 12}});
    (void)TookError("Missing scores");
    EXPECT_EQ(leagues->LeagueLeaderboard()->EventId, 11);
    EXPECT_EQ(replaced, 1) << "a board that was kept is not told as new";
}

TEST_F(LeagueRulesTest, MyProfileCarriesItsSeasonsResultsAndDropsOneWhosePrizeIsUnreadable) {
    // Four results go in. The first one for season 5 has a reward tier without a threshold type
    // and is dropped; the next has no reward tier at all, which is allowed and leaves its Reward
    // null.
    const PlayerProfilePtr me = PlayerProfile::Parse(ParseJson(R"({"PlayerId": 77, "CurrentLeague": "Beginner2",
        "LeagueRewards": [
            {"Season": 4, "Position": 0, "DidPromote": true, "NewLeague": "Beginner2", "CompletedLeague": "Beginner1",
             "RewardTier": {"ThresholdType": 0, "StartThreshold": 0, "EndThreshold": 0,
                            "Rewards": {"Grants": [{"grantType": "ResourceGrant", "grantAmount": 50,
                                                    "grantSubjectId": "e_resource_gems"}]}},
             "FinalLeaderboard": {"EventId": 3, "Scores": [{"PlayerId": 77, "Score": 90}]}},
            {"Season": 5, "RewardTier": {"StartThreshold": 0}},
            {"Season": 5, "Position": 20, "Claimed": true, "Note": "kept"},
            {"Season": 5, "Position": 21}]})"));
    EXPECT_TRUE(TookError("Failed to parse a league reward"));
    (void)TookError("threshold type");
    // One bad entry costs only itself: 4 - 1 = 3 remain, in their original order, and the profile
    // is still returned.
    ASSERT_EQ(me->LeagueRewards.size(), 3u);
    const LeagueReward& first = *me->LeagueRewards[0];
    EXPECT_TRUE(first.DidPromote);
    EXPECT_EQ(first.Reward->Rewards.at(0).grant_amount(), 50);
    EXPECT_EQ(first.FinalLeaderboard->Me->Score, 90) << "the board marks the owner's row";
    EXPECT_FALSE(me->LeagueRewards[1]->Reward);

    // Built by hand instead of through Started, because the manager must hold this very profile
    // with its results.
    InitSocialResult answer;
    answer.RawResponse["League"] = Section();
    answer.Me = me;
    auto leagues = std::make_shared<LeagueManager>();
    leagues->Init(nullptr, answer, _clock);
    // Two entries for season 5 are left, and the lookup stops at the earlier one, which carries
    // the note.
    EXPECT_EQ(leagues->GetRewardForSeason(5)->Note, "kept") << "the first of a season";
    // Season 4 has no Claimed key and so counts as unclaimed. The last season 5 entry is unclaimed
    // too but comes later in the list.
    EXPECT_EQ(leagues->GetFirstUnclaimedReward()->Season, 4);
}

TEST_F(LeagueRulesTest, EveryAnswerReplacesMyStateUnlessItLacksAPlayer) {
    const std::shared_ptr<LeagueManager> leagues = Started(Section());
    std::vector<std::string> heard;
    // Subscribed after Init, so the list holds only the updates that later answers cause.
    leagues->OnMyProfileUpdated.Subscribe(leagues.get(),
                                          [&](const PlayerProfilePtr& me) { heard.push_back(me->CurrentLeague); });

    social::RefreshLeagueCommand refresh{{.OwningManager = leagues.get()}};
    social::BaseLeagueCommandResponse response;
    // The outcome is set before parsing, and ParseResponse may then turn it into a failure: the
    // answer below claims success but has no player, so it ends with code 1003.
    response.Successful = true;
    refresh.ParseResponse(ParseJson(R"({"Successful": true, "Leaderboard": {"EventId": 4, "Scores": []}})"), response);
    EXPECT_FALSE(response.Successful);
    EXPECT_EQ(response.ErrorCode, 1003);
    EXPECT_TRUE(TookError("Failed to deserialize current player json correctly"));
    EXPECT_EQ(leagues->CurrentLeague(), "Beginner2");
    EXPECT_EQ(leagues->LeagueLeaderboard(), nullptr) << "a board comes only with a player";

    // A refused request can still carry the player. That state is taken over and announced, while
    // the response keeps the error code it came with.
    social::IncrementLeagueScoreCommand increment{{.OwningManager = leagues.get()}, -100, {}};
    response = {};
    response.ErrorCode = 5;
    increment.ParseResponse(ParseJson(R"({"Successful": false, "ErrorCode": 5, "Player": {"PlayerId": 77,
        "CurrentLeague": "Rookie1", "LeagueRewards": [{"Season": 2, "RewardSignature": "S1GNATURE"}]}})"),
                            response);
    EXPECT_TRUE(Logged("Got response IncrementScore"));
    EXPECT_FALSE(Logged("S1GNATURE")) << "answers carrying rewards stay out of the log";
    EXPECT_EQ(response.ErrorCode, 5) << "a refusal keeps its own code";
    EXPECT_EQ(leagues->CurrentLeague(), "Rookie1");
    // One entry only: the earlier answer without a player changed nothing and told nobody.
    EXPECT_THAT(heard, ElementsAre("Rookie1"));

    response = {};
    response.Successful = true;
    // This answer has no Successful key, and the value set beforehand stands. With a player
    // present, the board beside it is accepted too.
    refresh.ParseResponse(ParseJson(R"({"Player": {"PlayerId": 77, "CurrentLeague": "Rookie1"},
                                        "Leaderboard": {"EventId": 4, "Scores": [{"PlayerId": 77, "Score": 8}]}})"),
                          response);
    EXPECT_TRUE(response.Successful);
    EXPECT_EQ(leagues->LeagueLeaderboard()->EventId, 4);
}

TEST_F(LeagueRulesTest, BodiesCarryTheirOwnKeysAndAFreshTokenEachTime) {
    const social::IncrementLeagueScoreCommand increment{{}, -100, {}};
    const Json first = increment.PostBody();
    EXPECT_EQ(first.at("Amount"), -100);
    // The token is made inside PostBody, so two calls on the same command give two tokens. Code
    // that needs one token for several uses has to keep the body.
    EXPECT_NE(first.at("AdToken"), increment.PostBody().at("AdToken"));
    EXPECT_EQ(first.at("AdToken").get<std::string>().size(), 36u);
    // An empty deed key is left out of the body and not sent as empty text.
    EXPECT_FALSE(first.contains("DeedKey"));
    // Points kept for a deed carry its key, each time they are sent, beside a fresh token.
    const social::IncrementLeagueScoreCommand kept{{}, 20, "k-1"};
    EXPECT_EQ(kept.PostBody().at("DeedKey"), "k-1");
    EXPECT_NE(kept.PostBody().at("AdToken"), kept.PostBody().at("AdToken"));
    EXPECT_EQ(social::RegisterForLeaguesCommand{}.PostBody(), Json::object());
    // The comparison covers the whole body, so an added key, such as a token, would fail here.
    EXPECT_EQ(social::LeagueAdminCommand({{}, "SimulateEnd"}).PostBody(), Json({{"AdminActionType", "SimulateEnd"}}));
    EXPECT_EQ(social::ClaimLeagueRewardsCommand({{}, 7, {}}).PostBody().at("Season"), 7);
    EXPECT_EQ(social::ClaimLeagueRewardsCommand({{}, 7, "c-1"}).PostBody().at("DeedKey"), "c-1");
    EXPECT_TRUE(social::RefreshLeagueCommand{}.PostBody().contains("AdToken"));
}

/// A running operation with one league-points effect.
LiveOpsInstancePtr Operation(float multiplier, std::vector<std::string> actions, bool unmetRequirement = false) {
    auto effect = std::make_shared<LeaguePointsModifierLiveOpsEffect>();
    effect->EffectType = LiveOpsEffectType::LeaguePointsModifier;
    effect->Multiplier = multiplier;
    effect->Actions = std::move(actions);
    if (unmetRequirement) {
        // A requirement of this type is never met, which makes the effect present but inactive
        // whatever the player's state.
        effect->Requirements.emplace().add_unlock()->set_requirement_type(game::Unachieveable);
    }
    auto instance = std::make_shared<LiveOpsInstance>(nullptr);
    instance->Effects.push_back(effect);
    // An effect of another kind sits beside the points effect, so the modifier also has to pass
    // over effects that are not about league points.
    instance->Effects.push_back(std::make_shared<MOTDLiveOpsEffect>());
    return instance;
}

TEST_F(LeagueRulesTest, LiveOpsEffectsAddTheirExcessForTheActionsTheyName) {
    using Instances = std::vector<LiveOpsInstancePtr>;
    EXPECT_DOUBLE_EQ(GameLeagueManager::ModifierFrom({}, "WinMatch"), 1.0);
    // Each matching effect adds what it has above 1, and "*" matches any action: 1 + 0.5 + 1 =
    // 2.5. Multiplying the two would give 3.
    EXPECT_DOUBLE_EQ(
        GameLeagueManager::ModifierFrom(Instances{Operation(1.5f, {"*"}), Operation(2, {"WinMatch"})}, "WinMatch"),
        2.5);
    EXPECT_DOUBLE_EQ(GameLeagueManager::ModifierFrom(Instances{Operation(2, {"CompleteDaily"})}, "WinMatch"), 1.0);
    EXPECT_DOUBLE_EQ(GameLeagueManager::ModifierFrom(Instances{Operation(2, {"*"}, true)}, "WinMatch"), 1.0)
        << "an effect whose requirements fail";
}

TEST_F(LeagueRulesTest, PointsComeFromTheLastEntryScaledAndRoundedHalfToEven) {
    const LeagueConfiguration configuration = *Parse(Section());
    const auto points = [&](std::string_view action, int quantity, double modifier) {
        return GameLeagueManager::PointsFrom(&configuration, action, quantity, modifier);
    };
    EXPECT_EQ(points("WinMatch", 1, 1), 20) << "the last entry of a name counts";
    // -1 means that there is nothing to score: no quantity, an unknown action or no configuration.
    EXPECT_EQ(points("WinMatch", 0, 1), -1);
    EXPECT_EQ(points("Nothing", 3, 1), -1);
    EXPECT_EQ(GameLeagueManager::PointsFrom(nullptr, "WinMatch", 1, 1), -1);
    // x1.5: 10 gives 15, 3 gives 4.5 and so 4, 5 gives 7.5 and so 8.
    const std::pair<int, int> scaled[] = {{10, 15}, {3, 4}, {5, 8}};
    for (const auto& [base, expected] : scaled) {
        LeagueConfiguration one = configuration;
        one.ScoringActions = {{.ScoringName = "X", .ScoringAmount = base}};
        EXPECT_EQ(GameLeagueManager::PointsFrom(&one, "X", 1, 1.5), expected) << base;
    }
    // Rounding happens once, on the full product: 3 x 2 x 2.5 = 15. Rounding each unit first would
    // make 7.5 into 8 and give 16.
    EXPECT_EQ(points("CompleteDaily", 2, 2.5), 15);
}

TEST_F(LeagueRulesTest, ARunningBoosterAddsItsPercentHalfToEven) {
    EXPECT_EQ(GameLeagueManager::ApplyBoost(7, Now()), 7) << "no booster";
    // ApplyBoost takes no player as an argument; the booster it uses is the one written to the
    // record here.
    Record().mutable_league_booster()->set_multiplier_percent(50);
    *Record().mutable_league_booster()->mutable_expiration() = ToTimestamp(Now().AddSeconds(60));
    // With 50 percent, 7 gives 10.5 and so 10, while 9 gives 13.5 and so 14: a half goes to the
    // even neighbour, up or down.
    const std::pair<int, int> cases[] = {{4, 6}, {7, 10}, {9, 14}, {3, 4}};
    for (const auto& [points, boosted] : cases) {
        EXPECT_EQ(GameLeagueManager::ApplyBoost(points, Now()), boosted) << points;
    }
    // Live-ops x1.5 on 3 points gives 4; the booster then makes it 6.
    const LeagueConfiguration configuration = *Parse(Section());
    // The order and the two roundings matter: 3 x 1.5 = 4.5 becomes 4, then 4 x 1.5 = 6. Combining
    // both factors first would give 6.75 and so 7.
    EXPECT_EQ(
        GameLeagueManager::ApplyBoost(GameLeagueManager::PointsFrom(&configuration, "CompleteDaily", 1, 1.5), Now()),
        6);
    // The expiration itself is already outside the booster's time.
    EXPECT_EQ(GameLeagueManager::ApplyBoost(7, Now().AddSeconds(60)), 7) << "expiring now";
    Record().mutable_league_booster()->set_multiplier_percent(0);
    EXPECT_EQ(GameLeagueManager::ApplyBoost(7, Now()), 7);
}

TEST_F(LeagueRulesTest, TheEndingSoonReminderFallsAt17OnTheDayThirtySixHoursBefore) {
    // Built in local time and passed as UTC, so the expected 17:00 holds in the time zone of the
    // machine that runs the test.
    const DateTime fridayAtTen = DateTime(2026, 1, 9, 10, 0, 0, DateTimeKind::Local).ToUniversalTime();
    // 36 hours before Friday 10:00 is Wednesday 22:00. Only the day is taken from that, and the
    // hour is then set to 17:00, so the reminder comes 41 hours before the end.
    const DateTime reminder = GameLeagueManager::EndingSoonReminderTime(fridayAtTen).ToLocalTime();
    EXPECT_EQ(reminder.DayOfWeek(), DayOfWeek::Wednesday);
    EXPECT_EQ(reminder.Day(), 7);
    EXPECT_EQ(reminder.Hour(), 17);
    EXPECT_EQ(reminder.Minute(), 0);
    // Ending just after midnight, the day 36 hours before is two days earlier.
    const DateTime mondayAtOne = DateTime(2026, 1, 12, 1, 0, 0, DateTimeKind::Local).ToUniversalTime();
    // 36 hours before Monday 01:00 is Saturday 13:00, so here 17:00 falls after that moment, 32
    // hours before the end.
    EXPECT_EQ(GameLeagueManager::EndingSoonReminderTime(mondayAtOne).ToLocalTime().Day(), 10);
}

} // namespace
} // namespace glimmer::test
