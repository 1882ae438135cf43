#pragma once

#include "schema/player_command.pb.h"

#include <cstdint>
#include <string>

namespace glimmer {

/// Counts the word's letters for the match and adds it to the bots' recent words. Its result says how those changed.
namespace MatchBotTurnSubmitCommand {
struct Args {
    std::string Word;
    std::string MatchId;
};
game::PlayerCommand Create(const Args& args);
} // namespace MatchBotTurnSubmitCommand

/// Lets a bot keep a reply delay for a while, and moves on in the tuned sequence of delays.
namespace SetBotDelayCommand {
struct Args {
    std::int64_t BotId = 0;
    int DelaySeconds = 0;
    int TtlSeconds = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace SetBotDelayCommand

namespace RecordBotMatchCreatedCommand {
game::PlayerCommand Create();
}

} // namespace glimmer
