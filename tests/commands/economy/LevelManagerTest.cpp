/*
 * Drives level tracks through commands against small made-up level tables and checks thresholds,
 * waiting rewards, merging, unlock conditions and content changes. The fixture installs a table
 * and a player; a test then gains xp with a resource grant command, which moves the track's state
 * in the player record, and acknowledges the level-up to have the waiting rewards paid. Most
 * checks read that record back, while the merging rules by lifetime are tested by calling the
 * merge function directly.
 */
#include "commands/economy/LevelManager.h"

#include "app/Registry.h"
#include "base/ServiceLocator.h"
#include "commands/economy/ResourceCommands.h"
#include "commands/economy/RewardCommands.h"
#include "content/rewards/Grants.h"
#include "support/game/CommandTest.h"
#include "support/game/Grants.h"

namespace glimmer {
namespace {

using namespace testing;
using KnownETs::Coins;
using test::GrantLines;
using test::Lines;
using test::MakeGrant;

constexpr int PlayerTrack = LevelManager::PlayerLevelConfig;

class LevelManagerTest : public test::CommandTest {
protected:
    // A threshold is the xp that leads from the level before it to its own, counted from zero
    // again at each level. The empty first entry is the level a player starts on, so level 2 costs
    // 100 xp and level 3 another 150.
    LevelManagerTest() {
        UseLevels(
            R"({}, {"threshold": 100, "rewards": [{"grantType": "ResourceGrant", "grantSubjectId": 92653, "grantAmount": 1}]},
                         {"threshold": 150, "rewards": [{"grantType": "ResourceGrant", "grantSubjectId": 92653, "grantAmount": 10}]},
                         {"threshold": 200})");
        GivePlayer(R"({"wallet": {"92653": 0}})");
    }

    // Doubled braces come out of fmt as single ones. The argument lands inside the JSON array, so
    // it must be a comma-separated list of objects without the brackets.
    static void UseLevels(std::string_view levels) {
        UseContent({fmt::format(R"({{"entityTemplateId": {}, "components": {{"levelConfig": {{"levels": [{}]}}}}}})",
                                PlayerTrack, levels)});
    }

    /// Returns how many level-up events that raised.
    static std::ptrdiff_t GainXp(int amount) {
        const CommandResult result = Run(
            GrantResourceCommand::Create({.ResourceEtid = Etid("e_resource_xp"), .Amount = amount, .Source = "test"}));
        return std::ranges::count_if(result.model_events(), &game::ModelEvent::has_level_up);
    }

