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

struct Args {
    std::string MatchId;
    int BoardEtid = 0;
    /// The whole letter sequence of the match.
    std::string MatchLetters;
    int FtueMatchIndex = NoFtueMatch;
    /// Neither an event match nor a local match.
    bool IsClassicMatch = false;
    bool IsHardBotMatch = false;
};
game::PlayerCommand Create(const Args& args);

} // namespace MatchPlayerTurnAcceptCommand

/// Marks the round's dice as rolled. The letters were dealt before.
namespace MatchPlayerTurnRollCommand {
game::PlayerCommand Create(const std::string& matchId);
}

/// Books a submitted or skipped turn (statistics, chest, ad pacing) and deals the next rack.
namespace MatchPlayerTurnEndCommand {

/// Day 0 of the turn-progress chest, in local time.
inline const DateTime TURN_PROGRESS_CHEST_START_DATE{2023, 4, 16, DateTimeKind::Local};

struct Args {
    std::string MatchId;
    std::string MatchLetters;
    // How many letters of the word lay on each kind of square.
    int DoubleLetterPlayed = 0;
    int TripleLetterPlayed = 0;
    int DoubleWordPlayed = 0;
    int TripleWordPlayed = 0;
    /// Without the Zorbick bonus.
    int TurnScore = 0;
    /// Empty for a skipped turn.
    std::string TurnWord;
    bool SkipChestProgress = false;
    /// The Zorbick bonus that this turn earns.
    int TurnScoreZorbick = 0;
    bool IsEventGame = false;
    std::string Locale;
};
game::PlayerCommand Create(const Args& args);

/// Counts one turn towards every forced ad.
void AdTuningTurnPlayed(Player& player, DateTime commandTime);

} // namespace MatchPlayerTurnEndCommand

/// Keeps a game state with the turn, where it stands in for the service's until it is detached.
namespace MatchPlayerTurnAttachGameStateCommand {
struct Args {
    game::MatchGameState GameState;
    /// Keeps the state, but marks it as not attached.
    bool Detach = false;
};
game::PlayerCommand Create(const Args& args);
} // namespace MatchPlayerTurnAttachGameStateCommand

/// Stamps the start of the running time, and gives a fresh turn its full budget.
namespace TurnTimerStartCommand {
game::PlayerCommand Create(const std::string& matchId);
}

namespace TurnTimerSetRemainingTimeCommand {
struct Args {
    std::string MatchId;
    /// In seconds.
    int RemainingTime = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace TurnTimerSetRemainingTimeCommand

namespace ClaimedTurnRewardCommand {
game::PlayerCommand Create(const std::string& matchId);
}

} // namespace glimmer
