/*
 * Checks the daily bonuses against a sandboxed player and a clock that PassTime moves on. An
 * update deals cards or a ladder into the player's record. A claim then takes one card or rung,
 * and the tests read back the grants, the claimable counts and the stamp of the deal. Dealing has
 * to come first, since a claim before it is refused. Timing is tested at its edges: an opening
 * hour that follows the device's offset, cooldowns that must be exceeded and not just reached, and
 * commands or questions whose time differs from the clock's.
 */
#include "app/Registry.h"
#include "base/ServiceLocator.h"
#include "base/services/LocalNotifManager.h"
#include "commands/dailybonus/DailyBonusCommands.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "meta/dailybonus/DailyBonusClaimPolicies.h"
#include "meta/dailybonus/DailyBonusImplementations.h"
#include "meta/dailybonus/DailyBonusManager.h"
#include "player/RandomManager.h"
#include "simulation/ScriptedCommands.h"
#include "support/game/CommandTest.h"
#include "support/game/Grants.h"
#include "support/game/Texts.h"

namespace glimmer {
namespace {

using namespace testing;
using KnownETs::MainDailyBonusEtid;
using test::GrantLines;
using test::Lines;

constexpr int LadderEtid = KnownETs::DailyBonusRvLadder;
// The grant subject whose amounts GetCoins counts; the first test relies on this when it adds up
// the wallet.
constexpr int Gems = KnownETs::Coins;
constexpr int TileCoins = KnownETs::ResourceTileUpgrade;

class DailyBonusTest : public test::CommandTest {
protected:
    // Two finished games are enough to open the main bonus, while one is not, as the test of the
    // hidden bonus shows. Lowering this number would close the bonus for the tests that rely on
    // the fixture.
    DailyBonusTest() {
        GivePlayer(R"({"playerStats": {"gamesPlayed": 2}})");
        SetVariant("daily_bonus_rv_ladder", 1);
    }

    static DailyBonusManager& Bonuses() { return Player().DailyBonuses(); }
    // Dereferences the result of GetState without a check, so a test runs Update for the bonus
    // before it calls this. The reference points at live state; a test that compares before and
    // after has to take a copy.
    static const game::DailyBonusState& State(int etid) { return *Bonuses().GetState(etid); }
    static const game::DailyBonusRandomCardsPersistentState& Cards() {
        return State(MainDailyBonusEtid).random_cards();
    }

    static void Update(int etid) { Run(UpdateDailyBonusStateCommand::Create({.DailyBonusEntityTemplateId = etid})); }
    // Builds the command without running it, so that the same claim can go to Claimed when it
    // should pay and to Refusal when it should fail. The index is a card's position or a ladder's
    // rung, with -1 for the ladder's free reward.
    static game::PlayerCommand Claim(int etid, int index) {
        return ClaimDailyBonusCommand::Create({.DailyBonusEntityTemplateId = etid, .ClaimedIndex = index});
    }
    static GrantLines Claimed(int etid, int index) {
        return Lines(Run(Claim(etid, index)).generic_grants_command_result().grants());
    }

