#pragma once

#include "common/Culture.h"
#include "common/DateTime.h"
#include "engine/core/Task.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {
class DailyChallengeComponent;
class DailyMetaTuning;
class DailyChallengeGameState;
class DailyChallengeState;
} // namespace game

namespace glimmer {

class Player;

/// One day's letters, and five words that they spell.
struct DailyChallengeLetterSet {
    /// A line "letters,word7,word6,word5,word5,word5". Nothing unless each field has its length.
    static std::optional<DailyChallengeLetterSet> Parse(std::string_view line);

    std::string Letters;
    std::string Word7;
    std::string Word6;
    std::string Word5_01;
    std::string Word5_02;
    std::string Word5_03;
};

/// The solo game in which five slots are filled from one set of seven letters a day. Days are local calendar days.
class DailyChallengeManager final : public Object {
public:
    static constexpr int Today = -1;
    static constexpr auto CHALLENGE_LETTERS_FILE_V2 = "ZorbickWordLists/dailyChallengeLettersV2.txt";
    static constexpr auto CHALLENGE_LETTERS_FILE_V2_FRENCH = "ZorbickWordLists/dailyChallengeLettersV2-fr.txt";
    static constexpr auto CHALLENGE_LETTERS_FILE_V2_GERMAN = "ZorbickWordLists/dailyChallengeLettersV2-de.txt";
    static constexpr auto CHALLENGE_LETTERS_FILE_V2_SPANISH = "ZorbickWordLists/dailyChallengeLettersV2-es.txt";

    void Init();

    static const game::DailyChallengeComponent& DailyChallengeComponent(const Player& player);
    /// The calendar form's tuning; null when the content has none.
    static const game::DailyMetaTuning* FindDailyMetaTuning(const Player& player);
    /// How often a day of the calendar may be played; 3 without tuning.
    static int DayAttemptLimit(const Player& player);
    /// The month's stars that earn its first chest; 10 without tuning.
    static int FirstChestStarLimit(const Player& player);
    /// For dates in the language that the player chose.
    static Culture PlayerCulture();
    /// Whether the player has the form with a calendar, in which the month's past days can be played too.
    static bool IsCalendarForm(const Player& player);
    static bool IsFeatureUnlocked();
    static bool IsDailyChallengeAvailable();

    static int GetDailyChallengeIndex();
    static int GetDailyChallengeIndexForDate(DateTime localDate);
    /// Local midnight of the day.
    static DateTime GetDateForDailyChallengeIndex(int dayIndex);
    /// The index of the first day of the local month that holds the time.
    static int GetFirstDayOfMonthIndex(DateTime localTime);

    /// Whether starting this day follows one that was skipped or left unfinished.
    static bool WouldBreakStreak(const game::DailyChallengeState& state, int dayIndex);
    /// Whether the player has a streak that today's start would break unless it is kept: what every screen that shows
    /// the streak marks as broken.
    static bool IsStreakBroken(const game::DailyChallengeState& state, int today);
    /// Whether a calendar day's game is being played, and so timed: until it is first completed, and again while a
    /// replay has dealt it anew, until its every slot is filled. A replay keeps the day's completion and stars.
    static bool IsDayInPlay(const Player& player, const game::DailyChallengeGameState& gameState);
    static int GetRvLimitPerDay();
    static int GetStarsEarned(const game::DailyChallengeGameState& gameState);
    /// The one rating of a calendar day's play, which its banner shows, the day books and the calendar offers to
    /// replay: the stars of its words, as many as its played time allows. A time limit holds for the whole of its last
    /// second.
    static int StarsOfPlay(const game::DailyChallengeGameState& gameState, const game::DailyMetaTuning& tuning);
    /// The stars that a play time leaves within reach, by the same rule: the running timer shows these.
    static int StarsOfTime(int64_t playedMs, const game::DailyMetaTuning& tuning);
    /// The played time at which the next star of a play time is lost, or -1 when only the last star is left.
    static int64_t NextStarDropMs(int64_t playedMs, const game::DailyMetaTuning& tuning);

    /// Opens a day's game: the one under way, or a new one. A call while another is opening does nothing. A replay
    /// bought with coins hands them here, to be taken in the batch that deals the new game: a call that opens none, or
    /// the one under way, takes nothing.
    Task<> PlayDailyChallenge(std::string statsSource, int dayIndex = Today, int replayCoins = 0);

    void ScheduleLocalNotifications() const;

private:
    void LoadDailyChallengeLetterFiles(const std::string& locale);
    /// Null when the locale has no sets.
    const DailyChallengeLetterSet* NextLetterSet(const std::string& locale) const;

    std::map<std::string, std::vector<DailyChallengeLetterSet>> _dailyChallengeLetterSets;
    bool _isOpening = false;
};

} // namespace glimmer
