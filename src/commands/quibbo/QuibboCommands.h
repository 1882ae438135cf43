#pragma once

#include "common/DateTime.h"
#include "game/quibbo/QuibboLetters.h"
#include "schema/player_command.pb.h"

#include <vector>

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
struct Args {
    int GameBoardEtid = 0;
    std::string Word;
    int Key = 0;
    /// Position in the easy answer list.
    int LastEasyIndex = NoEasyIndex;
    /// A random board's answer list, from which the command draws the word in place of `Word`.
    std::vector<std::string> Candidates;
};
game::PlayerCommand Create(const Args& args);
} // namespace QuibboStartBoardCommand

/// Stores a guess that the manager has accepted. A guess past the word's last allowed one is refused.
namespace QuibboSubmitWordCommand {
struct Args {
    int GameBoardEtid = 0;
    std::string Word;
    int Key = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace QuibboSubmitWordCommand

/// Erases the word's state.
namespace QuibboRestartBoardCommand {
struct Args {
    int GameBoardEtid = 0;
    int Key = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace QuibboRestartBoardCommand

/// Opens a stretch of play time.
namespace QuibboBoardEnterCommand {
struct Args {
    int GameBoardEtid = 0;
    int Key = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace QuibboBoardEnterCommand

/// Closes the open stretch, if there is one.
namespace QuibboBoardExitCommand {
struct Args {
    int GameBoardEtid = 0;
    int Key = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace QuibboBoardExitCommand

/// Ends the word, extends or breaks the streak, and pays a win its rewards. A word that has ended already changes
/// nothing and pays nothing: the answer's `booked` says which it was, so that what goes with the end of a word
/// happens once, however many flows end it.
namespace QuibboBoardFinishedCommand {
struct Args {
    int GameBoardEtid = 0;
    int Key = 0;
    bool Correct = false;
    /// What a correct word pays, from the tuning; none for a quest's word.
    std::vector<game::Grant> WinRewards;
    /// How many texts the word's celebration chooses among: the booking draws the one shown.
    int CelebrationChoices = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace QuibboBoardFinishedCommand

namespace QuibboSetPowerUpLetterStateCommand {
struct Args {
    int GameBoardEtid = 0;
    int Key = 0;
    std::string Letter;
    QuibboLetterState State = QuibboLetterState();
    /// The letters that a power-up chooses among: the command draws one in place of `Letter`, and answers it.
    std::vector<std::string> Candidates;
};
game::PlayerCommand Create(const Args& args);
} // namespace QuibboSetPowerUpLetterStateCommand

namespace QuibboSetShownLetterCommand {
struct Args {
    int GameBoardEtid = 0;
    int Key = 0;
    int LetterIndex = 0;
    /// The row on which the letter appeared.
    int GuessIndex = 0;
    /// The positions that a power-up chooses among: the command draws one in place of `LetterIndex`, and answers it.
    std::vector<int> CandidateIndices;
};
game::PlayerCommand Create(const Args& args);
} // namespace QuibboSetShownLetterCommand

namespace QuibboPurchaseExtraGuessCommand {
struct Args {
    int GameBoardEtid = 0;
    int Key = 0;
    /// Earned with a rewarded video.
    bool IsFree = false;
};
game::PlayerCommand Create(const Args& args);
/// The price of the word's next extra guess, for that player at that time.
int GetExtraWordCost(const Player& player, int gameBoardEtid, int key, DateTime now);
} // namespace QuibboPurchaseExtraGuessCommand

/// Answers the offer to restore a broken streak.
namespace QuibboKeepStreakCommand {
struct Args {
    bool Accepted = false;
    int CoinCost = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace QuibboKeepStreakCommand

/// Adds a finished word to its board's statistics and to the overall ones.
namespace QuibboLogBoardStatsCommand {
struct Args {
    int GameBoardEtid = 0;
    bool Completed = false;
    int NumGuesses = 0;
    int PlayTimeSeconds = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace QuibboLogBoardStatsCommand

} // namespace glimmer