    /// The reminders that a full schedule would queue, as seconds from now and their texts.
    static std::vector<std::pair<int, std::string>> Reminders() {
        test::UseEnglishTexts();
        // A fresh manager for each call keeps the reminders of an earlier call out of the result,
        // which the last test needs because it asks three times.
        LocalNotifManager& notifications = ServiceLocator::LocalNotifs.Emplace();
        Bonuses().ScheduleDailyBonusNotifications(Now());
        std::vector<std::pair<int, std::string>> reminders;
        for (const PendingNotification& pending : notifications.PendingNotifications()) {
            reminders.emplace_back(pending.TimeOffsetSeconds, pending.Body);
        }
        return reminders;
    }
};

TEST_F(DailyBonusTest, TwoClaimsPayTheFirstCardThenTheSecondAndAThirdIsRefused) {
    EXPECT_TRUE(Bonuses().HasClaimableReward(MainDailyBonusEtid, Now()));
    EXPECT_TRUE(Bonuses().DailyBonusUpdateRequired(MainDailyBonusEtid, Now()));
    // The bonus already counts as claimable here, yet no cards have been dealt, so the claim is
    // refused until an update has run.
    EXPECT_EQ(Refusal(Claim(MainDailyBonusEtid, 0)), "Failed to claim daily bonus reward!");

    Update(MainDailyBonusEtid);
    EXPECT_FALSE(Bonuses().DailyBonusUpdateRequired(MainDailyBonusEtid, Now()));
    const game::Grant first = Cards().first_card(), second = Cards().second_card();
    // Seven missed cards and the two that can be won make a set of nine.
    EXPECT_EQ(Cards().missed_cards_size(), 7);
    // The two winning cards must differ in subject or amount. If they were equal, the checks below
    // could not tell whether the claims pay them in the right order.
    EXPECT_FALSE(first.grant_subject_id() == second.grant_subject_id() &&
                 first.grant_amount() == second.grant_amount());
    EXPECT_EQ(Bonuses().GetNumClaimableRewards(MainDailyBonusEtid, Now()), 2);

    const int gemsBefore = Player().GetCoins(Now());
    // The index is just the position that the player turned over. The first claim pays first_card
    // wherever that is, and the position is kept so that it cannot be picked again.
    EXPECT_EQ(Claimed(MainDailyBonusEtid, 4), Lines(std::vector{first}));
    EXPECT_EQ(Cards().first_card_player_index(), 4);
    EXPECT_EQ(Bonuses().GetNumClaimableRewards(MainDailyBonusEtid, Now()), 1);
    // One claim is left, but it does not count as free: of the two cards, just the first is.
    EXPECT_FALSE(Bonuses().HasClaimableFreeReward(MainDailyBonusEtid, Now()));

    // The card that lies face up cannot be picked again as the second.
    EXPECT_EQ(Refusal(Claim(MainDailyBonusEtid, 4)), "Failed to claim daily bonus reward!");
    EXPECT_TRUE(TookError("could not match grant provided"));
    EXPECT_EQ(Claimed(MainDailyBonusEtid, 7), Lines(std::vector{second}));
    EXPECT_EQ(Bonuses().GetNumClaimableRewards(MainDailyBonusEtid, Now()), 0);
    EXPECT_FALSE(Bonuses().HasClaimableReward(MainDailyBonusEtid, Now()));

    // A copy, because State returns a reference into the record and would otherwise be compared
    // with itself after the refused claim.
    const game::DailyBonusState before = State(MainDailyBonusEtid);
    EXPECT_EQ(Refusal(Claim(MainDailyBonusEtid, 2)), "Failed to claim daily bonus reward!");
    EXPECT_TRUE(TookError("could not match grant provided"));
    EXPECT_EQ(State(MainDailyBonusEtid).SerializeAsString(), before.SerializeAsString());
    EXPECT_EQ(State(MainDailyBonusEtid).streak(), 2);

    // A card may pay something other than gems, which must not count towards the wallet. With a
    // first card of 5 gems and a second of tile coins, the balance has to rise by 5.
    const auto gemsOf = [](const game::Grant& card) {
        return card.grant_subject_id() == Gems ? card.grant_amount() : 0;
    };
    EXPECT_EQ(Player().GetCoins(Now()), gemsBefore + gemsOf(first) + gemsOf(second));
}

TEST_F(DailyBonusTest, TheNextSetIsDealtOnceTheOpeningHourHasPassed) {
    // The sandbox starts at 12:00 UTC; the device lies five hours behind, so claims open at 14:00 UTC.
    Record().set_utc_offset_seconds(-18000);
    PassTime(1.5h); // 13:30 UTC, 08:30 on the device
    Update(MainDailyBonusEtid);
    // The day on which the sandbox clock starts; the expected dates here depend on it.
    const DateTime today = DateTime::Utc(2026, 3, 11);
    // The stamp is the latest opening hour that has passed, not the time of the update. At 13:30
    // today's 14:00 is still ahead, so the set belongs to 14:00 on 10 March.
    EXPECT_EQ(ToDateTime(State(MainDailyBonusEtid).state_generation_date()), today.AddHours(14 - 24));
    EXPECT_EQ(Bonuses().TimeUntilClaimable(MainDailyBonusEtid, Now()), TimeSpan::FromMinutes(30));
    Claimed(MainDailyBonusEtid, 0);
    Claimed(MainDailyBonusEtid, 1);
    EXPECT_FALSE(Bonuses().DailyBonusUpdateRequired(MainDailyBonusEtid, Now()));

    PassTime(1.5h); // 15:00 UTC, 10:00 on the device
    // Today's opening at 14:00 has passed, so the next is tomorrow's: from 15:00 that is 23 hours.
    EXPECT_EQ(Bonuses().TimeUntilClaimable(MainDailyBonusEtid, Now()), TimeSpan::FromHours(23));
    ASSERT_TRUE(Bonuses().DailyBonusUpdateRequired(MainDailyBonusEtid, Now()));
    Update(MainDailyBonusEtid);
    EXPECT_EQ(ToDateTime(State(MainDailyBonusEtid).state_generation_date()), today.AddHours(14));
    EXPECT_EQ(Bonuses().GetNumClaimableRewards(MainDailyBonusEtid, Now()), 2);
    EXPECT_FALSE(Cards().first_card_claimed());
    // Dealing a new set keeps the streak that the claims of the old one left.
    EXPECT_EQ(State(MainDailyBonusEtid).streak(), 2);
}

TEST_F(DailyBonusTest, TheOpeningHourFollowsTheDevicesOffsetAtTheTimeAskedAbout) {
    const game::EntityTemplate& bonus = *Player().GetEntityTemplateById(MainDailyBonusEtid);
    const auto policy = ClaimPolicyOf(bonus.components().daily_bonus());
    Record().set_utc_offset_seconds(-18000);
    const DateTime today = DateTime::Utc(2026, 3, 11);
    // Each step moves the clock on from 12:00 UTC; at 09:00 on the device the hour counts as passed. A time three days
    // back is answered for its own day, whatever the clock says.
    for (const auto& [step, next] :
         {std::pair{1.5h, today.AddHours(14)}, {0.5h, today.AddHours(38)}, {1.0h, today.AddHours(38)}}) {
        // The steps add up: the loop asks at 13:30, 14:00 and 15:00 UTC. The middle one is the
        // edge, where the next claim moves from 14 to 38 hours after midnight.
        PassTime(step);
        for (const int daysBack : {0, 3}) {
            const DateTime asked = Now().AddDays(-daysBack);
            EXPECT_EQ(policy->NextClaimDate(bonus, Player(), asked), next.AddDays(-daysBack)) << asked.ToString();
            // Today's claim date lies a day before the next one, so before the opening hour it
            // falls on the previous calendar day: asked at 13:30, it is yesterday at 14:00.
            EXPECT_EQ(policy->TodaysClaimDate(bonus, Player(), asked), next.AddDays(-daysBack).AddHours(-24));
        }
    }
    EXPECT_EQ(policy->SecondsBetweenClaims(Player(), Now()), 86400);
}

TEST_F(DailyBonusTest, AnUpdateHeldPastTheOpeningHourDecidesAsAtItsOwnTime) {
    test::ScriptedCommands commands;
    Restart(commands.Table);
    Record().set_utc_offset_seconds(-18000); // claims open at 14:00 UTC
    Update(MainDailyBonusEtid);
    Claimed(MainDailyBonusEtid, 0);
    Claimed(MainDailyBonusEtid, 1);
    const DateTime today = DateTime::Utc(2026, 3, 11);
    PassTime(110min); // 13:50 UTC
    // Taken after the claims and before the update is queued, so that both players start from the
    // same state. The type needs its namespace because Player() of the fixture hides the name
    // here.
    glimmer::Player copy(Record());

    const Promise<CommandResult> gate;
    // This command occupies the queue until the gate opens, which keeps the update behind it from
    // running at 13:50.
    const auto slow = Enqueue(commands.Waiting([&](CommandContext&) { return gate.GetTask(); }));
    // Read before the clock moves on, since the copy below has to be updated as at this time.
    const DateTime enqueued = Now();
    const auto held = Enqueue(UpdateDailyBonusStateCommand::Create({.DailyBonusEntityTemplateId = MainDailyBonusEtid}));
    PassTime(20min); // 14:10 UTC: the next set would be due by the clock
    gate.SetResult(Ok());
    ASSERT_TRUE(held.IsCompleted() && held.Result().successful());
    // The update ran at 14:10 but was queued at 13:50, so the set still carries yesterday's 14:00,
    // ten hours before today's midnight.
    EXPECT_EQ(ToDateTime(State(MainDailyBonusEtid).state_generation_date()), today.AddHours(-10));

    // The same deed on a copy of the player, at the same time, decides alike.
    copy.Init(ServiceLocator::GlobalEntityTemplateManager.Shared(), enqueued);
    copy.InitializeExperiments({});
    {
        const CommandDraws draws(copy.Record());
        copy.DailyBonuses().DoUpdate(MainDailyBonusEtid, enqueued);
    }
    EXPECT_EQ(copy.DailyBonuses().GetState(MainDailyBonusEtid)->SerializeAsString(),
              State(MainDailyBonusEtid).SerializeAsString());
    // Run at 14:10, the same update deals today's set.
    Update(MainDailyBonusEtid);
    EXPECT_EQ(ToDateTime(State(MainDailyBonusEtid).state_generation_date()), today.AddHours(14));
}

TEST_F(DailyBonusTest, TheLastCooldownVariantThatPassesApplies) {
    // Each call replaces the content with a single bonus built from the given variants. The
    // content of the last call stays in place, and the end of the test deals from it.
    const auto cooldownOf = [](std::string_view variants) {
        UseContent({fmt::format(R"({{"entityTemplateId": 604990, "components": {{"dailyBonus": {{
            "experimentalCooldown": {{"variants": [{}]}}, "randomCards": {{"cardCount": 2, "lootTableEntityTemplateId": 604001}}}}}}}})",
                                variants)});
        return ClaimPolicyOf(Player().GetEntityTemplateById(604990)->components().daily_bonus())
            ->SecondsBetweenClaims(Player(), Now());
    };
    // The fixture's player has finished two games, so a minimum of 1 passes and the minimum of 9
    // below fails.
    constexpr auto Passes = R"("requirements": {"unlock": [{"requirementType": "GamesCompletedRequirement",
        "checkType": "GreaterThanOrEqualTo", "checkAmount": 1}]})";
    constexpr auto Fails = R"("requirements": {"unlock": [{"requirementType": "GamesCompletedRequirement",
        "checkType": "GreaterThanOrEqualTo", "checkAmount": 9}]})";
    // The second variant passes and the third does not, so the answer is 2: the search neither
    // stops at the first match nor takes the last entry regardless.
    EXPECT_EQ(cooldownOf(fmt::format(R"({{"rewardFrequencySeconds": 1}}, {{"rewardFrequencySeconds": 2, {}}},
        {{"rewardFrequencySeconds": 3, {}}})",
                                     Passes, Fails)),
              2);
    // When no variant passes, the first one serves as the fallback.
    EXPECT_EQ(cooldownOf(fmt::format(R"({{"rewardFrequencySeconds": 1, {}}}, {{"rewardFrequencySeconds": 2, {}}})",
                                     Fails, Fails)),
              1);
    EXPECT_EQ(cooldownOf(R"({"rewardFrequencySeconds": 1}, {"rewardFrequencySeconds": 2, "requirements": {}})"), 2);
    // Content without a variant has no cooldown to give: once dealt, the bonus is never due again.
    EXPECT_EQ(cooldownOf(""), 0);
    Update(604990);
    Claimed(604990, 0);
    Claimed(604990, 1);
    PassTime(48h);
    EXPECT_FALSE(Bonuses().DailyBonusUpdateRequired(604990, Now()));
    EXPECT_FALSE(Bonuses().HasClaimableReward(604990, Now()));
}

