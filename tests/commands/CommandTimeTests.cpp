#include "base/ServiceLocator.h"
#include "commands/account/AdCommands.h"
#include "commands/account/InterstitialCommands.h"
#include "commands/account/SessionCommands.h"
#include "commands/achievements/AchievementCommands.h"
#include "commands/album/AlbumCommands.h"
#include "commands/economy/LevelManager.h"
#include "commands/economy/ResourceCommands.h"
#include "commands/economy/RewardCommands.h"
#include "commands/match/LocalMatchCommands.h"
#include "commands/match/StreakCommands.h"
#include "commands/match/TurnCommands.h"
#include "commands/pickprize/PickPrizeCommands.h"
#include "commands/racemode/RaceModeCommands.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "game/racemode/RaceModeTestContent.h"
#include "meta/decoration/DecorationCommands.h"
#include "meta/pickprize/PickPrizeManager.h"
#include "meta/temple/TempleCommands.h"
#include "meta/temple/TempleManager.h"
#include "player/GrantContext.h"
#include "simulation/Enqueue.h"
#include "simulation/ScriptedCommands.h"
#include "support/game/Achievements.h"
#include "support/game/CommandTest.h"
#include "support/game/Grants.h"

#include <fmt/format.h>

namespace glimmer {
namespace {

constexpr int AlbumEvent = 4242;
constexpr int Achievement = 609'901;
constexpr int Task = 731'901;
constexpr char MatchId[] = "timed-match";

/// A command held in the queue behind a slow one runs long after its tap, on a clock that has moved on: what it
/// stamps must still be the time it was enqueued at.
class CommandTimeTest : public test::CommandTest {
protected:
    CommandTimeTest() {
        Restart(_commands.Table);
        SetVariant("temple", 1);
        GivePlayer(R"({"playerStats": {"gamesPlayed": 10}})");
        ServiceLocator::Temple.Emplace();
    }

    /// A track of experience that opens at `opens` (Unix seconds).
    void UseTrackOpeningAt(int track, int64_t opens) {
        UseContent({fmt::format(R"({{"entityTemplateId": {}, "tags": ["LevelConfig"], "components": {{
            "feature": {{"requirements": {{"unlock": [
                {{"requirementType": "UnixTimestampRequirement", "checkType": "GreaterThanOrEqualTo", "checkAmount": {}}}]}}}},
            "levelConfig": {{"xpCurrencyId": "e_resource_xp", "levels": [{{}}, {{"threshold": 1000}}]}}}}}})",
                                track, opens)});
    }

    /// Enqueues `command` now, lets `wait` pass before it runs and gives the time it was enqueued at.
    DateTime RunLater(game::PlayerCommand command, Seconds wait) {
        const Promise<CommandResult> gate;
        const auto slow = Enqueue(_commands.Waiting([&](CommandContext&) { return gate.GetTask(); }));
        const DateTime enqueued = Now();
        const auto held = Enqueue(std::move(command));
        PassTime(wait);
        gate.SetResult(Ok());
        EXPECT_TRUE(slow.IsCompleted() && held.IsCompleted());
        EXPECT_TRUE(held.Result().successful()) << held.Result().error_message();
        _held = held.Result();
        return enqueued;
    }

    test::ScriptedCommands _commands;
    /// What the command held by `RunLater` answered.
    CommandResult _held;
};

