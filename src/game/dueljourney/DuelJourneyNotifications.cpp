/*
 * Plans the device notifications for the journey and sends its usage counts. ScheduleLocalNotifs
 * sets up to two: one before the end of a journey that the player has begun but not finished, at
 * the time that EndingReminder works out, and one for the start of the next journey. The Log
 * methods change nothing; they read the current run and pass its figures to Stats.
 */
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "base/services/LocalNotifManager.h"
#include "common/Culture.h"
#include "common/ExactMath.h"
#include "common/StringUtils.h"
#include "game/dueljourney/DuelJourneyManager.h"
#include "player/Player.h"

namespace glimmer {
namespace {

constexpr double EndingLeadHours = 5;
// Compared with the whole hour of local time, so a reminder at 19:45 stays where it is and one at
// 20:00 moves back to 19:00.
constexpr int LatestReminderHour = 19;
constexpr int EarliestReminderHour = 9;

std::string Lowered(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for bytes outside ASCII.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

// The hour limits apply to the player's local clock, so the work is done in local time and
// converted back at the end. An end at 18:00 gives 13:00 with 5 hours left.
DuelJourneyManager::EndingReminderTime DuelJourneyManager::EndingReminder(DateTime endsOn) {
    const DateTime localEnd = endsOn.ToLocalTime();
    const auto hoursLeft = [&](DateTime at) { return RoundToInt(static_cast<float>((localEnd - at).TotalHours())); };
    DateTime reminder = localEnd.AddHours(-EndingLeadHours);
    if (reminder.Hour() > LatestReminderHour) {
        // Moves back on the same date, so more time is left: an end at 03:00 gives 22:00 the
        // evening before, then 19:00, with 8 hours left.
        reminder = reminder.Date().AddHours(LatestReminderHour);
    } else if (reminder.Hour() < EarliestReminderHour) {
        // Moves forward, so less time is left: an end at 11:00 gives 06:00, then 09:00, with 2
        // hours left.
        reminder = reminder.Date().AddHours(EarliestReminderHour);
        // A journey that ends too early for a reminder that morning is reminded of on the evening before.
        if (hoursLeft(reminder) < 1) {
            // Covers an end before 09:00 too, where the hours left come out negative. An end at
            // 06:00 gives 01:00, then 09:00 at -3 hours, and finally 19:00 the day before with 11
            // hours left.
            reminder = reminder.Date().AddDays(-1).AddHours(LatestReminderHour);
        }
    }
    // The hours are counted from the moved reminder, so the text states the time that is really
    // left then, not the fixed lead.
    return {.At = reminder.ToUniversalTime(), .Hours = hoursLeft(reminder)};
}

void DuelJourneyManager::ScheduleLocalNotifs() const {
    LocalNotifManager* const notifications = ServiceLocator::LocalNotifs.Get();
    if (!notifications || !IsUnlocked()) {
        return;
    }
    const EventInstancePtr event = GetEventInstance();
    const int progress = GetState().progress();
    // A run that was not started or is already complete gets no reminder of the end.
    if (event && progress > 0 && progress < NumLevels() && GameTime::Now() < event->EndsOn) {
        const auto [at, hours] = EndingReminder(event->EndsOn);
        const Character& boss = GetBossCharacter(event.get());
        // The ending text uses the boss's name as an object and the starting text below as a
        // subject, so the two forms are not interchangeable.
        const Substitutions subs{{"hours", FormatGrouped(hours)}, {"boss_name", BossName(boss, BossPlace::Object)}};
        // One hour left reads as such: "1 h" takes a plural verb in some languages.
        const char* const body = hours == 1 ? "dj_ending_notif_body_singular" : "dj_ending_notif_body";
        // The reminder may already be past while the journey still runs: with an end at 18:00 and
        // the time now 15:00, the one for 13:00 is dropped.
        if (at > GameTime::Now()) {
            notifications->ScheduleLocalNotification(
                at, {.Body = Loc::alize(LocalizationSheet::Notifications, body, subs),
                     .Title = Loc::alize(LocalizationSheet::Notifications, "dj_ending_notif_title", subs),
                     .LargeIcon = Lowered(boss.bot_icon()),
                     .StatsId = LocalNotifManager::StatsDuelJourney,
                     .StatsAdditional = LocalNotifManager::StatsEnding});
        }
    }
    // Independent of the current run, and set for the exact start, without the move into waking
    // hours that the ending reminder gets.
    if (const EventInstancePtr next = GetNextDuelJourneyEvent()) {
        const Character& boss = GetBossCharacter(next.get());
        const Substitutions subs{{"boss_name", BossName(boss, BossPlace::Subject)}};
        notifications->ScheduleLocalNotification(
            next->StartsOn, {.Body = Loc::alize(LocalizationSheet::Notifications, "dj_starting_notif_body", subs),
                             .Title = Loc::alize(LocalizationSheet::Notifications, "dj_starting_notif_title", subs),
                             .LargeIcon = Lowered(boss.bot_icon()),
                             .StatsId = LocalNotifManager::StatsDuelJourney,
                             .StatsAdditional = LocalNotifManager::StatsNew});
    }
}

void DuelJourneyManager::LogDuelJourneyEnter(std::string source) const {
    const int levels = NumLevels();
    // A share from 0 to 1, such as 0.25 for 2 of 8 levels. An empty ladder reports 0 instead of
    // dividing by zero.
    const float progress = levels > 0 ? static_cast<float>(GetState().progress()) / static_cast<float>(levels) : 0.0f;
    // The variant is the override index plus one: 0 for the event's own layout, whose index is -1,
    // and 1 for the first override.
    Stats::Count(StatsAction::duel_journey_enter, {{StatsProp::boss, GetBossCharacter().name()},
                                                   {StatsProp::progress, progress},
                                                   {StatsProp::variant, _generatedConfigIndex + 1},
                                                   {StatsProp::source, source.empty() ? "none" : source}});
}

// Expects the level counted from 1. The levels left include the one being started: level 4 of 8 at
// progress 3 reports 5.
void DuelJourneyManager::LogDuelJourneyPlay(int level) const {
    const game::DuelJourneyLocalState state = GetState();
    Stats::Count(StatsAction::duel_journey_play, {{StatsProp::actual_level, level},
                                                  {StatsProp::lives_left, state.lives_left()},
                                                  {StatsProp::levels_left, NumLevels() - state.progress()}});
}

// Sent for a refusal as well as for an acceptance, told apart by the accepted property.
void DuelJourneyManager::LogDuelJourneyViewPayToContinue(bool accepted) const {
    const game::DuelJourneyLocalState state = GetState();
    Stats::Count(StatsAction::duel_journey_view_pay_to_continue,
                 {{StatsProp::accepted, accepted},
                  {StatsProp::lives_left, state.lives_left()},
                  {StatsProp::levels_left, NumLevels() - state.progress()}});
}

void DuelJourneyManager::LogDuelJourneyViewEndMatchAccepted(bool accepted) const {
    Stats::Count(StatsAction::duel_journey_view_end_match, {{StatsProp::accepted, accepted}});
}

} // namespace glimmer
