/*
 * Runs the achievements manager against small made-up achievements and checks how they become
 * ready, score, reset, announce themselves, describe their goals and pay out. A typical test
 * installs its content with UseOnly, calls ReadyAchievements, sets or raises a score, then reads
 * back the player's state, the returned increments, the reported stats or the logged errors.
 * Content, player record and services are shared through the fixture and ServiceLocator, so the
 * order of these steps matters: a manager that is not ready answers with empty results. Scores are
 * either written straight into the record, to set a starting point, or earned by reporting an
 * action, which is what applies requirements, caps and resets.
 */
#include "game/achievements/AchievementsManager.h"

#include "game/achievements/AchievementReports.h"
#include "player/GrantContext.h"
#include "schema/commands_match.pb.h"

#include "base/ServiceLocator.h"
#include "common/Timestamps.h"
#include "content/EntityTemplateManager.h"
#include "content/KnownETs.h"
#include "services/social/InitSocialCommand.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/leagues/LeagueManager.h"
#include "support/Stepping.h"
#include "support/game/Achievements.h"
#include "support/game/CommandTest.h"
#include "support/game/Grants.h"
#include "support/game/Rewards.h"
#include "support/game/Texts.h"

namespace glimmer {
namespace {

using namespace std::chrono_literals;
using namespace testing;
using KnownETs::Coins;
using test::AchievementContent;
using test::Await;
using test::GrantLines;
using test::Lines;
using Values = std::vector<AchievementScoreValue>;

// The JSON texts and expected strings below repeat these ids as literals, such as 609901 in
// e_test_achievement_609901 and 609903 in the group's active set. Changing a constant means
// changing those too.
constexpr int First = 609'901;
constexpr int Second = 609'902;
constexpr int Third = 609'903;

// Reports a value held as an int. The held kind matters: a text "1" does not meet an int
// requirement of 1, and some custom requirements log an error when given the other kind.
AchievementScoreValue Int(game::AchievementScoreRequirementType type, int value) {
    return {.Type = type, .Value = value};
}
AchievementScoreValue Text(game::AchievementScoreRequirementType type, std::string value) {
    return {.Type = type, .Value = std::move(value)};
}

/// A score action of matches with these requirement lists, such as `R"("allRequirements": [...])"`.
std::string Matches(std::string_view lists) {
    // Doubled braces print as single ones, so the lists are pasted in as further members of the
    // action: "allRequirements": [] gives {"type": "CompleteMatch", "allRequirements": []}. The
    // argument must therefore be member text without outer braces.
    return fmt::format(R"({{"type": "CompleteMatch", {}}})", lists);
}

/// A league of these divisions, lowest first, as the social service's start-up answer describes one.
void UseLeagueDivisions(const std::vector<std::string>& divisions) {
    // The answer is built by hand and passed to Init directly, so no server is needed. Tiers
    // starts as an explicit empty array, which the loop below fills.
    Json league = {{"RecurSeconds", 604'800},
                   {"RecurBaseTime", 1},
                   {"Actions", {{{"ScoringName", "win"}, {"ScoringAmount", 1}}}},
                   {"Tiers", Json::array()}};
    // Position in the array is the division's rank. With bronze, silver, gold, silver stands
    // second and so can reach two achievement tiers.
    for (const std::string& division : divisions) {
        league["Tiers"].push_back({{"Id", division}, {"StayCount", 1}, {"Rewards", {{"Tiers", Json::array()}}}});
    }
    InitSocialResult answer;
    answer.RawResponse = {{"League", league}};
    ServiceLocator::Social->Leagues()->Init(ServiceLocator::Social.Get(), answer, nullptr);
    // A failed ASSERT leaves only this helper, not the test that called it; the test would go on
    // without a league configuration. The macro also requires the function to return void.
    ASSERT_NE(ServiceLocator::Social->Leagues()->Configuration(), nullptr);
}

// Gives the tests short access to the manager, templates and player state, on top of the command
// test environment. The helpers are static because they work on the shared player and services,
// not on data of the fixture.
class AchievementsManagerTest : public test::CommandTest {
protected:
    static AchievementsManager& Achievements() { return *ServiceLocator::Achievements; }
    // The id must name a template in the content now in use, as the result is dereferenced at
    // once.
    static const game::EntityTemplate& Et(int etid) { return *Player().GetEntityTemplateById(etid); }
    // Reads through the manager, so a test sees the state as other callers would. Writing goes
    // through Edit instead.
    static const game::AchievementState& State(int etid) { return AchievementsManager::GetAchievementState(etid); }
    // Writes into the player's record directly, past requirements, caps and resets. Indexing a
    // protobuf map inserts a default entry where none exists, so this also works before the
    // manager has made the state.
    static game::AchievementState& Edit(int etid) { return (*Record().mutable_achievement_states())[etid]; }
    // The balance is asked for at the current time, and it is the coin balance that is read.
    static int Gems() { return Player().GetCoins(Now()); }

    /// Scores and answers each achievement's increment, in the order scored.
    static std::vector<std::pair<int, int>> Score(game::AchievementScoreActionType type, AchievementScoreValues values,
                                                  int scoreInc = 1) {
        // The increments are those applied, not those asked for: asking 7 at a score of 7 with a
        // limit of 10 answers 3. Achievements that gained nothing do not appear, so an empty list
        // means that no score rose.
        std::vector<std::pair<int, int>> scored;
        for (const AchievementScoreResult& result : Await(Achievements().TryScore(type, std::move(values), scoreInc))) {
            scored.emplace_back(result.AchievementEt->entity_template_id(), result.ScoreInc);
        }
        return scored;
    }

    /// Makes the achievements of the test only: the real content's are taken out of the way.
    static void UseOnly(std::vector<std::string> templates) {
        // The tag lookup sees the content now in use, so on a second call within one test it also
        // finds the achievements of the first call. Pass ids that are not yet installed; otherwise
        // the list holds two entries for one id.
        for (const game::EntityTemplate* et :
             Player().Templates().GetEntityTemplatesByTag(game::EntityTag::Achievement)) {
            // A template stays known by its id but loses its tags, and with them its place among
            // the achievements found by tag.
            templates.push_back(fmt::format(R"({{"entityTemplateId": {}, "tags": []}})", et->entity_template_id()));
        }
        UseContent(templates);
    }
};

// Starts from a manager that is ready, then takes away one condition at a time from a fresh
// manager. The single tier at 1 and an action without requirements mean that any report getting
// through would show as a score.
TEST_F(AchievementsManagerTest, ItIsReadyOnlyWithTheFeatureTheExperimentsAProfileAndTheDay) {
    UseOnly({AchievementContent(First, "CompleteMatch", {1})});
    AchievementsManager& achievements = test::ReadyAchievements();
    EXPECT_TRUE(achievements.IsEnabled());

    for (const std::string_view missing : {"feature", "day", "profile", "social"}) {
        // A new manager for each round is needed because one that is ready already could not show
        // what its first update waits for.
        const auto made = std::make_shared<AchievementsManager>();
        AchievementsManager& fresh = *made;
        fresh.Init();
        // Passing false still counts as knowing the day: it says that the day is not new. Leaving
        // the call out is what makes the day missing.
        if (missing != "day") {
            fresh.SetNewDay(false);
        }
        if (missing == "feature") {
            UseContent({test::FeatureGate("e_feature_achievements", false)});
        }
        if (missing == "profile") {
            ServiceLocator::Social->Profiles()->UpdateMyProfile(nullptr);
        }
        if (missing == "social") {
            ServiceLocator::Social.Emplace(); // As after a start whose social part failed: it has no managers.
        }
        fresh.Update();
        test::RunFrames(); // Where an error of the update is reported.
        // Not being ready must be harmless for callers: scoring answers an empty list, the
        // claimable count is zero and a claim gives nothing, all without waiting for readiness.
        EXPECT_FALSE(fresh.IsEnabled()) << missing;
        EXPECT_TRUE(Await(fresh.TryScore(game::CompleteMatch, std::nullopt)).empty()) << missing;
        EXPECT_EQ(fresh.GetNumClaimableAchievements(), 0) << missing;
        EXPECT_FALSE(Await(fresh.ClaimAchievementTierRewards(First))) << missing;
        // The emplaced service has no managers, so it is initialised offline before the next
        // round. The gate is switched back on in every round, whether or not that round closed it.
        if (missing == "social") {
            Await(ServiceLocator::Social.Emplace().Init({.OffLineMode = true}));
        }
        UseContent({test::FeatureGate("e_feature_achievements", true)});
        test::ReadyAchievements();
    }
    EXPECT_EQ(State(First).score(), 0) << "nothing was scored while not ready";
}

// First covers the reset of a past day, Second the count for a new day, and Third a new-day action
// whose requirement needs a value.
TEST_F(AchievementsManagerTest, BecomingReadyMakesEveryStateResetsPastDaysAndCountsANewDay) {
    UseOnly({AchievementContent(First, "CompleteMatch", {5, 10}, R"("endOfDay": {})"),
             AchievementContent(Second, "OpenAppNewDay", {3}),
             AchievementContent(Third, R"({"type": "OpenAppNewDay", "allRequirements": [{"type": "IntValue",
                 "intReq": {"value": 0, "checkType": "GreaterThanOrEqualTo"}}]})",
                                {3})});
    // Must be set before the manager becomes ready, since the start does the reset. A score of 7
    // lies between the tiers 5 and 10, and the reset time is one second past, so the score falls
    // to 5 rather than to 0.
    Edit(First).set_score(7);
    *Edit(First).mutable_reset_at() = ToTimestamp(Now() - 1s);

    test::ReadyAchievements(/*isNewDay=*/true);

    EXPECT_EQ(State(First).score(), 5) << "the end of its day has passed: back to the tier reached";
    EXPECT_EQ(State(Second).score(), 1);
    // The requirement would pass for any value from 0 up, so a score of 0 shows that no value was
    // reported at all.
    EXPECT_EQ(State(Third).score(), 0) << "a new day reports no values";
    EXPECT_EQ(State(Third).notif_tier_index(), -1) << "made by the start";
}

