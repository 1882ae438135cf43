/*
 * Reports a player's early marks to both the game's stats and the attribution service. Each
 * function checks the player's record after an event and reports when a threshold is met. Repeats
 * are kept out in two ways: by a flag or counter stored with the player, or by testing a running
 * total for one exact value.
 */
#include "ui/game/parts/Milestones.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/analytics/Attribution.h"
#include "base/analytics/Stats.h"
#include "commands/account/FlagCommands.h"
#include "common/ProtoContainers.h"
#include "common/Timestamps.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"

namespace glimmer::Milestones {
namespace {

constexpr int DaysInWeek = 7;
constexpr int FirstDayTurns = 30;
constexpr int FirstDaySwaps = 15;
constexpr int ReportedChests = 5;
constexpr int ReportedInterstitial = 10;

using enum StatsAction;

// Actions is indexed from 0 while the numbers in the event names start at 1.
struct ChestMilestones {
    const char* AttributionPattern;
    std::array<StatsAction, ReportedChests> Actions;
};

const std::map<std::string, ChestMilestones> Chests{
    {"wood",
     {"wooden_turn_chest_{}",
      {wooden_turn_chest_1, wooden_turn_chest_2, wooden_turn_chest_3, wooden_turn_chest_4, wooden_turn_chest_5}}},
    {"silver",
     {"silver_turn_chest_{}",
      {silver_turn_chest_1, silver_turn_chest_2, silver_turn_chest_3, silver_turn_chest_4, silver_turn_chest_5}}},
    {"gold",
     {"golden_turn_chest_{}",
      {golden_turn_chest_1, golden_turn_chest_2, golden_turn_chest_3, golden_turn_chest_4, golden_turn_chest_5}}}};

int DaysSinceInstall() {
    // Whole days only, so the result is 0 throughout the first day, which the tests for less than
    // 1 rely on.
    return (GameTime::Now() - ToDateTime(GameState::Player->Record().install_date())).Days();
}

void Report(StatsAction action, std::string_view attributionToken) {
    Stats::Count(action);
    Attribution::LogEvent(attributionToken);
}

} // namespace

void FireTurnsUAStat() {
    constexpr auto Flag = "turn_played_d7";
    // The command below sets the same flag that is tested here, so later turns do not report the
    // mark again.
    if (!GameState::Player->CheckFlag(Flag) && DaysSinceInstall() >= DaysInWeek) {
        WrapErrors(MarkThenReport(SetFlagCommand::Create({.FlagName = Flag, .FlagValue = 1}),
                                  [] { Report(turn_played_d7, AdjustEvent::turn_played_d7); }));
    }
    // Needs no flag, because the exact comparison matches at turn 30 and no longer at 31.
    if (GameState::Player->Record().turns_completed() == FirstDayTurns && DaysSinceInstall() < 1) {
        Report(d0_turns_30, AdjustEvent::d0_turns_30);
    }
}

void FireSwapsUAStat() {
    if (GameState::Player->Record().player_stats().total_swaps() == FirstDaySwaps && DaysSinceInstall() < 1) {
        // The swap that reaches it is its mark: kept first, a crash a moment later does not have it made and
        // reported again.
        ReportOnceSaved([] { Report(d0_swaps_15, AdjustEvent::d0_swaps_15); });
    }
}

void FireTurnChestUAStat(const std::string& chestType) {
    const std::string counter = "chest_opened_" + chestType;
    // The count before this chest. For a third gold chest it is 2: Actions.at(2) is
    // golden_turn_chest_3, the pattern is given 3, and the counter goes up to 3.
    const int opened = GameState::Player->GetCounterValue(counter);
    // Also keeps the index below within the array: the highest count that passes is 4, the last of
    // 5 entries.
    if (opened >= ReportedChests) {
        return;
    }
    // Null for a type that is not in the table; its counter still goes up, but nothing is
    // reported. The pointer outlives this call because the table is a constant of the whole
    // program.
    const ChestMilestones* const chest = FindOrNull(Chests, chestType);
    WrapErrors(MarkThenReport(SetCounterCommand::Increment({.Counter = counter, .Amount = 1}), [chest, opened] {
        if (chest) {
            Stats::Count(chest->Actions.at(opened));
            Attribution::LogNumberedEvent(chest->AttributionPattern, opened + 1);
        }
    }));
}

Task<> FireInterstitialUAStat() {
    constexpr auto Flag = "itt_10_stat";
    const Player& player = *GameState::Player;
    // At least 10 rather than exactly 10, so a player already past the mark without the flag is
    // still reported once.
    if (player.Record().player_history().forced_interstitials_seen() >= ReportedInterstitial &&
        player.GetFlag(Flag) != 1) {
        co_await MarkThenReport(SetFlagCommand::Create({.FlagName = Flag, .FlagValue = 1}),
                                [] { Report(interstitial_impression_10, AdjustEvent::itt_10); });
    }
}

} // namespace glimmer::Milestones
