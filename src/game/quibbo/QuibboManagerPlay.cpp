/*
 * Judges and stores guesses, books a word's end, and turns the outcome into a share text and daily
 * reminders. SubmitWord checks the word's period, the guesses left and the length before
 * CheckBoardRules applies the board's own rules, then stores an accepted guess through a command.
 * The caller goes on to BoardFinished, which reads that stored guess to tell whether the word was
 * solved. Nothing is kept in the manager between calls: the methods read the player's record and
 * look a word's state up again after an await.
 */
#include "base/GameConstants.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "base/services/LocalNotifManager.h"
#include "commands/account/FlagCommands.h"
#include "commands/quibbo/QuibboCommands.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "common/Text.h"
#include "content/ET.h"
#include "engine/core/Logger.h"
#include "game/DAWGManager.h"
#include "game/achievements/AchievementReports.h"
#include "game/quibbo/QuibboManager.h"
#include "platform/Device.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

using State = QuibboSubmitWordResult::State;

constexpr Logger Log{"QuibboManager"};
// How many days ahead reminders are laid out in one go. It is separate from the limit below, which
// stops the scheduling for a player who has stayed away.
constexpr int ReminderDays = 5;
constexpr TimeSpan RemindersStopAfter = std::chrono::days(5);
constexpr int MillisecondsPerSecond = 1000;

// The default takes whatever is neither Correct nor InWord, so a letter gives one square in any
// case and a row is as wide as its guess. The views are of string literals and stay valid after
// the return.
std::string_view SquareOf(QuibboLetterState state) {
    switch (state) {
    case QuibboLetterState::Correct:
        return "🟩";
    case QuibboLetterState::InWord:
        return "🟨";
    default:
        return "⬛";
    }
}

// The colours are worked out again from the stored guesses and the record's own copy of the
// answer. The line break goes before a row, not after it, so the picture starts on a fresh line of
// the message: two guesses at a five-letter word give a break, five squares, a break and five
// squares.
std::string BoardPicture(const game::QuibboBoardWordState& word) {
    std::string picture;
    for (const std::string& guess : word.guesses()) {
        picture += '\n';
        for (const QuibboLetterState state : GetLetterStates(guess, word.word())) {
            picture += SquareOf(state);
        }
    }
    return picture;
}

// The source goes into the query as it stands, so it has to be text that needs no escaping.
std::string ShareLink(std::string_view source) {
    return fmt::format("{}/App/{}?src={}", DeploymentSettings::Current().CompanyWebsiteUrl, GameConstants::AppId,
                       source);
}

/// The next time that the board's own clock shows the hour at which the board started.
DateTime FirstReminder(const game::Date& start) {
    // The result is on the same clock as this `now`, so the caller still has to convert it to
    // universal time.
    const DateTime now = start.type() == game::DateType_Local ? GameTime::NowLocal() : GameTime::Now();
    const DateTime today = now.Date().AddHours(start.hour());
    // With a start hour of 8, a call at 07:30 gives today at 08:00, and one at 10:00 gives
    // tomorrow at 08:00. At 08:00 sharp it is tomorrow too, so the reminder lies in the future.
    return today > now ? today : today.AddDays(1);
}

} // namespace

// Nothing here folds the case. SubmitWord arrives with the word already in lower case.
bool QuibboManager::IsValidWord(const std::string& word) const {
    return ServiceLocator::DawgManager->IsWordValid(WordLocale(), word);
}

State QuibboManager::CheckBoardRules(const game::QuibboGameBoardComponent& gameBoard,
                                     const QuibboActiveBoardWord& activeWord, const std::string& submittedWord) const {
    // The dictionary comes first, so a guess that breaks both rules is reported as InvalidWord.
    if (gameBoard.rules().valid_words_only() && !IsValidWord(submittedWord)) {
        return State::InvalidWord;
    }
    // The guess is held against the latest one alone. The count is tested before the state is
    // dereferenced, as before the first guess there is no last one to read.
    if (gameBoard.rules().must_reuse_letters() && GetNumGuessesMade(activeWord) > 0 &&
        !ReusesKnownLetters(submittedWord, *TryGetBoardWordState(activeWord)->guesses().rbegin(), activeWord.word)) {
        return State::InvalidReuseLetter;
    }
    return State::ValidGuess;
}