TEST_F(DailyBonusTest, RequirementsAreCheckedAtTheTimeAskedAbout) {
    // Installed now: a day on, the second free reward, rung list and cooldown apply, whatever the clock says.
    *Record().mutable_install_date() = ToTimestamp(Now());
    constexpr auto ADayIn = R"({"requirementType": "DaysSinceInstallRequirement", "checkType": "GreaterThanOrEqualTo",
        "checkAmount": 1})";
    // The conditional entry stands last among the cooldowns but first among the free rewards and
    // rung lists. The last cooldown that passes wins, whereas the first reward or list that passes
    // wins, so in this order a day's wait changes all three.
    UseContent({fmt::format(R"({{"entityTemplateId": 604992, "components": {{"dailyBonus": {{
        "lastClaimCooldown": {{"variants": [{{"rewardFrequencySeconds": 10}}, {{"rewardFrequencySeconds": 20, "requirements": {{"unlock": [{0}]}}}}]}},
        "rvLadder": {{"freeRewards": [{{"requirements": [{0}], "grant": {{"grantType": "ResourceGrant", "grantAmount": 5, "grantSubjectId": "e_resource_gems"}}}},
            {{"grant": {{"grantType": "ResourceGrant", "grantAmount": 1, "grantSubjectId": "e_resource_gems"}}}}],
          "rvRewardLadder": [{{"requirements": [{0}], "grants": [{{"grantType": "ResourceGrant", "grantAmount": 7, "grantSubjectId": "e_resource_gems"}}]}},
            {{"grants": [{{"grantType": "ResourceGrant", "grantAmount": 3, "grantSubjectId": "e_resource_gems"}}]}}],
          "rvLadderResetSeconds": 86400}}}}}}}})",
                            ADayIn)});
    const game::DailyBonusSystemComponent& bonus = Player().GetEntityTemplateById(604992)->components().daily_bonus();
    const auto policy = ClaimPolicyOf(bonus);
    for (const auto& [days, free, rung, cooldown] : {std::tuple{0, 1, 3, 10}, {1, 5, 7, 20}}) {
        const DateTime asked = Now().AddDays(days);
        EXPECT_EQ(DailyBonusRvLadder::GetFreeReward(bonus.rv_ladder(), Player(), asked).grant_amount(), free);
        const std::vector<game::Grant> rungs =
            DailyBonusRvLadder::GetRVRewardLadder(bonus.rv_ladder(), Player(), asked);
        // On day 1 both rung lists pass, yet one rung comes back: the lists are alternatives and
        // are not joined. The check also guards the index below.
        ASSERT_EQ(rungs.size(), 1u);
        EXPECT_EQ(rungs[0].grant_amount(), rung);
        EXPECT_EQ(policy->SecondsBetweenClaims(Player(), asked), cooldown) << days;
    }
}

