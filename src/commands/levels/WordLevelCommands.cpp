#include "commands/levels/WordLevelCommands.h"

#include "schema/templates.pb.h"

namespace glimmer {

game::PlayerCommand BeginLevelCommand::Create(const game::EntityTemplate& entityTemplate, game::LevelType type,
                                              int dailyLevelId) {
    game::PlayerCommand envelope;
    auto& command = *envelope.mutable_begin_level();
    command.set_entity_template_id(entityTemplate.entity_template_id());
    command.set_level_type(type);
    command.set_daily_level_id(dailyLevelId);
    return envelope;
}

game::PlayerCommand BeginLevelCommand::CreateProgression(const game::EntityTemplate& entityTemplate) {
    return Create(entityTemplate, game::ProgressionLevelType, /*dailyLevelId=*/-1);
}

game::PlayerCommand UpdateLevelLayoutCommand::Create(const game::EntityTemplate& entityTemplate,
                                                     game::LevelType levelType, const std::string& levelHash,
                                                     const std::string& layoutHash,
                                                     const std::vector<game::CoinLetter>& starLayout,
                                                     int dailyLevelId) {
    game::PlayerCommand envelope;
    auto& command = *envelope.mutable_update_level_layout();
    command.set_entity_template_id(entityTemplate.entity_template_id());
    command.set_level_hash(levelHash);
    command.set_layout_hash(layoutHash);
    command.mutable_coin_layout()->Add(starLayout.begin(), starLayout.end());
    command.set_level_type(levelType);
    command.set_daily_level_id(dailyLevelId);
    return envelope;
}

game::PlayerCommand SubmitWordCommand::Create(int levelId, game::LevelType type, const std::string& word, bool isBonus,
                                              const std::vector<game::CoinLetter>& claimedCoins, int numPoiCompleted,
                                              int dailyLevelId, const std::optional<game::RevealedLetter>& freeReveal) {
    game::PlayerCommand envelope;
    auto& command = *envelope.mutable_submit_word();
    command.set_level_id(levelId);
    command.set_level_type(type);
    command.set_word(word);
    command.set_is_bonus(isBonus);
    command.mutable_coin_letters()->Add(claimedCoins.begin(), claimedCoins.end());
    command.set_num_poi_completed(numPoiCompleted);
    command.set_daily_level_id(dailyLevelId);
    if (freeReveal) {
        *command.mutable_revealed_letter() = *freeReveal;
    }
    return envelope;
}

game::PlayerCommand UpdateLOICommand::Create(const game::EntityTemplate& entityTemplate, game::LevelType levelType,
                                             const game::LetterOfInterest& newLoiLocation,
                                             const std::vector<game::RevealedLetter>& revealedLetters,
                                             const std::vector<game::CoinLetter>& claimedCoins, int dailyLevelId) {
    game::PlayerCommand envelope;
    auto& command = *envelope.mutable_update_loi_command();
    command.set_entity_template_id(entityTemplate.entity_template_id());
    command.set_level_type(levelType);
    *command.mutable_loi_location() = newLoiLocation;
    command.mutable_revealed_letters()->Add(revealedLetters.begin(), revealedLetters.end());
    command.mutable_claimed_coins()->Add(claimedCoins.begin(), claimedCoins.end());
    command.set_daily_level_id(dailyLevelId);
    return envelope;
}

game::PlayerCommand ShuffleWordCommand::Create(std::int64_t levelId, game::LevelType levelType) {
    game::PlayerCommand envelope;
    auto& command = *envelope.mutable_shuffle_word();
    command.set_level_entity_id(levelId);
    command.set_level_type(levelType);
    return envelope;
}

game::PlayerCommand CompleteLevelCommand::Create(int levelId, game::LevelType levelType, int dailyLevelId) {
    game::PlayerCommand envelope;
    auto& command = *envelope.mutable_complete_level();
    command.set_level_id(levelId);
    command.set_level_type(levelType);
    command.set_daily_level_id(dailyLevelId);
    return envelope;
}

game::PlayerCommand ClaimStageRewardCommand::Create(int entityTemplateId) {
    game::PlayerCommand envelope;
    envelope.mutable_claim_stage_reward()->set_stage_entity_template_id(entityTemplateId);
    return envelope;
}

} // namespace glimmer
