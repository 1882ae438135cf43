/*
 * Carries out admin commands on the player's record. ProcessAdminCommand switches on the action
 * type: counters and resource grants have small handlers, and developer actions are looked up by
 * name in the DevActions table. Each of those runs on a DevAction, which bundles the command, the
 * player, the record and the command's time, and holds the result to be answered. That result
 * begins as success, so an action sets it only when it has something to report. Balance changes go
 * through the player's grant methods, while many other values are written straight into the
 * record.
 */
#include "commands/admin/AdminManager.h"

#include "commands/Command.h"
#include "commands/economy/GrantManager.h"
#include "commands/match/TurnCommands.h"
#include "common/Containers.h"
#include "common/ExactMath.h"
#include "content/ET.h"
#include "content/KnownETs.h"
#include "game/album/AlbumEventManager.h"
#include "game/dueljourney/DuelJourneyRuns.h"
#include "monetization/ltvbar/ProgressiveLtvCommands.h"

namespace glimmer {
namespace {

constexpr Logger Log{"Studio.Game.AdminManager"};

// The number of leading entries that AddToEachRound raises, and the least length that it gives the
// list.
constexpr int RoundsPerMatch = 5;
constexpr int RecentDays = 10;
constexpr auto LetterCheatCounter = "letter_cheat";
constexpr auto InlineLootTemplate = "e_test_inline_loot_grant";

/// One run of a developer action.
struct DevAction {
    // The command, player and record are held by reference, so an instance must not outlive the
    // call that made it. ProcessDevAction fills the first four members by position, which makes
    // their order matter.
    const game::AdminCommand& Command;
    glimmer::Player& Player;
    game::Player& Record;
    DateTime Now;
    // Stays a plain success unless the action replaces it, as FreeChest does to report its ticket.
    CommandResult Result = Ok();