TEST_F(CommandTimeTest, ACommandRunAfterAWaitStampsTheTimeItWasEnqueuedAt) {
    struct Case {
        std::string Name;
        std::function<game::PlayerCommand()> Command;
        /// The stamped time, and what it should be for a command enqueued at the given time.
        std::function<DateTime()> Stamped;
        std::function<DateTime(DateTime)> Expected;
    };
    const std::vector<Case> cases{
        {"rewarded pickaxe cool-down",
         [] { return TemplePurchasePickaxeCommand::Create({.Rv = true, .ResourceEtid = 0, .Cost = 0, .Amount = 1}); },
         [] { return ToDateTime(Record().temple_state().rv_cooldown_timestamp()); },
         [](DateTime at) { return at + TimeSpan::FromHours(24); }},
        {"album wheel cool-down",
         [] { return AlbumEventAlbumPackPrizeWheelUsedCommand::Create({.AlbumEventEtid = AlbumEvent}); },
         [] {
             return ToDateTime(Record()
                                   .album_state()
                                   .album_event_states()
                                   .at(AlbumEvent)
                                   .next_album_pack_wheel_spin_available_time());
         },
         [](DateTime at) { return at + TimeSpan::FromHours(2); }},
        {"turn timer start",
         [] {
             (*Record().mutable_player_turn_states())[MatchId].set_round_index(0);
             return TurnTimerStartCommand::Create(MatchId);
         },
         [] { return ToDateTime(Record().player_turn_states().at(MatchId).turn_timer_started_at()); },
         [](DateTime at) { return at; }},
        {"local match move", [] { return CreateLocalMatchCommand::Create({.UniqueId = MatchId}); },
         [] { return FromUnixTime(Record().local_matches().at(MatchId).last_move_on()); },
         [](DateTime at) { return FromUnixTime(ToUnixSeconds(at)); }},
        {"album state made by a command",
         [] {
             Record().mutable_album_state()->mutable_album_event_states()->erase(AlbumEvent);
             return AlbumCardsNewCardsSeenCommand::Create({.AlbumEventEtid = AlbumEvent});
         },
         [] {
             return ToDateTime(Record()
                                   .album_state()
                                   .album_event_states()
                                   .at(AlbumEvent)
                                   .next_album_pack_wheel_spin_available_time());
         },
         [](DateTime at) { return at; }},
        {"achievement state made by a score",
         [] {
             UseContent({test::AchievementContent(Achievement, "CompleteMatch", {5}, R"("endOfDay": {})")});
             Record().mutable_achievement_states()->erase(Achievement);
             return ScoreAchievementCommand::Create({.EntityTemplateId = Achievement, .Score = 1});
         },
         [] { return ToDateTime(Record().achievement_states().at(Achievement).created_at()); },
         [](DateTime at) { return at; }},
        {"end-of-day reset of a score",
         [] {
             UseContent({test::AchievementContent(Achievement, "CompleteMatch", {5}, R"("endOfDay": {})")});
             return ScoreAchievementCommand::Create({.EntityTemplateId = Achievement, .Score = 1});
         },
         [] { return ToDateTime(Record().achievement_states().at(Achievement).reset_at()); },
         // On a device in UTC: the midnight after the day of the tap.
         [](DateTime at) { return DateTime::Utc(at.Year(), at.Month(), at.Day()).AddDays(1); }},
        {"league booster granted",
         [] {
             UseContent({R"({"entityTemplateId": "e_feature_leagues_booster", "components": {
                 "feature": {"requirements": {"unlock": []}},
                 "leagueBooster": {"tiers": [{"durationSeconds": 1800, "multiplierPercent": 50}]}}})"});
             Record().clear_league_booster();
             return RewardGrantsCommand::Create(
                 {.Rewards = {test::MakeGrant(game::LeagueBoosterGrant, 0, 1, R"("expiringSeconds": 600)")},
                  .GrantContextType = GrantContextType::Event});
         },
         [] { return ToDateTime(Record().league_booster().expiration()); },
         [](DateTime at) { return at + TimeSpan::FromSeconds(600); }},
        {"weaker discount queued behind a stronger one",
         [] {
             Record().clear_discounted_resources();
             game::DiscountedResource& stronger = *Record().add_discounted_resources();
             stronger.set_entity_template_id(KnownETs::Coins);
             stronger.set_discount_percentage(30);
             *stronger.mutable_expires_at() = ToTimestamp(Now() + TimeSpan::FromHours(1));
             return RewardGrantsCommand::Create(
                 {.Rewards = {test::MakeGrant(game::DiscountedResourceGrant, KnownETs::Coins, 20,
                                              R"("expiringSeconds": 600)")},
                  .GrantContextType = GrantContextType::Event});
         },
         [] { return ToDateTime(Record().discounted_resources().rbegin()->expires_at()); },
         [](DateTime at) { return at + TimeSpan::FromSeconds(3600 + 600); }},
        {"pick-a-prize cool-down",
         [] {
             Record().mutable_pick_prize_states()->erase(PickPrizeManager::Etid);
             return PickPrizeExitCommand::Create({.Etid = PickPrizeManager::Etid});
         },
         [] { return ToDateTime(Record().pick_prize_states().at(PickPrizeManager::Etid).cooldown_timestamp()); },
         [](DateTime at) { return at + TimeSpan::FromSeconds(PickPrizeManager::Component().cooldown()); }},
        {"session start", [] { return StartSessionCommand::Create(); },
         [] { return ToDateTime(Record().session_time()); }, [](DateTime at) { return at; }},
        {"race start",
         [] {
             UseContent({test::RaceModeContent()});
             return RaceModeStartRoundCommand::Create();
         },
         [] { return ToDateTime(Record().race_mode_state().ends_at()); },
         [](DateTime at) { return at + TimeSpan::FromSeconds(7200); }},
        {"cross-promotion impression", [] { return RecordXPromoImpressionCommand::Create({.XpromoId = 5}); },
         [] { return FromUnixTime(Record().xpromo_cooldown().at(5)); },
         [](DateTime at) { return FromUnixTime(ToUnixSeconds(at)); }},
        {"interstitial seen",
         [] {
             return RecordForcedInterstitialViewedCommand::Create(
                 {.PlacementId = "test", .EntityTemplateId = KnownETs::InterstitialAdEtid});
         },
         [] { return ToDateTime(Record().ads_last_forced_timestamp()); }, [](DateTime at) { return at; }},
    };
    for (const Case& test : cases) {
        for (const Seconds wait : {Seconds(3 * 3600), Seconds(26 * 3600)}) {
            SCOPED_TRACE(fmt::format("{} after {} s", test.Name, wait.count()));
            const DateTime enqueued = RunLater(test.Command(), wait);
            EXPECT_EQ(ToUnixSeconds(test.Stamped()), ToUnixSeconds(test.Expected(enqueued)));
        }
    }
}

