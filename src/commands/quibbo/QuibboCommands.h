#pragma once

#include "common/DateTime.h"
#include "game/quibbo/QuibboLetters.h"
#include "schema/player_command.pb.h"

// A `key` names one word of a board: see `QuibboActiveBoardWord::dateOffset`.

namespace game {
class QuibboBoardWordState;
class QuibboFeatureComponent;
} // namespace game

namespace glimmer {

class Player;

/// The client timer of the player's last action in the mode.
inline constexpr char QuibboInteractTimer[] = "quibbo_interact";

// Null when there is none.
const game::QuibboBoardWordState* FindQuibboWord(const Player& player, int gameBoardEtid, int key);
const game::QuibboFeatureComponent* FindQuibboFeature(const Player& player);

bool IsQuibboStreakEnabled(const Player& player, DateTime now);

namespace QuibboStartBoardCommand {
/// For a word that does not come from the easy list.
inline constexpr int NoEasyIndex = -1;
game::PlayerCommand Create(int gameBoardEtid, const std::string& word, int key, int lastEasyIndex);
} // namespace QuibboStartBoardCommand

/// Stores a guess that the manager has accepted.
namespace QuibboSubmitWordCommand {
game::PlayerCommand Create(int gameBoardEtid, const std::string& word, int key);
}

/// Erases the word's state.
namespace QuibboRestartBoardCommand {
game::PlayerCommand Create(int gameBoardEtid, int key);
}

/// Opens a stretch of play time.
namespace QuibboBoardEnterCommand {
game::PlayerCommand Create(int gameBoardEtid, int key);
}

/// Closes the open stretch, if there is one.
namespace QuibboBoardExitCommand {
game::PlayerCommand Create(int gameBoardEtid, int key);
}

/// Ends the word, and extends or breaks the streak.
namespace QuibboBoardFinishedCommand {
game::PlayerCommand Create(int gameBoardEtid, int key, bool correct);
}

namespace QuibboSetPowerUpLetterStateCommand {
game::PlayerCommand Create(int gameBoardEtid, int key, const std::string& letter, QuibboLetterState state);
}

namespace QuibboSetShownLetterCommand {
game::PlayerCommand Create(int gameBoardEtid, int key, int letterIndex, int guessIndex);
}

namespace QuibboPurchaseExtraGuessCommand {
game::PlayerCommand Create(int gameBoardEtid, int key, bool isFree);
/// The price of the word's next extra guess.
int GetExtraWordCost(const Player& player, int gameBoardEtid, int key);
} // namespace QuibboPurchaseExtraGuessCommand

/// Answers the offer to restore a broken streak.
namespace QuibboKeepStreakCommand {
game::PlayerCommand Create(bool accepted, int coinCost);
}

/// Adds a finished word to its board's statistics and to the overall ones.
namespace QuibboLogBoardStatsCommand {
game::PlayerCommand Create(int gameBoardEtid, bool completed, int numGuesses, int playTimeSeconds);
}

} // namespace glimmer