Task<QuibboSubmitWordResult> QuibboManager::SubmitWord(int gameBoardEtid, std::string word,
                                                       QuibboActiveBoardWord activeWord) {
    // The state stays Error for an invalid word, an ended period and a wrong length; the log alone
    // tells these apart.
    QuibboSubmitWordResult result{.word = ToLower(word)};
    const game::QuibboGameBoardComponent& board = GetBoard(gameBoardEtid);
    if (!activeWord.IsValid()) {
        Log.Error("{} word not valid", ET::GetName(gameBoardEtid));
    } else if (!IsCurrent(activeWord)) {
        Log.Error("{}: the word's period has ended, and the board has the next word", ET::GetName(gameBoardEtid));
    } else if (GetNumGuessesLeft(activeWord) <= 0) {
        Log.Error("{}: Player shouldn't be able to guess for this board", ET::GetName(gameBoardEtid));
        result.state = State::NoMoreGuesses;
    } else if (Utf16Length(result.word) != board.word_len()) {
        // Length is counted in UTF-16 units, not bytes: an "é" that takes two bytes in UTF-8
        // counts as one letter.
        Log.Error("{}: Submitted word length is not what we expected, board WordLen is {} submitted word len is {}, "
                  "word: \"{}\"",
                  ET::GetName(gameBoardEtid), board.word_len(), Utf16Length(result.word), result.word);
    } else {
        result.state = CheckBoardRules(board, activeWord, result.word);
    }
    if (result.state == State::ValidGuess) {
        result.letterStates = GetLetterStates(result.word, activeWord.word);
        // Up to here ValidGuess means that the rules let the guess pass; now it is split into
        // solved and not solved. Both are stored below.
        result.state = result.word == activeWord.word ? State::CorrectWord : State::ValidGuess;
        // Awaited before the result goes back, because BoardFinished takes the guess count and the
        // solved state from the record.
        co_await Enqueue(QuibboSubmitWordCommand::Create(
            {.GameBoardEtid = gameBoardEtid, .Word = result.word, .Key = activeWord.dateOffset}));
    }
    co_return result;
}

Task<> QuibboManager::RestartBoard(int gameBoardEtid, int key) {
    co_await Enqueue(QuibboRestartBoardCommand::Create({.GameBoardEtid = gameBoardEtid, .Key = key}));
}

Task<std::optional<QuibboWordBooking>> QuibboManager::BoardFinished(QuibboActiveBoardWord activeWord, bool correctWord,
                                                                    bool isProgressionQuest, int celebrationChoices) {
    // Turns away a word without a saved state and one that has already ended. Two flows can both
    // get past this point, so the command's `booked` answer further down has the last word.
    if (!TryGetBoardWordState(activeWord) || IsFinished(activeWord)) {
        co_return std::nullopt;
    }
    // Read before the booking and used after it, so the later steps do not depend on what the
    // commands leave in the record. A lost word has a count of 0 here.
    const bool complete = IsComplete(activeWord);
    const int guessCount = complete ? GetNumGuessesMade(activeWord) : 0;
    std::vector<game::Grant> rewards;
    // The prize depends on what the caller says, `correctWord`, while the guess count and the
    // leaderboard depend on `complete` from the record. A loss or a quest sends an empty list of
    // rewards.
    if (correctWord && !isProgressionQuest) {
        const auto& grants = GameState::Player->Tuning().quibbo_daily_win_rewards().grants();
        rewards.assign(grants.begin(), grants.end());
    }
    // The booking decides, in one step, whether this flow is the one that ends the word: another flow that ended it
    // meanwhile, as a board opened again does, leaves this one nothing to count or pay. It is saved with the word's
    // statistics below, or at once where it counts none, before the chest shows what it paid and the end is reported:
    // a crash a moment later neither takes back the word's end, its prize and its count nor has them played again.
    const bool countsStats = !isProgressionQuest;
    game::PlayerCommand finish = QuibboBoardFinishedCommand::Create({.GameBoardEtid = activeWord.gameBoardEtid,
                                                                     .Key = activeWord.dateOffset,
                                                                     .Correct = correctWord,
                                                                     .WinRewards = std::move(rewards),
                                                                     .CelebrationChoices = celebrationChoices});
    const game::PlayerCommandResult booking =
        co_await (countsStats ? Enqueue(std::move(finish)) : EnqueueAndSave(std::move(finish)));
    if (!booking.quibbo_board_finished_result().booked()) {
        co_return std::nullopt;
    }
    // What was paid comes from the command's answer; `rewards` was moved into the command and
    // can't be read any more.
    const auto& paid = booking.quibbo_board_finished_result().grants();
    QuibboWordBooking booked{.paid = {paid.begin(), paid.end()},
                             .celebrationChoice = booking.quibbo_board_finished_result().celebration_choice()};
    if (complete && !isProgressionQuest) {
        co_await SubmitLeaderboardScore(guessCount);
    }
    if (countsStats) {
        // Counted towards the achievements before the statistics' save, which keeps the count with the word's end: a
        // crash a moment later would otherwise lose a count that the finished board never brings back.
        const game::QuibboBoardWordState* const state = TryGetBoardWordState(activeWord);
        // Unlike `guessCount`, this counts the guesses of a lost word too: after six wrong guesses
        // the achievements get 6, while the statistics below get 0.
        co_await AchievementReports::Report(
            game::CompleteWordOfTheDay, std::vector<AchievementScoreValue>{
                                            {.Type = game::AttemptsUsed, .Value = state ? state->guesses_size() : 0}});
    }
    if (const game::QuibboBoardWordState* const state = TryGetBoardWordState(activeWord); state && countsStats) {
        // The play time is cut to whole seconds: 59,999 ms is logged as 59.
        co_await EnqueueAndSave(
            QuibboLogBoardStatsCommand::Create({.GameBoardEtid = activeWord.gameBoardEtid,
                                                .Completed = complete,
                                                .NumGuesses = guessCount,
                                                .PlayTimeSeconds = state->play_time_ms() / MillisecondsPerSecond}));
    }
    co_return booked;
}

