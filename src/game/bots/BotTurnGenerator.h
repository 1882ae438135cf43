#pragma once

#include "engine/core/Task.h"
#include "game/BotTurnOffers.h"
#include "schema/match_state.pb.h"
#include "schema/tuning_match.pb.h"

#include <cstdint>
#include <set>
#include <string>

namespace glimmer {

struct Match;

/// Plays the bot's side of a duel. What a bot remembers between turns is in the player's record.
namespace BotTurnGenerator {

// Developer switches, without effect in a release build.
inline bool DebugFastPlayback = false;
inline bool DebugBotResult = false;
/// Whether the bot tries to win, while `DebugBotResult` is set.
inline bool DebugBotWin = false;

/// Chooses and records the bot's next word. The caller applies it to the game state. Both arguments are read before
/// the first wait, and every error arrives through the task.
Task<BotTurn> GenerateTurn(const Match& match, const game::MatchGameState& gameState);

/// In seconds. A bot keeps its pace for a while, so this may enqueue the command that stores it.
int GetBotDelay(const game::MatchGameState& gameState, std::int64_t botId);

struct Target {
    int DesiredPoints = 0;
    /// Whether the bot tries to win.
    bool BotWin = false;
};

Target GetDesiredWordPoints(const Match& match, const game::MatchGameState& gameState,
                            const game::BotDifficultyTuning& botDifficultyTuning, int roundIndex);

/// In percent: the bot tries to win while the player has beaten bots more often than this.
int GetDesiredWinRateAgainstBots(int desiredWinRateTuning);

struct SlotChoice {
    int WordSlotIndex = 0;
    /// The word may be shorter.
    int DesiredWordLength = 0;
};

SlotChoice GetWordSlotIndex(const game::MatchGameState& gameState, const game::BotDifficultyTuning& botDifficultyTuning,
                            const std::set<int>& playedSlots, Target target, float roundMultiplier);

} // namespace BotTurnGenerator
} // namespace glimmer