// A chest's prizes that are offered only until an hour after its grant was enqueued are given however late it runs.
TEST_F(CommandTimeTest, AChestOpenedAfterAWaitGivesThePrizesOfItsOwnTime) {
    const int64_t offerEnds = ToUnixSeconds(Now()) + 3600;
    UseContent({fmt::format(R"({{"entityTemplateId": "e_timed_chest", "components": {{"lootTable": {{"rolls": [
        {{"rollCount": 1, "rollType": "All", "outcomes": [{{"grants": [
            {{"grantType": "ResourceGrant", "grantAmount": 9, "grantSubjectId": 92653, "requirements": [
                {{"requirementType": "UnixTimestampRequirement", "checkType": "LessThan", "checkAmount": {}}}]}},
            {{"grantType": "ResourceGrant", "grantAmount": 1, "grantSubjectId": 92653}}]}}]}}]}}}}}})",
                            offerEnds)});
    GivePlayer(R"({"wallet": {"92653": 0}})");

    RunLater(RewardGrantsCommand::Create({.Rewards = {test::MakeGrant(game::LootTableGrant, Etid("e_timed_chest"), 1)},
                                          .GrantContextType = GrantContextType::Event}),
             Seconds(3 * 3600));

    EXPECT_EQ(Player().GetCoins(Now()), 10);
}