// Each case is one report against one achievement with tiers 5, 10 and 20. The highest expected
// increment is 9, so the limit of 20 never cuts a result.
TEST_F(AchievementsManagerTest, ListsOfRequirementsPassAsAllOrAnyAndScoreByValueOrCount) {
    const game::AchievementScoreRequirementType Points = game::MatchScore;
    struct Case {
        std::string_view Lists;
        Values Reported;
        int Inc; ///< 0: not scored
    };
    // Traced in order: 299 misses a minimum of 300, and 300 meets it. Of 4, 9 and 2 against
    // "greater than 3", two pass: scoring by value gives 9, not their sum of 13, and scoring by
    // pass count gives 2. Text is compared after trimming blanks but with case kept, so "  win "
    // passes and "Win" does not. In the case with inactive requirements, both lists hold nothing
    // that applies, and the match scores the plain 1.
    const std::vector<Case> cases{
        {R"("allRequirements": [{"type": "MatchScore", "intReq": {"value": 300, "checkType": "GreaterThanOrEqualTo"}}])",
         {Int(Points, 299)},
         0},
        {R"("allRequirements": [{"type": "MatchScore", "intReq": {"value": 300, "checkType": "GreaterThanOrEqualTo"}}])",
         {Int(Points, 300)},
         1},
        {R"("allRequirements": [{"type": "MatchScore", "useValueAsScore": true, "intReq": {"value": 3, "checkType": "GreaterThan"}}])",
         {Int(Points, 4), Int(Points, 9), Int(Points, 2)},
         9},
        {R"("allRequirements": [{"type": "MatchScore", "usePassCountAsScore": true, "intReq": {"value": 3, "checkType": "GreaterThan"}}])",
         {Int(Points, 4), Int(Points, 9), Int(Points, 2)},
         2},
        {R"("allRequirements": [{"type": "MatchOutcome", "stringReq": {"value": "win"}}])",
         {Text(game::MatchOutcome, "  win ")},
         1},
        {R"("allRequirements": [{"type": "MatchOutcome", "stringReq": {"value": "win"}}])",
         {Text(game::MatchOutcome, "Win")},
         0},
        {R"("allRequirements": [{"type": "MatchScore", "intReq": {"value": 1}}])", {Text(Points, "1")}, 0},
        // A requirement that is not active is skipped, in both lists.
        {R"("allRequirements": [{"type": "MatchScore", "intReq": {"value": 1}, "activeRequirements": [
            {"requirementType": "CounterRequirement", "checkSubject": "never", "checkAmount": 1}]}],
            "anyRequirements": [{"type": "MatchScore", "intReq": {"value": 1}, "activeRequirements": [
            {"requirementType": "CounterRequirement", "checkSubject": "never", "checkAmount": 1}]}])",
         {Int(Points, 7)},
         1},
        // The any-list: one of them passes, or none does.
        {R"("anyRequirements": [{"type": "MatchDoriz", "intReq": {"value": 1}},
            {"type": "MatchScore", "useValueAsScore": true, "intReq": {"value": 3, "checkType": "GreaterThan"}}])",
         {Int(Points, 6)},
         6},
        {R"("anyRequirements": [{"type": "MatchDoriz", "intReq": {"value": 1}}])", {Int(Points, 6)}, 0},
        // A requirement without a case, or with a check type beyond the list, never passes.
        {R"("allRequirements": [{"type": "MatchScore"}])", {Int(Points, 6)}, 0},
        {R"("allRequirements": [{"type": "MatchScore", "intReq": {"value": 1, "checkType": 9}}])", {Int(Points, 6)}, 0},
    };
    for (size_t index = 0; index < cases.size(); ++index) {
        // Each case gets its own id, so a score left by an earlier case cannot add to the next
        // one.
        const int etid = First + static_cast<int>(index);
        UseOnly({AchievementContent(etid, Matches(cases[index].Lists), {5, 10, 20})});
        test::ReadyAchievements();
        const auto scored = Score(game::CompleteMatch, cases[index].Reported);
        if (cases[index].Inc == 0) {
            EXPECT_THAT(scored, IsEmpty()) << index;
        } else {
            EXPECT_THAT(scored, ElementsAre(Pair(etid, cases[index].Inc))) << index;
        }
    }
}

