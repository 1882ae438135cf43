/*
 * Checks the managers around a duel: energy, chest reminders, suggested matches, bot statistics,
 * bot chat and bot tuning. A test changes the player's record, the content or the clock and then
 * reads what the manager answers. Managers with state are put into ServiceLocator by Emplace, and
 * a second Emplace stands for a restart of the app. The cases within a test build on the state
 * that the earlier ones left, so their order matters.
 */
#include "base/ServiceLocator.h"
#include "base/services/LocalNotifManager.h"
#include "common/Timestamps.h"
#include "game/EnergyManager.h"
#include "game/TurnProgressChestManager.h"
#include "game/bots/BotFrequencyTuning.h"
#include "game/bots/BotQuipManager.h"
#include "game/bots/PlayerStatsGenerator.h"
#include "game/lobby/SuggestedMatchManager.h"
#include "services/matches/MatchMessages.h"
#include "services/social/PlayerProfile.h"
#include "support/game/DuelCommandTest.h"
#include "support/game/Texts.h"

namespace glimmer::test {
namespace {

using DuelManagers = DuelCommandTest;

TEST_F(DuelManagers, EnergyIsSpentOnlyWhileUnlockedAndLimited) {
    Tune(R"("energyFeatureTuning": [{"matchEnergyCost": 1}, {"matchEnergyCost": 60}])");
    EnergyManager& energy = ServiceLocator::EnergyManager.Emplace();
    const auto spend = [&] {
        Await(energy.SpendEnergyForNewMatch());
        return Player().GetResourceValue(KnownETs::ResourceEnergy, Now());
    };
    EXPECT_EQ(spend(), 100) << "the content leaves it locked";
    SetVariant("feature_energy", 1);
    // The second entry's cost of 60 is taken from the 100, not the first one's 1. The 40 left are
    // less than another match costs, so HasEnergyForNewMatch turns false.
    EXPECT_EQ(spend(), 40);
    EXPECT_FALSE(energy.HasEnergyForNewMatch());

    *Record().mutable_energy_state()->mutable_unlimited_energy_date() = ToTimestamp(Now().AddSeconds(10));
    // Until the unlimited date 40 is enough for a match that costs 60, and spending takes nothing.
    EXPECT_TRUE(energy.HasEnergyForNewMatch());
    EXPECT_EQ(spend(), 40);
    PassTime(std::chrono::seconds(12));
    EXPECT_FALSE(energy.HasEnergyForNewMatch());
    EXPECT_LT(energy.GetSecondsUntilUnlimitedEnergyExpires(), 0);

    // The choice is kept until a restart; a cost below zero in the content gives no energy.
    Tune(R"("energyFeatureTuning": [{"matchEnergyCost": -30}])");
    // The fresh manager reads the new tuning. A cost of -30 must not turn spending into a gain, so
    // 40 stays 40 and does not become 70.
    EnergyManager& restarted = ServiceLocator::EnergyManager.Emplace();
    Await(restarted.SpendEnergyForNewMatch());
    EXPECT_EQ(Player().GetResourceValue(KnownETs::ResourceEnergy, Now()), 40);
}

TEST_F(DuelManagers, TheChestRemindsInTheEveningUntilItIsCappedAndOnSevenMornings) {
    UseEnglishTexts();
    Unlock("e_feature_turns_progress_chest");
    // 36 hours after today's midnight is noon tomorrow, which lies ahead of the clock at whatever
    // hour the test runs.
    const DateTime noon = GameTime::NowLocal().Date().AddHours(36);
    const auto schedule = [&](DateTime now) {
        // A new notification manager for each call keeps the reminders of an earlier call out of
        // the count.
        LocalNotifManager& notifications = ServiceLocator::LocalNotifs.Emplace();
        ServiceLocator::TurnProgressChestManager.Emplace().ScheduleLocalNotifications(Player(), now);
        return notifications.PendingNotifications();
    };
    auto& state = *Record().mutable_turn_progress_chest_state();
    state.set_current_day_index(TurnProgressChestManager::GetCurrentDailyIndex(noon));
    state.set_current_threshold(1500);
    state.set_current_progress(100);
    // One reminder for the evening and seven for the mornings. The evening one names 1500 - 100 =
    // 1,400 points; at 20:00 it is too late for it, and seven remain.
    ASSERT_EQ(schedule(noon).size(), 8u);
    EXPECT_TRUE(schedule(noon)[0].Body.starts_with("Only 1,400 more"));
    EXPECT_EQ(schedule(noon.AddHours(8)).size(), 7u);

    state.set_current_progress(1500);
    state.add_current_rewards();
    EXPECT_TRUE(schedule(noon)[0].Body.starts_with("Only 400 more"));
    // At chest index 2 the day is capped: the evening reminder goes, the seven mornings stay.
    state.set_current_chest_index(2);
    EXPECT_EQ(schedule(noon).size(), 7u);

    EXPECT_EQ(schedule(noon).back().Body, "Today's chests have arrived! Score 150 points to open the first.");

    UseContent({R"({"entityTemplateId": "e_turn_progress_chest_default", "components": {
        "turnProgressChest": {"tuning": [{"goal": 1}, {"goal": 40}]}}})"});
    EXPECT_EQ(schedule(noon).back().Body, "Today's chests have arrived! Score 1 point to open the first.");

