#include "commands/account/ExperimentCommands.h"

#include "commands/Command.h"

namespace glimmer {

game::PlayerCommand RecordExperimentDecisionCommand::Create(const std::string& experimentName, float hashRoll,
                                                            bool hasAssignedTreatment, int assignedTreatment) {
    game::PlayerCommand envelope;
    auto& command = *envelope.mutable_record_experiment_decision();
    command.set_experiment_name(experimentName);
    command.set_hash_roll(hashRoll);
    command.set_has_assigned_treatment(hasAssignedTreatment);
    command.set_assigned_treatment(assignedTreatment);
    return envelope;
}

static CommandResult Execute(const game::RecordExperimentDecisionCommand& command, CommandContext& context) {
    game::ExperimentState state;
    state.set_experiment_name(command.experiment_name());
    state.set_hash_roll(command.hash_roll());
    state.set_has_assigned_treatment(command.has_assigned_treatment());
    state.set_assigned_treatment(command.assigned_treatment());
    (*context.Player.Record().mutable_experiment_states())[command.experiment_name()] = std::move(state);
    return Ok();
}
GLIMMER_COMMAND(RecordExperimentDecisionCommand);

game::PlayerCommand LogExperimentStateCommand::Create(const std::map<std::string, int>& state) {
    game::PlayerCommand envelope;
    envelope.mutable_log_experiment_state()->mutable_experiment_state()->insert(state.begin(), state.end());
    return envelope;
}

static CommandResult Execute(const game::LogExperimentStateCommand& command, CommandContext& context) {
    *context.Player.Record().mutable_last_recorded_experiment_state() = command.experiment_state();
    return Ok();
}
GLIMMER_COMMAND(LogExperimentStateCommand);

game::PlayerCommand SetExperimentOverridesCommand::Create(const std::map<std::string, int>& state) {
    game::PlayerCommand envelope;
    envelope.mutable_set_experiment_overrides()->mutable_new_experiment_state()->insert(state.begin(), state.end());
    return envelope;
}

static CommandResult Execute(const game::SetExperimentOverridesCommand& command, CommandContext& context) {
    *context.Player.Record().mutable_experiment_overrides() = command.new_experiment_state();
    return Ok();
}
GLIMMER_COMMAND(SetExperimentOverridesCommand, CommandTraits{.Urgent = true});

} // namespace glimmer