// A pick on a jackpot stage turns over the jackpot of its own time: a set's currency that the stage shows is the one
// that the board showed as the pick was tapped, whatever an expiry since has changed.
TEST_F(CommandTimeTest, APickRunAfterAWaitTurnsOverTheJackpotThatItsOwnTimeShows) {
    // The second stage always loses, so that its jackpot is among the cards turned over.
    UseContent({R"({"entityTemplateId": "e_feature_pick_prize", "components": {"pickPrize": {"stages": [
        {"cards": 2, "loot": {"rolls": [{"rollCount": 1, "rollType": "Uniform", "outcomes": [
            {"grants": [{"grantType": "ResourceGrant", "grantAmount": 1, "grantSubjectId": "e_resource_coins"}]}]}]}},
        {"cards": 3, "jackpot": true, "minLoseChance": 100, "maxLoseChance": 100, "loot": {"rolls": [
            {"rollCount": 1, "rollType": "Uniform", "outcomes": [
            {"grants": [{"grantType": "TileSetCurrencyGrant", "minAmount": 4, "maxAmount": 40, "metaData": "show"}]},
            {"grants": [{"grantType": "ResourceGrant", "grantAmount": 2, "grantSubjectId": "e_resource_coins"}]}]}]}}]}}})"});
    StartTileCollection();
    Player().SetCounter("collection_set_unlocked", 1);
    // Until the first style is bought, a currency is exactly the first style's price: the collection level that
    // lifts this runs out within the hour.
    SetVariant("tile_meta_ftue_v2_02", 1);
    Player().GrantExpiringResource(KnownETs::ResourceCollectionLevel, 1, Now(), 3600, GrantContextType::Admin);
    game::PickPrizeState& run = (*Record().mutable_pick_prize_states())[PickPrizeManager::Etid];
    run.set_id(7);
    run.set_stage(1);
    const auto jackpotAt = [&](DateTime when) {
        return PickPrizeManager::JackpotPeekRewards(Player(), run, false, when).at(1).SerializeAsString();
    };
    const std::string shown = jackpotAt(Now());
    const std::string afterTheExpiry = jackpotAt(Now().AddHours(2));

    RunLater(PickPrizeCommand::Create({.Etid = PickPrizeManager::Etid, .Stage = 1}), Seconds(3 * 3600));

    ASSERT_TRUE(Record().pick_prize_states().at(PickPrizeManager::Etid).lost());
    EXPECT_TRUE(std::ranges::any_of(_held.pick_prize_result().reveal(), [&](const game::PickPrizeCard& card) {
        return card.grant().SerializeAsString() == shown;
    })) << "the jackpot shown as the pick was tapped is among the cards";
    EXPECT_NE(shown, afterTheExpiry) << "the expiry changes the jackpot";
}

TEST_F(CommandTimeTest, ARetryTappedInTheCoolDownTakesUpTheLostRunThoughItRunsAfterIt) {
    // A run left at the exit cools down for the content's time. A retry tapped within it still finds the lost run
    // when it runs after the cool-down has passed, and takes it up again instead of a fresh one.
    const double coolDown = PickPrizeManager::Component().cooldown();
    ASSERT_GT(coolDown, 0);
    GivePlayer(R"({"wallet": {"92653": 100}})");
    game::PickPrizeState& run = (*Record().mutable_pick_prize_states())[PickPrizeManager::Etid];
    run.set_id(4);
    run.set_lost(true);
    run.set_cooldown(true);
    *run.mutable_cooldown_timestamp() = ToTimestamp(Now() + TimeSpan::FromSeconds(coolDown / 2));

    RunLater(PickPrizeRetryCommand::Create({.Etid = PickPrizeManager::Etid, .CoinCost = 10}),
             Seconds(static_cast<long>(coolDown)));

    const game::PickPrizeState& retried = Record().pick_prize_states().at(PickPrizeManager::Etid);
    EXPECT_EQ(retried.id(), 4);
    EXPECT_FALSE(retried.lost());
    EXPECT_EQ(retried.retry_count(), 1);
}

