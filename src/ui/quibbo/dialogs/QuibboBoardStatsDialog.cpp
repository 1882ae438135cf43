/*
 * Fills the dialog with one board's record: the active word if there is one, the figures, a graph
 * of guesses per word and a countdown. Show looks the board's stats up once and hands the same
 * reference to the figures and the graph, while the word and the countdown work from the dialog's
 * parameters. The countdown has to ask the manager for a playable board, so it runs as a task that
 * Show does not wait for. A board without a record is drawn from an empty message, so the drawing
 * code needs no null checks for it.
 */
#include "ui/quibbo/dialogs/QuibboBoardStatsDialog.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "common/ExactMath.h"
#include "game/quibbo/QuibboManager.h"
#include "player/Player.h"
#include "ui/quibbo/dialogs/QuibboShareDialog.h"

namespace glimmer {

namespace {

// Index of the seventh and last bar, which gathers the words that took seven guesses or more.
constexpr int OverflowBar = 6;
constexpr int MillisecondsPerSecond = 1000;

std::string FormatSeconds(int seconds) {
    return StringUtils::FormatTime(std::chrono::seconds(seconds), 2);
}

// Gives 0 before the first word, where the division would have no result. With 2 of 3 words
// completed it is 66.67, shown as 67.
int WinPercent(const game::QuibboBoardStats& stats) {
    return stats.words_played() == 0 ? 0
                                     : RoundToInt(static_cast<float>(stats.words_completed()) /
                                                  static_cast<float>(stats.words_played()) * 100);
}

} // namespace

GLIMMER_SCRIPT(QuibboBoardStatsGraphItem);
GLIMMER_SCRIPT(QuibboBoardStatsDialog);

// guessIndex counts from zero, so index 6 as the last item reads "7+". guessMaxCount must not be
// zero. The cast keeps the division out of integers, where each bar but the fullest would get 0.
void QuibboBoardStatsGraphItem::Setup(int guessIndex, int guessCount, int guessMaxCount, bool lastItem) {
    Set("guessIndexText", fmt::format("{}{}", guessIndex + 1, lastItem ? "+" : ""));
    Set("guessCountText", FormatGrouped(guessCount));
    Set("fraction", static_cast<double>(guessCount) / guessMaxCount);
}

Task<> QuibboBoardStatsDialog::Display(int gameBoardEtid, std::optional<QuibboActiveBoardWord> activeWord) {
    return Open({"UI/Quibbo/QuibboBoardStatsDialog"}, {gameBoardEtid, std::move(activeWord)});
}

void QuibboBoardStatsDialog::Show() {
    const auto* const board = FindOrNull(GameState::Player->Record().quibbo_board_states(), Parameters().gameBoardEtid);
    const game::QuibboBoardStats& stats = board ? board->board_stats() : game::QuibboBoardStats::default_instance();
    ShowWord();
    ShowFigures(stats);
    ShowGraph(stats);
    WrapErrors(ShowCountdown());
}

void QuibboBoardStatsDialog::ShowWord() {
    const std::optional<QuibboActiveBoardWord>& word = Parameters().activeWord;
    const auto* const state = word ? ServiceLocator::QuibboManager->TryGetBoardWordState(*word) : nullptr;
    // A finished word may also be a lost one, so the answer and the share button have separate
    // tests.
    WordCompleteContainer->SetActive(state && state->finished());
    ShareButton->SetActive(QuibboManager::IsComplete(state));
    TimeStatItem->SetActive(state != nullptr);
    if (state) {
        // The tiles are filled for an unfinished word too. Only the inactive container keeps its
        // answer from the player.
        ShowAnswer(CorrectWordTiles, word->word);
        // The word's time is kept in milliseconds and loses its fraction here, so 61999 ms shows
        // as 61 seconds. The best time in ShowFigures is already in seconds.
        TimeStatItem->Set("value", FormatSeconds(state->play_time_ms() / MillisecondsPerSecond));
    }
}

void QuibboBoardStatsDialog::ShowFigures(const game::QuibboBoardStats& stats) {
    TimeBest->Set("value", stats.words_played() > 0 ? FormatSeconds(stats.play_time_best()) : "00:00:00");
    Played->Set("value", FormatGrouped(stats.words_played()));
    WinPerc->Set("value", Culture::Current().WholePercent(WinPercent(stats)));
    Streak->Set("value", FormatGrouped(stats.win_streak()));
    StreakBest->Set("value", FormatGrouped(stats.win_streak_best()));
}

void QuibboBoardStatsDialog::ShowGraph(const game::QuibboBoardStats& stats) {
    std::array<int, OverflowBar + 1> counts{};
    for (int index = 0; const int count : stats.completed_guess_counts()) {
        // Entries from index 6 on add up in the last bar: 0, 2, 5, 3, 1, 0, 1, 2 leaves it with 3.
        At(counts, std::min(index++, OverflowBar)) += count;
    }
    // At least 1, because each bar divides by it even when no word was completed.
    const int highest = std::max(std::ranges::max(counts), 1);
    for (int index = 0; QuibboBoardStatsGraphItem* const bar : BarItems) {
        // The "7+" bar appears only once it has something to show. The layout may hold at most
        // seven bars, as each reads its own entry of counts.
        bar->SetActive(index < OverflowBar || counts.back() > 0);
        bar->Setup(index, At(counts, index), highest, index == OverflowBar);
        ++index;
    }
}

Task<> QuibboBoardStatsDialog::ShowCountdown() {
    // A copy, so that the word does not depend on the parameters after the wait.
    const std::optional<QuibboActiveBoardWord> word = Parameters().activeWord;
    const bool canPlayOn = (co_await ServiceLocator::QuibboManager->GetPlayableBoard()).has_value();
    // The countdown matters only when no board can be played now; otherwise Setup gets no period
    // and hides it.
    TimerContainer->Setup(word && !canPlayOn ? word->period : std::nullopt);
}

Task<> QuibboBoardStatsDialog::OnShareClicked() {
    // value() throws without an active word. ShowWord finds a state, on which the button depends,
    // only when there is one.
    co_await QuibboShareDialog::Display(Parameters().activeWord.value());
}

} // namespace glimmer