TEST_F(DailyBonusTest, TheOfferCooldownEndsStrictlyAfterItsLength) {
    UseContent({R"({"entityTemplateId": 604991, "components": {"dailyBonus": {
        "experimentalCooldown": {"variants": [{"rewardFrequencySeconds": 3600}]}, "randomCards": {"cardCount": 2, "lootTableEntityTemplateId": 604001}}}})"});
    Update(604991);
    const DateTime dealt = Now();
    Claimed(604991, 0);
    PassTime(1h);
    // At exactly 3600 seconds the cooldown still holds; one second more ends it. The claim was
    // made at the moment of the deal, so the hour is the same counted from either.
    EXPECT_FALSE(Bonuses().DailyBonusUpdateRequired(604991, Now()));
    PassTime(1s);
    ASSERT_TRUE(Bonuses().DailyBonusUpdateRequired(604991, Now()));
    Update(604991);
    // With a cooldown the stamp is the time of the update itself, unlike the opening hour's stamp.
    EXPECT_EQ(ToDateTime(State(604991).state_generation_date()), dealt.AddSeconds(3601));
    // The set has two cards and both can be won, which leaves none to be missed.
    EXPECT_EQ(State(604991).random_cards().missed_cards_size(), 0);
}

TEST_F(DailyBonusTest, TheLadderPaysItsFreeRewardOnceADayAndOnlyItsNextRung) {
    StartTileCollection(); // for the chest on its fourth rung
    EXPECT_EQ(Bonuses().GetNumClaimableRewards(LadderEtid, Now()), 0);
    Update(LadderEtid);
    // Six is the free reward plus five rungs.
    EXPECT_EQ(Bonuses().GetNumClaimableRewards(LadderEtid, Now()), 6);

    EXPECT_EQ(Claimed(LadderEtid, -1), (GrantLines{{Gems, 2}}));
    EXPECT_FALSE(Bonuses().HasClaimableFreeReward(LadderEtid, Now()));
    EXPECT_EQ(Bonuses().TimeUntilClaimable(LadderEtid, Now()), TimeSpan::FromHours(24));
    EXPECT_EQ(Refusal(Claim(LadderEtid, -1)), "Failed to claim daily bonus reward!");

    // Rungs have to be taken in order: rung 1 is refused while rung 0 is unclaimed, and a rung
    // already paid is refused too.
    EXPECT_EQ(Refusal(Claim(LadderEtid, 1)), "Failed to claim daily bonus reward!");
    EXPECT_EQ(Claimed(LadderEtid, 0), (GrantLines{{TileCoins, 30}}));
    EXPECT_EQ(Refusal(Claim(LadderEtid, 0)), "Failed to claim daily bonus reward!");
    EXPECT_EQ(Claimed(LadderEtid, 1), (GrantLines{{KnownETs::ResourceSwap, 2}}));
    EXPECT_EQ(Claimed(LadderEtid, 2), (GrantLines{{Gems, 3}}));
    EXPECT_THAT(Claimed(LadderEtid, 3), Not(IsEmpty())); // the wooden chest's roll
    EXPECT_EQ(Bonuses().GetNumClaimableRewards(LadderEtid, Now()), 1);
    EXPECT_EQ(Claimed(LadderEtid, 4), (GrantLines{{Gems, 5}}));
    EXPECT_EQ(Bonuses().GetNumClaimableRewards(LadderEtid, Now()), 0);
    EXPECT_EQ(Refusal(Claim(LadderEtid, 5)), "Failed to claim daily bonus reward!");

    PassTime(24h);
    // The two parts come due a second apart. After exactly 24 hours the free reward can be claimed
    // again, but the ladder resets only once its 86400 seconds have been exceeded.
    EXPECT_FALSE(Bonuses().DailyBonusUpdateRequired(LadderEtid, Now()));
    EXPECT_EQ(Bonuses().GetNumClaimableRewards(LadderEtid, Now()), 1); // the free reward is due again
    PassTime(1s);
    ASSERT_TRUE(Bonuses().DailyBonusUpdateRequired(LadderEtid, Now()));
    Update(LadderEtid);
    // Here -1 means that no rung has been claimed since the reset, so rung 0 is next.
    EXPECT_EQ(State(LadderEtid).rv_ladder().last_rv_ladder_index_claimed(), -1);
    EXPECT_EQ(Bonuses().GetNumClaimableRewards(LadderEtid, Now()), 6);
}

