/*
 * Turns words and finished matches into typed score values and passes them to the achievements
 * manager. WordValues and MatchValues build lists without sending them; Report is the one way to
 * the manager here, and ReportMatchCompleted joins the two for a match's end. The functions keep
 * no state and read the manager and the player through globals.
 */
#include "game/achievements/AchievementReports.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "common/Containers.h"
#include "common/Text.h"
#include "player/Player.h"
#include "schema/commands_match.pb.h"

#include <algorithm>

namespace glimmer::AchievementReports {
namespace {

// Counts occurrences, not distinct letters: "wow" against "w" gives 2.
int CountOf(std::u16string_view word, std::u16string_view letters) {
    return static_cast<int>(std::ranges::count_if(
        word, [letters](char16_t letter) { return letters.find(letter) != std::u16string_view::npos; }));
}

} // namespace

Task<std::vector<AchievementScoreResult>> Report(game::AchievementScoreActionType action, AchievementScoreValues values,
                                                 int scoreInc) {
    if (!ServiceLocator::Achievements) {
        co_return std::vector<AchievementScoreResult>();
    }
    co_return co_await ServiceLocator::Achievements->TryScore(action, std::move(values), scoreInc);
}

std::vector<AchievementScoreValue> WordValues(std::string_view word, int bonusTiles, int turnPoints,
                                              bool coveredSeasonalTile) {
    // Lower case is needed because the letter sets below are lower case. UTF-16 makes an accented
    // letter such as a precomposed é count as one, where UTF-8 would give two bytes. "Zebra" gives
    // length 5, one of xyz and two vowels.
    const std::u16string letters = ToUtf16(ToLower(word));
    std::vector<AchievementScoreValue> values{
        {.Type = game::BounsTiles, .Value = bonusTiles},
        {.Type = game::TurnPoints, .Value = turnPoints},
        {.Type = game::WordLength, .Value = static_cast<int>(letters.size())},
        {.Type = game::LettersXYZ, .Value = CountOf(letters, u"xyz")},
        {.Type = game::LettersVowels, .Value = CountOf(letters, u"aeiou")},
        {.Type = game::LettersW, .Value = CountOf(letters, u"w")},
    };
    // The other values are sent even when they are 0, but this one is left out unless a seasonal
    // tile was covered.
    if (coveredSeasonalTile) {
        values.push_back({.Type = game::SeasonalTilePlaced, .Value = 1});
    }
    return values;
}

std::vector<AchievementScoreValue>
MatchValues(const Player& player, const game::MatchCompletionPerformance& performance, std::int64_t opponentIdForWins) {
    const game::PlayerStatistics& stats = player.Record().player_stats();
    // An opponent without an entry counts as 0. Games are wins plus losses, so 3 wins and 2 losses
    // give 5, and draws are not in the sum. The figures are those in the record at the time of the
    // call.
    const int wins = ValueOr(stats.opponent_wins(), opponentIdForWins, 0);
    const int losses = ValueOr(stats.opponent_losses(), opponentIdForWins, 0);
    const char* outcome = performance.did_win() ? "win" : performance.did_draw() ? "draw" : "lose";
    return {
        {.Type = game::MatchOutcome, .Value = std::string(outcome)},
        {.Type = game::MatchScore, .Value = performance.total_score()},
        {.Type = game::MyWinStreak, .Value = stats.current_win_streak()},
        {.Type = game::MatchDoriz, .Value = performance.did_zorbick() ? 1 : 0},
        {.Type = game::GamesAgainstOpponent, .Value = wins + losses},
        {.Type = game::GamesWonAgainstOpponent, .Value = wins},
    };
}

Task<> ReportMatchCompleted(game::MatchCompletionPerformance performance, std::int64_t opponentIdForWins,
                            bool isFriend) {
    // The player is dereferenced below, so it must be checked here; Report itself checks just the
    // manager.
    if (!ServiceLocator::Achievements || !GameState::Player) {
        co_return;
    }
    // The values are built before the first suspension, so the player is not touched after it. The
    // performance is a by-value parameter, which the coroutine keeps for itself.
    co_await Report(game::CompleteMatch, MatchValues(*GameState::Player, performance, opponentIdForWins));
    if (isFriend) {
        co_await Report(game::PlayAgainstFriend);
    }
}

} // namespace glimmer::AchievementReports