Task<int> QuibboManager::SubmitLeaderboardScore(int /*numGuesses*/) {
    return CompletedTask(-1);
}

// Guesses beyond the end of the list earn its last entry. With points of 10, 8 and 5, one guess
// reads index 0 and gives 10; seven are cut to three, read index 2 and give 5.
int QuibboManager::GetLeaderboardScoreForGuesses(int numGuesses) const {
    const auto& scores = Tuning().quibbo_leaderboard_score_per_guess();
    // Content without points gives none, rather than an index out of range.
    return scores.empty() || numGuesses < 1 ? 0 : At(scores, std::min(numGuesses, scores.size()) - 1);
}

std::string QuibboManager::GetShareString(const QuibboActiveBoardWord& activeWord, std::string_view shareSrc,
                                          bool html) const {
    const game::QuibboBoardWordState* const state = TryGetBoardWordState(activeWord);
    // The state is dereferenced from here on, so this check has to turn away a null one as well.
    if (!IsComplete(state)) {
        Log.Error("Cannot share");
        return {};
    }
    const game::LocalizationKey& message = GetBoard(activeWord.gameBoardEtid).share_message();
    const std::string link = ShareLink(shareSrc);
    // For HTML the link is first set into a localized text of its own, and the result takes the
    // place of the bare link in the message.
    Substitutions subs{{"guesses", std::to_string(state->guesses_size())},
                       {"clickUrl", html ? Loc::alize(message.sheet(), "share_link_html", {{"clickUrl", link}}) : link},
                       {"board", BoardPicture(*state)}};
    // Words without a period, such as those of a random board, add no date to the substitutions.
    if (const auto& period = activeWord.period) {
        const bool isLocal =
            GetBoard(activeWord.gameBoardEtid).time_limited().start_date().type() == game::DateType_Local;
        // The date is written as the device's language writes it in its main country, whatever region the
        // device's figures follow.
        const std::optional<Culture> culture = Culture::OfLanguageNamed(Device::Current().SystemLanguage());
        // A local board's start is converted first, so that the day shown is the one on the
        // player's calendar. The current culture steps in when none is found for the device's
        // language.
        subs.push_back({"date", culture.value_or(Culture::Current())
                                    .ShortDate(isLocal ? period->startTime.ToLocalTime() : period->startTime)});
    }
    return Loc::Count(message.sheet(), message.key(), state->guesses_size(), subs);
}

void QuibboManager::ScheduleLocalNotifications() const {
    if (!GameState::Player || !IsFeatureUnlocked()) {
        return;
    }
    const std::optional<DateTime> lastPlayed = GameState::Player->TryGetTimerDateTime(QuibboInteractTimer);
    // A player without the timer gets one now and is still reminded below. Later calls measure the
    // absence from it and stop after more than five days; exactly five days still schedules. Now
    // is brought to whole seconds for the comparison.
    if (!lastPlayed) {
        WrapErrors(Enqueue(SetTimerCommand::Create(QuibboInteractTimer)));
    } else if (FromUnixTime(ToUnixSeconds(GameTime::Now())) - *lastPlayed > RemindersStopAfter) {
        return;
    }
    const game::QuibboGameBoardComponent& board = GetBoard(EasyBoardEtid());
    if (!board.has_time_limited() || !ServiceLocator::LocalNotifs) {
        return;
    }
    // Gives five reminders, the last one four days after the first. Days are added on the board's
    // clock and converted one by one, so a local board's reminder can keep its hour when the
    // clocks change in between.
    const DateTime first = FirstReminder(board.time_limited().start_date());
    for (int day = 0; day < ReminderDays; ++day) {
        ServiceLocator::LocalNotifs->ScheduleLocalNotification(
            first.AddDays(day).ToUniversalTime(),
            {.Body = Loc::alize(LocalizationSheet::Notifications, "quibbo_daily_notif"),
             .StatsId = LocalNotifManager::StatsQuibbo,
             .StatsAdditional = "new"});
    }
}

} // namespace glimmer
