/*
 * Records one-time milestones of the player: messages and dialogs seen, features unlocked,
 * tutorial scripts completed, and faultless marks lost. Each `Create` only fills a message, and
 * the matching `Execute` changes the save. Most of the handlers bear being run twice, since they
 * look for an earlier run or set a value that a second run leaves alone; the dialog count is the
 * exception and rises with each run. Completing a script reaches furthest, as it pays grants and
 * marks further scripts and flags.
 */
#include "commands/account/ProgressCommands.h"

#include "commands/Command.h"
#include "commands/economy/GrantManager.h"

namespace glimmer {

constexpr Logger Log{"ProgressCommands"};

game::PlayerCommand MarkMOTDSeenCommand::Create(const Args& args) {
    game::MarkMOTDSeenCommand command;
    command.set_motd_id(args.MotdId);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::MarkMOTDSeenCommand& command, CommandContext& context) {
    auto& seen = *context.Player.Record().mutable_seen_motds();
    // The list is kept free of duplicates, in the order in which the messages were first seen.
    if (std::ranges::find(seen, command.motd_id()) == seen.end()) {
        seen.Add(command.motd_id());
    }
    return Ok();
}
GLIMMER_COMMAND(MarkMOTDSeenCommand);

game::PlayerCommand MarkGenericNewFeatureDialogSeenCommand::Create(const Args& args) {
    game::MarkGenericNewFeatureDialogSeenCommand command;
    command.set_feature_entity_template_id(args.FeatureEntityTemplateId);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::MarkGenericNewFeatureDialogSeenCommand& command, CommandContext& context) {
    const int feature = command.feature_entity_template_id();
    Log.Info("Marking Generic New Feature Dialog Seen for feature {}", feature);
    auto& state = *context.Player.Record().mutable_ftue_unlocking_features_state();
    // A feature without an entry starts from 0, so its first showing stores 1.
    ++(*state.mutable_new_dialog_seen_count_by_feature_etid())[feature];
    return Ok();
}
GLIMMER_COMMAND(MarkGenericNewFeatureDialogSeenCommand);

game::PlayerCommand LogFeatureUnlockedCommand::Create(const Args& args) {
    game::LogFeatureUnlockedCommand command;
    command.set_feature_entity_template_id(args.FeatureEntityTemplateId);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::LogFeatureUnlockedCommand& command, CommandContext& context) {
    const int feature = command.feature_entity_template_id();
    Log.Info("Logging Feature Unlocked for feature {}", feature);
    auto& state = *context.Player.Record().mutable_ftue_unlocking_features_state();
    // `std::exchange` stores true and hands back the old value. A missing entry reads as false, so
    // the first run passes quietly and a repeat only logs.
    if (std::exchange((*state.mutable_logged_unlocks_by_feature_etid())[feature], true)) {
        Log.Info("already logged unlock, probably we queued multiple unlock commands at the same time");
    }
    return Ok();
}
GLIMMER_COMMAND(LogFeatureUnlockedCommand);

game::PlayerCommand CompleteFTUEScriptCommand::Create(const game::EntityTemplate& script) {
    game::CompleteFTUEScriptCommand command;
    command.set_entity_template_id(script.entity_template_id());
    return InEnvelope(std::move(command));
}

// Pays the script's grants, then marks the other scripts it names, then raises its flags. The
// other scripts are marked directly on the player and don't pass through this function, so their
// own grants and flags aren't applied here.
static void ApplyCompletion(const game::UxScriptComponent& script, Player& player, DateTime time) {
    GrantManager::ProcessGrants(script.completion_grants(), player, time, GrantContextType::FTUE);
    for (const int other : script.on_complete_other_ux_scripts_to_complete_etids()) {
        // An id without a template is skipped here, whereas the command fails when its own script
        // is unknown.
        if (player.GetEntityTemplateById(other)) {
            player.MarkUXScriptComplete(other);
        }
    }
    for (const std::string& flag : script.on_complete_flags()) {
        (*player.Record().mutable_flags())[flag] = 1;
    }
}

static CommandResult Execute(const game::CompleteFTUEScriptCommand& command, CommandContext& context) {
    const int etid = command.entity_template_id();
    Log.Info("Executing complete ftue script command {}", etid);
    const game::EntityTemplate* script = context.Player.GetEntityTemplateById(etid);
    if (!script) {
        return Fail("Unknown entity template: {}", etid);
    }
    if (!script->components().has_uxscript()) {
        return Fail("Entity template wasn't a ux script {}", etid);
    }
    // A repeat is answered with Ok and not with a failure, but it returns before the grants, so
    // they are paid once.
    if (context.Player.IsUXScriptComplete(etid)) {
        Log.Warn("Duplicate complete fcor ftue script {}", etid);
        return Ok();
    }
    // Marked before anything is paid, so that a second completion of this script, should one run
    // during the payout, would stop at the check above.
    context.Player.MarkUXScriptComplete(etid);
    ApplyCompletion(script->components().uxscript(), context.Player, context.CommandTime);
    return Ok();
}
GLIMMER_COMMAND(CompleteFTUEScriptCommand);

// The part that both creators share. It sets neither mark, and an unset protobuf bool reads as
// false, so each command takes away only the mark that its creator adds.
static game::MarkErrorCommand ErrorInLevel(const MarkErrorCommand::Args& args) {
    game::MarkErrorCommand command;
    command.set_level_id(args.LevelId);
    command.set_level_type(args.LevelType);
    command.set_daily_level_id(args.DailyLevelId);
    return command;
}

game::PlayerCommand MarkErrorCommand::MarkFlawlessError(const Args& args) {
    game::MarkErrorCommand command = ErrorInLevel(args);
    command.set_mark_flawless(true);
    return InEnvelope(std::move(command));
}

game::PlayerCommand MarkErrorCommand::MarkSublimeError(const Args& args) {
    game::MarkErrorCommand command = ErrorInLevel(args);
    command.set_mark_sublime(true);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::MarkErrorCommand& command, CommandContext& context) {
    Log.Info("Executing mark error");
    // Without a state for the level there is no mark to take, and the command still succeeds.
    if (game::WordLevelPersistentState* level = context.Player.GetLevelState(command.level_id())) {
        // A mark can be lost here but never won: true with an error becomes false, true without
        // one stays true, and false stays false.
        level->set_is_flawless(level->is_flawless() && !command.mark_flawless());
        level->set_is_sublime(level->is_sublime() && !command.mark_sublime());
    }
    return Ok();
}
GLIMMER_COMMAND(MarkErrorCommand);

} // namespace glimmer
