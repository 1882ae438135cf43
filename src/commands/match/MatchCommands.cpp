/*
 * Books the start and the end of a match in the player's record. The start command notes which
 * match is running. The end command checks the list of resolved matches, marks the match there,
 * pays what the performance earned, updates the statistics and, for some kinds of match, queues
 * the end for the end screen. A later command drops that queued end once it has been shown. The
 * list of resolved matches is what keeps a repeated command from paying twice.
 */
#include "commands/match/MatchCommands.h"

#include "commands/Command.h"
#include "commands/album/AlbumRules.h"
#include "commands/economy/GrantManager.h"
#include "commands/match/Statistics.h"
#include "common/Containers.h"
#include "common/ProtoContainers.h"
#include "content/KnownETs.h"
#include "game/rules/MatchState.h"
#include "player/RandomManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"MatchCommands"};

// Also how far back a repeated booking is recognised: once 500 newer ids have pushed an id out, it
// no longer counts as resolved.
constexpr int MaxResolvedMatches = 500;
/// Ends booked and not yet shown: a player who never opens those matches again keeps only the latest.
constexpr int MaxUnshownMatchEnds = 20;

// The two ids are kept apart, so starting a duel leaves the noted level match alone, and the other
// way round.
CommandResult Execute(const game::SaveLevelMatchNewMatchStartedCommand& command, CommandContext& context) {
    game::LevelMatchesState& state = *context.Player.Record().mutable_level_matches_state();
    if (command.match_game_state().is_level_match()) {
        state.set_level_match_id(command.match_id());
    } else {
        state.set_duel_match_id(command.match_id());
    }
    return Ok();
}

/// At even odds, from a stream of the player's that only this draw uses, so that every run of the command pays the same
/// pack: the default stream is also drawn from by screens, outside any command.
void AddAlbumPackReward(std::vector<game::Grant>& rewards, CommandContext& context) {
    constexpr char PackStream[] = "MatchAlbumPack";
    // Leaves before the roll, so a win without a visible album does not advance the stream.
    if (!AlbumRules::IsShown(context.Player, context.CommandTime)) {
        return;
    }
    // The upper bound is excluded, so the roll is 0 for brown or 1 for green.
    const bool isBrown = context.Player.Random().RollExclusive(PackStream, 0, 2) == 0;
    game::Grant& pack = rewards.emplace_back();
    pack.set_grant_type(game::AlbumCardPackGrant);
    pack.set_grant_subject_id(isBrown ? KnownETs::AlbumPackBrown : KnownETs::AlbumPackGreen);
}

bool IsJourneyMatch(const game::ResolvedMatchCommand& command) {
    return command.match_id() == LocalMatchIds::DuelJourney;
}

// Takes plain values so that the booked command and the Args of CountsInStatistics go through one
// test and cannot disagree. Bot matches and level matches do count, and so does a first-time match
// that is not the solo one.
bool IsCounted(std::string_view matchId, bool isSoloFtue, bool isEvent) {
    return matchId != LocalMatchIds::DuelJourney && !isSoloFtue && !isEvent;
}

bool IsOrdinaryDuel(const game::ResolvedMatchCommand& command) {
    return IsCounted(command.match_id(), command.is_solo_ftue(),
                     command.is_high_score_event() || command.is_total_score_event() ||
                         command.is_team_high_score_event());
}

// A journey match pays only when won. An ordinary duel pays a win, and also a loss that was played
// out: a loss with timed_out set earns nothing, a win with it set still pays. Conceding an
// ordinary duel forfeits the rewards whatever the other flags say. Events and the solo lesson earn
// nothing here.
bool EarnsRewards(const game::ResolvedMatchCommand& command) {
    const game::MatchCompletionPerformance& performance = command.player_performance();
    if (IsJourneyMatch(command)) {
        return performance.did_win();
    }
    return IsOrdinaryDuel(command) && !performance.did_concede() && (performance.did_win() || !performance.timed_out());
}

// Call only when EarnsRewards holds. The choice below gives a journey match its win rewards
// without looking at the result, and would pay a lost one too.
std::vector<game::Grant> PayRewards(const game::ResolvedMatchCommand& command, CommandContext& context) {
    const game::ZorbickMatchRewardTuning& tuning = context.Player.Tuning().zorbick_match_reward_tuning();
    const bool didWin = command.player_performance().did_win();
    const bool isJourney = IsJourneyMatch(command);

    const auto& tuned = isJourney ? tuning.dj_win_rewards() : didWin ? tuning.win_rewards() : tuning.loss_rewards();
    // Copied because the album pack may be appended, and the tuning must stay as it is.
    std::vector<game::Grant> rewards(tuned.begin(), tuned.end());
    if (didWin) {
        AddAlbumPackReward(rewards, context);
    }
    const auto reason = isJourney ? GrantContextType::DuelJourneyGameCompleted : GrantContextType::GameCompleted;
    return GrantManager::GetFlattenedAndOtherGrants(
        GrantManager::ProcessGrants(rewards, context.Player, context.CommandTime, reason).AllGrants);
}