TEST_F(CommandTimeTest, AnAchievementHandedOutAfterAWaitLocksInTheGoalOfItsOwnTime) {
    // The first goal is offered only until an hour after the hand-out was enqueued.
    const int64_t offerEnds = ToUnixSeconds(Now()) + 3600;
    UseContent({fmt::format(R"({{"entityTemplateId": {}, "tags": ["Achievement"], "components": {{"achievement": {{
        "lockTierGoals": true, "tiers": [{{"goals": [
            {{"score": 9, "requirements": [{{"requirementType": "UnixTimestampRequirement", "checkType": "LessThan",
                "checkAmount": {}}}]}},
            {{"score": 4}}]}}]}}}}}})",
                            Achievement, offerEnds)});

    RunLater(ReplaceAchievementsInGroupCommand::Create(
                 {.AchievementGroupEtid = KnownETs::DailyTaskAchievementGroup, .AddAchievementEtids = {Achievement}}),
             Seconds(3 * 3600));

    EXPECT_EQ(Record().achievement_states().at(Achievement).locked_in_tier_goals().at(0), 0);
}

// A score of a day's achievement runs out at the end of the day that it was scored on, however late it runs.
TEST_F(CommandTimeTest, AnEndOfDayScoreRunAfterMidnightResetsAtTheEndOfItsOwnDay) {
    UseContent({test::AchievementContent(Achievement, "CompleteMatch", {5}, R"("endOfDay": {})")});
    const DateTime scoredAt =
        RunLater(ScoreAchievementCommand::Create({.EntityTemplateId = Achievement, .Score = 1}), Seconds(26 * 3600));
    EXPECT_EQ(ToDateTime(Record().achievement_states().at(Achievement).reset_at()), scoredAt.Date().AddDays(1));
}

// A roll reads the turn timer's feature at its own time: run late, it does not start a timer that opened after the tap.
TEST_F(CommandTimeTest, ARollRunAfterAWaitStartsTheTurnTimerOnlyIfItsFeatureWasOpenAtItsOwnTime) {
    const int64_t opens = ToUnixSeconds(Now()) + 3600;
    UseContent({fmt::format(R"({{"entityTemplateId": {}, "components": {{"feature": {{"requirements": {{"unlock": [
        {{"requirementType": "UnixTimestampRequirement", "checkType": "GreaterThanOrEqualTo", "checkAmount": {}}}]}}}}}}}})",
                            KnownETs::FeatureTurnTimer, opens)});
    (*Record().mutable_player_turn_states())[MatchId].set_round_index(2);

    RunLater(MatchPlayerTurnRollCommand::Create(MatchId), Seconds(3 * 3600));
    const game::PlayerTurnState& turn = Record().player_turn_states().at(MatchId);
    EXPECT_TRUE(turn.rolled_by_round().at(2));
    EXPECT_FALSE(turn.is_turn_timer_started()) << "the feature opened after the roll was tapped";

    RunLater(MatchPlayerTurnRollCommand::Create(MatchId), Seconds(1));
    EXPECT_TRUE(Record().player_turn_states().at(MatchId).is_turn_timer_started());
}

// The first-time matches that a turn's end scripts are those that the player's content chose at its own time: run late,
// after another set of them took over, it still deals the rack of the set the turn was played in.
TEST_F(CommandTimeTest, ATurnEndRunAfterAWaitDealsTheScriptedRackOfItsOwnTime) {
    const int64_t switches = ToUnixSeconds(Now()) + 3600;
    UseContent({fmt::format(R"({{"entityTemplateId": "e_global_tuning", "components": {{"globalTuning": {{
        "zorbickFtueDefinitions": [
            {{"requirements": [{{"requirementType": "UnixTimestampRequirement", "checkType": "LessThan",
                                 "checkAmount": {}}}],
              "matchesTunings": [{{"lettersByLocale": {{"en-US": {{"startingLettersByTurn": {{"2": "frog"}}}}}}}}]}},
            {{"matchesTunings": [{{"lettersByLocale": {{"en-US": {{"startingLettersByTurn": {{"2": "toad"}}}}}}}}]}}]}}}}}})",
                            switches)});
    (*Record().mutable_player_turn_states())[MatchId].set_ftue_match_index(0);
    const auto endTurn = [] {
        return MatchPlayerTurnEndCommand::Create({.MatchId = MatchId, .MatchLetters = "abcdefg", .Locale = "en-US"});
    };

    RunLater(endTurn(), Seconds(3 * 3600));
    EXPECT_EQ(Record().player_turn_states().at(MatchId).bag_letters_ordered(), "frog");

    Record().mutable_player_turn_states()->at(MatchId).set_round_index(0);
    RunLater(endTurn(), Seconds(1));
    EXPECT_EQ(Record().player_turn_states().at(MatchId).bag_letters_ordered(), "toad");
}

