/*
 * Exercises the commands that score, claim, reset, acknowledge and swap achievements. Most tests
 * define small achievements with AchievementContent, put the score or tier in place through Edit,
 * run one command and read the outcome through State. The tier index is the thread between them: a
 * claim pays the tier it points at and moves it on, while a score reset leaves it alone. Event bus
 * subscriptions show which commands also announce their change.
 */
#include "commands/achievements/AchievementCommands.h"

#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "events/ModelEventBus.h"
#include "game/achievements/AchievementTiers.h"
#include "support/game/Achievements.h"
#include "support/game/CommandTest.h"
#include "support/game/Grants.h"

namespace glimmer {
namespace {

using namespace std::chrono_literals;
using KnownETs::Coins;
using test::AchievementContent;
using test::GrantLines;
using test::Lines;

// These ids also show up inside names and flags, such as e_test_achievement_609901 and
// 609901_trophyroom, so changing one means changing the literal strings in the tests too.
constexpr int Plain = 609'901;
constexpr int Other = 609'902;
constexpr int Third = 609'903;
constexpr int Fourth = 609'904;
constexpr int Group = KnownETs::DailyTaskAchievementGroup;

class AchievementCommandTest : public test::CommandTest {
protected:
    // The entry must already exist here, whereas Edit inserts an empty one. Use State to check
    // that a command made the state, because Edit would create it and hide a failure.
    static const game::AchievementState& State(int etid) { return Record().achievement_states().at(etid); }
    static game::AchievementState& Edit(int etid) { return (*Record().mutable_achievement_states())[etid]; }
    static int Gems() { return Player().GetCoins(Now()); }
    static const game::EntityTemplate& Et(int etid) { return *Player().GetEntityTemplateById(etid); }
    // Goes through Run, so it suits claims that should succeed; tests of refused claims build the
    // command themselves and pass it to Refusal.
    static game::ClaimAchievementTierRewardsResult Claim(int etid) {
        return Run(ClaimAchievementTierRewardsCommand::Create({.EntityTemplateId = etid}))
            .claim_achievement_tier_rewards_result();
    }