CommandResult Execute(const game::ResolvedMatchCommand& command, CommandContext& context) {
    game::Player& record = context.Player.Record();
    // A repeat still answers Ok, but with no result, so its caller finds no rewards listed and
    // nothing in the record changes.
    if (Contains(record.resolved_matches(), command.match_id())) {
        Log.Error("Match already resolved {}", command.match_id());
        return Ok();
    }
    // From here on the match's turn state and bot letters are gone, so no later step may read
    // them.
    MarkMatchResolved(record, command.match_id());

    game::ResolvedMatchCommandResult result;
    if (EarnsRewards(command)) {
        const std::vector<game::Grant> rewards = PayRewards(command, context);
        result.mutable_rewards()->Add(rewards.begin(), rewards.end());
    }
    // Wider than the reward test: a conceded or timed-out duel pays nothing but still enters the
    // statistics.
    if (IsOrdinaryDuel(command)) {
        UpdateStats(*record.mutable_player_stats(), command);
        Player::MatchFinishedInSession = true;
    }
    if (command.is_ftue()) {
        record.set_ftue_matches_played(record.ftue_matches_played() + 1);
    }
    // Independent of rewards and statistics: only a win moves the level on, by one.
    if (command.is_level_match() && command.player_performance().did_win()) {
        game::LevelMatchesState& levels = *record.mutable_level_matches_state();
        levels.set_current_level_match(levels.current_level_match() + 1);
    }
    // Runs for each newly booked match, so journey, event and lost games bring their score here
    // too, unlike the statistics above.
    UpdateDailyLeaderboardStats(*record.mutable_daily_leaderboard_state(), command.player_performance().total_score(),
                                context.CommandTime);
    // Kept until the end screen has shown it: a start after a kill, or an end booked while no screen showed the match,
    // opens the match on its end as it would have been shown. A lesson's and an event's game show their own ends.
    if (!command.is_ftue() && !command.is_high_score_event() && !command.is_total_score_event() &&
        !command.is_team_high_score_event()) {
        // Queued even when nothing was paid; the entry then has an empty reward list.
        game::UnshownMatchEnd& unshown = *record.add_unshown_match_ends();
        unshown.set_match_id(command.match_id());
        *unshown.mutable_rewards() = result.rewards();
        TrimOldest(*record.mutable_unshown_match_ends(), MaxUnshownMatchEnds);
    }
    return Ok(result);
}

// Removes every entry with the id, since a fixed id can be queued several times once
// ForgetMatchResolved has let it be booked again. An id that is not queued changes nothing.
CommandResult Execute(const game::MatchEndShownCommand& command, CommandContext& context) {
    auto& unshown = *context.Player.Record().mutable_unshown_match_ends();
    const auto shown = std::ranges::remove_if(
        unshown, [&command](const game::UnshownMatchEnd& end) { return end.match_id() == command.match_id(); });
    // remove_if only moves the kept entries to the front and returns the leftover tail; this erase
    // shortens the list.
    unshown.erase(shown.begin(), shown.end());
    return Ok();
}

GLIMMER_COMMAND(SaveLevelMatchNewMatchStartedCommand);
GLIMMER_COMMAND(ResolvedMatchCommand, Counted);
GLIMMER_COMMAND(MatchEndShownCommand);

} // namespace

// The whole game state travels with the command, though Execute reads only its is_level_match
// flag.
game::PlayerCommand SaveLevelMatchNewMatchStartedCommand::Create(const Args& args) {
    game::SaveLevelMatchNewMatchStartedCommand command;
    command.set_match_id(args.MatchId);
    *command.mutable_match_game_state() = args.MatchGameState;
    return InEnvelope(std::move(command));
}

game::PlayerCommand ResolvedMatchCommand::Create(const Args& args) {
    game::ResolvedMatchCommand command;
    command.set_match_id(args.MatchId);
    *command.mutable_player_performance() = args.PlayerPerformance;
    command.set_opponent_id(args.OpponentId);
    command.set_is_bot_match(args.IsBotMatch);
    command.set_is_ftue(args.IsFtue);
    command.set_is_solo_ftue(args.IsSoloFtue);
    command.set_is_high_score_event(args.IsHighScoreEvent);
    command.set_is_total_score_event(args.IsTotalScoreEvent);
    command.set_is_team_high_score_event(args.IsTeamHighScoreEvent);
    command.set_is_level_match(args.IsLevelMatch);
    return InEnvelope(std::move(command));
}

game::PlayerCommand MatchEndShownCommand::Create(const std::string& matchId) {
    game::MatchEndShownCommand command;
    command.set_match_id(matchId);
    return InEnvelope(std::move(command));
}

// Answers from the arguments alone, so it can be asked before the match is booked.
bool ResolvedMatchCommand::CountsInStatistics(const Args& args) {
    return IsCounted(args.MatchId, args.IsSoloFtue,
                     args.IsHighScoreEvent || args.IsTotalScoreEvent || args.IsTeamHighScoreEvent);
}

// The two erases run even for an id already listed, which clears state left by a new game under a
// fixed id. A listed id keeps its place and is not moved to the newest end.
void MarkMatchResolved(game::Player& record, const std::string& matchId) {
    record.mutable_player_turn_states()->erase(matchId);
    record.mutable_bot_letters_used()->erase(matchId);
    if (!Contains(record.resolved_matches(), matchId)) {
        record.add_resolved_matches(matchId);
        TrimOldest(*record.mutable_resolved_matches(), MaxResolvedMatches);
    }
}

void ForgetMatchResolved(game::Player& record, const std::string& matchId) {
    auto& resolved = *record.mutable_resolved_matches();
    // Removing the first hit is enough, because MarkMatchResolved does not list an id twice.
    if (const auto found = std::ranges::find(resolved, matchId); found != resolved.end()) {
        resolved.erase(found);
    }
}

} // namespace glimmer
