#pragma once

#include "base/Offers.h"
#include "engine/core/Task.h"
#include "schema/match_state.pb.h"

#include <functional>
#include <string>

namespace glimmer {

struct Match;

struct BotTurn {
    int TurnScore = 0;
    int WordSlotIndex = 0;
    /// Empty when the bot found none.
    std::string Word;
    /// Seconds until the move is revealed.
    int BotTurnDelay = 0;
    std::string DebugText;
};

/// Who plays the bot's side of a duel against a bot.
struct DuelBot {
    /// Chooses and records the bot's next word in the match as it stands. The caller applies it to the game state.
    /// Both arguments are read before the first wait.
    std::function<Task<BotTurn>(const Match& match, const game::MatchGameState& state)> NextTurn;
};

/// The game manager hands the bot its turns here, after each turn of the local player that passes the turn.
inline Offers<DuelBot> DuelBots{"The game manager's bots", {"Bots"}};

} // namespace glimmer