// No values at all is a different report from an empty list of values: here it fails any
// achievement that lists requirements, even inactive ones.
TEST_F(AchievementsManagerTest, AReportWithoutValuesScoresOnlyWhereNothingIsRequired) {
    UseOnly({AchievementContent(First, "WatchRV", {5}),
             AchievementContent(Second, Matches(R"("anyRequirements": [{"type": "MatchScore", "intReq": {"value": 1},
                 "activeRequirements": [{"requirementType": "CounterRequirement", "checkSubject": "never", "checkAmount": 1}]}])"),
                                {5}, R"("didntScore": {})"),
             AchievementContent(Third, "CompleteMatch", {5})});
    test::ReadyAchievements();
    // Second's only requirement is inactive and would be skipped if values were reported. Without
    // values it counts as a miss, and 3 is below the first tier at 5, so the reset goes down to 0.
    Edit(Second).set_score(3);
    // The increment of 2 is passed on as given, since no requirement replaces it by a value or a
    // count.
    EXPECT_THAT(Score(game::WatchRV, std::nullopt, 2), ElementsAre(Pair(First, 2)));
    EXPECT_THAT(Score(game::CompleteMatch, std::nullopt), ElementsAre(Pair(Third, 1)));
    EXPECT_EQ(State(Second).score(), 0) << "it missed, and resets on a miss";
}

