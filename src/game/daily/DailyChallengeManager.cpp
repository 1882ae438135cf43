/*
 * Runs the daily word game: it loads letter sets by locale, numbers the days from a fixed start
 * date, rates plays and opens a day's game. PlayDailyChallenge resumes a game under way, or else
 * settles the streak, enqueues the commands that pay for and deal a new one, and shows the screen.
 * Progress lives in the player's record, read through State() and changed here by commands; the
 * manager itself holds the parsed letter sets and a flag for an opening in progress. A locale's
 * sets must be loaded before NextLetterSet can find one.
 */
#include "game/daily/DailyChallengeManager.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/PlayerPreferencesManager.h"
#include "base/Presenter.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "base/services/LocalNotifManager.h"
#include "commands/daily/DailyChallengeCommands.h"
#include "commands/economy/ResourceCommands.h"
#include "common/Containers.h"
#include "common/Random.h"
#include "common/Text.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "engine/core/Paths.h"
#include "engine/core/ScopeGuard.h"
#include "game/GamePresenter.h"
#include "game/GameScreenArgs.h"
#include "game/rules/MatchState.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr Logger Log{"DailyChallengeManager"};
constexpr auto ReplaySource = "daily_meta_replay";

constexpr int WordsBeforeTheFirstStar = 2;
constexpr int MostStars = 3;
constexpr int64_t MillisecondsPerSecond = 1000;
constexpr int DefaultDayAttemptLimit = 3;
constexpr int DefaultFirstChestStarLimit = 10;

constexpr int ReminderDays = 9;
constexpr int EarliestReminderMinutes = -20;
constexpr int LatestReminderMinutes = 30;
constexpr int ReminderTextOffsets = 5;
constexpr int StreakReminderDelayHours = 9;

// A locale without a file of its own reads the base file, though its sets are still kept under
// that locale's key.
const char* LettersFileOf(const std::string& locale) {
    return locale == "fr"   ? DailyChallengeManager::CHALLENGE_LETTERS_FILE_V2_FRENCH
           : locale == "de" ? DailyChallengeManager::CHALLENGE_LETTERS_FILE_V2_GERMAN
           : locale == "es" ? DailyChallengeManager::CHALLENGE_LETTERS_FILE_V2_SPANISH
                            : DailyChallengeManager::CHALLENGE_LETTERS_FILE_V2;
}

std::string PreferredLocale() {
    return MatchLocaleOrDefault(ServiceLocator::Preferences ? ServiceLocator::Preferences->Locale() : "");
}

const game::DailyChallengeState& State() {
    return GameState::Player->Record().daily_challenge_state();
}

// Outside the calendar form there is one game, so `dayIndex` is ignored and the last day started
// must be today. A calendar day has its own state and resumes only until it is first completed.
// Either way a change of locale prevents resuming, since the letters belong to a language.
bool CanResume(int dayIndex, const std::string& locale) {
    if (!DailyChallengeManager::IsCalendarForm(*GameState::Player)) {
        return State().last_day_index() == DailyChallengeManager::GetDailyChallengeIndex() &&
               State().locale() == locale;
    }
    const game::DailyChallengeGameState* const day = FindOrNull(State().day_states(), dayIndex);
    return day && !day->is_complete() && day->locale() == locale;
}

Task<> ShowGame(std::string statsSource, int dayIndex, bool isNewDay) {
    const bool hasDays = DailyChallengeManager::IsCalendarForm(*GameState::Player);
    const GameScreenArgs args{.StatsSource = std::move(statsSource),
                              .IsDailyChallenge = true,
                              .IsDailyChallengeNewDay = isNewDay,
                              .DailyChallengeDay = hasDays ? dayIndex : CurrentChallenge};
    co_await ServiceLocator::Presenter->ShowScreen(GameScreenArgs::ScreenId, args);
}

// The scatter is drawn once, so the reminders counted from this time share it: an hour of 18 gives
// a time from 17:40 to 18:30. It moves to tomorrow once today's game was started or the time has
// passed.
DateTime FirstReminderTime(const game::DailyChallengeComponent& tuning) {
    const DateTime now = GameTime::NowLocal();
    const DateTime today = now.Date()
                               .AddHours(tuning.local_notif_hour())
                               .AddMinutes(Random::Shared().Next(EarliestReminderMinutes, LatestReminderMinutes + 1));
    const bool playedToday = State().last_day_index() == DailyChallengeManager::GetDailyChallengeIndex();
    return playedToday || now > today ? today.AddDays(1) : today;
}

} // namespace

