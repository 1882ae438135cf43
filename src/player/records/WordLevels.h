#pragma once

#include "schema/grants.pb.h"
#include "schema/word_level_state.pb.h"

#include <optional>

namespace glimmer {

class Player;

/// The stage's first record of that level; null if the level was never started.
game::WordLevelPersistentState* GetLevelState(game::WordStagePersistentState& stage, int entityTemplateId);

/// The gems for those of the awarded stars that were not rewarded before, which may be none. Marks nothing as
/// rewarded. Nothing without a daily puzzle or a star.
std::optional<game::Grant> GetDailyPuzzleReward(const Player& player, int starsAwarded);

} // namespace glimmer