// Both achievements share one requirement and start at 12, so the reset rule is the only
// difference between them.
TEST_F(AchievementsManagerTest, AMissResetsOnlyWhereThatIsTheRuleAndOtherActionsTouchNothing) {
    const std::string lists = Matches(
        R"("allRequirements": [{"type": "MatchScore", "intReq": {"value": 300, "checkType": "GreaterThanOrEqualTo"}}])");
    UseOnly({AchievementContent(First, lists, {5, 10, 20}, R"("didntScore": {})"),
             AchievementContent(Second, lists, {5, 10, 20})});
    test::ReadyAchievements();
    Edit(First).set_score(12);
    Edit(Second).set_score(12);
    // The action type is compared first. A Swap is no miss for an achievement that scores on
    // CompleteMatch, so even the one with the reset rule keeps its 12.
    Score(game::Swap, Values{Int(game::MatchScore, 100)});
    EXPECT_EQ(State(First).score(), 12);
    Score(game::CompleteMatch, Values{Int(game::MatchScore, 299)});
    // The reset keeps tiers already reached: from 12, with tiers 5, 10 and 20, it goes back to 10.
    EXPECT_EQ(State(First).score(), 10);
    EXPECT_EQ(State(Second).score(), 12);
}

// With tierReset the goals add up, so Second can hold 5 + 10 = 15, while the other two stop at 10.
TEST_F(AchievementsManagerTest, ScoringStopsAtTheLastTierAndAnAchievementThatReachedItIsLeftAlone) {
    UseOnly({AchievementContent(First, "Swap", {5, 10}),
             AchievementContent(Second, "Swap", {5, 10}, R"("tierReset": true)"),
             AchievementContent(Third, "Swap", {5, 10}, R"("didntScore": {})")});
    test::ReadyAchievements();
    EXPECT_THAT(Score(game::Swap, Values{}, 7), ElementsAre(Pair(First, 7), Pair(Second, 7), Pair(Third, 7)));
    // From 7, First and Third have room for 3 more; Second takes the full 7 and stands at 14,
    // leaving room for 1 in the third report. Achievements at their limit are then absent from the
    // answer.
    EXPECT_THAT(Score(game::Swap, Values{}, 7), ElementsAre(Pair(First, 3), Pair(Second, 7), Pair(Third, 3)));
    EXPECT_EQ(State(Second).score(), 14);
    EXPECT_THAT(Score(game::Swap, Values{}, 7), ElementsAre(Pair(Second, 1)));
    EXPECT_EQ(State(First).score(), 10);
}

TEST_F(AchievementsManagerTest, ScoreAsValueBringsTheScoreToTheReportedOne) {
    const std::string action = R"({"type": "CompleteMatch", "allRequirements": [{"type": "MyWinStreak",
        "useValueAsScore": true, "customReq": {"value": "ScoreAsValue"}}]})";
    UseOnly({AchievementContent(First, action, {5, 10, 20})});
    test::ReadyAchievements();
    // The reported streak is a target, not an amount to add. From 9, a streak of 9 or 8 changes
    // nothing and never lowers the score, while 12 adds the difference of 3.
    Edit(First).set_score(9);
    for (const int streak : {9, 8}) {
        EXPECT_THAT(Score(game::CompleteMatch, Values{Int(game::MyWinStreak, streak)}), IsEmpty()) << streak;
    }
    EXPECT_THAT(Score(game::CompleteMatch, Values{Int(game::MyWinStreak, 12)}), ElementsAre(Pair(First, 3)));
    EXPECT_THAT(Score(game::CompleteMatch, Values{Text(game::MyWinStreak, "12")}), IsEmpty());
    EXPECT_TRUE(TookError("ScoreAsValue expected an int value"));
}

