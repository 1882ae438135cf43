/*
 * Runs the player's race against bots as commands on the one `RaceModeState` in the record:
 * starting it, scoring turns, letting time pass, marking the finish and claiming the reward. The
 * handlers mostly fetch that state through `RaceModeManager` and ask a `RaceModeRules` built over
 * it for the tier, the round's state and the rewards. A start fixes the bots and whether the
 * player should win; a claim on a won race pays and puts an unstarted race of the next tier in its
 * place. Both replace the whole state, so marks set on one race do not carry over to the next.
 */
#include "commands/racemode/RaceModeCommands.h"

#include "commands/Command.h"
#include "commands/economy/GrantManager.h"
#include "common/Random.h"
#include "common/Timestamps.h"
#include "events/ModelEvents.h"
#include "game/racemode/RaceModeManager.h"

namespace glimmer {
namespace {

constexpr int MaxBots = 4;
/// Whatever set it, a new race starts without it.
constexpr char MatchEndLastFlag[] = "RaceModeMatchEndLast";

} // namespace

game::PlayerCommand RaceModeStartRoundCommand::Create(const Args& args) {
    game::RaceModeStartRoundCommand command;
    command.mutable_candidate_bot_ids()->Add(args.CandidateBotIds.begin(), args.CandidateBotIds.end());
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::RaceModeStartRoundCommand& command, CommandContext& context) {
    static constexpr Logger Log{"RaceModeStartRoundCommand"};
    Log.Info("Executing RaceModeStartRound command.");
    Player& player = context.Player;
    const DateTime now = context.CommandTime;
    // The existing state lends the new race its configuration and tier. The new race is built
    // apart and moved into the record at the end, so what is needed from `old` has to be read
    // before that move.
    const RaceModeRules old = RaceModeManager::RulesFor(RaceModeManager::UsableState(player, now), player, now);
    if (!old.GetTier()) {
        Log.Error("Race mode has no configuration with a tier to race in");
        return Ok();
    }
    game::RaceModeState race;
    race.set_config_index(old.Record().config_index());
    race.set_tier_index(old.GetTierIndex());
    *race.mutable_started_at() = ToTimestamp(now);
    *race.mutable_ends_at() = ToTimestamp(now + TimeSpan::FromSeconds(old.Config()->round_duration()));

    // Seeded from the fraction of a second in the start time, so the same command at the same time
    // draws the same bots and the same roll. The bots are drawn before the roll, and swapping the
    // two would change both results.
    Random random(race.started_at().nanos());
    std::vector<std::int64_t> candidates(command.candidate_bot_ids().begin(), command.candidate_bot_ids().end());
    // A drawn entry leaves the list, so it cannot be picked again. With fewer than `MaxBots`
    // candidates the race has that many bots, and with none it has no bots.
    while (!candidates.empty() && race.bot_ids_size() < MaxBots) {
        const auto drawn = static_cast<size_t>(random.Next(static_cast<int>(candidates.size())));
        race.add_bot_ids(candidates[drawn]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(drawn));
    }
    // The roll is 0 to 99, so a chance of 30 wins on 0 to 29, a chance of 0 on no roll and a
    // chance of 100 on all of them.
    const int roll = random.Next(100);
    race.set_should_player_win(roll < RaceModeManager::RulesFor(race, player, now).GetPlayerWinChance());

    *player.Record().mutable_race_mode_state() = std::move(race);
    player.Record().mutable_flags()->erase(MatchEndLastFlag);
    return Ok();
}
GLIMMER_COMMAND(RaceModeStartRoundCommand);

game::PlayerCommand RaceModeClaimRewardsCommand::Create() {
    return InEnvelope(game::RaceModeClaimRewardsCommand());
}

static CommandResult Execute(const game::RaceModeClaimRewardsCommand& /*command*/, CommandContext& context) {
    static constexpr Logger Log{"RaceModeClaimRewardsCommand"};
    Log.Info("Executing RaceModeClaimRewards command.");
    Player& player = context.Player;
    const DateTime now = context.CommandTime;
    // Not const, because reading the round through these rules can settle a race whose time is up;
    // a claim can thus be the step that finds the race won.
    RaceModeRules race = RaceModeManager::MovingRulesFor(RaceModeManager::UsableState(player, now), player, now);
    if (!race.GetTier()) {
        Log.Error("Race mode has no configuration with a tier to pay");
        return Ok();
    }
    // Only a won race pays, and once: a claim repeated after the first (a second tap, a retry) finds the next tier's
    // race not yet started, and a race still running or lost has nothing to pay.
    if (race.GetRoundState() != RaceModeRules::RoundState::OverWon) {
        Log.Error("Race mode's claim found no won race to pay");
        return Ok();
    }
    // Copied out before the grants are paid, since `race` refers to a state that they may change.
    const int configIndex = race.Record().config_index();
    // After the last tier comes the first again: with 5 tiers, index 4 leads to 0.
    const int nextTier = (race.GetTierIndex() + 1) % race.Config()->tiers_size();
    GrantManager::ProcessGrants(race.GetRewards(), player, now, GrantContextType::RaceMode);

    // The grants may have re-entered the record, so the race is replaced through it afresh.
    game::RaceModeState next;
    // No start time, bots or scores are set, which is what makes the next race count as not
    // started and a repeated claim pay nothing.
    next.set_config_index(configIndex);
    next.set_tier_index(nextTier);
    *player.Record().mutable_race_mode_state() = std::move(next);
    // Raised after the state is replaced, so that listeners find the next tier in the record.
    RaceModeRewardsClaimedModelEvent::Raise(player);
    return Ok();
}
GLIMMER_COMMAND(RaceModeClaimRewardsCommand);

game::PlayerCommand RaceModeLoggedFinishCommand::Create() {
    return InEnvelope(game::RaceModeLoggedFinishCommand());
}

static CommandResult Execute(const game::RaceModeLoggedFinishCommand& /*command*/, CommandContext& context) {
    static constexpr Logger Log{"RaceModeLoggedFinishCommand"};
    Log.Info("Executing RaceModeLoggedFinish command.");
    // The mark belongs to the current race and goes when a start or a claim replaces the state.
    RaceModeManager::UsableState(context.Player, context.CommandTime).set_logged_finish(true);
    return Ok();
}
GLIMMER_COMMAND(RaceModeLoggedFinishCommand);

game::PlayerCommand RaceModeFinishedPopupShownCommand::Create() {
    return InEnvelope(game::RaceModeFinishedPopupShownCommand());
}

static CommandResult Execute(const game::RaceModeFinishedPopupShownCommand& /*command*/, CommandContext& context) {
    static constexpr Logger Log{"RaceModeFinishedPopupShownCommand"};
    Log.Info("Executing RaceModeFinishedPopupShown command.");
    Player& player = context.Player;
    const DateTime now = context.CommandTime;
    // A race that is running or not started is left unmarked, so that an early command does not
    // use up the mark meant for its end. The command still answers `Ok`.
    RaceModeRules race = RaceModeManager::MovingRulesFor(RaceModeManager::UsableState(player, now), player, now);
    if (const RaceModeRules::RoundState round = race.GetRoundState();
        round == RaceModeRules::RoundState::OverLost || round == RaceModeRules::RoundState::OverWon) {
        race.SetPopupFinishedShown();
    }
    return Ok();
}
GLIMMER_COMMAND(RaceModeFinishedPopupShownCommand);

game::PlayerCommand RaceModeTurnScoredCommand::Create(const Args& args) {
    game::RaceModeTurnScoredCommand command;
    command.set_player_turn_score(args.PlayerTurnScore);
    command.set_zorbick_score(args.ZorbickScore);
    return InEnvelope(std::move(command));
}

// Hands the turn's scores on with the command's time; whether a race can take them is not checked
// here.
static CommandResult Execute(const game::RaceModeTurnScoredCommand& command, CommandContext& context) {
    RaceModeManager::UpdateScore(context.Player, context.CommandTime, command.player_turn_score(),
                                 command.zorbick_score());
    return Ok();
}
GLIMMER_COMMAND(RaceModeTurnScoredCommand);

game::PlayerCommand RaceModeTimePassedCommand::Create(const Args& args) {
    game::RaceModeTimePassedCommand command;
    command.set_end_only(args.EndOnly);
    return InEnvelope(std::move(command));
}

// Presence is tested before `mutable_race_mode_state`, which would otherwise create a state for a
// player who has none. The round is read before `end_only` is looked at, and that order matters:
// with `end_only` set, the read still settles a race whose time is up, and just the bots' scores
// stay as they are.
static CommandResult Execute(const game::RaceModeTimePassedCommand& command, CommandContext& context) {
    Player& player = context.Player;
    const DateTime now = context.CommandTime;
    game::Player& record = player.Record();
    // Only a race that was started has bots; a record that no longer fits is not made afresh for them.
    if (!record.has_race_mode_state() ||
        !RaceModeManager::CanUseExistingState(player, record.mutable_race_mode_state(), now)) {
        return Ok();
    }
    RaceModeRules race = RaceModeManager::MovingRulesFor(*record.mutable_race_mode_state(), player, now);
    // Reading the round settles the end of a race that the clock has decided.
    if (race.GetRoundState() != RaceModeRules::RoundState::NotStarted && !command.end_only()) {
        race.UpdateBotScoresForTimePassed();
    }
    return Ok();
}
GLIMMER_COMMAND(RaceModeTimePassedCommand);

game::PlayerCommand RaceModeSaveBotScoresCommand::Create(const Args& args) {
    game::RaceModeSaveBotScoresCommand command;
    command.mutable_bot_scores()->Add(args.BotScores.begin(), args.BotScores.end());
    command.set_player_score(args.PlayerScore);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::RaceModeSaveBotScoresCommand& /*command*/, CommandContext& context) {
    static constexpr Logger Log{"RaceModeSaveBotScoresCommand"};
    Log.Info("Executing RaceModeSaveBotScores command.");
    RaceModeManager::UsableState(context.Player, context.CommandTime);
    return Ok();
}
GLIMMER_COMMAND(RaceModeSaveBotScoresCommand);

game::PlayerCommand RaceModeScoreCommand::Create(const Args& args) {
    game::RaceModeScoreCommand command;
    command.set_amt(args.Amt);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::RaceModeScoreCommand& /*command*/, CommandContext& /*context*/) {
    static constexpr Logger Log{"RaceModeScoreCommand"};
    Log.Info("Executing RaceModeScore command.");
    return Ok();
}
GLIMMER_COMMAND(RaceModeScoreCommand);

} // namespace glimmer
