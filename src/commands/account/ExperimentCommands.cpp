/*
 * Keeps experiment data in the player's record: the decision for each experiment, the variants
 * last recorded and the forced overrides. Decisions are written one experiment at a time, while
 * the other two commands replace their whole map.
 */
#include "commands/account/ExperimentCommands.h"

#include "commands/Command.h"

namespace glimmer {

game::PlayerCommand RecordExperimentDecisionCommand::Create(const Args& args) {
    game::RecordExperimentDecisionCommand command;
    command.set_experiment_name(args.ExperimentName);
    command.set_hash_roll(args.HashRoll);
    command.set_has_assigned_treatment(args.HasAssignedTreatment);
    command.set_assigned_treatment(args.AssignedTreatment);
    return InEnvelope(std::move(command));
}

// Builds a fresh state and puts it under the experiment's name, so a second decision replaces the
// first entirely and the name inside the entry matches its key.
static CommandResult Execute(const game::RecordExperimentDecisionCommand& command, CommandContext& context) {
    game::ExperimentState state;
    state.set_experiment_name(command.experiment_name());
    state.set_hash_roll(command.hash_roll());
    // Tells treatment 0 apart from no treatment, since the number is 0 in both cases.
    state.set_has_assigned_treatment(command.has_assigned_treatment());
    state.set_assigned_treatment(command.assigned_treatment());
    (*context.Player.Record().mutable_experiment_states())[command.experiment_name()] = std::move(state);
    return Ok();
}
GLIMMER_COMMAND(RecordExperimentDecisionCommand);

game::PlayerCommand LogExperimentStateCommand::Create(const std::map<std::string, int>& state) {
    game::LogExperimentStateCommand command;
    command.mutable_experiment_state()->insert(state.begin(), state.end());
    return InEnvelope(std::move(command));
}

// Assigns the whole map: an experiment missing from the command is also gone from the record.
static CommandResult Execute(const game::LogExperimentStateCommand& command, CommandContext& context) {
    *context.Player.Record().mutable_last_recorded_experiment_state() = command.experiment_state();
    return Ok();
}
GLIMMER_COMMAND(LogExperimentStateCommand);

game::PlayerCommand SetExperimentOverridesCommand::Create(const std::map<std::string, int>& state) {
    game::SetExperimentOverridesCommand command;
    command.mutable_new_experiment_state()->insert(state.begin(), state.end());
    return InEnvelope(std::move(command));
}

// Replaces rather than merges, so an empty map removes every override.
static CommandResult Execute(const game::SetExperimentOverridesCommand& command, CommandContext& context) {
    *context.Player.Record().mutable_experiment_overrides() = command.new_experiment_state();
    return Ok();
}
// Urgent, so the overrides are saved as soon as the command has succeeded.
GLIMMER_COMMAND(SetExperimentOverridesCommand, CommandTraits{.Urgent = true});

} // namespace glimmer
