#pragma once

#include "schema/player_command.pb.h"

#include <cstdint>

namespace game {
class EntityTemplate;
}

namespace glimmer {

namespace MarkMOTDSeenCommand {
struct Args {
    std::int64_t MotdId = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace MarkMOTDSeenCommand

/// Counts one showing of the feature's new-feature dialog.
namespace MarkGenericNewFeatureDialogSeenCommand {
struct Args {
    int FeatureEntityTemplateId = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace MarkGenericNewFeatureDialogSeenCommand

namespace LogFeatureUnlockedCommand {
struct Args {
    int FeatureEntityTemplateId = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace LogFeatureUnlockedCommand

/// Completes a tutorial script, once: its grants are given, and the scripts and flags that it names are set.
namespace CompleteFTUEScriptCommand {
game::PlayerCommand Create(const game::EntityTemplate& script);
}

/// Takes a mark of faultless play from the current attempt at a word level.
namespace MarkErrorCommand {
struct Args {
    int LevelId = 0;
    game::LevelType LevelType = game::UnknownLevelType;
    int DailyLevelId = 0;
};
game::PlayerCommand MarkFlawlessError(const Args& args);
game::PlayerCommand MarkSublimeError(const Args& args);
} // namespace MarkErrorCommand

} // namespace glimmer