// A bank asked for as the game went to the background, run only after it came back, adds nothing of the time away.
TEST_F(CommandTimeTest, ASessionBankedAfterAWaitAddsOnlyTheTimeUpToItsTap) {
    *Record().mutable_session_time() = ToTimestamp(Now() - TimeSpan::FromSeconds(100));
    const DateTime banked = RunLater(BankSessionTimeCommand::Create(), Seconds(3 * 3600));
    EXPECT_EQ(Record().session_seconds(), 100);
    EXPECT_EQ(ToDateTime(Record().session_time()), banked);
}

// Experience counts on a track only once the track is open: run late, a gain does not count on a track that opened
// after the gain was tapped.
TEST_F(CommandTimeTest, AnXpGainRunAfterAWaitCountsOnATrackOnlyIfItWasOpenAtItsOwnTime) {
    constexpr int Mastery = 900'001;
    const int64_t opens = ToUnixSeconds(Now()) + 3600;
    UseTrackOpeningAt(Mastery, opens);
    const auto gain = [] {
        return GrantResourceCommand::Create({.ResourceEtid = Etid("e_resource_xp"), .Amount = 7, .Source = "test"});
    };

    RunLater(gain(), Seconds(3 * 3600));
    EXPECT_FALSE(Record().level_state().contains(Mastery)) << "the track opened after the gain was tapped";

    RunLater(gain(), Seconds(1));
    EXPECT_EQ(Record().level_state().at(Mastery).xp_in_level(), 7);
}

// A screen that looks at a track once it has opened does not open it for a gain that was tapped before.
TEST_F(CommandTimeTest, AnXpGainHeldWhileTheOpenedTrackIsShownCountsOnItOnlyIfItWasOpenAtItsOwnTime) {
    constexpr int Mastery = 900'002;
    const int64_t opens = ToUnixSeconds(Now()) + 3600;
    UseTrackOpeningAt(Mastery, opens);
    const Promise<CommandResult> gate;
    const auto slow = Enqueue(_commands.Waiting([&](CommandContext&) { return gate.GetTask(); }));
    const auto held =
        Enqueue(GrantResourceCommand::Create({.ResourceEtid = Etid("e_resource_xp"), .Amount = 7, .Source = "test"}));
    PassTime(Seconds(3 * 3600));
    EXPECT_EQ(ServiceLocator::LevelManager->GetLevelIndex(Player(), Now(), Mastery), 0);
    gate.SetResult(Ok());
    ASSERT_TRUE(held.IsCompleted() && held.Result().successful());
    EXPECT_FALSE(Record().level_state().contains(Mastery)) << "the track opened after the gain was tapped";
}

TEST_F(CommandTimeTest, ATempleResetRunAfterAWaitStartsThePickaxesAtWhatItsOwnTimeGives) {
    // A window starts with three pickaxes until an hour after the reset was enqueued, with one after.
    const int64_t offerEnds = ToUnixSeconds(Now()) + 3600;
    UseContent({fmt::format(R"({{"entityTemplateId": "e_resource_temple_pickaxe", "inherits": "e_resource_base",
        "tags": ["Resource"], "components": {{"resource": {{"initialValues": [
            {{"value": 3, "requirements": [{{"requirementType": "UnixTimestampRequirement", "checkType": "LessThan",
                "checkAmount": {}}}]}},
            {{"value": 1}}]}}}}}})",
                            offerEnds)});
    GivePlayer(fmt::format(R"({{"wallet": {{"{}": 0}}}})", KnownETs::ResourceTemplePickaxe));

    RunLater(TempleResetCommand::Create({.State = game::TempleState()}), Seconds(3 * 3600));

    EXPECT_EQ(Record().wallet().at(KnownETs::ResourceTemplePickaxe), 3);
}

