#pragma once

#include "common/DateTime.h"
#include "schema/player_command.pb.h"

#include <string>

// The course of the local player's turn: accepted once for the match, then rolled, ended and handed over.
namespace glimmer {

class Player;

/// Creates the match's turn state and deals the first rack. Fails for a match that has one.
namespace MatchPlayerTurnAcceptCommand {

inline constexpr int NoFtueMatch = -1;

game::PlayerCommand Create(const std::string& matchId, int boardEtid, const std::string& matchLetters,
                           int ftueMatchIndex, bool isClassicMatch, bool isHardBotMatch);

} // namespace MatchPlayerTurnAcceptCommand

/// Marks the round's dice as rolled. The letters were dealt before.
namespace MatchPlayerTurnRollCommand {
game::PlayerCommand Create(const std::string& matchId);
}

/// Books a submitted or skipped turn (statistics, chest, ad pacing) and deals the next rack.
namespace MatchPlayerTurnEndCommand {

/// Day 0 of the turn-progress chest, in local time.
inline const DateTime TURN_PROGRESS_CHEST_START_DATE{2023, 4, 16, DateTimeKind::Local};

game::PlayerCommand Create(const std::string& matchId, const std::string& matchLetters, int doubleLetterPlayed,
                           int tripleLetterPlayed, int doubleWordPlayed, int tripleWordPlayed, int turnScore,
                           const std::string& turnWord, bool skipChestProgress, int turnScoreZorbick, bool isEventGame,
                           const std::string& locale);

/// Counts one turn towards every forced ad.
void AdTuningTurnPlayed(Player& player, DateTime commandTime);

} // namespace MatchPlayerTurnEndCommand

/// Keeps a game state with the turn, where it stands in for the service's until it is detached.
namespace MatchPlayerTurnAttachGameStateCommand {
game::PlayerCommand Create(const game::MatchGameState& gameState, bool detach);
}

/// Stamps the start of the running time, and gives a fresh turn its full budget.
namespace TurnTimerStartCommand {
game::PlayerCommand Create(const std::string& matchId);
}

namespace TurnTimerSetRemainingTimeCommand {
game::PlayerCommand Create(const std::string& matchId, int remainingTime);
}

namespace ClaimedTurnRewardCommand {
game::PlayerCommand Create(const std::string& matchId);
}

} // namespace glimmer
