#pragma once

#include "schema/player_command.pb.h"

#include <cstdint>
#include <string>

// Matches against a bot that exist only in the player's record.
namespace glimmer {

inline constexpr std::int64_t LocalBotId = -1;

/// Seats the player and the bot, and replaces any earlier match of that id.
namespace CreateLocalMatchCommand {
struct Args {
    std::string UniqueId;
    game::LocalMatchType::Enum Type = game::LocalMatchType::DuelJourney;
    game::MatchGameState GameState;
    std::string OpponentName;
    std::string OpponentIcon;
    std::int64_t EventId = 0;
    int BotDifficultyEtid = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace CreateLocalMatchCommand

namespace MatchLocalSubmitTurnCommand {
struct Args {
    std::string MatchId;
    game::MatchGameState GameState;
    bool IsComplete = false;
};
game::PlayerCommand Create(const Args& args);
} // namespace MatchLocalSubmitTurnCommand

namespace MatchLocalConcedeCommand {
game::PlayerCommand Create(const std::string& matchId);
}

} // namespace glimmer