// Time let pass on a race while it runs moves the bots as at its tap, however late it runs: run after the race's end,
// it neither settles the end nor puts the winning bot at the goal.
TEST_F(CommandTimeTest, ARaceMovedByTimeAfterAWaitMovesTheBotsAsAtItsOwnTime) {
    UseContent({test::RaceModeContent(/*playerWinChance=*/0)});
    Run(RaceModeStartRoundCommand::Create());
    game::RaceModeState& race = *Record().mutable_race_mode_state();
    race.add_bot_ids(2);
    race.add_bot_ids(7);
    race.set_should_player_win(false);
    PassTime(Seconds(45 * 60));

    RunLater(RaceModeTimePassedCommand::Create(), Seconds(3 * 3600));

    const game::RaceModeState& moved = Record().race_mode_state();
    EXPECT_FALSE(moved.calculated_bot_end_scores()) << "the race had not ended when time was let pass";
    ASSERT_EQ(moved.last_bot_scores_size(), 2);
    for (const int score : moved.last_bot_scores()) {
        EXPECT_GT(score, 0);
        EXPECT_LT(score, 100 - 20) << "half way to the bots' winning time, no bot is near the goal";
    }
}

struct Purchase {
    std::string Name;
    /// The command, after it has set up the record for it.
    std::function<game::PlayerCommand(game::Player&)> Command;
    /// Templates it needs.
    std::string Content = {};
};

void PrintTo(const Purchase& purchase, std::ostream* out) {
    *out << purchase.Name;
}

/// Ten gems that expire within the hour are spent first: a purchase tapped while they last keeps the five that do
/// not expire, however late it runs.
class PurchaseTimeTest : public CommandTimeTest, public testing::WithParamInterface<Purchase> {
protected:
    PurchaseTimeTest() {
        GivePlayer(R"({"wallet": {"92653": 5}})");
        Player().GrantExpiringResource(KnownETs::Coins, 10, Now(), 3600, GrantContextType::Admin);
    }

    static int LastingGems() { return Player().GetResourceValue(KnownETs::Coins, Now(), false); }
};

TEST_P(PurchaseTimeTest, IsPaidWithTheGemsHeldWhenItWasEnqueued) {
    if (!GetParam().Content.empty()) {
        UseContent({GetParam().Content});
    }
    ASSERT_EQ(Player().GetCoins(Now()), 15);
    RunLater(GetParam().Command(Record()), Seconds(3 * 3600));
    EXPECT_EQ(LastingGems(), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Purchases, PurchaseTimeTest,
    testing::Values(
        Purchase{"KeepStreak", [](game::Player&) { return KeepStreakCommand::Create({.CoinCost = 10, .Streak = 3}); }},
        Purchase{"PickPrizeRetry",
                 [](game::Player& record) {
                     game::PickPrizeState& run = (*record.mutable_pick_prize_states())[PickPrizeManager::Etid];
                     run.set_id(1);
                     run.set_lost(true);
                     return PickPrizeRetryCommand::Create({.Etid = PickPrizeManager::Etid, .CoinCost = 10});
                 }},
        Purchase{"TemplePickaxe",
                 [](game::Player&) {
                     return TemplePurchasePickaxeCommand::Create(
                         {.Rv = false, .ResourceEtid = KnownETs::Coins, .Cost = 10, .Amount = 1});
                 }},
        Purchase{"DecorationTask", [](game::Player&) { return CompleteTaskCommand::Create({.TaskEtid = Task}); },
                 fmt::format(R"({{"entityTemplateId": {}, "tags": ["Task"], "components": {{"task": {{
                                 "requiredItems": [{{"itemEtid": {}, "amount": 10}}]}}}}}})",
                             Task, KnownETs::Coins)}),
    [](const testing::TestParamInfo<Purchase>& info) { return info.param.Name; });

} // namespace
} // namespace glimmer
