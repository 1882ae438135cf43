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

/// In place of a daily level id: a level of the stage progression.
inline constexpr int NoDailyLevel = -1;

/// Starts a level, and its stage if need be; resumes one under way; restarts a completed one of the progression.
namespace BeginLevelCommand {
struct Args {
    int EntityTemplateId = 0;
    game::LevelType LevelType = game::UnknownLevelType;
    int DailyLevelId = NoDailyLevel;
};
game::PlayerCommand Create(const Args& args);
game::PlayerCommand CreateProgression(const game::EntityTemplate& entityTemplate);
} // namespace BeginLevelCommand

/// Begins the level's play afresh on this layout. A completed level is laid out with every answer found.
namespace UpdateLevelLayoutCommand {
struct Args {
    int EntityTemplateId = 0;
    std::string LevelHash;
    std::string LayoutHash;
    std::vector<game::CoinLetter> CoinLayout;
    game::LevelType LevelType = game::UnknownLevelType;
    int DailyLevelId = NoDailyLevel;
};
game::PlayerCommand Create(const Args& args);
} // namespace UpdateLevelLayoutCommand

/// Records a found word. A bonus word redeems its coins only together with a free letter.
namespace SubmitWordCommand {
struct Args {
    /// The level's template id.
    int LevelId = 0;
    std::string Word;
    bool IsBonus = false;
    /// Coins that the word uncovers.
    std::vector<game::CoinLetter> CoinLetters;
    game::LevelType LevelType = game::UnknownLevelType;
    /// Points that a main word adds.
    int NumPoiCompleted = 0;
    /// Revealed for free with a bonus word.
    std::optional<game::RevealedLetter> RevealedLetter;
    int DailyLevelId = NoDailyLevel;
};
game::PlayerCommand Create(const Args& args);
} // namespace SubmitWordCommand

/// Reveals letters, redeems the coins on them, and moves the letter of interest.
namespace UpdateLOICommand {
struct Args {
    int EntityTemplateId = 0;
    game::LevelType LevelType = game::UnknownLevelType;
    game::LetterOfInterest LoiLocation;
    std::vector<game::RevealedLetter> RevealedLetters;
    std::vector<game::CoinLetter> ClaimedCoins;
    int DailyLevelId = NoDailyLevel;
};
game::PlayerCommand Create(const Args& args);
} // namespace UpdateLOICommand

/// Only a record: it changes nothing.
namespace ShuffleWordCommand {
struct Args {
    std::int64_t LevelEntityId = 0;
    game::LevelType LevelType = game::UnknownLevelType;
};
game::PlayerCommand Create(const Args& args);
} // namespace ShuffleWordCommand

/// Pays for the words at the first completion, and completes the stage with its last level.
namespace CompleteLevelCommand {
struct Args {
    /// The level's template id.
    int LevelId = 0;
    game::LevelType LevelType = game::UnknownLevelType;
    int DailyLevelId = NoDailyLevel;
};
game::PlayerCommand Create(const Args& args);
} // namespace CompleteLevelCommand

/// Once for each started stage. Its result lists the resources given.
namespace ClaimStageRewardCommand {
struct Args {
    int StageEntityTemplateId = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace ClaimStageRewardCommand

} // namespace glimmer
