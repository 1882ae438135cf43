/*
 * Finds the word a player has to guess on a board now and answers questions about the progress on
 * it. GetActiveWord picks the random or the time-limited path; both look first for a word saved
 * under the board and its key, and only when there is none do they read the word file and start a
 * word through a command. The progress queries read that same saved state, so a word must have
 * been started before they can report guesses or a result. Changes to the player go through queued
 * commands, never through direct writes to the record.
 */
#include "game/quibbo/QuibboManager.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/PlayerPreferencesManager.h"
#include "base/Presenter.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "commands/quibbo/QuibboCommands.h"
#include "common/Containers.h"
#include "common/ExactMath.h"
#include "common/Text.h"
#include "content/Date.h"
#include "content/ET.h"
#include "content/KnownETs.h"
#include "content/tuning/Gated.h"
#include "engine/core/Logger.h"
#include "engine/core/Paths.h"
#include "game/events/GameEventManager.h"
#include "game/quibbo/QuibboScreenArgs.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"

#include <algorithm>
#include <cstdint>

namespace glimmer {
namespace {

constexpr Logger Log{"QuibboManager"};
constexpr char English[] = "en-US";
constexpr char EasyWordFile[] = "easy";
// Equal to the key of a time-limited board's first period, which does no harm because keys are
// looked up within one board.
constexpr int RandomBoardKey = 0;
// Must stay negative: periods count from 0, and GetActiveTimeLimitedBoard takes a value below 0 as
// no period.
constexpr int NotStarted = -1;

const game::Player& Record() {
    return GameState::Player->Record();
}

/// A board with a local start date runs on the wall clock, so its days stay calendar days when the clocks change.
int CurrentPeriod(const game::QuibboTimeLimitedBoard& board) {
    const DateTime now = board.start_date().type() == game::DateType_Local ? GameTime::NowLocal() : GameTime::Now();
    const std::int64_t elapsed = TruncateToLong((now - ToDateTime(board.start_date())).TotalSeconds());
    // Checked before the division below, which a duration of 0 would break. With a duration of
    // 86400, 86399 elapsed seconds still give period 0 and 86400 give period 1.
    if (elapsed < 0 || board.duration() == 0) {
        return NotStarted;
    }
    // Exact, so that the last seconds of a period still count in it however many periods have passed.
    return static_cast<int>(std::min<std::int64_t>(FloorDivide(elapsed, board.duration()), INT32_MAX));
}

// Adds the seconds on the start date's own clock and converts to UTC last, so a local board's
// periods begin at the same wall-clock time after a clock change. The product is a double, so a
// large period number cannot overflow an integer.
DateTime StartOfPeriod(const game::QuibboTimeLimitedBoard& board, int period) {
    return ToDateTime(board.start_date()).AddSeconds(static_cast<double>(board.duration()) * period).ToUniversalTime();
}

Task<std::optional<QuibboActiveBoardWord>> StartWord(QuibboActiveBoardWord active, std::string line,
                                                     int lastEasyIndex) {
    // Cleaned once here, so that the word sent to the command and the word returned are the same
    // text.
    active.word = ToLower(Trim(line));
    co_await Enqueue(QuibboStartBoardCommand::Create({.GameBoardEtid = active.gameBoardEtid,
                                                      .Word = active.word,
                                                      .Key = active.dateOffset,
                                                      .LastEasyIndex = lastEasyIndex}));
    co_return active;
}

} // namespace

bool QuibboManager::IsFeatureUnlocked() const {
    return Feature::IsUnlocked(KnownETs::FeatureQuibbo);
}

bool QuibboManager::IsStreakEnabled() const {
    return IsQuibboStreakEnabled(*GameState::Player, GameTime::Now());
}

// An expiry time alone is not enough: the previous streak must also be above 0 and the streak
// feature enabled.
bool QuibboManager::HasStreakToKeep() const {
    const game::QuibboStreakState& streak = Record().quibbo_streak_state();
    return IsStreakEnabled() && streak.has_streak_expires_after() && streak.prev_streak() > 0;
}

int QuibboManager::GetExtraPowerupCost() const {
    const game::QuibboVariantTuning* const variant = FirstPassing(Tuning().variant_tuning());
    return variant ? variant->cost_increase() : 0;
}

// Falls back to the empty default message instead of null, so callers can read the tuning
// unchecked and simply find no variants in it.
const game::QuibboFeatureComponent& QuibboManager::Tuning() {
    const game::QuibboFeatureComponent* const feature = FindQuibboFeature(*GameState::Player);
    return feature ? *feature : game::QuibboFeatureComponent::default_instance();
}

std::string QuibboManager::WordLocale() const {
    if (!OverrideLocale.empty()) {
        return OverrideLocale;
    }
    const std::string locale = ServiceLocator::Preferences ? ServiceLocator::Preferences->Locale() : English;
    // Every English variant shares one set of boards and word files: "en-GB" becomes "en-US",
    // while "fr-FR" stays as it is. An override is returned above without this folding.
    return locale.starts_with("en") ? English : locale;
}

int QuibboManager::GetGameBoardEtid(int gameBoardLocEtid, const std::string& locale) {
    for (const auto& item : ET::Require(gameBoardLocEtid).components().quibbo_game_board_loc().items()) {
        if (item.locale() == locale) {
            return item.game_board_etid();
        }
    }
    Log.Error("Could not find game board locale for {} in {}", locale, ET::GetName(gameBoardLocEtid));
    // A missing locale is retried once in English. When English itself is missing the result is 0,
    // which ends the recursion and which GetBoard accepts.
    return locale == English ? 0 : GetGameBoardEtid(gameBoardLocEtid, English);
}

int QuibboManager::GetGameBoardEtid(const game::QuibboExtraBoard& board) const {
    return GetGameBoardEtid(board.board_loc_etid(), WordLocale());
}

int QuibboManager::EasyBoardEtid() const {
    return GetGameBoardEtid(KnownETs::QuibboGameBoardLocEasy, WordLocale());
}

// Id 0 gives an empty board that is neither random nor time-limited, so GetActiveWord finds no
// word for it and GetDateOffset gives NotStarted.
const game::QuibboGameBoardComponent& QuibboManager::GetBoard(int gameBoardEtid) {
    return gameBoardEtid == 0 ? game::QuibboGameBoardComponent::default_instance()
                              : ET::Require(gameBoardEtid).components().quibbo_game_board();
}

// The easy board always comes first, followed by the extra boards of the first variant that
// passes. GetPlayableBoard depends on this order.
std::vector<game::QuibboExtraBoard> QuibboManager::BoardsOfTheDay() {
    std::vector<game::QuibboExtraBoard> boards(1);
    boards.front().set_board_loc_etid(KnownETs::QuibboGameBoardLocEasy);
    if (const game::QuibboVariantTuning* const variant = FirstPassing(Tuning().variant_tuning())) {
        boards.insert(boards.end(), variant->extra_boards().begin(), variant->extra_boards().end());
    }
    return boards;
}

// Asking whether a board is playable can start its word, so this may queue commands. It stops at
// the first playable board and leaves the later ones untouched.
Task<std::optional<game::QuibboExtraBoard>> QuibboManager::GetPlayableBoard() {
    for (const game::QuibboExtraBoard& board : BoardsOfTheDay()) {
        if (co_await IsTodayPlayable(GetGameBoardEtid(board))) {
            co_return board;
        }
    }
    co_return std::nullopt;
}

// Judges only the first playable board: if that one has require_rv set, the result is empty and
// later boards are not tried.
Task<std::optional<game::QuibboExtraBoard>> QuibboManager::GetFreePlayableBoard() {
    std::optional<game::QuibboExtraBoard> board = co_await GetPlayableBoard();
    co_return board && !board->require_rv() ? board : std::nullopt;
}

// A word that was started but has no guesses does not count as played, because GetActiveWord
// starts one merely by being asked.
bool QuibboManager::HasPlayed() const {
    return std::ranges::any_of(Record().quibbo_board_states(), [](const auto& entry) {
        const game::QuibboBoardState& board = entry.second;
        return board.board_stats().words_played() > 0 ||
               std::ranges::any_of(board.board_word_states(),
                                   [](const auto& word) { return !word.second.guesses().empty(); });
    });
}

// Starts the word when none is saved for the current key, through GetActiveWord. A board without a
// word is not playable.
Task<bool> QuibboManager::IsTodayPlayable(int boardEtid) {
    const std::optional<QuibboActiveBoardWord> active = co_await GetActiveWord(boardEtid);
    co_return active && active->IsValid() && !IsFinished(*active);
}

// A required id of 0 means that there is no lock. Otherwise the required board needs at least one
// played word; having a saved state is not enough.
bool QuibboManager::IsLocked(int gameBoardEtid) const {
    const int required = GetBoard(gameBoardEtid).locked_on_game_board_etid();
    const game::QuibboBoardState* const played = FindOrNull(Record().quibbo_board_states(), required);
    return required != 0 && (!played || played->board_stats().words_played() < 1);
}

Task<> QuibboManager::StartPaidWord(int gameBoardEtid) {
    // Fetched first because this starts the word if needed, and the enter command is only sent for
    // a word that has a saved state.
    const std::optional<QuibboActiveBoardWord> word = co_await GetActiveWord(gameBoardEtid);
    if (!word || !TryGetBoardWordState(*word)) {
        Log.Error("No word of board {} to start", ET::GetName(gameBoardEtid));
        co_return;
    }
    co_await EnqueueAndSave(
        QuibboBoardEnterCommand::Create({.GameBoardEtid = word->gameBoardEtid, .Key = word->dateOffset}));
}

Task<> QuibboManager::BeginQuibboGame(int gameBoardEtid, std::string statsSource, bool isProgressionQuest) {
    Stats::Count(StatsAction::quibbo_play, StatsProp::source, statsSource);
    co_await ServiceLocator::Presenter->ShowScreen(QuibboScreenArgs::ScreenId,
                                                   QuibboScreenArgs{gameBoardEtid, isProgressionQuest});
}

std::string QuibboManager::GetWordFilePath(std::string_view filename) const {
    return fmt::format("{}/{}/{}.txt", WordFilesRoot, WordLocale(), filename);
}

std::vector<std::string> QuibboManager::LoadWordFile(int gameBoardEtid) const {
    // Trimming the whole text drops a final line break, which would otherwise add an empty line to
    // the list and shift where the index wraps. A missing file and a blank one both end as an
    // empty list, which callers treat as no word.
    const std::string text = Trim(Paths::ReadAsset(GetWordFilePath(GetBoard(gameBoardEtid).word_file())).value_or(""));
    if (text.empty()) {
        Log.Error("Failed to load word file for board {}", ET::GetName(gameBoardEtid));
        return {};
    }
    return Split(text, '\n');
}

// Must give the same key under which the GetActive methods save their words, or lookups by board
// id alone would miss them.
int QuibboManager::GetDateOffset(int gameBoardEtid) const {
    const game::QuibboGameBoardComponent& board = GetBoard(gameBoardEtid);
    if (board.has_random()) {
        return RandomBoardKey;
    }
    return board.has_time_limited() ? CurrentPeriod(board.time_limited()) : NotStarted;
}

// Not a coroutine itself: it passes on the task of the chosen path, which is why the empty case
// needs a completed task.
Task<std::optional<QuibboActiveBoardWord>> QuibboManager::GetActiveWord(int gameBoardEtid) {
    const game::QuibboGameBoardComponent& board = GetBoard(gameBoardEtid);
    if (board.has_random()) {
        return GetActiveRandomBoard(gameBoardEtid);
    }
    if (board.has_time_limited()) {
        return GetActiveTimeLimitedBoard(gameBoardEtid);
    }
    return CompletedTask(std::optional<QuibboActiveBoardWord>());
}

Task<std::optional<QuibboActiveBoardWord>> QuibboManager::GetActiveRandomBoard(int gameBoardEtid) {
    QuibboActiveBoardWord active{gameBoardEtid, "", RandomBoardKey};
    // The saved word is returned even when it is finished, so a new one is drawn only once no
    // state is left under this key.
    if (const game::QuibboBoardWordState* const saved = TryGetBoardWordState(active)) {
        active.word = saved->word();
        co_return active;
    }
    const std::vector<std::string> words = LoadWordFile(gameBoardEtid);
    if (words.empty()) {
        co_return std::nullopt;
    }
    // The start draws the word, so that the draw is saved with it and every copy of the player draws alike.
    co_await Enqueue(QuibboStartBoardCommand::Create({.GameBoardEtid = gameBoardEtid,
                                                      .Key = RandomBoardKey,
                                                      .LastEasyIndex = QuibboStartBoardCommand::NoEasyIndex,
                                                      .Candidates = words}));
    // Read again from the player, because the command picked the word from the candidates and this
    // method does not know which.
    const game::QuibboBoardWordState* const started = TryGetBoardWordState(active);
    if (!started) {
        co_return std::nullopt;
    }
    active.word = started->word();
    co_return active;
}

Task<std::optional<QuibboActiveBoardWord>> QuibboManager::GetActiveTimeLimitedBoard(int gameBoardEtid) {
    const game::QuibboGameBoardComponent board = GetBoard(gameBoardEtid);
    if (board.time_limited().duration() == 0) {
        Log.Error("Need to set Duration in the game board config for {}", ET::GetName(gameBoardEtid));
        co_return std::nullopt;
    }
    const int day = CurrentPeriod(board.time_limited());
    if (day < 0) {
        Log.Error("Board has not started yet");
        co_return std::nullopt;
    }
    QuibboActiveBoardWord active{gameBoardEtid, "", day};
    // The end of a period is the start of the next one, so consecutive periods leave no gap.
    active.period = {StartOfPeriod(board.time_limited(), day), StartOfPeriod(board.time_limited(), day + 1)};
    if (const game::QuibboBoardWordState* const saved = TryGetBoardWordState(active)) {
        active.word = saved->word();
        co_return active;
    }
    const std::vector<std::string> words = LoadWordFile(gameBoardEtid);
    if (words.empty()) {
        co_return std::nullopt;
    }
    // Each player walks the easy list at their own pace; of any other list, everybody gets the same word.
    const bool isEasy = board.word_file() == EasyWordFile;
    const bool walksOn = isEasy && Record().has_quibbo_shared_state();
    // A stored line outside the list, damaged or from a longer list, wraps into it like any other.
    const std::int64_t line = walksOn ? std::int64_t{Record().quibbo_shared_state().easy_index()} + 1 : day;
    const auto count = static_cast<std::int64_t>(words.size());
    const int index = static_cast<int>((line % count + count) % count);
    // The command gets the wrapped index, not the raw line. Other lists pass NoEasyIndex, since
    // their choice of line does not depend on the player's place in the easy list.
    co_return co_await StartWord(active, At(words, index), isEasy ? index : QuibboStartBoardCommand::NoEasyIndex);
}

const game::QuibboBoardWordState* QuibboManager::TryGetBoardWordState(const QuibboActiveBoardWord& activeWord) const {
    return TryGetBoardWordState(activeWord.gameBoardEtid, activeWord.dateOffset);
}

const game::QuibboBoardWordState* QuibboManager::TryGetBoardWordState(int gameBoardEtid, int dateOffset) const {
    return FindQuibboWord(*GameState::Player, gameBoardEtid, dateOffset);
}

// Looks only at the current key, so on a time-limited board the word of an earlier period is not
// found.
const game::QuibboBoardWordState* QuibboManager::TryGetBoardWordState(int gameBoardEtid) const {
    return TryGetBoardWordState(gameBoardEtid, GetDateOffset(gameBoardEtid));
}

int QuibboManager::GetNumGuessesMade(const QuibboActiveBoardWord& activeWord) const {
    const game::QuibboBoardWordState* const state = TryGetBoardWordState(activeWord);
    return state ? state->guesses_size() : 0;
}

int QuibboManager::GetNumGuessesLeft(const QuibboActiveBoardWord& activeWord) const {
    const game::QuibboBoardWordState* const state = TryGetBoardWordState(activeWord);
    // With 6 guesses on the board, 1 extra and 4 made, 6 + 1 - 4 = 3 are left. A word not yet
    // started has the board's full number.
    return GetBoard(activeWord.gameBoardEtid).guesses() + (state ? state->extra_guesses() - state->guesses_size() : 0);
}

// Solved means that the last guess equals the word exactly, including case. The test for an empty
// list must come before the last guess is read.
bool QuibboManager::IsComplete(const game::QuibboBoardWordState* boardWordState) {
    return boardWordState && !boardWordState->guesses().empty() &&
           *boardWordState->guesses().rbegin() == boardWordState->word();
}

bool QuibboManager::IsComplete(const QuibboActiveBoardWord& activeWord) const {
    return IsComplete(TryGetBoardWordState(activeWord));
}

bool QuibboManager::IsComplete(int gameBoardEtid) const {
    return IsComplete(TryGetBoardWordState(gameBoardEtid));
}

// Reads the stored flag and does not look at the guesses, so it is a separate question from
// IsComplete. A word that was never started is not finished.
bool QuibboManager::IsFinished(const QuibboActiveBoardWord& activeWord) const {
    const game::QuibboBoardWordState* const state = TryGetBoardWordState(activeWord);
    return state && state->finished();
}

bool QuibboManager::IsFinished(int gameBoardEtid) const {
    const game::QuibboBoardWordState* const state = TryGetBoardWordState(gameBoardEtid);
    return state && state->finished();
}

// A time-limited word held by a caller goes stale when its period ends, which shows as a different
// key. Words without a period never go stale this way.
bool QuibboManager::IsCurrent(const QuibboActiveBoardWord& activeWord) const {
    return !activeWord.IsTimeLimited() || GetDateOffset(activeWord.gameBoardEtid) == activeWord.dateOffset;
}

// Returns the event itself, not a flag: the first active one that has the global Quibbo scope and
// also an action for earned Quibbo points. Null means that there is none or that the event manager
// does not exist.
std::shared_ptr<EventInstance> QuibboManager::HasActiveQuibboLeaderboard() const {
    if (!ServiceLocator::Events) {
        return nullptr;
    }
    for (const EventInstancePtr& event : ServiceLocator::Events->GetActiveEvents()) {
        const auto& actions = event->Configuration.Registration.RegistrationActions;
        if (event->Configuration.Scope.IsQuibboGlobal() && std::ranges::any_of(actions, [](const EventAction& action) {
                return action.ActionType == EventActionType::QuibboPointsEarned;
            })) {
            return event;
        }
    }
    return nullptr;
}

} // namespace glimmer
