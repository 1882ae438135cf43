#pragma once

#include "schema/player_command.pb.h"

#include <optional>
#include <string>
#include <vector>

// Playing a word level. Levels and stages are named by their templates. What is an answer, and where coins and letters
// lie, is the caller's business.

namespace game {
class EntityTemplate;
}

namespace glimmer {

/// Starts a level, and its stage if need be; resumes one under way; restarts a completed one of the progression.
namespace BeginLevelCommand {
game::PlayerCommand Create(const game::EntityTemplate& entityTemplate, game::LevelType type, int dailyLevelId);
game::PlayerCommand CreateProgression(const game::EntityTemplate& entityTemplate);
} // namespace BeginLevelCommand

/// Begins the level's play afresh on this layout. A completed level is laid out with every answer found.
namespace UpdateLevelLayoutCommand {
game::PlayerCommand Create(const game::EntityTemplate& entityTemplate, game::LevelType levelType,
                           const std::string& levelHash, const std::string& layoutHash,
                           const std::vector<game::CoinLetter>& starLayout, int dailyLevelId);
}

/// Records a found word. A bonus word redeems its coins only together with a free letter.
namespace SubmitWordCommand {
game::PlayerCommand Create(int levelId, game::LevelType type, const std::string& word, bool isBonus,
                           const std::vector<game::CoinLetter>& claimedCoins, int numPoiCompleted, int dailyLevelId,
                           const std::optional<game::RevealedLetter>& freeReveal);
}

/// Reveals letters, redeems the coins on them, and moves the letter of interest.
namespace UpdateLOICommand {
game::PlayerCommand Create(const game::EntityTemplate& entityTemplate, game::LevelType levelType,
                           const game::LetterOfInterest& newLoiLocation,
                           const std::vector<game::RevealedLetter>& revealedLetters,
                           const std::vector<game::CoinLetter>& claimedCoins, int dailyLevelId);
}

/// Only a record: it changes nothing.
namespace ShuffleWordCommand {
game::PlayerCommand Create(std::int64_t levelId, game::LevelType levelType);
}

/// Pays for the words at the first completion, and completes the stage with its last level.
namespace CompleteLevelCommand {
game::PlayerCommand Create(int levelId, game::LevelType levelType, int dailyLevelId);
}

/// Once for each started stage. Its result lists the resources given.
namespace ClaimStageRewardCommand {
game::PlayerCommand Create(int entityTemplateId);
}

} // namespace glimmer
