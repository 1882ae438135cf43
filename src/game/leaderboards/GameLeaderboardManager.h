#pragma once

#include "common/Slot.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

#include <map>
#include <memory>
#include <vector>

namespace game {
class EntityTemplate;
}

namespace glimmer {

class PlayerProfile;

/// Puts the player's progress through the word levels on the social service's boards, and finds who else stands
/// where on the world map. It keeps nothing between calls.
class GameLeaderboardManager final : public Object {
public:
    static constexpr char Leaderboard_LevelAttempt[] = "level_attempt";
    static constexpr char Leaderboard_RecentStage[] = "recent_stage";
    static constexpr char Leaderboard_HighestLevel[] = "highest_level";
    static constexpr char Leaderboard_RecentLevelGlobal[] = "recent_level_global";
    static constexpr char Leaderboard_RecentLevel[] = "recent_level";
    static constexpr char Leaderboard_CompleteSpeed[] = "level_complete_speed";
    static constexpr char Leaderboard_WordSubmitted[] = "word_submitted";
    /// Also the board of the global leaderboard dialog.
    static constexpr char Leaderboard_ProgressionScore[] = "progression_score";

    // Each answers whether the service took the scores; false offline. A template without its level or stage
    // component throws before anything is sent.
    Task<bool> RecordLevelBegan(game::EntityTemplate levelEt);
    Task<bool> RecordStageCompleted(game::EntityTemplate stageEt);
    Task<bool> RecordLevelCompleted(game::EntityTemplate level, int64_t durationInMilliseconds);
    Task<bool> UpdateValidWordSubmittedAndProgressionScore();

    /// By stage number, the other players who stand on it, up to five a stage, for the ten stages either side of
    /// `aroundStage`. Empty when the service cannot be asked.
    Task<std::map<int, std::vector<std::shared_ptr<PlayerProfile>>>> FetchWorldMapAroundStage(int aroundStage);
};

namespace ServiceLocator {
inline Slot<glimmer::GameLeaderboardManager> GameLeaderboard{"GameLeaderboard"};
} // namespace ServiceLocator

} // namespace glimmer