// A league division reaches each tier whose goal names a division at or below it, as a count of tiers.
TEST_F(AchievementsManagerTest, ALeagueDivisionBringsTheScoreToTheTiersItReaches) {
    UseOnly({R"({"entityTemplateId": 609901, "name": "e_climb", "tags": ["Achievement"], "components": {"achievement": {
        "scoreAction": {"type": "LeagueAchievementScoreAction", "allRequirements": [{"type": "StringValue",
            "useValueAsScore": true, "customReq": {"value": "LeagueDivision"}}]},
        "tiers": [{"goals": [{"score": 1, "scoreStr": "bronze"}]}, {"goals": [{"score": 2, "scoreStr": "silver"}]},
                  {"goals": [{"score": 3, "scoreStr": "gold"}]}]}}})"});
    test::ReadyAchievements();
    UseLeagueDivisions({"bronze", "silver", "gold"});
    // The division travels as text. Tier names in the goals are matched to ranks in the league, so
    // the league must be set up before the first call.
    const auto reach = [](std::string division) {
        return Score(game::LeagueAchievementScoreAction, Values{Text(game::StringValue, std::move(division))});
    };

    // Silver ranks second and so reaches the bronze and silver tiers, a score of 2. Later, gold
    // reaches three tiers and adds only the missing 1.
    EXPECT_THAT(reach("silver"), ElementsAre(Pair(First, 2)));
    EXPECT_THAT(reach("silver"), IsEmpty()) << "no tier beyond the score reached";
    EXPECT_THAT(reach("bronze"), IsEmpty());
    EXPECT_THAT(Score(game::LeagueAchievementScoreAction, Values{Int(game::StringValue, 2)}), IsEmpty());
    EXPECT_TRUE(TookError("LeagueDivision expected a string value"));
    EXPECT_THAT(reach("gold"), ElementsAre(Pair(First, 1)));
    EXPECT_EQ(State(First).score(), 3);
}

// An unknown division stands where the first does.
TEST_F(AchievementsManagerTest, ALeagueDivisionThatTheLeagueDoesNotKnowReachesTheFirstTier) {
    // The requirement sits in the any-list here, which shows that the custom league check also
    // works from there.
    UseOnly({R"({"entityTemplateId": 609901, "tags": ["Achievement"], "components": {"achievement": {
        "scoreAction": {"type": "LeagueAchievementScoreAction", "anyRequirements": [{"type": "StringValue",
            "useValueAsScore": true, "customReq": {"value": "LeagueDivision"}}]},
        "tiers": [{"goals": [{"score": 1, "scoreStr": "bronze"}]},
                  {"goals": [{"score": 2, "scoreStr": "silver"}]}]}}})"});
    test::ReadyAchievements();
    UseLeagueDivisions({"bronze", "silver"});
    // "tin" is ranked like bronze, so it reaches the bronze tier but not silver: a score of 1.
    EXPECT_THAT(Score(game::LeagueAchievementScoreAction, Values{Text(game::StringValue, "tin")}),
                ElementsAre(Pair(First, 1)));
}

TEST_F(AchievementsManagerTest, TiersWithAResetAddUpAndAClaimPaysOneTierAtATime) {
    UseOnly({AchievementContent(First, "Swap", {5, 10}, R"("tierReset": true)"),
             AchievementContent(Second, "Swap", {5, 10})});
    AchievementsManager& achievements = test::ReadyAchievements();
    // The balance starts at zero so that Gems() afterwards equals what the claims paid.
    GivePlayer(R"({"wallet": {"92653": 0}})");
    // The summed goals are the reason why a score of 12 means different things below: First needs
    // 5 + 10 = 15 for its second tier, Second needs just 10.
    EXPECT_EQ(achievements.GetMaxGoalScore(Et(First)), 15);
    EXPECT_EQ(achievements.GetMaxGoalScore(Et(Second)), 10);
    Edit(First).set_score(12);
    Edit(Second).set_score(12);
    EXPECT_EQ(achievements.GetMaxClaimableTierIndex(Et(First)), 0) << "12 is short of 15";
    EXPECT_EQ(achievements.GetMaxClaimableTierIndex(Et(Second)), 1);
    // Achievements are counted, not tiers: Second has two tiers to claim but adds one.
    EXPECT_EQ(achievements.GetNumClaimableAchievements(), 2);

    EXPECT_EQ(Lines(*Await(achievements.ClaimAchievementTierRewards(First))), (GrantLines{{Coins, 10}}));
    // Claiming with tierReset spends the tier's goal, 12 - 5 = 7, and moves on to tier 1. That
    // tier needs 10, so the next claim is refused.
    EXPECT_EQ(State(First).score(), 7);
    EXPECT_EQ(State(First).tier_index(), 1);
    EXPECT_EQ(achievements.GetMaxClaimableTierIndex(Et(First)), 0);
    EXPECT_FALSE(achievements.IsAchievementTierClaimable(Et(First)));
    EXPECT_FALSE(Await(achievements.ClaimAchievementTierRewards(First)));
    EXPECT_TRUE(TookError("The tier is not claimable et:e_test_achievement_609901, tier_index:1, score:7"));
    EXPECT_EQ(Gems(), 10);
    // One entry after two attempts: a refused claim is not reported. The milestone is the index of
    // the tier paid, 0, although the state has already moved to 1.
    EXPECT_THAT(
        _stats.Of(StatsAction::achievements_claim),
        ElementsAre(AllOf(Contains(Pair(StatsProp::entity_template_name, StatValue("e_test_achievement_609901"))),
                          Contains(Pair(StatsProp::achievement_milestone, StatValue(0))))));

    // Each call pays a single tier, so both of Second's reached tiers need their own claim.
    // Together they add 30 to the earlier 10.
    Await(achievements.ClaimAchievementTierRewards(Second));
    Await(achievements.ClaimAchievementTierRewards(Second));
    EXPECT_TRUE(achievements.IsAchievementComplete(Et(Second)));
    EXPECT_EQ(achievements.GetNumClaimableAchievements(), 0);
    EXPECT_EQ(Gems(), 40);
}

