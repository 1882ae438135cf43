/*
 * Follows an achievement group through its cycle: a set is handed out, its members are finished,
 * the reward is claimed and the set is cleared for a cooldown. The fixture defines the group and
 * its members and wraps the commands in Activate, Clear and Claim. Finish writes a member's tier
 * index straight into the record, so the tests reach a complete set without scoring. Group and
 * Counters then read the state that the commands share.
 */
#include "commands/achievements/AchievementGroupCommands.h"

#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "support/game/CommandTest.h"
#include "support/game/Grants.h"

namespace glimmer {
namespace {

using namespace testing;
using test::GrantLines;
using test::Lines;

/// A group that pays 7 gems, with three members of one tier each; the third starts on the day it is handed out.
class AchievementGroupCommandTest : public test::CommandTest {
protected:
    AchievementGroupCommandTest() {
        // The content must be in place before the Etid calls below, because they look up names
        // that are defined here.
        UseContent({
            R"({"entityTemplateId": "e_test_group", "tags": ["AchievementGroup"], "components": {"achievementGroup":
                {"groupDuration": 86400, "achievementDuration": 86400,
                 "groupCompleteRewards": [{"grantType": "ResourceGrant", "grantAmount": 7,
                                           "grantSubjectId": "e_resource_gems"}]}}})",
            Member("e_test_win", "CompleteMatch"),
            Member("e_test_swap", "Swap"),
            Member("e_test_visit", "OpenAppNewDay"),
        });
        // An empty wallet makes the balance equal to what the group has paid.
        GivePlayer(R"({"wallet": {"92653": 0}})");
        _group = Etid("e_test_group");
        _win = Etid("e_test_win");
        _swap = Etid("e_test_swap");
        _visit = Etid("e_test_visit");
    }

    // Doubled braces are how fmt writes a literal brace. The goal is 2, so the single point a
    // visit achievement gets on its first day does not reach it.
    static std::string Member(std::string_view name, std::string_view action) {
        return fmt::format(R"({{"entityTemplateId": "{}", "tags": ["Achievement"], "components": {{"achievement":
            {{"scoreAction": {{"type": "{}"}}, "achievementGroupEtid": "e_test_group",
              "tiers": [{{"goals": [{{"score": 2}}]}}]}}}}}})",
                           name, action);
    }

    // The refresh time is given in Unix seconds, and the first test reads it back as such.
    void Activate(std::vector<int> etids, int64_t refresh = 1'000) const {
        Run(ActivateAchievementGroupCommand::Create(
            {.AchievementGroupEtid = _group, .AchievementEtids = std::move(etids), .RefreshTimestamp = refresh}));
    }

    void Clear(int64_t refresh = 2'000) const {
        Run(ClearAchievementGroupCommand::Create({.AchievementGroupEtid = _group, .RefreshTimestamp = refresh}));
    }

    // One is the number of tiers, so the index lies past the last tier and the member counts as
    // complete whatever its score.
    void Finish(int etid) const { (*Record().mutable_achievement_states())[etid].set_tier_index(1); }

    // Returns the command without running it, so a test can pass it to Run or to Refusal.
    game::PlayerCommand Claim() const {
        return ClaimAchievementGroupRewardCommand::Create({.EntityTemplateId = _group});
    }

    const game::AchievementGroupState& Group() const { return Record().achievement_group_states().at(_group); }
    std::map<int, int> Counters() const {
        return {Group().last_seen_counter().begin(), Group().last_seen_counter().end()};
    }
    static int Gems() { return Player().GetResourceValue(KnownETs::Coins, Now()); }

    int _group = 0;
    int _win = 0;
    int _swap = 0;
    int _visit = 0;
};

TEST_F(AchievementGroupCommandTest, AnActivationHandsOutAFreshSetAndCountsTheOthersAway) {
    // The leftover score and claimed tier must both be gone after activation.
    GivePlayer(fmt::format(R"({{"achievementStates": {{"{}": {{"score": 5, "tierIndex": 1}}}}}})", _win));
    Activate({_win, _swap});

    EXPECT_THAT(Group().active_achievement_etids(), ElementsAre(_win, _swap));
    EXPECT_EQ(ToUnixSeconds(ToDateTime(Group().refresh_timestamp())), 1'000);
    EXPECT_FALSE(Group().group_reward_claimed());
    EXPECT_EQ(Counters(), (std::map<int, int>{{_win, 0}, {_swap, 0}}));
    const game::AchievementState& win = Record().achievement_states().at(_win);
    EXPECT_EQ(win.score(), 0);
    EXPECT_EQ(win.tier_index(), 0);
    EXPECT_EQ(win.notif_tier_index(), -1);

    Activate({_visit}, 3'000);

    EXPECT_THAT(Group().active_achievement_etids(), ElementsAre(_visit));
    // The new member starts at 0, while both earlier ones go from 0 to 1 because this activation
    // passed them over.
    EXPECT_EQ(Counters(), (std::map<int, int>{{_win, 1}, {_swap, 1}, {_visit, 0}}));
    // The day of handing out counts as the first visit.
    EXPECT_EQ(Record().achievement_states().at(_visit).score(), 1);
}

TEST_F(AchievementGroupCommandTest, TheRewardIsPaidOnceForACompleteSet) {
    Activate({_win, _swap});
    Finish(_win);
    // One of the two members is still unfinished, and the refusal must leave the reward open for
    // the claim that follows.
    EXPECT_EQ(Refusal(Claim()), "achievement in group not complete");
    Finish(_swap);

    const CommandResult result = Run(Claim());

    EXPECT_EQ(Lines(result.generic_grants_command_result().grants()), (GrantLines{{KnownETs::Coins, 7}}));
    EXPECT_EQ(Gems(), 7);
    EXPECT_TRUE(Group().group_reward_claimed());
    EXPECT_EQ(Refusal(Claim()), "achievement group state reward already claimed");
    // Clearing for the cooldown keeps the claim and the counters.
    Clear();
    EXPECT_THAT(Group().active_achievement_etids(), IsEmpty());
    EXPECT_TRUE(Group().group_reward_claimed());
    // Clearing does not raise the counters, unlike an activation.
    EXPECT_EQ(Counters(), (std::map<int, int>{{_win, 0}, {_swap, 0}}));
    // The set is empty by now, yet the refusal still names the earlier claim, so that check comes
    // before the one for an empty set.
    EXPECT_EQ(Refusal(Claim()), "achievement group state reward already claimed");
    EXPECT_EQ(Gems(), 7);
}

TEST_F(AchievementGroupCommandTest, ASetEmptiedForItsCooldownHasEarnedNothing) {
    Activate({_win});
    Clear();

    // An empty set has no unfinished member, so it needs a check of its own or it would pass as
    // complete.
    EXPECT_EQ(Refusal(Claim()), "achievement group has no active achievements");
    EXPECT_FALSE(Group().group_reward_claimed());
    EXPECT_EQ(Gems(), 0);
}

TEST_F(AchievementGroupCommandTest, AClaimWithoutAGroupIsRefused) {
    EXPECT_EQ(Refusal(Claim()), "missing achievement group state");
    // A state under a template that is no group.
    GivePlayer(fmt::format(R"({{"achievementGroupStates": {{"{}": {{"activeAchievementEtids": [{}]}}}}}})",
                           KnownETs::Coins, _win));
    // The state now exists, so the claim gets past the missing state check and fails on the
    // template, which has no group component.
    EXPECT_EQ(Refusal(ClaimAchievementGroupRewardCommand::Create({.EntityTemplateId = KnownETs::Coins})),
              "null achievement group component");
}

} // namespace
} // namespace glimmer