TEST_F(DailyBonusTest, AHiddenOrMissingBonusOffersNothing) {
    // The features offer their parts of the hubs once a process, as the game does at start-up.
    Registry::InstallFeatures();
    GivePlayer(R"({"playerStats": {"gamesPlayed": 1}})");
    EXPECT_FALSE(Bonuses().HasClaimableReward(MainDailyBonusEtid, Now()));
    const auto ready = ParseProtoJson<game::Requirement>(R"({"requirementType": "DailyBonusUnlockedAndReadyRequirement",
        "checkType": "GreaterThanOrEqualTo", "checkAmount": 1, "checkSubjectId": 92836})");
    EXPECT_FALSE(RequirementManager::CheckRequirement(ready, Player(), Now()));
    GivePlayer(R"({"playerStats": {"gamesPlayed": 2}})");
    EXPECT_TRUE(RequirementManager::CheckRequirement(ready, Player(), Now()));

    // Two different failures: this id has a template without a daily bonus, while 604999 has no
    // template at all. Both calls answer zero and report an error instead of throwing.
    EXPECT_EQ(Bonuses().GetNumClaimableRewards(TileCoins, Now()), 0);
    EXPECT_TRUE(TookError(fmt::format("Daily bonus was null!{}", TileCoins)));
    EXPECT_EQ(Bonuses().TimeUntilClaimable(604999, Now()), TimeSpan::Zero());
    EXPECT_TRUE(TookError("Couldn't find daily bonus manager by id 604999"));
    EXPECT_TRUE(TookError("Failed to find entity template"));
}