// The claim's report counts the experience that it granted, apart from its other rewards.
TEST_F(AchievementsManagerTest, AClaimReportsTheExperienceItGranted) {
    // Two experience grants stand around a gem grant, so the expected 20 is the sum 15 + 5 and
    // shows that the 40 gems are left out.
    UseOnly({R"({"entityTemplateId": 609901, "tags": ["Achievement"], "components": {"achievement": {
        "scoreAction": {"type": "Swap"}, "tiers": [{"goals": [{"score": 1, "rewards": [
            {"grantType": "ResourceGrant", "grantSubjectId": "e_resource_xp", "grantAmount": 15},
            {"grantType": "ResourceGrant", "grantSubjectId": "e_resource_gems", "grantAmount": 40},
            {"grantType": "ResourceGrant", "grantSubjectId": "e_resource_xp", "grantAmount": 5}]}]}]}}})"});
    AchievementsManager& achievements = test::ReadyAchievements();
    Edit(First).set_score(1);

    ASSERT_TRUE(Await(achievements.ClaimAchievementTierRewards(First)));

    EXPECT_THAT(_stats.Of(StatsAction::achievements_claim),
                ElementsAre(Contains(Pair(StatsProp::xp_granted, StatValue(20)))));
}

TEST_F(AchievementsManagerTest, ANoticeIsOwedUntilSeenAndAgainForEachFurtherTier) {
    UseOnly({AchievementContent(First, "Swap", {5, 10, 20}), AchievementContent(Second, "Swap", {5})});
    AchievementsManager& achievements = test::ReadyAchievements();
    // Reads the list afresh at every call, so it reflects scoring and seen notices since the last
    // one.
    const auto pending = [&] {
        std::vector<int> etids;
        for (const game::EntityTemplate* et : achievements.GetAchievementNotifications()) {
            etids.push_back(et->entity_template_id());
        }
        return etids;
    };
    EXPECT_THAT(pending(), IsEmpty());
    // A score of 10 passes two of First's tiers at once and fills Second's only one.
    Score(game::Swap, Values{}, 10);
    EXPECT_THAT(pending(), ElementsAre(First, Second));
    Await(achievements.AchievementNotificationSeen(First));
    // Seeing the notice settles all tiers reached so far: the index goes to 1, the highest
    // reached, and not just to 0.
    EXPECT_EQ(State(First).notif_tier_index(), 1);
    EXPECT_THAT(pending(), ElementsAre(Second));
    // First rises to 20 and reaches tier 2, above the 1 already seen, so it is owed again. Second
    // gained nothing but was never marked seen, so it stays.
    Score(game::Swap, Values{}, 10);
    EXPECT_THAT(pending(), ElementsAre(First, Second));
    EXPECT_THAT(_stats.Of(StatsAction::achievements_communication),
                ElementsAre(Contains(Pair(StatsProp::achievement_milestone, StatValue(1)))));
}

// Goals of 1 and 2 are the smallest pair that shows both the singular and the plural text. Second
// has no description in its content and yields an empty string.
TEST_F(AchievementsManagerTest, TheDescriptionNamesTheCurrentGoalInTheSingularWhereItsCountTakesIt) {
    UseOnly({AchievementContent(First, "Swap", {1, 2}, R"("presentation": {"description": {"sheet": "Achievements",
                 "key": "achievement_swaps_desc"}})"),
             AchievementContent(Second, "Swap", {5})});
    test::UseEnglishTexts();
    AchievementsManager& achievements = test::ReadyAchievements();
    EXPECT_EQ(achievements.GetDescriptionString(Et(First)), "Swap letters once");
    Edit(First).set_tier_index(1);
    EXPECT_EQ(achievements.GetDescriptionString(Et(First)), "Swap letters 2 times");
    // Index 2 is one past the last of two tiers, which is how a completed achievement stands. The
    // text then falls back on the last goal instead of failing.
    Edit(First).set_tier_index(2);
    EXPECT_EQ(achievements.GetDescriptionString(Et(First)), "Swap letters 2 times") << "the last tier's, once complete";
    EXPECT_EQ(achievements.GetDescriptionString(Et(Second)), "");
}

