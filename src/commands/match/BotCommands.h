#pragma once

#include "schema/player_command.pb.h"

#include <cstdint>
#include <string>

namespace glimmer {

/// Counts the word's letters for the match and adds it to the bots' recent words. Its result says how those changed.
namespace MatchBotTurnSubmitCommand {
game::PlayerCommand Create(const std::string& word, const std::string& matchId);
}

/// Lets a bot keep a reply delay for a while, and moves on in the tuned sequence of delays.
namespace SetBotDelayCommand {
game::PlayerCommand Create(std::int64_t botId, int delaySeconds, int ttlSeconds);
}

namespace RecordBotMatchCreatedCommand {
game::PlayerCommand Create();
}

} // namespace glimmer