std::optional<DailyChallengeLetterSet> DailyChallengeLetterSet::Parse(std::string_view line) {
    const std::vector<std::string> fields = Split(line, ',');
    // Lengths are counted in UTF-16 units, so that an accented letter such as é counts once and
    // not as its two UTF-8 bytes. A missing or extra field also fails the comparison.
    if (!std::ranges::equal(fields, std::array{7, 7, 6, 5, 5, 5}, {}, Utf16Length)) {
        return std::nullopt;
    }
    return DailyChallengeLetterSet{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]};
}

// Loads the sets up front because ScheduleLocalNotifications does not load them itself: after a
// change of locale it schedules nothing until PlayDailyChallenge has loaded the new one.
void DailyChallengeManager::Init() {
    LoadDailyChallengeLetterFiles(PreferredLocale());
}

void DailyChallengeManager::LoadDailyChallengeLetterFiles(const std::string& locale) {
    // The entry is made before the asset is read, so an asset that is absent or has no valid line
    // leaves an empty list and is not read again. NextLetterSet treats that list like a missing
    // one.
    const auto [sets, isNew] = _dailyChallengeLetterSets.try_emplace(locale);
    if (!isNew) {
        return;
    }
    for (const std::string& line : Split(Paths::ReadAsset(LettersFileOf(locale)).value_or(""), '\n')) {
        // The trim lets files with CRLF line ends pass the length check. A line that fails it,
        // such as the blank one after a final line break, is skipped.
        if (auto set = DailyChallengeLetterSet::Parse(Trim(line, "\r"))) {
            sets->second.push_back(std::move(*set));
        }
    }
}

// The position comes from the record's own counter, not from the day's index, and starts over at
// the end of the list: with 100 sets, a counter of 205 picks set 5.
const DailyChallengeLetterSet* DailyChallengeManager::NextLetterSet(const std::string& locale) const {
    const auto* const sets = FindOrNull(_dailyChallengeLetterSets, locale);
    return sets && !sets->empty() ? &(*sets)[State().daily_challenge_index() % sets->size()] : nullptr;
}

const game::DailyChallengeComponent& DailyChallengeManager::DailyChallengeComponent(const Player& player) {
    return player.RequireEntityTemplate(KnownETs::FeatureDailyChallenge).components().daily_challenge();
}

const game::DailyMetaTuning* DailyChallengeManager::FindDailyMetaTuning(const Player& player) {
    const game::EntityTemplate* const feature = player.GetEntityTemplateById(KnownETs::FeatureDailyChallenge);
    // Protobuf hands out a default instance for a message that is not set, so without these checks
    // absent tuning would pass for real tuning and the callers' defaults would never apply.
    if (!feature || !feature->components().has_daily_challenge() ||
        !feature->components().daily_challenge().has_daily_meta_tuning()) {
        return nullptr;
    }
    return &feature->components().daily_challenge().daily_meta_tuning();
}

int DailyChallengeManager::DayAttemptLimit(const Player& player) {
    const game::DailyMetaTuning* const tuning = FindDailyMetaTuning(player);
    return tuning ? tuning->day_attempt_limit() : DefaultDayAttemptLimit;
}

int DailyChallengeManager::FirstChestStarLimit(const Player& player) {
    const game::DailyMetaTuning* const tuning = FindDailyMetaTuning(player);
    return tuning ? tuning->first_chest_star_limit() : DefaultFirstChestStarLimit;
}

Culture DailyChallengeManager::PlayerCulture() {
    return Culture(PreferredLocale());
}

bool DailyChallengeManager::IsCalendarForm(const Player& player) {
    return player.GetExperimentVariant(ExperimentNames::DailyChallengeMeta) > 0;
}

bool DailyChallengeManager::IsFeatureUnlocked() {
    return Feature::IsUnlocked(KnownETs::FeatureDailyChallenge);
}

bool DailyChallengeManager::IsDailyChallengeAvailable() {
    const Player& player = *GameState::Player;
    // Outside the calendar form, today's game stays available until its every slot is filled. The
    // unlock test comes first, so a locked feature never gets as far as the template that
    // DailyChallengeComponent requires.
    return IsFeatureUnlocked() &&
           (IsCalendarForm(player) || State().last_day_index() < GetDailyChallengeIndex() ||
            State().current_entered_words_size() < DailyChallengeComponent(player).word_slot_lengths_size());
}

int DailyChallengeManager::GetDailyChallengeIndex() {
    return GetDailyChallengeIndexForDate(GameTime::NowLocal());
}

int DailyChallengeManager::GetDailyChallengeIndexForDate(DateTime localDate) {
    return (localDate - StartDailyChallengeCommand::START_DATE).Days();
}