TEST_F(AchievementsManagerTest, TheDescriptionGroupsTheGoalsFigureAsTheLanguageDoes) {
    UseOnly({AchievementContent(First, "Swap", {10000}, R"("presentation": {"description": {"sheet": "Achievements",
                 "key": "achievement_score_points_desc"}})")});
    AchievementsManager& achievements = test::ReadyAchievements();
    // The separator follows the language: a comma in English, a point in German and Spanish, and
    // in French the narrow no-break space U+202F, written as an escape because it looks like an
    // ordinary space.
    for (const auto& [locale, says] : {std::pair{"en-US", "Score 10,000 points in matches"},
                                       {"fr", "Marque 10\u202F000 points dans tes parties"},
                                       {"de", "Erziele 10.000 Punkte in Partien"},
                                       {"es", "Consigue 10.000 puntos en partidas"}}) {
        test::SpeakAs(locale);
        EXPECT_EQ(achievements.GetDescriptionString(Et(First)), says) << locale;
    }
}

// Both goals belong to one tier and differ in the counter they ask for, so the player's counters
// decide which score applies.
TEST_F(AchievementsManagerTest, AGoalAppliesByItsRequirementsAndFallsBackOnTheFirst) {
    UseOnly({R"({"entityTemplateId": 609901, "name": "e_goals", "tags": ["Achievement"], "components": {"achievement": {
        "tiers": [{"goals": [
            {"score": 9, "requirements": [{"requirementType": "CounterRequirement", "checkSubject": "a", "checkAmount": 1}]},
            {"score": 4, "requirements": [{"requirementType": "CounterRequirement", "checkSubject": "b", "checkAmount": 1}]}]}]}}})"});
    AchievementsManager& achievements = test::ReadyAchievements();
    // Neither counter is set, so no goal applies. The first is used, and an error is logged to
    // point at the content.
    EXPECT_EQ(achievements.GetCurrentTierGoal(Et(First))->score(), 9);
    EXPECT_TRUE(TookError("Could not find a goal for tier 0 in e_goals, returning first one"));
    Player().SetCounter("b", 1);
    EXPECT_EQ(achievements.GetCurrentTierGoal(Et(First))->score(), 4);
    // With both counters set both goals apply, and the earlier one in the list wins: 9, not 4.
    Player().SetCounter("a", 1);
    EXPECT_EQ(achievements.GetCurrentTierGoal(Et(First))->score(), 9);
    // The player is still at tier 0, which has no tier before it.
    EXPECT_EQ(achievements.GetPreviousTierGoal(Et(First)), nullptr);
}

TEST_F(AchievementsManagerTest, AnAchievementIsActiveWhileItsRequirementsPassAndGroupsGiveTheirSets) {
    UseOnly({AchievementContent(First, "Swap", {5}, R"("requirements": [{"requirementType": "CounterRequirement",
                 "checkSubject": "open", "checkAmount": 1}])"),
             AchievementContent(Second, "Swap", {5}, R"("achievementGroupEtid": 98007)"),
             AchievementContent(Third, "Swap", {5}, R"("achievementGroupEtid": 98007)"),
             // A group that always runs and is never refreshed, so that the set stays as given.
             R"({"entityTemplateId": 98007, "tags": ["AchievementGroup"], "components": {"achievementGroup":
                 {"requirements": [], "groupDuration": 0}}})"});
    // The given set holds only Third, although the group has two members. This must be in the
    // player's data before the manager becomes ready.
    GivePlayer(R"({"achievementGroupStates": {"98007": {"activeAchievementEtids": [609903]}}})");
    AchievementsManager& achievements = test::ReadyAchievements();
    ASSERT_NE(achievements.GetAchievementGroup(98007, false), nullptr);
    // The group object lists its two members whatever the active set is; the set decides which of
    // them may score, as the next check shows.
    EXPECT_EQ(achievements.GetAchievementGroup(98007, false)->AchievementEts().size(), 2u);
    EXPECT_THAT(Score(game::Swap, Values{}), ElementsAre(Pair(Third, 1)));
    // Requirements are read again at each report, so First starts to score as soon as the counter
    // is set, with no new start of the manager.
    Player().SetCounter("open", 1);
    EXPECT_THAT(Score(game::Swap, Values{}), ElementsAre(Pair(First, 1), Pair(Third, 1)));
}

