#pragma once

#include "schema/player_command.pb.h"

#include <cstdint>

namespace game {
class EntityTemplate;
}

namespace glimmer {

namespace MarkMOTDSeenCommand {
game::PlayerCommand Create(std::int64_t motdId);
}

/// Counts one showing of the feature's new-feature dialog.
namespace MarkGenericNewFeatureDialogSeenCommand {
game::PlayerCommand Create(int featureEtid);
}

namespace LogFeatureUnlockedCommand {
game::PlayerCommand Create(int featureEtid);
}

/// Completes a tutorial script, once: its grants are given, and the scripts and flags that it names are set.
namespace CompleteFTUEScriptCommand {
game::PlayerCommand Create(const game::EntityTemplate& script);
}

/// Takes a mark of faultless play from the current attempt at a word level.
namespace MarkErrorCommand {
game::PlayerCommand MarkFlawlessError(int levelId, game::LevelType type, int dailyLevelId);
game::PlayerCommand MarkSublimeError(int levelId, game::LevelType type, int dailyLevelId);
} // namespace MarkErrorCommand

} // namespace glimmer