DateTime DailyChallengeManager::GetDateForDailyChallengeIndex(int dayIndex) {
    return StartDailyChallengeCommand::START_DATE.AddDays(dayIndex);
}

int DailyChallengeManager::GetFirstDayOfMonthIndex(DateTime localTime) {
    return GetDailyChallengeIndexForDate(DateTime(localTime.Year(), localTime.Month(), 1, DateTimeKind::Local));
}

// Example: with day 10 both started and completed last, day 11 keeps the streak and day 12 breaks
// it. With day 10 started but day 9 completed last, day 11 breaks it already. A day up to the last
// one started breaks nothing, and a completed index of 0 does not count as unfinished.
bool DailyChallengeManager::WouldBreakStreak(const game::DailyChallengeState& state, int dayIndex) {
    const bool leftUnfinished =
        state.last_day_completed_index() != 0 && state.last_day_completed_index() != state.last_day_index();
    return dayIndex > state.last_day_index() + 1 || (dayIndex > state.last_day_index() && leftUnfinished);
}

bool DailyChallengeManager::IsStreakBroken(const game::DailyChallengeState& state, int today) {
    return state.streak() >= 1 && WouldBreakStreak(state, today);
}

bool DailyChallengeManager::IsDayInPlay(const Player& player, const game::DailyChallengeGameState& gameState) {
    return !gameState.is_complete() ||
           gameState.current_entered_words_size() < DailyChallengeComponent(player).word_slot_lengths_size();
}

int DailyChallengeManager::GetRvLimitPerDay() {
    const game::DailyChallengeComponent& tuning = DailyChallengeComponent(*GameState::Player);
    return GameState::Player->GetTotalLifetimeSpendCents() < 1 ? tuning.rv_hints_per_day_non_payers()
                                                               : tuning.rv_hints_per_day_payers();
}

int DailyChallengeManager::GetStarsEarned(const game::DailyChallengeGameState& gameState) {
    // Three words earn 1 star, four earn 2 and five earn 3; the clamp holds fewer words at 0.
    return std::clamp(gameState.current_entered_words_size() - WordsBeforeTheFirstStar, 0, MostStars);
}

int DailyChallengeManager::StarsOfPlay(const game::DailyChallengeGameState& gameState,
                                       const game::DailyMetaTuning& tuning) {
    // The time alone always leaves at least 1 star, so a play with two words or fewer gets its 0
    // from the words.
    return std::min(GetStarsEarned(gameState), StarsOfTime(gameState.time_played_ms(), tuning));
}

int DailyChallengeManager::StarsOfTime(int64_t playedMs, const game::DailyMetaTuning& tuning) {
    // Whole seconds are compared, so a limit of 60 still holds at 60,999 ms and is lost at 61,000
    // ms.
    const int64_t seconds = playedMs / MillisecondsPerSecond;
    return 1 + (tuning.time_limit_2_stars_seconds() >= seconds ? 1 : 0) +
           (tuning.time_limit_3_stars_seconds() >= seconds ? 1 : 0);
}

// Relies on the limit for three stars being the shorter one. With limits of 60 and 120 seconds, a
// time of 0 gives 61,000, a time of 61,000 gives 121,000, and from 121,000 on the answer is -1.
int64_t DailyChallengeManager::NextStarDropMs(int64_t playedMs, const game::DailyMetaTuning& tuning) {
    // A limit holds until its last millisecond has gone: the star goes with the first millisecond of the next second.
    const auto dropAfter = [](int32_t limitSeconds) { return (int64_t{limitSeconds} + 1) * MillisecondsPerSecond; };
    switch (StarsOfTime(playedMs, tuning)) {
    case MostStars:
        return dropAfter(tuning.time_limit_3_stars_seconds());
    case MostStars - 1:
        return dropAfter(tuning.time_limit_2_stars_seconds());
    default:
        return -1;
    }
}