TEST_F(AchievementsManagerTest, SeenFlagsNewnessAndTheNextGoalReadThePlayer) {
    UseOnly(
        {AchievementContent(First, "Swap", {5, 10, 20}, R"("isNew": true)"), AchievementContent(Second, "Swap", {5})});
    AchievementsManager& achievements = test::ReadyAchievements();
    EXPECT_FALSE(achievements.HasAchievementBeenSeen(Et(First)));
    achievements.SetAchievementSeen(Et(First));
    // The seen mark is a player flag named after the template with "_seen" added, so renaming a
    // template would make it count as unseen.
    EXPECT_EQ(Player().GetFlag("e_test_achievement_609901_seen"), 1);
    EXPECT_TRUE(achievements.HasAchievementBeenSeen(Et(First)));
    achievements.ClearAchievementSeenFlag(Et(First), &Player());
    EXPECT_FALSE(achievements.HasAchievementBeenSeen(Et(First)));

    *Edit(First).mutable_created_at() = ToTimestamp(Now() - std::chrono::hours(49));
    // An age of 49 hours is one hour past two days: inside a limit of 3 days, outside one of 2.
    EXPECT_TRUE(achievements.IsAchievementNew(Et(First), 3));
    EXPECT_FALSE(achievements.IsAchievementNew(Et(First), 2));
    EXPECT_FALSE(achievements.IsAchievementNew(Et(Second), 3)) << "not marked new";

    // The next goal must lie above the score, so exactly 5 already asks for 10. Past the last
    // goal, 25 still answers 20.
    for (const auto& [score, next] : {std::pair{0, 5}, {5, 10}, {12, 20}, {25, 20}}) {
        EXPECT_EQ(achievements.GetNextTierGoalScore(Et(First), score), next) << score;
    }
}

// The grants alone must raise the score; the test reports no action itself. It also never waits,
// so the score has to be in place when the grant returns.
TEST_F(AchievementsManagerTest, ATileCompletedByItsPartsCountsAsBoughtOnce) {
    UseOnly({AchievementContent(First, "BuyTile", {1, 3})});
    test::ReadyAchievements();
    StartTileCollection();
    const int tile = Etid("e_tile_style_lemon");
    const int parts = Et(tile).components().tile_style().num_tile_parts();
    // One part short of complete, so nothing is bought yet. The next single part completes the
    // tile.
    Player().GrantTilePart(tile, parts - 1, 0, Now(), GrantContextType::Admin);
    EXPECT_EQ(State(First).score(), 0);
    Player().GrantTilePart(tile, 1, 0, Now(), GrantContextType::Admin);
    EXPECT_EQ(State(First).score(), 1);
    // A whole further set for an owned tile must not count again. The last tier is at 3, so the
    // score stays at 1 for that reason and not because of the limit.
    Player().GrantTilePart(tile, parts, 0, Now(), GrantContextType::Admin);
    EXPECT_EQ(State(First).score(), 1) << "a tile owned already";
}

TEST_F(AchievementsManagerTest, AWordAndAMatchReportTheirValues) {
    // Three wins and two losses against opponent 77 are the history from which the match values
    // are drawn.
    GivePlayer(R"({"playerStats": {"currentWinStreak": 4, "opponentWins": {"77": 3}, "opponentLosses": {"77": 2}}})");
    // Turns each value into "name value" so that kind, content and order can be compared as plain
    // text. The visitor is generic because a value holds either a number or text.
    const auto text = [](const std::vector<AchievementScoreValue>& values) {
        std::vector<std::string> lines;
        for (const AchievementScoreValue& value : values) {
            lines.push_back(
                fmt::format("{} {}", game::AchievementScoreRequirementType_Name(value.Type),
                            std::visit([](const auto& held) { return fmt::format("{}", held); }, value.Value)));
        }
        return lines;
    };
    // Waxy has x and y among XYZ, a as its one vowel and a capital W that still counts. The list
    // is exact, so without a seasonal tile that value is left out rather than reported as 0.
    EXPECT_THAT(
        text(AchievementReports::WordValues("Waxy", 2, 31, false)),
        ElementsAre("BounsTiles 2", "TurnPoints 31", "WordLength 4", "LettersXYZ 2", "LettersVowels 1", "LettersW 1"));
    EXPECT_THAT(text(AchievementReports::WordValues("über", 0, 5, true)), Contains("SeasonalTilePlaced 1"));
    // The first letter takes two bytes in UTF-8, so a length of 4 shows that characters are
    // counted, not bytes.
    EXPECT_THAT(text(AchievementReports::WordValues("über", 0, 5, true)), Contains("WordLength 4"));

    game::MatchCompletionPerformance performance;
    performance.set_did_draw(true);
    performance.set_total_score(212);
    performance.set_did_zorbick(true);
    // Games against the opponent are wins plus losses, 3 + 2 = 5. The win streak comes from the
    // stored stats as it stands, so it is 4 for the draw and for the loss below.
    EXPECT_THAT(text(AchievementReports::MatchValues(Player(), performance, 77)),
                ElementsAre("MatchOutcome draw", "MatchScore 212", "MyWinStreak 4", "MatchDoriz 1",
                            "GamesAgainstOpponent 5", "GamesWonAgainstOpponent 3"));
    performance.set_did_draw(false);
    // With neither a draw nor a win set, the outcome is a loss. Opponent 78 has no history and
    // yields zeros, not missing values.
    EXPECT_THAT(text(AchievementReports::MatchValues(Player(), performance, 78)),
                ElementsAre("MatchOutcome lose", "MatchScore 212", "MyWinStreak 4", "MatchDoriz 1",
                            "GamesAgainstOpponent 0", "GamesWonAgainstOpponent 0"));
}

} // namespace
} // namespace glimmer
