#pragma once

#include "schema/player_command.pb.h"

#include <cstdint>
#include <string>

// Matches against a bot that exist only in the player's record.
namespace glimmer {

inline constexpr std::int64_t LocalBotId = -1;

/// Seats the player and the bot, and replaces any earlier match of that id.
namespace CreateLocalMatchCommand {
game::PlayerCommand Create(const std::string& uniqueId, game::LocalMatchType::Enum type,
                           const game::MatchGameState& gameState, int botDifficultyEtid,
                           const std::string& opponentIcon, const std::string& opponentName, std::int64_t eventId);
}

namespace MatchLocalSubmitTurnCommand {
game::PlayerCommand Create(const std::string& matchId, const game::MatchGameState& gameState, bool isComplete);
}

namespace MatchLocalConcedeCommand {
game::PlayerCommand Create(const std::string& matchId);
}

} // namespace glimmer