    // Asking for the statistics creates them when the record has none. An action that should do
    // nothing without statistics has to test has_player_stats first, as MoveWinStreak does.
    game::PlayerStatistics& Statistics() const { return *Record.mutable_player_stats(); }
};

void AddGames(DevAction& action, int games) {
    action.Statistics().set_games_played(WrappingAdd(action.Statistics().games_played(), games));
}

void AddSecondsPlayed(DevAction& action, int seconds) {
    action.Statistics().set_seconds_played(WrappingAdd(action.Statistics().seconds_played(), seconds));
}

// Adds the turns to each of the first five round totals. With 10 turns, stored totals of 4 and 2
// become 14, 12, 10, 10 and 10.
void AddToEachRound(DevAction& action, int turns) {
    auto& rounds = *action.Statistics().mutable_total_rounds_by_index();
    // Resize can also shorten a list, so the larger of the two lengths is used: a short list is
    // filled up with zeros, and a longer one keeps its further entries. Without this the loop
    // could index past the end.
    rounds.Resize(std::max(rounds.size(), RoundsPerMatch), 0);
    for (int round = 0; round < RoundsPerMatch; ++round) {
        rounds[round] = WrappingAdd(rounds[round], turns);
    }
}

// Reaches the wanted balance by granting the difference instead of storing a value. With 30 held,
// an amount of 100 grants 70, and an amount of 0 grants -30. The balance is read and changed at
// the same command time.
void SetBalance(DevAction& action, int etid, int amount) {
    const int difference = WrappingSubtract(amount, action.Player.GetResourceValue(etid, action.Now));
    action.Player.GrantResource(etid, difference, action.Now, GrantContextType::Admin);
}

// The same 600 seconds go to both the lifetime total and the session's time, so the two move
// together.
void AddTimePlayed(DevAction& action) {
    constexpr int seconds = 600;
    AddSecondsPlayed(action, seconds);
    action.Record.set_session_seconds(action.Record.session_seconds() + seconds);
}

// Every one of the five round totals rises by 10, whereas the ad tuning hook runs once per turn,
// ten times in all.
void AddTurnsPlayed(DevAction& action) {
    constexpr int turns = 10;
    AddToEachRound(action, turns);
    for (int turn = 0; turn < turns; ++turn) {
        MatchPlayerTurnEndCommand::AdTuningTurnPlayed(action.Player, action.Now);
    }
}

void AddDailyTurnsCompleted(DevAction& action) {
    action.Record.set_daily_turns_completed(WrappingAdd(action.Record.daily_turns_completed(), 10));
}

void AddWeeklyWins(DevAction& action) {
    auto& state = *action.Record.mutable_daily_leaderboard_state();
    state.set_num_weekly_wins(WrappingAdd(state.num_weekly_wins(), 5));
}

// Fills ten days with the same number, so that their average is exactly that number: an argument
// of 7 stores ten sevens. The list is cleared first because Resize gives the value only to entries
// that it adds and would keep the old days.
void DailyAvgTurns(DevAction& action) {
    action.Record.clear_recent_days_turns_played();
    action.Record.mutable_recent_days_turns_played()->Resize(RecentDays, action.Command.int_argument());
}

// Grants two swaps that run out 300 seconds after the command's time.
void AddExpiringSwaps(DevAction& action) {
    constexpr int lifeSeconds = 300;
    action.Player.GrantExpiringResource(KnownETs::ResourceSwap, 2, action.Now, lifeSeconds, GrantContextType::Admin);
}

// GrantResource is what changes the balance; the ticket only describes that grant in the answer.
// The resource and the amount of 1 therefore stand in two places and must be kept equal.
void FreeChest(DevAction& action) {
    game::Grant ticket;
    ticket.set_grant_type(game::ResourceGrant);
    ticket.set_grant_subject_id(KnownETs::ResourceSkipIts);
    ticket.set_grant_amount(1);
    action.Player.GrantResource(KnownETs::ResourceSkipIts, 1, action.Now, GrantContextType::Admin);
    action.Result = OkWithGrants(std::array{ticket});
}

// The counter serves as a switch. Anything below 1 counts as off and becomes 1, and anything else
// becomes 0, so a stored 3 is turned off and not raised.
void ToggleLetterCheat(DevAction& action) {
    action.Player.SetCounter(LetterCheatCounter, action.Player.GetCounterValue(LetterCheatCounter) < 1 ? 1 : 0);
}

void AdvanceDailyPuzzle(DevAction& action) {
    // The mutable accessor would create a progression, so its presence is tested first and a
    // player without one is left unchanged.
    if (action.Record.has_daily_puzzle_progression()) {
        auto& progression = *action.Record.mutable_daily_puzzle_progression();
        progression.set_admin_date_offset(WrappingAdd(progression.admin_date_offset(), action.Command.int_argument()));
    }
}

// Adds fixed amounts to what is stored, so running it twice counts twice. The figures fit
// together: 2 turns in each of 5 rounds make the 10 turns completed.
void SkipFtue(DevAction& action) {
    action.Record.set_ftue_matches_played(WrappingAdd(action.Record.ftue_matches_played(), 2));
    action.Record.set_turns_completed(WrappingAdd(action.Record.turns_completed(), 10));
    AddSecondsPlayed(action, 1800);
    AddGames(action, 1);
    AddToEachRound(action, 2);
}

/// The lessons of the first games, of the lobby that follows them and of the chest that they fill.
void CompleteFirstLessons(DevAction& action) {
    constexpr std::array firstContexts{game::FtueSoloGameContext, game::FtueBotGameContext, game::LobbyScreenContext,
                                       game::GameScreenContextCosmetics};
    for (const game::EntityTemplate* script : action.Player.GetEntityTemplatesByTag(game::EntityTag::UXScript)) {
        const auto& contexts = script->components().uxscript().contexts();
        // One matching context is enough. A script that also belongs to other contexts is marked
        // complete as a whole.
        if (std::ranges::any_of(contexts,
                                [&](const auto& entry) { return Contains(firstContexts, entry.context()); })) {
            action.Player.MarkUXScriptComplete(script->entity_template_id());
        }
    }
}

void CreateFakeAdjustId(DevAction& action) {
    auto& ids = *action.Record.mutable_rewarded_dev_faked_adjust_ids();
    ids[action.Command.int_argument()] = action.Command.string_argument2();
}

void TestInlineResource(DevAction& action) {
    Log.Error("Process");
    // The template is looked up by name only once it is known to exist, because the result of the
    // lookup is dereferenced at once.
    if (!action.Player.EntityTemplateExists(InlineLootTemplate)) {
        return;
    }
    const int etid = action.Player.GetEntityTemplateByNameThisIsExpensive(InlineLootTemplate)->entity_template_id();
    // The list may yield no result, in which case nothing is logged. Otherwise the grants have
    // already been processed, and the loop just writes out what was given.
    if (const auto given = GrantManager::ProcessGrantList(etid, action.Player, action.Now, GrantContextType::Unknown)) {
        for (const game::Grant& grant : given->AllGrants) {
            Log.Error("{} x{}", ET::GetName(grant.grant_subject_id()), grant.grant_amount());
        }
    }
}

// The last three are hooks that only a server could act on.
void SendTestPushNotificationToPlayer(DevAction& action) {
    Log.Error("Sending push notification to player {}", action.Command.string_argument2());
}

void SendBulkPushNotificationToSelf(DevAction&) {
    Log.Error("Sending bulk push notification to player");
}

void BulkLoadTestImages(DevAction&) {}

/// The journey on show, whose event id and number of levels the command carries, goes to its boss, unclaimed, with
/// three lives.
void DuelJourneyBoss(DevAction& action) {
    constexpr int Lives = 3;
    const std::int64_t eventId = action.Command.long_argument();
    // An event id of 0, which is also the argument's default, stands for no journey and leaves the
    // player as he is.
    if (eventId == 0) {
        return;
    }
    game::DuelJourneyLocalState scratch;
    game::DuelJourneyLocalState& run = DuelJourneyRuns::StoredOrNew(action.Player, eventId, scratch);
    // Progress counts from 0, so the last of 12 levels is at 11. The lower bound keeps a level
    // count of 0 from giving -1.
    run.set_progress(std::max(0, action.Command.int_argument() - 1));
    // The furthest progress never drops: a stored 8 rises to 11 for a run put at 11, while a
    // stored 14 stays.
    run.set_max_progress(std::max(run.max_progress(), run.progress()));
    run.set_rewards_claimed(false);
    run.set_lives_total(Lives);
    run.set_lives_left(Lives);
}

/// My streak moves as a match would move it: a win (argument 1) grows it by one, a loss breaks it; the streak that it
/// was is kept as the previous one either way. Nothing without statistics.
void MoveWinStreak(DevAction& action) {
    // Tested on the record itself, since Statistics() would create the very thing whose absence is
    // being checked.
    if (!action.Record.has_player_stats()) {
        return;
    }
    game::PlayerStatistics& stats = action.Statistics();
    // The old streak has to be saved before the next line overwrites it. From a streak of 4, a win
    // leaves 4 as previous and 5 as current, and a loss leaves 4 and 0.
    stats.set_prev_win_streak(stats.current_win_streak());
    stats.set_current_win_streak(action.Command.int_argument() != 0 ? WrappingAdd(stats.current_win_streak(), 1) : 0);
}

/// My race a point from its last turn, so that its header shows a small rise. Nothing without a race.
void RaceModeTestScores(DevAction& action) {
    // Checked before the mutable accessor is used, which would otherwise start a race state for a
    // player who has none.
    if (!action.Record.has_race_mode_state()) {
        return;
    }
    game::RaceModeState& race = *action.Record.mutable_race_mode_state();
    race.set_prev_score(2);
    race.set_score(3);
}

// Pairs each name that a command may carry with the function to run. The lambdas capture nothing,
// which lets them convert to plain function pointers, so whatever an action needs must reach it
// through DevAction. Names have to be unique, because the search does not stop at the first match.
constexpr std::pair<std::string_view, void (*)(DevAction&)> DevActions[] = {
    {"AddTimePlayed", AddTimePlayed},
    {"AddTurnsPlayed", AddTurnsPlayed},
    {"AddDailyTurnsCompleted", AddDailyTurnsCompleted},
    {"AddWeeklyWins", AddWeeklyWins},
    {"AddGamesCompleted", [](DevAction& action) { AddGames(action, 5); }},
    {"AddOneGameCompleted", [](DevAction& action) { AddGames(action, 1); }},
    {"DailyAvgTurns", DailyAvgTurns},
    {"AddExpiringSwaps", AddExpiringSwaps},
    {"HardBotMatchCooldown", [](DevAction& action) { action.Record.set_games_since_hard_bot_match(10); }},
    {"FreeChest", FreeChest},
    {"ZeroCoins", [](DevAction& action) { SetBalance(action, KnownETs::Coins, 0); }},
    {"SetResource",
     [](DevAction& action) { SetBalance(action, action.Command.int_argument(), action.Command.int_argument2()); }},
    {"ToggleLetterCheat", ToggleLetterCheat},
    {"ResetDailyBonus", [](DevAction& action) { action.Record.clear_daily_bonus(); }},
    {"AdvanceDailyPuzzle", AdvanceDailyPuzzle},
    {"ClearLeagueSeasonRewards",
     [](DevAction& action) { action.Record.mutable_league_rewards()->erase(action.Command.int_argument()); }},
    {"SkipFtue", SkipFtue},
    {"CompleteFirstLessons", CompleteFirstLessons},
    {"DuelJourneyBoss", DuelJourneyBoss},
    {"MoveWinStreak", MoveWinStreak},
    {"AddAlbumStars",
     [](DevAction& action) {
         // Held by reference, so that the new star total is written to the album's state and not
         // to a copy. The first number names the album event and the second the stars to add: 10
         // held and 5 sent make 15.
         game::AlbumEventState& album =
             AlbumEventManager::GetAlbumEventState(action.Command.int_argument(), action.Player, action.Now);
         album.set_stars_for_exchange_amount(
             WrappingAdd(album.stars_for_exchange_amount(), action.Command.int_argument2()));
     }},
    {"RaceModeTestScores", RaceModeTestScores},
    {"ResetFeatureUnlocks", [](DevAction& action) { action.Record.clear_ftue_unlocking_features_state(); }},
    {"IncrementRewardedProgressiveLtvBar",
     [](DevAction& action) {
         RewardedIncrementProgressiveLtvCommand::DEBUG_IncrementProgressiveLtvBarNearlyFull(action.Player, action.Now);
     }},
    {"CreateFakeAdjustId", CreateFakeAdjustId},
    {"TestInlineResource", TestInlineResource},
    {"PushNotifToSelf", SendTestPushNotificationToPlayer},
    {"PushBulkNotifToSelf", SendBulkPushNotificationToSelf},
    {"LoadTestImages", BulkLoadTestImages},
};

// Walks the whole table and runs the row whose name equals the command's first string. When none
// matches, the initial success is returned and the player is unchanged.
CommandResult ProcessDevAction(const game::AdminCommand& command, CommandContext& context) {
    DevAction action{command, context.Player, context.Player.Record(), context.CommandTime};
    for (const auto& [name, run] : DevActions) {
        if (name == command.string_argument()) {
            run(action);
        }
    }
    return action.Result;
}

// The amount is added to the counter, where ProcessSetCounter replaces it: from 4, an amount of 3
// gives 7 here and 3 there.
CommandResult ProcessTestCounter(const game::AdminCommand& command, Player& player) {
    const int value = player.IncrementCounter(command.string_argument(), command.int_argument());
    Log.Info("Counter {} is now {}", command.string_argument(), value);
    return Ok();
}

// The balance in the log line is read after the grant, at the same time value, so it shows what
// the grant left.
CommandResult ProcessGrantResource(const game::AdminCommand& command, Player& player, DateTime now) {
    const int etid = command.int_argument();
    player.GrantResource(etid, command.int_argument2(), now, GrantContextType::Admin);
    Log.Info("Granted {} of {}, making {}", command.int_argument2(), etid, player.GetResourceValue(etid, now));
    return Ok();
}

CommandResult ProcessSetCounter(const game::AdminCommand& command, Player& player) {
    Log.Info("Setting counter {} to {}", command.string_argument(), command.int_argument());
    player.SetCounter(command.string_argument(), command.int_argument());
    return Ok();
}

} // namespace

// The action type decides which of the command's general-purpose fields are read and what they
// mean. An unknown type fails without touching the player, unlike an unknown developer action
// name, which succeeds.
CommandResult AdminManager::ProcessAdminCommand(const game::AdminCommand& command, CommandContext& context) {
    switch (command.action_type()) {
    case game::AdminActionTypeTestCounter:
        return ProcessTestCounter(command, context.Player);
    case game::AdminActionTypeGrantResource:
        return ProcessGrantResource(command, context.Player, context.CommandTime);
    case game::AdminActionTypeSetCounter:
        return ProcessSetCounter(command, context.Player);
    case game::AdminActionTypeDevAction:
        return ProcessDevAction(command, context);
    case game::AdminActionTypeUnknown:
        return Fail("Unknown action type Unknown");
    // A type without a case of its own is reported by its number, as there is no name to print for
    // it here.
    default:
        return Fail("Unknown action type {}", static_cast<int>(command.action_type()));
    }
}

} // namespace glimmer