TEST_F(DailyBonusTest, RemindersGoOutWhileTheFirstCardWaits) {
    // Neither bonus has been updated yet, so there is nothing to remind of.
    EXPECT_THAT(Reminders(), IsEmpty());
    Record().set_utc_offset_seconds(-18000);
    PassTime(1.5h);
    Update(MainDailyBonusEtid);
    Update(LadderEtid);
    Claimed(LadderEtid, -1);
    const std::vector reminders = Reminders();
    ASSERT_EQ(reminders.size(), 31u);
    for (int k = 0; k < 30; ++k) {
        // It is 13:30 and claims open at 14:00, so the first reminder is due in 1800 seconds, the
        // second in 88200, and so on for thirty days.
        EXPECT_EQ(reminders[k].first, 1800 + k * 86400);
        EXPECT_EQ(reminders[k].second, "Your daily bonus is ready! Pick a card and see what you win.");
    }
    EXPECT_EQ(reminders[30], std::pair(86400, std::string("Your free daily reward is waiting for you.")));

    Claimed(MainDailyBonusEtid, 3);
    // Claiming the first card drops all thirty card reminders although the second card is still
    // unclaimed. The ladder's reminder is unaffected.
    EXPECT_THAT(Reminders(), ElementsAre(Pair(86400, _)));
}

} // namespace
} // namespace glimmer
