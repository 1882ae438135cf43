/*
 * Runs the commands that carry a match's turn state from accept to the end of each round, and
 * builds the messages for them. Accepting creates the state under the match id; roll, end, attach
 * and reward claim require it, while the two timer commands do nothing without it. Ending a turn
 * ties the parts together: statistics and chest are booked for the round just played, then the
 * round advances, the next rack is dealt and ad pacing moves on. Handlers take their time from the
 * command context, not from a clock.
 */
#include "commands/match/TurnCommands.h"

#include "commands/Command.h"
#include "commands/economy/GrantManager.h"
#include "commands/match/Rack.h"
#include "commands/match/Statistics.h"
#include "common/Containers.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "content/tuning/Gated.h"
#include "game/TurnProgressChestManager.h"
#include "game/rules/MatchTunings.h"
#include "monetization/ads/AdTuningComponent.h"
#include "monetization/ltvbar/ProgressiveLtvCommands.h"
#include "player/experiments/ExperimentNames.h"

namespace glimmer {
namespace {

constexpr Logger Log{"TurnCommands"};

/// The variant in which an extra letter lasts for one turn, instead of for the match.
constexpr int OneTurnExtraLetterVariant = 1;

// The checks stand before the first write, so a refused accept leaves both the record's counters
// and its map of turn states as they were.
CommandResult Execute(const game::MatchPlayerTurnAcceptCommand& command, CommandContext& context) {
    Player& player = context.Player;
    // The map access below would hand back an existing state, so without this a repeated accept
    // would refill the timer and deal over a match in play.
    if (FindTurnState(player, command.match_id())) {
        return Fail("already accepted match id");
    }
    const auto& board = player.RequireEntityTemplate(command.board_etid()).components();
    if (!board.has_zorbick_board()) {
        return Fail("null board config");
    }
    RequireMatchLetters(command.match_letters());

    game::Player& record = player.Record();
    // A hard bot match sets the count to 0, and the next other match makes it 1.
    record.set_games_since_hard_bot_match(command.is_hard_bot_match() ? 0 : record.games_since_hard_bot_match() + 1);

    game::PlayerTurnState& turn = (*record.mutable_player_turn_states())[command.match_id()];
    turn.set_board_etid(command.board_etid());
    turn.set_ftue_match_index(command.ftue_match_index());
    turn.set_turn_timer_remaining(player.Tuning().turn_timer_seconds());
    // The board gives the size of the first rack only. Later deals start from the size of the rack
    // itself.
    Rack(turn, command.match_letters()).Deal(player, context.CommandTime, board.zorbick_board().letter_stage_count());

    if (command.is_classic_match()) {
        record.mutable_player_stats()->set_games_started(record.player_stats().games_started() + 1);
    }
    return Ok();
}

/// Whether the feature is unlocked for the command's player at the command's time, which is what every copy of the
/// player that runs the command reads alike, however late it runs.
bool IsUnlocked(int featureEtid, const Player& player, DateTime commandTime) {
    return RequirementManager::CheckFeature(featureEtid, player, player, commandTime).Successful;
}

// The roll is kept by round index, so an earlier round's roll never counts for the current one and
// nothing has to be cleared between rounds. TurnTimerStartCommand reads it to decide whether the
// timer may count as started.
CommandResult Execute(const game::MatchPlayerTurnRollCommand& command, CommandContext& context) {
    game::PlayerTurnState& turn = RequireTurnState(context.Player, command.match_id());
    (*turn.mutable_rolled_by_round())[turn.round_index()] = true;
    if (IsUnlocked(KnownETs::FeatureTurnTimer, context.Player, context.CommandTime)) {
        turn.set_is_turn_timer_started(true);
    }
    return Ok();
}

// The goal is copied into the state, so a chest in progress keeps the goal it began with. The
// index must lie within the tuning.
void BeginChest(game::TurnProgressChestState& state, const game::TurnProgressChestComponent& chests, int index,
                int progress) {
    state.set_current_chest_index(index);
    state.set_current_progress(progress);
    state.set_current_threshold(At(chests.tuning(), index).goal());
    state.clear_current_rewards();
}

// A filled chest stays current, with its rewards, until the next counted turn moves on. With goals
// of 100 and 150, progress 90 and a score of 30 give 120 and pay the first chest; a next score of
// 20 opens the second at the overflow of 20 and brings it to 40. At most one chest is paid per
// turn, however large the overflow.
void HandleTurnProgressChest(Player& player, DateTime commandTime, int score) {
    // Content without chests leaves the meter alone, and the turn still counts for everything else.
    // What the chests are is the command's player's, at the command's time.
    const game::TurnProgressChestComponent* const content = FindTurnProgressChestComponent(player);
    if (!IsUnlocked(KnownETs::FeatureTurnsProgressChest, player, commandTime) || !content ||
        content->tuning().empty()) {
        return;
    }
    const game::TurnProgressChestComponent& chests = *content;
    const int today = TurnProgressChestManager::GetCurrentDailyIndex(commandTime.ToLocalTime());
    // Must be read before the mutable access, which creates the state. A fresh state could match
    // today by its default day index of 0, and would then skip BeginChest and keep no goal.
    const bool hadState = player.Record().has_turn_progress_chest_state();
    game::TurnProgressChestState& state = *player.Record().mutable_turn_progress_chest_state();
    // A new day starts again at the first chest and drops the progress and overflow of the day
    // before.
    if (!hadState || state.current_day_index() != today) {
        state.set_current_day_index(today);
        BeginChest(state, chests, 0, 0);
    } else if (const int overflow = state.current_progress() - state.current_threshold(); overflow >= 0) {
        const int next = state.current_chest_index() + 1;
        // With the last chest full, the score is dropped until the day changes. Going on would pay
        // that chest again on each turn.
        if (next >= chests.tuning_size()) {
            return;
        }
        BeginChest(state, chests, next, overflow);
    }

    state.set_current_progress(state.current_progress() + score);
    if (state.current_progress() >= state.current_threshold()) {
        // The stored index may lie past the end if the tuning has become shorter since: index 4
        // with three chests pays the one at index 2.
        const game::TurnProgressChestTuning& chest =
            At(chests.tuning(), std::min(state.current_chest_index(), chests.tuning_size() - 1));
        const GrantResult given =
            GrantManager::ProcessGrants(chest.grants(), player, commandTime, GrantContextType::TurnProgressChest);
        state.mutable_current_rewards()->Assign(given.AllGrants.begin(), given.AllGrants.end());
    }
}

// Only the first rule that passes decides. Without one, or when it does not reset turns, the
// counter stands.
bool IsTurnCounterStale(const game::ForcedPresentationState& pacing, const Player& player, DateTime now) {
    const game::AdTuningComponent& tuning = player.ForcedInterstitialTuning();
    const auto* rule = FirstPassing(tuning.alt_seconds(), player, now);
    return rule && rule->reset_turns() && AdTuningComponent::WereTurnsCountedBeforeReset(pacing, tuning, now);
}

// Resets what belongs to one round. The extra letter, the rolls by round and the attached game
// state are left alone, as they may outlast it.
void BeginNextRound(game::PlayerTurnState& turn, const Player& player) {
    turn.set_round_index(turn.round_index() + 1);
    turn.clear_used_swaps();
    turn.clear_used_rv_swaps();
    turn.clear_letters_swapped_with_gems();
    turn.clear_claimed_turn_reward();
    turn.clear_is_turn_timer_started();
    turn.set_turn_timer_remaining(player.Tuning().turn_timer_seconds());
    turn.clear_hint_words();
    turn.clear_hint_powerup_purchased();
}

/// Empty unless a first-time match scripts the rack of the round that the turn is in.
std::string ScriptedLetters(const game::PlayerTurnState& turn, const std::string& locale, const Player& player,
                            DateTime now) {
    const game::ZorbickFtueMatchTuning* tuning = GetFtueMatchTuning(player, now, turn.ftue_match_index());
    const auto* letters = tuning ? FindOrNull(tuning->letters_by_locale(), locale) : nullptr;
    // The script's keys run one ahead of the round index: when the index has moved from 0 to 1,
    // the key is 2.
    return letters ? ValueOr(letters->starting_letters_by_turn(), turn.round_index() + 1) : std::string();
}

void DealNextRack(game::PlayerTurnState& turn, const game::MatchPlayerTurnEndCommand& command, Player& player,
                  DateTime now) {
    Rack rack(turn, command.match_letters());
    int size = rack.Size();
    // In the one-turn variant a rack of 8 is followed by one of 7. In other variants both the flag
    // and the size carry over.
    if (turn.extra_letter_activated() &&
        player.GetExperimentVariant(ExperimentNames::ExtraLetterPowerUp) == OneTurnExtraLetterVariant) {
        // Clearing the flag keeps the next turn end from taking off another letter.
        turn.clear_extra_letter_activated();
        --size;
    }
    rack.Deal(player, now, size, ScriptedLetters(turn, command.locale(), player, now));
}

CommandResult Execute(const game::MatchPlayerTurnEndCommand& command, CommandContext& context) {
    Player& player = context.Player;
    RequireMatchLetters(command.match_letters());
    game::PlayerTurnState& turn = RequireTurnState(player, command.match_id());

    // Needs the index of the round just played, so it comes before BeginNextRound raises it.
    RecordTurn(player.Record(), command, turn.round_index());
    if (!command.skip_chest_progress()) {
        HandleTurnProgressChest(player, context.CommandTime, command.turn_score() + command.turn_score_zorbick());
    }
    BeginNextRound(turn, player);
    // Looks up scripted letters by the round index, so the round must have advanced already.
    DealNextRack(turn, command, player, context.CommandTime);
    MatchPlayerTurnEndCommand::AdTuningTurnPlayed(player, context.CommandTime);
    // A played turn is a period of ad revenue and a step of the rewarded-play bar.
    TrackAccumulatedLtvCommand::TrackAccumulatedLtvPeriod(player);
    RewardedIncrementProgressiveLtvCommand::IncrementProgressiveLtv(player, context.CommandTime);
    return Ok();
}

// Detaching also overwrites the stored state with the command's, and finds the turn by the match
// id inside it, so a detach has to carry a game state too.
CommandResult Execute(const game::MatchPlayerTurnAttachGameStateCommand& command, CommandContext& context) {
    game::PlayerTurnState& turn =
        RequireTurnState(context.Player, command.game_state().match_id(), "null player turn state");
    turn.set_is_game_state_attached(!command.detach());
    *turn.mutable_attached_game_state() = command.game_state();
    return Ok();
}

CommandResult Execute(const game::TurnTimerStartCommand& command, CommandContext& context) {
    game::PlayerTurnState* turn = FindTurnState(context.Player, command.match_id());
    if (!turn) {
        return Ok();
    }
    *turn->mutable_turn_timer_started_at() = ToTimestamp(context.CommandTime);
    // Refills only a timer that has not started: one with 12 seconds left keeps them, and one that
    // ran down after starting gets no new time. This has to precede the block below, which sets
    // the flag tested here.
    if (!turn->is_turn_timer_started() && turn->turn_timer_remaining() < 1) {
        turn->set_turn_timer_remaining(context.Player.Tuning().turn_timer_seconds());
    }
    // Before the roll, a start only stamps the time and refills an empty budget.
    if (ValueOr(turn->rolled_by_round(), turn->round_index())) {
        turn->set_is_turn_timer_started(true);
    }
    return Ok();
}

// The value is stored as given, with no range check. A value below 1 is replaced by the full
// budget at the next start if the timer has not started.
CommandResult Execute(const game::TurnTimerSetRemainingTimeCommand& command, CommandContext& context) {
    if (game::PlayerTurnState* turn = FindTurnState(context.Player, command.match_id())) {
        turn->set_turn_timer_remaining(command.remaining_time());
    }
    return Ok();
}

// Sets the flag and grants nothing itself. BeginNextRound clears it, so it holds for one round.
CommandResult Execute(const game::ClaimedTurnRewardCommand& command, CommandContext& context) {
    Log.Info("Executing ClaimedTurnReward command.");
    RequireTurnState(context.Player, command.match_id()).set_claimed_turn_reward(true);
    return Ok();
}

GLIMMER_COMMAND(MatchPlayerTurnAcceptCommand);
GLIMMER_COMMAND(MatchPlayerTurnRollCommand);
GLIMMER_COMMAND(MatchPlayerTurnEndCommand);
GLIMMER_COMMAND(MatchPlayerTurnAttachGameStateCommand);
GLIMMER_COMMAND(TurnTimerStartCommand);
GLIMMER_COMMAND(TurnTimerSetRemainingTimeCommand);
// Urgent: the round's gift is paid for by a video already watched, and goes in its batch with the gems; a crash a
// moment later must find both.
GLIMMER_COMMAND(ClaimedTurnRewardCommand, CommandTraits{.Urgent = true});

} // namespace

// Touches only presentations that already have a pacing entry, and creates none.
void MatchPlayerTurnEndCommand::AdTuningTurnPlayed(Player& player, DateTime commandTime) {
    for (auto& [etid, pacing] : *player.Record().mutable_forced_presentations()) {
        // Judges the pacing as the previous turn left it, so it runs before the counters and the
        // time stamp change. A stale counter of 7 goes to 0 and then to 1, as this turn counts,
        // while the turns since the last interstitial go from 7 to 8.
        if (etid == KnownETs::InterstitialAdEtid && IsTurnCounterStale(pacing, player, commandTime)) {
            pacing.set_turns_counter(0);
        }
        pacing.set_turns_since_last_forced_interstitial(pacing.turns_since_last_forced_interstitial() + 1);
        pacing.set_turns_counter(pacing.turns_counter() + 1);
        *pacing.mutable_turns_last_incremented() = ToTimestamp(commandTime);
    }
}

game::PlayerCommand MatchPlayerTurnAcceptCommand::Create(const Args& args) {
    game::MatchPlayerTurnAcceptCommand command;
    command.set_match_id(args.MatchId);
    command.set_board_etid(args.BoardEtid);
    command.set_match_letters(args.MatchLetters);
    // Kept on the turn at accept, and read from there for each later rack's scripted letters.
    command.set_ftue_match_index(args.FtueMatchIndex);
    command.set_is_classic_match(args.IsClassicMatch);
    command.set_is_hard_bot_match(args.IsHardBotMatch);
    return InEnvelope(std::move(command));
}

game::PlayerCommand MatchPlayerTurnRollCommand::Create(const std::string& matchId) {
    game::MatchPlayerTurnRollCommand command;
    command.set_match_id(matchId);
    return InEnvelope(std::move(command));
}

game::PlayerCommand MatchPlayerTurnEndCommand::Create(const Args& args) {
    game::MatchPlayerTurnEndCommand command;
    command.set_match_id(args.MatchId);
    // The letter sequence and the locale travel with each turn end, because the next deal takes
    // both from the command.
    command.set_match_letters(args.MatchLetters);
    command.set_double_letter_played(args.DoubleLetterPlayed);
    command.set_triple_letter_played(args.TripleLetterPlayed);
    command.set_double_word_played(args.DoubleWordPlayed);
    command.set_triple_word_played(args.TripleWordPlayed);
    command.set_turn_score(args.TurnScore);
    command.set_turn_word(args.TurnWord);
    command.set_skip_chest_progress(args.SkipChestProgress);
    command.set_turn_score_zorbick(args.TurnScoreZorbick);
    command.set_is_event_game(args.IsEventGame);
    command.set_locale(args.Locale);
    return InEnvelope(std::move(command));
}

game::PlayerCommand MatchPlayerTurnAttachGameStateCommand::Create(const Args& args) {
    game::MatchPlayerTurnAttachGameStateCommand command;
    *command.mutable_game_state() = args.GameState;
    command.set_detach(args.Detach);
    return InEnvelope(std::move(command));
}

game::PlayerCommand TurnTimerStartCommand::Create(const std::string& matchId) {
    game::TurnTimerStartCommand command;
    command.set_match_id(matchId);
    return InEnvelope(std::move(command));
}

game::PlayerCommand TurnTimerSetRemainingTimeCommand::Create(const Args& args) {
    game::TurnTimerSetRemainingTimeCommand command;
    command.set_match_id(args.MatchId);
    command.set_remaining_time(args.RemainingTime);
    return InEnvelope(std::move(command));
}

game::PlayerCommand ClaimedTurnRewardCommand::Create(const std::string& matchId) {
    game::ClaimedTurnRewardCommand command;
    command.set_match_id(matchId);
    return InEnvelope(std::move(command));
}

} // namespace glimmer