    // Its address identifies the subscriber in each Subscribe call of these tests.
    Object _owner;
};

TEST_F(AchievementCommandTest, AClaimOnAFreshAchievementMakesItsStatePaysTierZeroAndMarksTheTrophyRoom) {
    UseContent({AchievementContent(Plain, "CompleteMatch", {5, 10, 20})});
    // The wallet starts at zero, so the balance checked after the claim is exactly what tier 0
    // paid.
    GivePlayer(R"({"wallet": {"92653": 0}})");
    std::vector<game::AchievementTierClaimedModelEvent> claimed;
    Player().Events().Subscribe<game::AchievementTierClaimedModelEvent>(
        &_owner, [&](const game::AchievementTierClaimedModelEvent& event) { claimed.push_back(event); });

    // Nothing has been scored and tier 0 asks for 5, yet the claim pays, so the state checked
    // below comes from the claim itself.
    const auto result = Claim(Plain);

    EXPECT_EQ(Lines(result.grants()), (GrantLines{{Coins, 10}}));
    EXPECT_EQ(Gems(), 10);
    const game::AchievementState& state = State(Plain);
    // Minus one stands for no tier, since 0 is already a valid tier index.
    EXPECT_EQ(state.notif_tier_index(), -1);
    EXPECT_EQ(ToDateTime(state.created_at()), Now());
    // The tier index names the next tier to claim and the last claimed index trails it by one,
    // here 1 and 0.
    EXPECT_EQ(state.tier_index(), 1);
    EXPECT_EQ(state.last_claimed_tier_index(), 0);
    EXPECT_EQ(Player().GetFlag("609901_trophyroom"), 1);
    ASSERT_EQ(claimed.size(), 1u);
    EXPECT_EQ(claimed[0].entity_template_id(), Plain);
    EXPECT_EQ(Lines(claimed[0].rewards()), (GrantLines{{Coins, 10}}));

    // Only one tier a claim, however far the score reaches, each with its own rewards.
    Edit(Plain).set_score(50);
    // A score of 50 passes the goals 5, 10 and 20, but this claim pays tier 1 alone and the index
    // moves from 1 to 2. Without tier reset the score stays at 50.
    EXPECT_EQ(Lines(Claim(Plain).grants()), (GrantLines{{Coins, 20}}));
    EXPECT_EQ(State(Plain).tier_index(), 2);
    EXPECT_EQ(State(Plain).score(), 50);
}

TEST_F(AchievementCommandTest, WithTierResetAClaimTakesItsGoalOffTheScoreButNotBelowZero) {
    UseContent({AchievementContent(Plain, "CompleteMatch", {5, 10}, R"("tierReset": true)")});
    // The first goal is 5: 7 leaves 2, 12 leaves 7, and 3 would leave -2 but stops at 0.
    for (const auto& [score, left] : {std::pair{7, 2}, {3, 0}, {12, 7}}) {
        // Clearing the state puts the tier index back to 0; otherwise the second case would claim
        // tier 1, whose goal is 10.
        Edit(Plain) = {};
        Edit(Plain).set_score(score);
        Claim(Plain);
        EXPECT_EQ(State(Plain).score(), left) << score;
        EXPECT_EQ(State(Plain).tier_index(), 1) << score;
    }
}

TEST_F(AchievementCommandTest, TheLastTierOfAGroupAchievementCountsTheGroupAndRecycledTiersStartOver) {
    // Both achievements belong to group 98007 and so share its completion counter. They differ in
    // that the second recycles its tiers.
    UseContent(
        {AchievementContent(Plain, "CompleteMatch", {1, 2, 3}, R"("achievementGroupEtid": 98007)"),
         AchievementContent(Other, "CompleteMatch", {1, 2}, R"("achievementGroupEtid": 98007, "recycleTiers": true)")});
    Edit(Plain).set_score(3);
    Edit(Other).set_score(2);
    Claim(Plain);
    Claim(Plain);
    // Two of the three tiers are claimed by now, and the group counter moves only with the last
    // one.
    EXPECT_EQ(Player().GetCounterValue("98007_completed"), 0);
    Claim(Plain);
    EXPECT_EQ(Player().GetCounterValue("98007_completed"), 1);
    EXPECT_EQ(State(Plain).tier_index(), 3);
    // The index now equals the tier count, one past the last valid index, so a fourth claim has no
    // tier to pay.
    EXPECT_EQ(Refusal(ClaimAchievementTierRewardsCommand::Create({.EntityTemplateId = Plain})),
              "Achievement tier index out of bounds, et:e_test_achievement_609901, index:3, count:3");

    Claim(Other);
    Claim(Other);
    EXPECT_EQ(Player().GetCounterValue("98007_completed"), 2);
    // Recycling puts the tier index back to 0 and the claimed indexes back to -1, so the tiers can
    // be claimed again. The score is kept.
    EXPECT_EQ(State(Other).tier_index(), 0);
    EXPECT_EQ(State(Other).last_claimed_tier_index(), -1);
    EXPECT_EQ(State(Other).next_claimable_tier_index(), -1);
    EXPECT_EQ(State(Other).score(), 2);
}

TEST_F(AchievementCommandTest, AClaimOfATierWithoutGoalsOrOfNoAchievementIsRefused) {
    // The tier itself exists, so the claim gets past the range check and fails on the empty goal
    // list.
    UseContent({R"({"entityTemplateId": 609901, "name": "e_goalless", "tags": ["Achievement"],
                    "components": {"achievement": {"tiers": [{"goals": []}]}}})"});
    EXPECT_EQ(Refusal(ClaimAchievementTierRewardsCommand::Create({.EntityTemplateId = Plain})),
              "Could not find a goal, et:e_goalless, index:0");
    EXPECT_TRUE(TookError("There are no goals set for tier 0 in e_goalless"));
    // Coins is a known template without an achievement, which gives a different refusal from a
    // missing goal.
    EXPECT_EQ(Refusal(ClaimAchievementTierRewardsCommand::Create({.EntityTemplateId = Coins})),
              "Unknown achievement 92653");
}

TEST_F(AchievementCommandTest, ScoringMakesTheStateAddsUncappedAndSetsTheEndOfDayReset) {
    // The clock stands at 12:00 UTC on 11 March 2026, on a device in UTC.
    UseContent({AchievementContent(Plain, "CompleteMatch", {5}),
                AchievementContent(Other, "CompleteMatch", {5}, R"("endOfDay": {})"),
                AchievementContent(Third, "CompleteMatch", {5}, R"("endOfDay": {"dayOffset": 1})")});
    std::vector<int> scored;
    Player().Events().Subscribe<game::AchievementScoredModelEvent>(
        &_owner, [&](const game::AchievementScoredModelEvent& event) { scored.push_back(event.entity_template_id()); });

    Run(ScoreAchievementCommand::Create({.EntityTemplateId = Plain, .Score = 4}));
    Run(ScoreAchievementCommand::Create({.EntityTemplateId = Plain, .Score = 4}));
    Run(ScoreAchievementCommand::Create({.EntityTemplateId = Other, .Score = 1}));
    Run(ScoreAchievementCommand::Create({.EntityTemplateId = Third, .Score = 1}));

    // Two scores of 4 make 8, past the only goal of 5, so scoring does not stop at the last goal.
    EXPECT_EQ(State(Plain).score(), 8);
    EXPECT_EQ(State(Plain).notif_tier_index(), -1);
    EXPECT_EQ(ToDateTime(State(Plain).created_at()), Now());
    // Only achievements with an endOfDay entry get a reset time.
    EXPECT_FALSE(State(Plain).has_reset_at());
    // From noon on 11 March, no offset gives the midnight that begins 12 March, and a day offset
    // of 1 gives the one after it.
    EXPECT_EQ(ToDateTime(State(Other).reset_at()), DateTime::Utc(2026, 3, 12));
    EXPECT_EQ(ToDateTime(State(Third).reset_at()), DateTime::Utc(2026, 3, 13));
    // Each run announces itself, including the second one for the same achievement, which raises a
    // score that already has a state.
    EXPECT_EQ(scored, (std::vector{Plain, Plain, Other, Third}));
}

TEST_F(AchievementCommandTest, TheEndOfDayIsTheDevicesMidnightAfterTheUtcDate) {
    // The UTC date is 11 March, and the reset comes at the device's midnight that begins the next day.
    UseTimeZone("America/New_York");
    // At 12:00 UTC it is 08:00 in New York on the same date. The local midnight that follows lies
    // four hours after the UTC one.
    UseContent({AchievementContent(Plain, "CompleteMatch", {5}, R"("endOfDay": {})")});
    Run(ScoreAchievementCommand::Create({.EntityTemplateId = Plain, .Score = 1}));
    EXPECT_EQ(ToDateTime(State(Plain).reset_at()), DateTime::Utc(2026, 3, 12, 4)); // 00:00 EDT on 12 March
}

TEST_F(AchievementCommandTest, AResetKeepsTheGoalScoreOfTheHighestTierReached) {
    UseContent({AchievementContent(Plain, "CompleteMatch", {5, 10, 20})});
    std::vector<int> reset;
    Player().Events().Subscribe<game::AchievementScoreResetModelEvent>(
        &_owner,
        [&](const game::AchievementScoreResetModelEvent& event) { reset.push_back(event.achievement_etid()); });
    // With goals 5, 10 and 20, a score of 17 falls back to 10, 25 to 20 and 4 to 0. A score of 5
    // stays, because meeting a goal exactly counts as reaching it.
    for (const auto& [score, kept] : {std::pair{17, 10}, {4, 0}, {25, 20}, {5, 5}}) {
        Edit(Plain).set_score(score);
        Edit(Plain).set_tier_index(1);
        Run(ResetAchievementScoreCommand::Create({.AchievementEtid = Plain}));
        EXPECT_EQ(State(Plain).score(), kept) << score;
        EXPECT_EQ(State(Plain).tier_index(), 1) << "claims are left alone";
    }
    // The event comes once for each reset, even for the last case, where the score does not
    // change.
    EXPECT_EQ(reset.size(), 4u);
}

TEST_F(AchievementCommandTest, TheNoticeSeenRecordsTheHighestReachedTierAndMakesNoState) {
    UseContent({AchievementContent(Plain, "CompleteMatch", {5, 10, 20})});
    // With no state to write to, the command has to finish without inserting one.
    Run(AchievementNotificationSeenCommand::Create({.AchievementEtid = Plain}));
    EXPECT_FALSE(Record().achievement_states().contains(Plain));

    // A score of 10 meets the second goal exactly and records 1, while 30 records the last tier,
    // 2. A score of 4 is below the first goal, but tier 0 already counts as claimed and 0 is
    // recorded.
    for (const auto& [score, seen] : {std::pair{4, 0}, {10, 1}, {30, 2}}) {
        Edit(Plain).set_tier_index(1);
        Edit(Plain).set_score(score);
        Run(AchievementNotificationSeenCommand::Create({.AchievementEtid = Plain}));
        EXPECT_EQ(State(Plain).notif_tier_index(), seen) << score;
    }
}

TEST_F(AchievementCommandTest, AReplacementTakesThePlacesOfTheRemovedAndStartsTheNewOnesAfresh) {
    UseContent({AchievementContent(Plain, "CompleteMatch", {5}), AchievementContent(Other, "CompleteMatch", {5}),
                AchievementContent(Third, "OpenAppNewDay", {2}),
                AchievementContent(Fourth, "CompleteMatch", {5}, R"("lockTierGoals": true)")});
    // Counter 609905 belongs to an achievement that is not active, which shows how the command
    // treats leftovers in the map.
    GivePlayer(R"({"achievementGroupStates": {"98007": {"activeAchievementEtids": [609901, 609902, 609904],
        "lastSeenCounter": {"609901": 0, "609902": 0, "609904": 0, "609905": 3}}}})");
    // The incoming achievement carries an old score, tier and seen flag, so the checks below can
    // prove that each is started over.
    Edit(Third).set_score(7);
    Edit(Third).set_tier_index(1);
    (*Record().mutable_flags())["e_test_achievement_609903_seen"] = 1;

    Run(ReplaceAchievementsInGroupCommand::Create(
        {.AchievementGroupEtid = Group, .RemoveAchievementEtids = {Plain, Other}, .AddAchievementEtids = {Third}}));

    const game::AchievementGroupState& group = Record().achievement_group_states().at(Group);
    // The new achievement takes the first removed one's place, the second removed place closes up,
    // and the fourth achievement, which was not touched, follows it.
    EXPECT_EQ(std::vector(group.active_achievement_etids().begin(), group.active_achievement_etids().end()),
              (std::vector{Third, Fourth}));
    // The added id starts at 0. The others read one higher than before, whether removed, still
    // active or merely left in the map: 0 becomes 1 and 3 becomes 4.
    EXPECT_EQ((std::map(group.last_seen_counter().begin(), group.last_seen_counter().end())),
              (std::map<int, int>{{Plain, 1}, {Other, 1}, {Third, 0}, {Fourth, 1}, {609'905, 4}}));
    EXPECT_EQ(State(Third).score(), 1) << "opening the app counts for the day it was handed out";
    EXPECT_EQ(State(Third).tier_index(), 0);
    EXPECT_EQ(State(Third).notif_tier_index(), -1);
    EXPECT_EQ(Player().GetFlag("e_test_achievement_609903_seen", -1), 0);

    // A removed id that is not in the set changes only its counter; the new one goes to the end.
    Run(ReplaceAchievementsInGroupCommand::Create(
        {.AchievementGroupEtid = Group, .RemoveAchievementEtids = {Plain}, .AddAchievementEtids = {Other}}));
    EXPECT_EQ(std::vector(group.active_achievement_etids().begin(), group.active_achievement_etids().end()),
              (std::vector{Third, Fourth, Other}));
    // Its count was already 1 and still reads 1, so removing an id does not simply add to its old
    // count.
    EXPECT_EQ(group.last_seen_counter().at(Plain), 1);
    EXPECT_FALSE(Record().achievement_states().contains(Fourth)) << "only the added ones are started afresh";
}

TEST_F(AchievementCommandTest, ActivationLocksInTheFirstTiersGoalAndRemovingAGroupKeepsItsAchievements) {
    // The first goal depends on counter k and the second has no requirement, so which goal applies
    // changes as soon as k is set.
    UseContent({R"({"entityTemplateId": 609901, "tags": ["Achievement"], "components": {"achievement": {
        "lockTierGoals": true, "tiers": [{"goals": [
            {"score": 9, "requirements": [{"requirementType": "CounterRequirement", "checkSubject": "k", "checkAmount": 1}]},
            {"score": 4}]}]}}})"});
    Run(ReplaceAchievementsInGroupCommand::Create({.AchievementGroupEtid = Group, .AddAchievementEtids = {Plain}}));
    // Counter k is not set at activation, so tier 0 locks in goal index 1, the one with score 4.
    EXPECT_EQ(State(Plain).locked_in_tier_goals().at(0), 1);

    Player().SetCounter("k", 1);
    // With k at 1 the first goal's requirement is met and would ask for 9; the stored index keeps
    // the answer at 4.
    EXPECT_EQ(AchievementTiers::GetCurrentTierGoal(Player(), Et(Plain), State(Plain), Now())->score(), 4)
        << "the goal locked in stays in force";

    Run(RemoveAchievementGroupStateCommand::Create({.AchievementGroupEtid = Group}));
    EXPECT_FALSE(Record().achievement_group_states().contains(Group));
    EXPECT_TRUE(Record().achievement_states().contains(Plain));
    // The group is already gone here, so the command must also run without an entry to remove.
    Run(RemoveAchievementGroupStateCommand::Create({.AchievementGroupEtid = Group}));
}

TEST_F(AchievementCommandTest, DailyGoalsAndTasksScaleTheirGoalsByEngagementAndPlainOnesDoNot) {
    // The three share a goal of 10 and differ in group: none, 92635 and 98007.
    UseContent({AchievementContent(Plain, "CompleteMatch", {10}),
                AchievementContent(Other, "CompleteMatch", {10}, R"("achievementGroupEtid": 92635)"),
                AchievementContent(Third, "CompleteMatch", {10}, R"("achievementGroupEtid": 98007)")});
    // This is laid over the definition above: it adds the tag and the modifier key, while the
    // tiers from the first call remain and are read by goalScore.
    UseContent({R"({"entityTemplateId": 609903, "tags": ["Achievement", "DailyTask"],
                    "components": {"engagementMod": {"key": "tasks"}}})"});
    GivePlayer(R"({"engagementModValues": {"ach": 1.25, "tasks": 1.5}})");
    const auto goalScore = [](int etid) {
        const game::EntityTemplate& et = Et(etid);
        return AchievementTiers::GetGoalScore(Player(), et, et.components().achievement().tiers(0).goals(0));
    };
    EXPECT_EQ(goalScore(Plain), 10);
    // 10 times 1.25 is 12.5 and rounds to the even 12, not up to 13. The group member uses the
    // "ach" value without naming a key itself.
    EXPECT_EQ(goalScore(Other), 12) << "12.5 goes to the even neighbour";
    EXPECT_EQ(goalScore(Third), 15) << "a modifier of its own gives its own key";

    Edit(Other).set_score(12);
    Claim(Other);
    EXPECT_EQ(State(Other).tier_index(), 1);
}

} // namespace
} // namespace glimmer
