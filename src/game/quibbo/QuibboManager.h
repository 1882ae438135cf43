#pragma once

#include "common/Slot.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "game/quibbo/QuibboActiveBoardWord.h"
#include "game/quibbo/QuibboLetters.h"
#include "schema/solo_state.pb.h"
#include "schema/tuning_solo.pb.h"

namespace glimmer {

class EventInstance;

struct QuibboSubmitWordResult {
    enum class State { Error, InvalidWord, InvalidReuseLetter, NoMoreGuesses, ValidGuess, CorrectWord };

    State state = State::Error;
    /// In lower case.
    std::string word;
    /// Empty unless the guess was accepted.
    std::vector<QuibboLetterState> letterStates = {};
};

/// What the booking of a word's end paid and drew.
struct QuibboWordBooking {
    std::vector<game::Grant> paid;
    /// Which of the celebration's texts is shown.
    int celebrationChoice = 0;
};

/// The rule keeper of the five-letter mode: which boards can be played, their words, and what a guess comes to. All
/// state is in the player's record and changes through commands.
class QuibboManager final : public Object {
public:
    static constexpr char WordFilesRoot[] = "QuibboFiles";

    /// For developers: the word locale, unless it is empty.
    std::string OverrideLocale;

    // The feature

    bool IsFeatureUnlocked() const;
    bool IsStreakEnabled() const;
    /// Whether a streak has broken, and the player has not yet said whether to keep it.
    bool HasStreakToKeep() const;
    bool IsHardMode(int /*boardEtid*/) const { return false; }
    bool IsLeaderboardVariant() const { return false; }
    int GetExtraPowerupCost() const;
    /// Empty where the content has no such feature.
    static const game::QuibboFeatureComponent& Tuning();

    // Boards

    /// The language of the answers and of the dictionary.
    std::string WordLocale() const;
    /// Falls back on the English board, and is 0 without one.
    static int GetGameBoardEtid(int gameBoardLocEtid, const std::string& locale);
    int GetGameBoardEtid(const game::QuibboExtraBoard& board) const;
    int EasyBoardEtid() const;
    static const game::QuibboGameBoardComponent& GetBoard(int gameBoardEtid);
    /// The daily board, then those of the player's variant.
    static std::vector<game::QuibboExtraBoard> BoardsOfTheDay();
    /// The first of these whose word is not finished.
    Task<std::optional<game::QuibboExtraBoard>> GetPlayableBoard();
    /// That board while it needs no video: the one that a way in without the video's unlock may open.
    Task<std::optional<game::QuibboExtraBoard>> GetFreePlayableBoard();
    /// Whether the player has guessed on any board, now or on an earlier day.
    bool HasPlayed() const;
    Task<bool> IsTodayPlayable(int boardEtid);
    bool IsLocked(int gameBoardEtid) const;
    /// Starts the board's current word for a payment that has been made (a watched video, coins), and saves at once:
    /// the word then reads as started, and asks no video again, also after a crash before the board opens.
    Task<> StartPaidWord(int gameBoardEtid);
    /// Opens the screen. `statsSource` says where the player came from, such as "lobby".
    Task<> BeginQuibboGame(int gameBoardEtid, std::string statsSource, bool isProgressionQuest = false);

    // Words

    std::string GetWordFilePath(std::string_view filename) const;
    /// Empty, with an error logged, when there is no list.
    std::vector<std::string> LoadWordFile(int gameBoardEtid) const;
    /// The key of the board's current word; -1 before the board starts.
    int GetDateOffset(int gameBoardEtid) const;
    /// Draws and stores the word if it has not been yet.
    Task<std::optional<QuibboActiveBoardWord>> GetActiveWord(int gameBoardEtid);

    // Null without a saved state. A command may erase the state, so look it up each time.
    const game::QuibboBoardWordState* TryGetBoardWordState(const QuibboActiveBoardWord& activeWord) const;
    const game::QuibboBoardWordState* TryGetBoardWordState(int gameBoardEtid, int dateOffset) const;
    const game::QuibboBoardWordState* TryGetBoardWordState(int gameBoardEtid) const;

    int GetNumGuessesMade(const QuibboActiveBoardWord& activeWord) const;
    int GetNumGuessesLeft(const QuibboActiveBoardWord& activeWord) const;
    // Complete means guessed; finished means over, won or lost, and booked.
    static bool IsComplete(const game::QuibboBoardWordState* boardWordState);
    bool IsComplete(const QuibboActiveBoardWord& activeWord) const;
    bool IsComplete(int gameBoardEtid) const;
    bool IsFinished(const QuibboActiveBoardWord& activeWord) const;
    bool IsFinished(int gameBoardEtid) const;
    /// Whether the word is still its board's: the word of a time-limited board gives way to the next as its period
    /// ends, and takes no guess after that.
    bool IsCurrent(const QuibboActiveBoardWord& activeWord) const;

    // Playing (QuibboManagerPlay.cpp)

    bool IsValidWord(const std::string& word) const;
    /// Judges a guess and stores it if it is accepted. It does not finish the word.
    Task<QuibboSubmitWordResult> SubmitWord(int gameBoardEtid, std::string word, QuibboActiveBoardWord activeWord);
    Task<> RestartBoard(int gameBoardEtid, int key);
    /// Books the word's end, once, and counts it towards the achievements. A progression quest leaves the statistics
    /// and the achievements alone.
    /// Ends the word and pays a win. Answers what it paid, or none when the word had ended already, so that only the
    /// flow that ended it goes on to count it. The booking draws which of `celebrationChoices` texts celebrates it.
    Task<std::optional<QuibboWordBooking>> BoardFinished(QuibboActiveBoardWord activeWord, bool correctWord,
                                                         bool isProgressionQuest, int celebrationChoices = 0);
    /// The leaderboard is switched off: submits nothing, and answers -1.
    Task<int> SubmitLeaderboardScore(int numGuesses);
    int GetLeaderboardScoreForGuesses(int numGuesses) const;
    /// The first running daily board of the mode that counts its points, or null.
    std::shared_ptr<EventInstance> HasActiveQuibboLeaderboard() const;

    /// The solved word as rows of coloured squares, with a link that carries `shareSrc`. Empty for an unsolved one.
    std::string GetShareString(const QuibboActiveBoardWord& activeWord, std::string_view shareSrc, bool html) const;
    void ScheduleLocalNotifications() const;

private:
    Task<std::optional<QuibboActiveBoardWord>> GetActiveRandomBoard(int gameBoardEtid);
    Task<std::optional<QuibboActiveBoardWord>> GetActiveTimeLimitedBoard(int gameBoardEtid);
    QuibboSubmitWordResult::State CheckBoardRules(const game::QuibboGameBoardComponent& gameBoard,
                                                  const QuibboActiveBoardWord& activeWord,
                                                  const std::string& submittedWord) const;
};

namespace ServiceLocator {
inline Slot<glimmer::QuibboManager> QuibboManager{"QuibboManager"};
} // namespace ServiceLocator

} // namespace glimmer
