/*
 * Builds the commands that change a player's saved duel-journey run, and executes them. A match is
 * bracketed by two of them: the begin command forgets that the local journey match was resolved,
 * and the finish command updates the run and marks it resolved again. The other handlers look the
 * run up by event id and change a few of its fields, apart from the discovery of a boss, which
 * touches only the boss counts in the player's record. The handlers differ in how they treat an
 * event without a stored run: some work on a fresh one, while claiming refuses.
 */
#include "commands/dueljourney/DuelJourneyCommands.h"

#include "commands/Command.h"
#include "commands/economy/GrantManager.h"
#include "commands/match/MatchCommands.h"
#include "game/dueljourney/DuelJourneyRuns.h"
#include "game/rules/MatchState.h"

namespace glimmer {
namespace {

constexpr Logger Log{"DuelJourneyCommands"};

/// Whether the run of the journey on show has just reached its end unclaimed, and then whose defeat that was.
std::optional<std::string> BeatenBoss(const game::DuelJourneyMatchFinishedCommand& command,
                                      const game::DuelJourneyLocalState& run) {
    // Expects the win to be added to the progress already. In a journey of 5 levels, the win that
    // moves progress from 4 to 5 names the boss, and the one from 3 to 4 does not. Without a
    // journey in the command there is no level count to compare with, so nothing is counted.
    if (!command.has_journey() || run.rewards_claimed() || run.progress() < command.journey().level_count()) {
        return std::nullopt;
    }
    return command.journey().boss_id();
}

CommandResult Execute(const game::BeginDuelJourneyMatchCommand&, CommandContext& context) {
    Log.Info("Executing BeginDuelsJourneyMatch command.");
    // Uses the same local match id as the finish command below, so one mark serves the journey
    // matches in turn.
    ForgetMatchResolved(context.Player.Record(), LocalMatchIds::DuelJourney);
    return Ok();
}

CommandResult Execute(const game::DuelJourneyMatchFinishedCommand& command, CommandContext& context) {
    Log.Info("Executing DuelsJourneyMatchFinished command.");
    game::DuelJourneyLocalState scratch;
    game::DuelJourneyLocalState& run = DuelJourneyRuns::StoredOrNew(context.Player, command.event_id(), scratch);
    // The draw flag is read only when the player did not win.
    if (command.player_won()) {
        run.set_progress(run.progress() + 1);
        // The best progress never falls here. After a reset from 5, the next two wins bring
        // progress to 2 and leave the maximum at 5.
        run.set_max_progress(std::max(run.max_progress(), run.progress()));
        if (const std::optional<std::string> boss = BeatenBoss(command, run)) {
            auto& counts = *context.Player.Record().mutable_duel_journey_boss_counts();
            // The map creates a missing entry at zero, so a boss that was never listed as
            // discovered starts with one defeat.
            counts[*boss] += 1;
        }
    } else if (!command.draw()) {
        run.set_lives_left(run.lives_left() - 1);
    }
    MarkMatchResolved(context.Player.Record(), LocalMatchIds::DuelJourney);
    return Ok();
}

CommandResult Execute(const game::DuelJourneyReviveCommand& command, CommandContext& context) {
    Log.Info("Executing DuelJourneyRevive command.");
    // With no stored run for the event, the refill lands in this local and is gone on return, yet
    // the command still succeeds. It is declared before the reference because the reference may
    // point to it.
    game::DuelJourneyLocalState scratch;
    game::DuelJourneyLocalState& run = DuelJourneyRuns::StoredOrScratch(context.Player, command.event_id(), scratch);
    run.set_lives_left(run.lives_total());
    return Ok();
}

CommandResult Execute(const game::ResetDuelJourneyStateCommand& command, CommandContext& context) {
    Log.Info("Executing ResetDuelsJourneyState command.");
    game::DuelJourneyLocalState scratch;
    game::DuelJourneyLocalState& run = DuelJourneyRuns::StoredOrScratch(context.Player, command.event_id(), scratch);
    // The claimed flag is left alone too, so resetting a claimed run does not let it pay again or
    // count its boss again.
    run.set_progress(0);
    run.set_lives_left(run.lives_total());
    return Ok();
}

CommandResult Execute(const game::DuelJourneySetConfigIndexCommand& command, CommandContext& context) {
    Log.Info("Executing DuelJourneySetConfigIndex command.");
    game::DuelJourneyLocalState scratch;
    DuelJourneyRuns::StoredOrNew(context.Player, command.event_id(), scratch).set_config_index(command.config_index());
    return Ok();
}

CommandResult Execute(const game::ClaimDuelJourneyRewardsCommand& command, CommandContext& context) {
    Log.Info("Executing ClaimDuelJourneyRewards command.");
    // A run pays once, and only the run that was played: the journey's screens are not the only guard.
    game::DuelJourneyLocalState* const run = DuelJourneyRuns::Stored(context.Player, command.event_id());
    // Unlike the other handlers, this one never falls back on a fresh run, whose unset claimed
    // flag would let an event that was not played pay out.
    if (!run) {
        return Fail("No duel-journey run of event {} to claim", command.event_id());
    }
    if (run->rewards_claimed()) {
        return Fail("The duel-journey run of event {} was claimed already", command.event_id());
    }
    // Set before the grants are processed, so the run already counts as claimed while the player
    // is being changed. The pointer into the player's data is not used after that call.
    run->set_rewards_claimed(true);
    const GrantResult granted = GrantManager::ProcessGrants(command.rewards(), context.Player, context.CommandTime,
                                                            GrantContextType::DuelJourney);
    game::ClaimDuelJourneyRewardsResult result;
    // Answers with what the grant manager reports as granted, not with the rewards that the
    // command asked for.
    for (const game::Grant& grant : granted.AllGrants) {
        *result.add_grants() = grant;
    }
    return Ok(result);
}

CommandResult Execute(const game::DiscoveredDuelJourneyBossCommand& command, CommandContext& context) {
    Log.Info("Executing DiscoveredDuelJourneyBoss command.");
    // A boss already met keeps its defeats.
    context.Player.Record().mutable_duel_journey_boss_counts()->try_emplace(command.boss_id(), 0);
    return Ok();
}

GLIMMER_COMMAND(BeginDuelJourneyMatchCommand);
// Urgent: the match's resolution, saved at once, has paid a win and marked the match resolved, and a crash before the
// next save would leave the won level to be played again or give back the heart that a loss broke.
GLIMMER_COMMAND(DuelJourneyMatchFinishedCommand, CommandTraits{.Urgent = true});
GLIMMER_COMMAND(DuelJourneyReviveCommand);
GLIMMER_COMMAND(ResetDuelJourneyStateCommand);
GLIMMER_COMMAND(DuelJourneySetConfigIndexCommand);
GLIMMER_COMMAND(ClaimDuelJourneyRewardsCommand);
GLIMMER_COMMAND(DiscoveredDuelJourneyBossCommand);

} // namespace

game::PlayerCommand ResetDuelJourneyStateCommand::Create(int64_t eventId) {
    game::ResetDuelJourneyStateCommand command;
    command.set_event_id(eventId);
    return InEnvelope(std::move(command));
}

game::PlayerCommand DuelJourneyMatchFinishedCommand::Create(const Args& args) {
    game::DuelJourneyMatchFinishedCommand command;
    command.set_event_id(args.EventId);
    command.set_player_won(args.PlayerWon);
    command.set_draw(args.Draw);
    // Left unset when no journey is on show. The win then still moves the run on, but `BeatenBoss`
    // finds no journey and counts no defeat.
    if (args.OnShow) {
        command.mutable_journey()->set_boss_id(args.OnShow->BossId);
        command.mutable_journey()->set_level_count(args.OnShow->LevelCount);
    }
    return InEnvelope(std::move(command));
}

game::PlayerCommand BeginDuelJourneyMatchCommand::Create() {
    return InEnvelope(game::BeginDuelJourneyMatchCommand());
}

game::PlayerCommand DuelJourneyReviveCommand::Create(int64_t eventId) {
    game::DuelJourneyReviveCommand command;
    command.set_event_id(eventId);
    return InEnvelope(std::move(command));
}

game::PlayerCommand ClaimDuelJourneyRewardsCommand::Create(const Args& args) {
    game::ClaimDuelJourneyRewardsCommand command;
    command.set_event_id(args.EventId);
    for (const game::Grant& grant : args.Rewards) {
        *command.add_rewards() = grant;
    }
    return InEnvelope(std::move(command));
}

game::PlayerCommand DiscoveredDuelJourneyBossCommand::Create(const std::string& bossId) {
    game::DiscoveredDuelJourneyBossCommand command;
    command.set_boss_id(bossId);
    return InEnvelope(std::move(command));
}

game::PlayerCommand DuelJourneySetConfigIndexCommand::Create(const Args& args) {
    game::DuelJourneySetConfigIndexCommand command;
    command.set_event_id(args.EventId);
    command.set_config_index(args.ConfigIndex);
    return InEnvelope(std::move(command));
}

} // namespace glimmer