    // The track must already have state, because `at` does not create an entry. A track has none
    // before its first counted xp gain, so tests for that case use `contains` or a refusal
    // instead.
    static const game::LevelState& State(int track = PlayerTrack) { return Record().level_state().at(track); }
    static int NextThreshold(int track = PlayerTrack) {
        return ServiceLocator::LevelManager->GetNextLevelTheshold(Player(), Now(), track);
    }
};

TEST_F(LevelManagerTest, AGainClimbsEachThresholdInTurnUpToTheLastLevel) {
    // The second gain brings the xp to 260, which pays for 100 and 150 in one go: two levels, one
    // event, 10 xp left. Losing 50 leaves those 10 as they are. On the last level the next
    // threshold reads 0 and further xp piles up without an event.
    const struct {
        int Gain, Events, Level, XpLeft, NextThreshold;
    } steps[] = {
        {99, 0, 1, 99, 100}, {161, 1, 3, 10, 200}, {-50, 0, 3, 10, 200}, {190, 1, 4, 0, 0}, {1000, 0, 4, 1000, 0}};
    for (const auto& [gain, events, level, xpLeft, nextThreshold] : steps) {
        SCOPED_TRACE(gain);
        EXPECT_EQ(GainXp(gain), events);
        EXPECT_EQ(Player().PlayerLevel(), level);
        EXPECT_EQ(Player().GetResourceValue(KnownETs::ScoreCurrency, Now()), level);
        EXPECT_EQ(State().xp_in_level(), xpLeft);
        EXPECT_EQ(NextThreshold(), nextThreshold);
    }
}

TEST_F(LevelManagerTest, RewardsWaitForOneAcknowledgement) {
    const game::PlayerCommand acknowledge = AcknowledgeLevelUpCommand::Create({.LevelConfigId = PlayerTrack});
    EXPECT_EQ(Refusal(AcknowledgeLevelUpCommand::Create({.LevelConfigId = Coins})), "no level config for etid 92653");
    EXPECT_EQ(Refusal(acknowledge), "no level state for etid 92699");

    // Exactly 100 + 150 xp, so the rewards of two levels, 1 coin and 10 coins, are waiting. The
    // wallet stays at 0 until the single acknowledgement pays both.
    GainXp(250);
    EXPECT_EQ(Player().GetCoins(Now()), 0);
    Run(acknowledge);

    EXPECT_EQ(Player().GetCoins(Now()), 11);
    EXPECT_THAT(State().unseen_grants(), IsEmpty());
    EXPECT_EQ(Refusal(acknowledge),
              "seen level index must be less than actual level index to acknowledge level up for etid 92699");
}

TEST_F(LevelManagerTest, ALevelReachedThroughARewardKeepsItsOwnRewards) {
    UseLevels(
        R"({}, {"threshold": 10, "rewards": [{"grantType": "ResourceGrant", "grantSubjectId": "e_resource_xp", "grantAmount": 10}]},
                     {"threshold": 10, "rewards": [{"grantType": "ResourceGrant", "grantSubjectId": 92653, "grantAmount": 7}]})");
    // Level 2 is reached with nothing left over. Acknowledging it pays 10 xp, which in turn
    // reaches level 3, so that level's 7 coins must survive the clearing of the rewards just paid
    // and wait for a second acknowledgement.
    GainXp(10);
    Run(AcknowledgeLevelUpCommand::Create({.LevelConfigId = PlayerTrack}));
    EXPECT_EQ(Lines(State().unseen_grants()), (GrantLines{{Coins, 7}}));
    Run(AcknowledgeLevelUpCommand::Create({.LevelConfigId = PlayerTrack}));
    EXPECT_EQ(Player().GetCoins(Now()), 7);
}

TEST_F(LevelManagerTest, MoreThanThreeWaitingRewardsAreMerged) {
    const std::string level =
        R"({"threshold": 1, "rewards": [{"grantType": "ResourceGrant", "grantSubjectId": 92653, "grantAmount": 1}]})";
    // Five equal entries give four climbs, as the first is the starting level. Three waiting
    // grants stay separate; the fourth has them summed into one grant of 4 coins.
    UseLevels(fmt::format("{}", fmt::join(std::vector(5, level), ",")));
    GainXp(3);
    EXPECT_THAT(State().unseen_grants(), SizeIs(3));
    GainXp(1);
    EXPECT_EQ(Lines(State().unseen_grants()), (GrantLines{{Coins, 4}}));
}

TEST_F(LevelManagerTest, MergingKeepsExpiringUnitsApartByLifetime) {
    const auto expiring = [](int etid, int amount, int seconds) {
        return MakeGrant(game::ExpiringResourceGrant, etid, amount, fmt::format(R"("expiringSeconds": {})", seconds));
    };
    // Units merge when type, subject and lifetime all agree: 1 + 8 for the 60-second units of
    // resource 1, 4 alone for its 30-second ones, 5 + 5 for the plain ones. The result is ordered
    // by subject, with plain units ahead of expiring ones.
    const std::vector merged = LevelManager::FlattenLevelUpGrants(
        {expiring(1, 1, 60), MakeResourceGrant(1, 5), expiring(2, 2, 60), expiring(1, 4, 30),
         MakeGrant(game::CounterGrant, 0, 1), expiring(1, 8, 60), MakeResourceGrant(1, 5)});

    constexpr auto Expiring = game::ExpiringResourceGrant;
    ASSERT_EQ(Lines(merged),
              (GrantLines{{0, 1, game::CounterGrant}, {1, 10}, {1, 9, Expiring}, {1, 4, Expiring}, {2, 2, Expiring}}));
    // The compared lines carry no lifetime, so this settles which of the two expiring entries is
    // which.
    EXPECT_EQ(merged[3].expiring_seconds(), 30);
}

TEST_F(LevelManagerTest, ATrackThatUnlocksAtALevelCountsFromThenOn) {
    constexpr int Mastery = 900'001;
    UseContent({R"({"entityTemplateId": 900001, "tags": ["LevelConfig"], "components": {
        "feature": {"requirements": {"unlock": [
            {"requirementType": "XpLevelRequirement", "checkType": "GreaterThanOrEqualTo", "checkSubjectId": 92699, "checkAmount": 2}]}},
        "levelConfig": {"xpCurrencyId": "e_resource_xp", "levels": [{}, {"threshold": 30}]}}})"});
    EXPECT_EQ(NextThreshold(Mastery), 0);

    // This gain takes the player to level 3 and so past the required level 2, but the xp that
    // opened the track is not counted on it.
    GainXp(250);
    EXPECT_FALSE(Record().level_state().contains(Mastery));
    EXPECT_EQ(NextThreshold(Mastery), 30);

    // The track now takes 30 of the 35 xp for its second level, which has index 1, and keeps 5.
    GainXp(35);
    EXPECT_EQ(State(Mastery).level_index(), 1);
    EXPECT_EQ(State(Mastery).xp_in_level(), 5);
}

TEST_F(LevelManagerTest, LoweredThresholdsAreCaughtUpWithAfterATearDown) {
    GainXp(60);
    UseLevels(R"({}, {"threshold": 50}, {"threshold": 50})");
    // The 60 xp held already exceed the new threshold of 50, yet the level moves only once the
    // registry has been torn down and the player is looked at again.
    EXPECT_EQ(Player().PlayerLevel(), 1);
    Registry::TearDown();
    EXPECT_EQ(Player().PlayerLevel(), 2);
}

TEST_F(LevelManagerTest, MistaggedTemplatesAreReportedAndIgnored) {
    UseContent(
        {R"({"entityTemplateId": 900001, "tags": ["LevelConfig"], "components": {"feature": {}}})",
         R"({"entityTemplateId": 900002, "tags": ["LevelConfig"], "components": {"levelConfig": {"xpCurrencyId": "e_resource_xp"}}})"});
    // A track needs both components, and each template lacks one of them. The gain must still
    // reach the player's own track.
    GainXp(1);
    EXPECT_THAT(Record().level_state(), ElementsAre(Key(PlayerTrack)));
    EXPECT_TRUE(TookError("900001 had a level config tag but was not a level config"));
    EXPECT_TRUE(TookError("900002 had a level config tag but was not a feature"));
}

} // namespace
} // namespace glimmer
