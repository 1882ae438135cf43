#pragma once

#include <string>

namespace glimmer {

struct Match;
struct NextBotMove;
struct ScheduledBotMatch;

/// The greetings with which bots welcome a player who is new to them.
namespace BotQuipManager {

/// Empty when the bot says nothing.
std::string GetInitialBotChat(const ScheduledBotMatch& match);

/// May add a greeting to the bot's first turn of a match in which it has not spoken.
void AddBotChat(NextBotMove& botTurn, const Match& match);

} // namespace BotQuipManager
} // namespace glimmer