Task<> DailyChallengeManager::PlayDailyChallenge(std::string statsSource, int dayIndex, int replayCoins) {
    if (_isOpening) {
        co_return;
    }
    // The flag stays held across each wait below, and the guard releases it on every way out,
    // exceptions included; otherwise one failed opening would block all later ones.
    const ScopeGuard opening = HoldFlag(_isOpening);
    const int today = GetDailyChallengeIndex();
    int day = dayIndex == Today ? today : dayIndex;
    const std::string locale = PreferredLocale();
    LoadDailyChallengeLetterFiles(locale);
    if (!NextLetterSet(locale)) {
        Log.Error("failed to load daily challenge levels for locale {}", locale);
        co_return;
    }
    // Resuming comes before the streak offer and the payment, so reopening a game under way costs
    // nothing.
    if (CanResume(day, locale)) {
        co_return co_await ShowGame(statsSource, day, /*isNewDay=*/false);
    }

    const int streak = State().streak();
    // Read before the offer opens, so that the command charges the price for the streak that was
    // offered, even if the record changes meanwhile.
    const int keepStreakCost = GameState::Player->GetKeepDailyStreakCoinCost(streak);
    StreakKept kept = StreakKept::No;
    // Only today's game can prompt the offer; starting a past calendar day never asks.
    if (streak > 0 && day == today && WouldBreakStreak(State(), today)) {
        kept = co_await ServiceLocator::GamePresenter->OfferToKeepDailyStreak(streak);
        // The offer may have stayed open past midnight: the streak is kept for the day that is today when it answers,
        // and the game opens that day, not the one that had gone.
        day = GetDailyChallengeIndex();
    }

    // Looked up again because the counter may have moved during the offer, and copied so that the
    // command does not depend on the list. It cannot be null here: sets are added but never
    // removed.
    const DailyChallengeLetterSet set = *NextLetterSet(locale);
    std::vector<game::PlayerCommand> start;
    if (replayCoins > 0) {
        if (replayCoins > GameState::Player->GetResourceValue(KnownETs::Coins, GameTime::Now())) {
            Log.Error("a replay of day {} costs {} coins, more than the player holds", day, replayCoins);
            co_return;
        }
        // The price is taken as a grant of a negative amount, placed ahead of the deal in the same
        // batch.
        start.push_back(GrantResourceCommand::Create(
            {.ResourceEtid = KnownETs::Coins, .Amount = -replayCoins, .Source = ReplaySource}));
    }
    // PaidKeepStreak is set for every way of keeping the streak, while a cost is passed on only
    // when it was kept for coins.
    start.push_back(StartDailyChallengeCommand::Create(
        {.DayIndex = day,
         .Letters = set.Letters,
         .ChallengeWords = {set.Word5_01, set.Word5_02, set.Word5_03, set.Word6, set.Word7},
         .PaidKeepStreak = kept != StreakKept::No,
         .KeepStreakCost = kept == StreakKept::ForCoins ? keepStreakCost : 0,
         .Locale = locale}));
    std::vector<Task<game::PlayerCommandResult>> results = EnqueueTogether(std::move(start));
    bool started = true;
    for (Task<game::PlayerCommandResult>& result : results) {
        // The wait stands left of the && so that each result is still awaited after an earlier one
        // has failed.
        started = (co_await result).successful() && started;
    }
    if (!started) {
        co_return;
    }
    // Counted only after the commands succeeded, with the streak as it stands after the start.
    Stats::Count(StatsAction::daily_challenge_start,
                 {{StatsProp::streak, State().streak()}, {StatsProp::source, statsSource}});

    const std::unique_ptr<ScreenCover> cover =
        ServiceLocator::Presenter->Cover(Loc::alize("play_match_loading_screen"));
    // Waiting for the cover first keeps the change of screens hidden behind it.
    co_await cover->Shown();
    co_await ShowGame(statsSource, day, /*isNewDay=*/true);
    co_await cover->Hide();
}

void DailyChallengeManager::ScheduleLocalNotifications() const {
    const DailyChallengeLetterSet* const next = IsFeatureUnlocked() ? NextLetterSet(PreferredLocale()) : nullptr;
    if (!next) {
        return;
    }
    const game::DailyChallengeComponent& tuning = DailyChallengeComponent(*GameState::Player);
    const auto& texts = tuning.local_notif_no_streak();
    const DateTime first = FirstReminderTime(tuning);
    const int offset = Random::Shared().Next(ReminderTextOffsets);
    const std::string letters = Join(SplitLetters(ToUpper(next->Letters)), " ");

    for (int day = 0; day < ReminderDays && !texts.empty(); ++day) {
        // The texts take turns from a random start: with 3 texts and an offset of 4, the days use
        // texts 1, 2, 0 and so on. The loop's test for an empty list also prevents a remainder by
        // zero. Each body shows the same letters, as scheduling does not advance the counter.
        ServiceLocator::LocalNotifs->ScheduleLocalNotification(
            first.AddDays(day).ToUniversalTime(),
            {.Body = Loc::alize(texts[(offset + day) % texts.size()], {{"letters", letters}})});
    }
    // This comes on top of the daily reminders, once, and is counted from the first of them.
    if (State().streak() > 0) {
        ServiceLocator::LocalNotifs->ScheduleLocalNotification(
            first.AddHours(StreakReminderDelayHours).ToUniversalTime(),
            {.Body = Loc::alize(tuning.local_notif_has_streak())});
    }
}

} // namespace glimmer
