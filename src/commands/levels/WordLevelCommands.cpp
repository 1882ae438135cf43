/*
 * Packs the arguments of the word level commands into protobuf messages and wraps each in a player
 * command envelope. Nothing is checked or looked up here: ids, words and coins go in as the caller
 * gives them, and the rules that judge them run when the command is executed against the player's
 * record.
 */
#include "commands/levels/WordLevelCommands.h"

#include "commands/CommandEnvelope.h"
#include "schema/templates.pb.h"

namespace glimmer {

// The daily level id is written even when there is none, so the message then carries -1
// (`NoDailyLevel`) rather than an unset 0.
game::PlayerCommand BeginLevelCommand::Create(const Args& args) {
    game::BeginLevelCommand command;
    command.set_entity_template_id(args.EntityTemplateId);
    command.set_level_type(args.LevelType);
    command.set_daily_level_id(args.DailyLevelId);
    return InEnvelope(std::move(command));
}

// The level type matters later: a completed level is restarted only under `ProgressionLevelType`.
// The daily id is left at its default.
game::PlayerCommand BeginLevelCommand::CreateProgression(const game::EntityTemplate& entityTemplate) {
    return Create({.EntityTemplateId = entityTemplate.entity_template_id(), .LevelType = game::ProgressionLevelType});
}

game::PlayerCommand UpdateLevelLayoutCommand::Create(const Args& args) {
    game::UpdateLevelLayoutCommand command;
    command.set_entity_template_id(args.EntityTemplateId);
    command.set_level_hash(args.LevelHash);
    command.set_layout_hash(args.LayoutHash);
    command.mutable_coin_layout()->Add(args.CoinLayout.begin(), args.CoinLayout.end());
    command.set_level_type(args.LevelType);
    command.set_daily_level_id(args.DailyLevelId);
    return InEnvelope(std::move(command));
}

game::PlayerCommand SubmitWordCommand::Create(const Args& args) {
    game::SubmitWordCommand command;
    command.set_level_id(args.LevelId);
    command.set_word(args.Word);
    command.set_is_bonus(args.IsBonus);
    command.mutable_coin_letters()->Add(args.CoinLetters.begin(), args.CoinLetters.end());
    command.set_level_type(args.LevelType);
    command.set_num_poi_completed(args.NumPoiCompleted);
    // Left unset without a letter, because presence has a meaning: a bonus word redeems its coins
    // only if the message has a revealed letter.
    if (args.RevealedLetter) {
        *command.mutable_revealed_letter() = *args.RevealedLetter;
    }
    command.set_daily_level_id(args.DailyLevelId);
    return InEnvelope(std::move(command));
}

// The location is always assigned and so always present in the message, even when it holds
// defaults; execution fails a command that lacks it.
game::PlayerCommand UpdateLOICommand::Create(const Args& args) {
    game::UpdateLOICommand command;
    command.set_entity_template_id(args.EntityTemplateId);
    command.set_level_type(args.LevelType);
    *command.mutable_loi_location() = args.LoiLocation;
    command.mutable_revealed_letters()->Add(args.RevealedLetters.begin(), args.RevealedLetters.end());
    command.mutable_claimed_coins()->Add(args.ClaimedCoins.begin(), args.ClaimedCoins.end());
    command.set_daily_level_id(args.DailyLevelId);
    return InEnvelope(std::move(command));
}

// Names the level by a 64-bit entity id, unlike the other level commands, which use template ids.
game::PlayerCommand ShuffleWordCommand::Create(const Args& args) {
    game::ShuffleWordCommand command;
    command.set_level_entity_id(args.LevelEntityId);
    command.set_level_type(args.LevelType);
    return InEnvelope(std::move(command));
}

// Carries no words or points: the payment is worked out from the words stored in the level's
// state.
game::PlayerCommand CompleteLevelCommand::Create(const Args& args) {
    game::CompleteLevelCommand command;
    command.set_level_id(args.LevelId);
    command.set_level_type(args.LevelType);
    command.set_daily_level_id(args.DailyLevelId);
    return InEnvelope(std::move(command));
}

game::PlayerCommand ClaimStageRewardCommand::Create(const Args& args) {
    game::ClaimStageRewardCommand command;
    command.set_stage_entity_template_id(args.StageEntityTemplateId);
    return InEnvelope(std::move(command));
}

} // namespace glimmer