    UseContent({R"({"entityTemplateId": "e_turn_progress_chest_default", "components": {"turnProgressChest": null}})"});
    EXPECT_TRUE(schedule(noon).empty()) << "content without chests";
}

TEST_F(DuelManagers, SuggestionsFillTheGapInTheLobby) {
    Unlock("e_feature_suggested_matches");
    SuggestedMatchManager& suggestions = ServiceLocator::SuggestedMatchManager.Emplace();
    suggestions.Init({1, 2});
    // Two ids are too few to suggest anything, even when the argument is 0.
    EXPECT_TRUE(suggestions.GetSuggestedMatches(0).empty());

    suggestions.Init({1, 2, 3, 4, 5});
    EXPECT_TRUE(suggestions.GetSuggestedMatches(3).empty());
    ASSERT_EQ(suggestions.GetSuggestedMatches(2).size(), 1u);
    // A copy, because the removal changes the list that the BotId is compared with afterwards.
    const SuggestedMatch taken = suggestions.GetSuggestedMatches(2)[0];
    suggestions.RemoveSuggestedMatch(taken);
    EXPECT_EQ(suggestions.GetSuggestedMatches(0).size(), 2u);
    EXPECT_NE(suggestions.GetSuggestedMatches(2)[0].BotId, taken.BotId);

    SetVariant("lobby_variant_level_matches", 1);
    // With this variant, suggestions are held back at level match 3 and come back at 4.
    Record().mutable_level_matches_state()->set_current_level_match(3);
    EXPECT_TRUE(suggestions.GetSuggestedMatches(0).empty());
    Record().mutable_level_matches_state()->set_current_level_match(4);
    EXPECT_FALSE(suggestions.GetSuggestedMatches(0).empty());
}

TEST_F(DuelManagers, ABotsStatisticsFollowFromTheIdsInSinglePrecision) {
    const auto statsAt = [](int idDistance) {
        PlayerProfile bot;
        bot.PlayerId = Player().Id() + idDistance;
        const game::PlayerStatistics stats = PlayerStatsGenerator::LoadBotStats(bot).value_or(game::PlayerStatistics());
        return std::vector{stats.games_played(), stats.games_won(), stats.games_lost(), stats.average_score(),
                           stats.highest_score()};
    };
    // Won and lost need not add up to the games played: here 9 + 5 = 14 of 15.
    EXPECT_EQ(statsAt(5), (std::vector{15, 9, 5, 160, 184}));
    GivePlayer(R"({"playerStats": {"gamesPlayed": 93, "averageScore": 200, "highestScore": 300}})");
    // The player's own record now moves the bot's: 93 games give 100, and an average of 200 gives
    // 215.
    EXPECT_EQ(statsAt(-5), (std::vector{100, 61, 37, 215, 310}));
    // The player's own id yields no statistics but an error, so value_or supplies five zeros.
    EXPECT_EQ(statsAt(0), std::vector(5, 0));
    EXPECT_TRUE(TookError("Trying to generate player statistics"));
}

TEST_F(DuelManagers, BotsGreetOnlyAPlayerWhoIsNewToThem) {
    UseEnglishTexts();
    // Many draws, so that a greeting that is missing only now and then would show.
    for (int i = 0; i < 100; ++i) {
        ASSERT_NE(BotQuipManager::GetInitialBotChat({.OpponentId = 101}), "");
    }
    Match match;
    match.Players = {Player().Id(), 101};
    match.ChatMessages = {{.SentBy = Player().Id()}};
    NextBotMove first{.BotTurnDelay = 60}, second;
    BotQuipManager::AddBotChat(first, match);
    EXPECT_EQ(first.Chat.DelaySeconds, 25);
    // Once the bot has written in the match, AddBotChat leaves the text empty.
    match.ChatMessages.push_back({.SentBy = 101});
    BotQuipManager::AddBotChat(second, match);
    EXPECT_EQ(second.Chat.Text, "");

    Player().SetCounter("BotMatches-101", 2);
    EXPECT_EQ(BotQuipManager::GetInitialBotChat({.OpponentId = 101}), "");
    // The total of bot matches counts too: bot 102 has no counter of its own and still stays
    // silent.
    Record().set_bot_match_count(2);
    EXPECT_EQ(BotQuipManager::GetInitialBotChat({.OpponentId = 102}), "");
}

TEST_F(DuelManagers, GarbledBotFrequenciesGoBackToTheirDefaults) {
    using namespace BotFrequencyTuning;
    const auto parse = [](const std::string& text) {
        // The parsed values land in variables shared by the whole namespace, so each call starts
        // from what the last one left.
        ParseRuntimeSettings({{"bot_quickmatch_tuning", text}});
        return std::tuple(QuickplayBotHours, RequireHuman, MaxScheduledBots);
    };
    EXPECT_EQ(parse(R"({"quick_play_bot_hours": 6.5, "require_human_between_bots": true, "max_scheduled_bots": 2})"),
              std::tuple(6, true, 2));
    // The call before left true and 2, so false and 25 show a real reset. The hours prove nothing
    // here: 6.5 was cut to 6, which is also the default.
    EXPECT_EQ(parse("[]"), std::tuple(6, false, 25));
    EXPECT_TRUE(TookError("was not a dictionary"));
    EXPECT_EQ(parse("{"), std::tuple(6, false, 25));
    EXPECT_TRUE(TookError("Caught exception parsing bot frequency tuning"));
}

} // namespace
} // namespace glimmer::test
