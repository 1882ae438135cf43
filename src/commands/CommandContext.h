#pragma once

#include "common/DateTime.h"

namespace game {
class PlayerCommand;
class PlayerCommandBatch;
} // namespace game

namespace glimmer {

class Player;

enum class ContextType { Client };

/// What the commands of one batch share.
struct PlayerCommandExecutionContext {
    glimmer::ContextType ContextType = ContextType::Client;
};

/// All that a running command is given.
struct CommandContext : PlayerCommandExecutionContext {
    glimmer::Player& Player;
    /// The game time at which the command was enqueued: the only time that a command decides by, however late it runs.
    /// The player's `CommandTime()` holds it too while the command runs.
    DateTime CommandTime;
    const game::PlayerCommand& Command;
    const game::PlayerCommandBatch& Batch;
};

} // namespace glimmer
