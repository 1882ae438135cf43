/*
 * Expands season templates into dated occurrences and works out, from the player's record and the
 * clock, which one can start, is running, or has ended with something left to show. Init builds
 * the occurrence list and then queues an activation for the first startable entry; until it has
 * run, the queries find no occurrence. Nothing here writes the player's record directly: changes
 * leave as enqueued commands, and each query reads the record afresh. Achievement seasons are
 * judged by their tier progress, leaderboard seasons by the event bound to them.
 */
#include "meta/seasonal/SeasonalAchievementsManager.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "base/services/LocalNotifManager.h"
#include "commands/account/FlagCommands.h"
#include "common/Containers.h"
#include "common/Timestamps.h"
#include "content/ET.h"
#include "content/EntityTemplateManager.h"
#include "game/achievements/AchievementTiers.h"
#include "game/achievements/AchievementsManager.h"
#include "game/events/GameEventManager.h"
#include "meta/seasonal/SeasonWindow.h"
#include "meta/seasonal/SeasonalAchievementCommands.h"
#include "player/Player.h"
#include "schema/discovery.pb.h"
#include "services/social/events/EventManager.h"
#include "simulation/Enqueue.h"

#include <fmt/format.h>

namespace glimmer {
namespace {

constexpr int SecondsPerDay = 24 * 60 * 60;

using SeasonalAchievement = SeasonalAchievementsManager::SeasonalAchievement;

// Both presence checks matter because a protobuf getter returns a default message for an absent
// field, which would look like an active season with etid 0. The pointer refers into the player's
// record, so it should not be kept across changes to that record.
const game::ActiveSeasonalAchievementState* ActiveState(const Player& player) {
    const game::Player& record = player.Record();
    if (!record.has_seasonal_achievement_state() || !record.seasonal_achievement_state().has_active_state()) {
        return nullptr;
    }
    return &record.seasonal_achievement_state().active_state();
}

const game::AchievementState* ProgressOf(const Player& player, int etid) {
    return FindOrNull(player.Record().achievement_states(), etid);
}

int TierCount(const game::EntityTemplate& season) {
    return season.components().achievement().tiers_size();
}

/// Every tier claimed. Read from the record, so that it holds before the achievements manager is ready too.
bool IsComplete(const game::EntityTemplate& season) {
    return AchievementTiers::IsComplete(season, AchievementsManager::GetAchievementState(season.entity_template_id()));
}

/// Whether the season still has a goal to reach, as the near-end reminders ask.
bool HasCurrentTierGoal(const game::EntityTemplate& season) {
    // Without the achievements manager the goal cannot be looked up, so a season with at least one
    // tier counts as having one.
    return ServiceLocator::Achievements ? ServiceLocator::Achievements->GetCurrentTierGoal(season) != nullptr
                                        : TierCount(season) > 0;
}

// Either value is enough: a score of 0 with a tier index of 1 still counts as progress.
bool HasProgress(const game::AchievementState& progress) {
    return progress.score() > 0 || progress.tier_index() > 0;
}

/// The popup flags count as not set while absent.
bool IsFlagUnset(const Player& player, const std::string& flag) {
    // The default of -1 stands for an absent flag, so -1 and 0 both read as unset and 1 or more as
    // set.
    return player.GetFlag(flag, -1) < 1;
}

/// The first running seasonal event that the season names and that lasts for the whole of its window; null without
/// one, or without the event manager.
EventInstancePtr CoveringEvent(const SeasonalAchievement& season) {
    if (!ServiceLocator::Events) {
        return nullptr;
    }
    const auto events = ServiceLocator::Events->GetActiveSeasonalEvent(season.SeasonalComponent());
    if (!events) {
        return nullptr;
    }
    const auto found = std::ranges::find_if(*events, [&](const EventInstancePtr& event) {
        // Both bounds are inclusive. For a window of 1 to 10 June, an event of exactly those dates
        // covers it, while one that ends on 9 June does not.
        return event->StartsOn <= season.StartTimeUtc && event->EndsOn >= season.EndTimeUtc();
    });
    return found == events->end() ? nullptr : *found;
}

} // namespace

const game::EntityTemplate& SeasonalAchievementsManager::SeasonalAchievement::EntityTemplate() const {
    return ET::Require(Etid);
}

DateTime SeasonalAchievementsManager::SeasonalAchievement::EndTimeUtc() const {
    // The record is consulted on each call, so a bought extension takes effect without rebuilding
    // the list. Without a player, or without an extension, the end computed by Init applies.
    if (GameState::Player) {
        if (const game::AchievementState* progress = ProgressOf(*GameState::Player, Etid);
            progress && progress->seasonal_did_extend()) {
            return ToDateTime(progress->seasonal_extended_end_timestamp());
        }
    }
    return _endTimeUtc;
}

void SeasonalAchievementsManager::Init() {
    // A call made before the template manager exists leaves the flag false, so a later call can
    // still build the list.
    if (_isInit || !ServiceLocator::GlobalEntityTemplateManager) {
        return;
    }
    _isInit = true;
    _seasonalAchievementEts.clear();
    const int year = GameTime::Now().Year();
    for (const game::EntityTemplate* season : ServiceLocator::GlobalEntityTemplateManager->GetEntityTemplatesByTag(
             game::EntityTag::SeasonalAchievement, /*includeAbstract=*/true)) {
        const game::ComponentSet& components = season->components();
        // The season's own id is later passed to Feature::IsUnlocked and its seasonal component is
        // read without a check, so a template lacking either component is left out.
        if (!components.has_seasonal_achievement() || !components.has_feature()) {
            continue;
        }
        const game::SeasonalAchievementComponent& seasonal = components.seasonal_achievement();
        // A yearly season needs its neighbouring years because a window can cross New Year. In
        // January 2025, a window that opened in December 2024 comes from year - 1; in December
        // 2025, one opening in January 2026 comes from year + 1, early enough for its
        // notifications.
        const auto years = seasonal.repeat_yearly() ? std::vector{year - 1, year, year + 1}
                                                    : std::vector{seasonal.start_date().year()};
        for (const int calendarYear : years) {
            // A date that the year lacks gives no occurrence in it.
            if (const auto window = SeasonWindowInCalendarYear(seasonal, calendarYear)) {
                _seasonalAchievementEts.emplace_back(season->entity_template_id(), window->StartUtc, window->EndUtc);
            }
        }
    }
    // This must follow both the filling of the list and the setting of _isInit, as the startable
    // query gives nothing while that flag is false.
    CheckAndStartSeasonalAchievement();
}

void SeasonalAchievementsManager::OnDayTurned() {
    if (!_isInit) {
        return; // the start's own building is still to come
    }
    // Clearing the flag lets Init pass its own guard. Init then empties the list and takes the
    // year again, so references obtained through Instances() do not survive this call.
    _isInit = false;
    Init();
}

void SeasonalAchievementsManager::CheckAndStartSeasonalAchievement() {
    const auto startable = GetStartableSeasonalAchievements(false);
    // No value means that nothing may start now, an empty list that no season qualifies; neither
    // queues a command.
    if (!startable || startable->empty()) {
        return;
    }
    // List order decides between several candidates: template order first, then year. One
    // activation at most is queued per call.
    const auto& [season, eventInstanceId] = startable->front();
    WrapErrors(Enqueue(ActivateSeasonalAchievementCommand::Create({.AchievementEtid = season.Etid,
                                                                   .LeaderboardEventInstanceId = eventInstanceId,
                                                                   .StartDateYear = season.StartYear()})));
}

bool SeasonalAchievementsManager::PassesLocale(const game::SeasonalAchievementComponent& season) {
    // A season meant for some countries only waits until the country is known.
    const auto isUsa = [] { return GameState::GeoIp && GameState::GeoIp->country() == UsaCountry; };
    switch (season.locale()) {
    case game::SeasonalAchievementLocale_USA:
        return GameState::GeoIp && isUsa();
    case game::SeasonalAchievementLocale_NotUSA:
        // The null check is needed here because isUsa also returns false while the country is
        // unknown, which would otherwise pass as "not USA".
        return GameState::GeoIp && !isUsa();
    default:
        return true;
    }
}

std::optional<std::vector<SeasonalAchievementsManager::Startable>>
SeasonalAchievementsManager::GetStartableSeasonalAchievements(bool ignoreFtueUnlocking) const {
    if (!_isInit || !GameState::Player || (!ignoreFtueUnlocking && !Feature::IsUnlocked(FeatureEtid))) {
        return std::nullopt;
    }
    const Player& player = *GameState::Player;
    const game::ActiveSeasonalAchievementState* active = ActiveState(player);
    const DateTime now = GameTime::Now();
    std::vector<Startable> startable;
    for (const SeasonalAchievement& season : _seasonalAchievementEts) {
        const bool isUnlocked = Feature::IsUnlocked(season.Etid);
        // One running active occurrence cancels the whole answer, including candidates already
        // collected. The start year tells yearly occurrences apart: with 2024 recorded, the 2025
        // occurrence does not match and can become startable. An active season whose feature is
        // locked does not block the others.
        if (active && active->etid() == season.Etid && season.StartYear() == active->start_date_year() && isUnlocked &&
            season.Holds(now)) {
            return std::nullopt;
        }
        if (!isUnlocked || !PassesLocale(season.SeasonalComponent()) || !season.Holds(now)) {
            continue;
        }
        if (!season.IsLeaderboard()) {
            // A leaderboard season without a covering event is passed over and looked at again on
            // the next call.
            startable.emplace_back(season, -1);
        } else if (const EventInstancePtr event = CoveringEvent(season)) {
            startable.emplace_back(season, event->UniqueId);
        }
    }
    return startable;
}

// A non-null result also guarantees that the player and the active state exist and that the
// template has its seasonal component. GetEndedActiveInstance relies on this when it dereferences
// them unchecked.
const game::EntityTemplate* SeasonalAchievementsManager::ActiveTemplate() const {
    if (!GameState::Player) {
        return nullptr;
    }
    const game::ActiveSeasonalAchievementState* active = ActiveState(*GameState::Player);
    if (!active || !Feature::IsUnlocked(active->etid())) {
        return nullptr;
    }
    const game::EntityTemplate* season = GameState::Player->GetEntityTemplateById(active->etid());
    return season && season->components().has_seasonal_achievement() ? season : nullptr;
}

std::optional<SeasonalAchievement>
SeasonalAchievementsManager::GetActiveSeasonalAchievement(bool ignoreFtueUnlocking, bool ignoreCompleteCheck) const {
    const game::EntityTemplate* season = ActiveTemplate();
    if (!season || (!ignoreFtueUnlocking && !Feature::IsUnlocked(FeatureEtid))) {
        return std::nullopt;
    }
    const DateTime now = GameTime::Now();
    // The occurrence is picked by the window that contains now; the recorded start year is not
    // compared.
    const auto found = std::ranges::find_if(_seasonalAchievementEts, [&](const SeasonalAchievement& instance) {
        return instance.Etid == season->entity_template_id() && instance.Holds(now);
    });
    if (found == _seasonalAchievementEts.end()) {
        return std::nullopt;
    }
    // Completion hides achievement seasons only. A leaderboard season stays active until its
    // window ends.
    if (!found->IsLeaderboard() && !ignoreCompleteCheck && IsComplete(*season)) {
        return std::nullopt;
    }
    return *found;
}

bool SeasonalAchievementsManager::IsVisible() const {
    if (!Feature::IsUnlocked(FeatureEtid)) {
        return false;
    }
    const auto startable = GetStartableSeasonalAchievements(true);
    // The feature gate was tested above, so both queries may ignore it. A completed achievement
    // season that still runs gives neither an active occurrence nor a startable list, so it is not
    // visible.
    return GetActiveSeasonalAchievement(true, false) || (startable && !startable->empty());
}

bool SeasonalAchievementsManager::IsActive() const {
    return GetActiveSeasonalAchievement(false, false).has_value();
}

std::string SeasonalAchievementsManager::GetIntroPopupFlag(const SeasonalAchievement& season) {
    return fmt::format("{}_intro", season.Etid);
}

std::string SeasonalAchievementsManager::GetLastChancePopupFlag(int etid) {
    // For etid 500 this gives "500_extend". The key holds no year, so all occurrences of a yearly
    // season share it, as they do the other two popup flags.
    return fmt::format("{}_extend", etid);
}

std::string SeasonalAchievementsManager::GetEndedPopupFlag(int etid) {
    return fmt::format("{}_ended", etid);
}

std::optional<SeasonalAchievement> SeasonalAchievementsManager::GetEndedActiveInstance() const {
    const game::EntityTemplate* season = ActiveTemplate();
    if (!season) {
        return std::nullopt;
    }
    const int startYear = ActiveState(*GameState::Player)->start_date_year();
    const bool isYearly = season->components().seasonal_achievement().repeat_yearly();
    const DateTime now = GameTime::Now();
    for (const SeasonalAchievement& instance : _seasonalAchievementEts) {
        // The list can hold three occurrences of a yearly season, and without the year test last
        // year's ended window would match first. A season that does not repeat has a single entry,
        // so its year is not compared. A recorded start year older than last year finds no entry
        // and gives none.
        if (instance.Etid == season->entity_template_id() && (!isYearly || instance.StartYear() == startYear)) {
            // This is the exact complement of Holds at the upper bound: at the very moment of the
            // end, the occurrence has ended. The first match settles the answer.
            return now >= instance.EndTimeUtc() ? std::optional(instance) : std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<SeasonalAchievement> SeasonalAchievementsManager::ShouldShowExtendDialog() const {
    const auto ended = GetEndedActiveInstance();
    if (!ended || ended->IsLeaderboard()) {
        return std::nullopt;
    }
    const Player& player = *GameState::Player;
    const game::SeasonalAchievementComponent& seasonal = ended->SeasonalComponent();
    const game::AchievementState* progress = ProgressOf(player, ended->Etid);
    // The offer lasts through the allowance, last moment included: 3 days give 3 * 86400 = 259200
    // seconds after the end. That end is the planned one, since an extended season fails the next
    // test. The offer also needs some progress, an unclaimed tier (index 4 of 5 qualifies, 5 of 5
    // does not), a positive price and length, and an unset popup flag.
    const bool isDue = GameTime::Now() <= ended->EndTimeUtc().AddSeconds(double(seasonal.last_chance_allowance_days()) *
                                                                         SecondsPerDay) &&
                       progress && !progress->seasonal_did_extend() && HasProgress(*progress) &&
                       progress->tier_index() < TierCount(ended->EntityTemplate()) &&
                       seasonal.last_chance_coin_cost() > 0 && seasonal.last_chance_seconds() > 0 &&
                       seasonal.allow_last_chance() && IsFlagUnset(player, GetLastChancePopupFlag(ended->Etid));
    return isDue ? ended : std::nullopt;
}

std::optional<SeasonalAchievement> SeasonalAchievementsManager::ShouldShowEndedDialog() const {
    const auto ended = GetEndedActiveInstance();
    if (!ended || ended->IsLeaderboard()) {
        return std::nullopt;
    }
    const game::AchievementState* progress = ProgressOf(*GameState::Player, ended->Etid);
    // As the season was extended, the end that has passed is the bought one.
    // ShouldShowExtendDialog requires the opposite, so the two are never due together for the same
    // record. No flag is consulted, so the answer holds until the record changes.
    const bool isDue =
        progress && progress->seasonal_did_extend() && progress->tier_index() < TierCount(ended->EntityTemplate());
    return isDue ? ended : std::nullopt;
}

Task<std::optional<SeasonalAchievement>> SeasonalAchievementsManager::ShouldRewardLeaderboardEvent() {
    const auto ended = GetEndedActiveInstance();
    if (!ended || !ended->IsLeaderboard()) {
        co_return std::nullopt;
    }
    const game::SeasonalAchievementState& state = GameState::Player->Record().seasonal_achievement_state();
    const game::SeasonalLeaderboardState* board = FindOrNull(state.leaderboards(), ended->Etid);
    // The record is read only before the coroutine may suspend below; these references are not
    // used afterwards.
    if (!board || board->is_rewarded()) {
        co_return std::nullopt;
    }
    const EventInstancePtr event =
        ServiceLocator::Events ? ServiceLocator::Events->GetEvent(board->event_instance_id()) : nullptr;
    if (!event) {
        co_return std::nullopt;
    }
    std::shared_ptr<EventLeaderboard> leaderboard = event->Leaderboard();
    // The board already held by the event is preferred; the service is asked only when there is
    // none. Without a service, or without an answer, nothing is due yet and a later call tries
    // again.
    if (!leaderboard) {
        EventManager* service = ServiceLocator::Events ? ServiceLocator::Events->Service() : nullptr;
        leaderboard = service ? co_await service->GetLeaderboardForEvent(event) : nullptr;
    }
    if (!leaderboard) {
        co_return std::nullopt;
    }
    // A player without a row on the board finished outside every prize tier.
    if (leaderboard->Me && event->Configuration.Rewards.GetRewardForPosition(leaderboard->Me->Rank)) {
        // A prize position sets no flag here, so it is reported on each call until the board is
        // marked as rewarded.
        co_return ended;
    }
    // Outside the prize tiers the player is told once.
    const std::string endedFlag = GetEndedPopupFlag(ended->Etid);
    // The player is tested again because the wait for the leaderboard may have suspended this
    // coroutine and the player may be gone by now.
    if (!GameState::Player || !IsFlagUnset(*GameState::Player, endedFlag)) {
        co_return std::nullopt;
    }
    WrapErrors(Enqueue(SetFlagCommand::Create({.FlagName = endedFlag, .FlagValue = 1})));
    co_return ended;
}

void SeasonalAchievementsManager::ScheduleLocalNotifs() const {
    if (!Feature::IsUnlocked(FeatureEtid) || !GameState::Player) {
        return;
    }
    const DateTime now = GameTime::Now();
    const auto schedule = [](DateTime at, const game::LocalizationKey& key) {
        ServiceLocator::LocalNotifs->ScheduleLocalNotification(at, {.Body = Loc::alize(key)});
    };
    for (const SeasonalAchievement& season : _seasonalAchievementEts) {
        const DateTime end = season.EndTimeUtc();
        // A running season has a negative distance to its start and so passes the horizon test;
        // one that starts 61 days from now is skipped.
        if (!Feature::IsUnlocked(season.Etid) || end < now ||
            (season.StartTimeUtc - now).TotalDays() > NotificationHorizonDays) {
            continue;
        }
        const game::SeasonalAchievementComponent& seasonal = season.SeasonalComponent();
        if (season.StartTimeUtc > now) {
            schedule(season.StartTimeUtc, seasonal.start_notif());
        }
        // This check comes after the start notice, so that notice does not depend on it. An
        // achievement season with no goal left gets neither near-end reminders nor an end notice.
        if (!season.IsLeaderboard() && !HasCurrentTierGoal(season.EntityTemplate())) {
            continue;
        }
        for (const game::SeasonalAchievementNotif& notif : seasonal.near_end_notifs()) {
            // Reminders whose moment has passed are dropped. With 10 hours left, one set for 86400
            // seconds before the end would lie 14 hours in the past.
            if (const DateTime at = end.AddSeconds(-notif.seconds_before_end()); at > now) {
                schedule(at, notif.notif_loc());
            }
        }
        if (seasonal.has_end_notif() && end > now) {
            schedule(end, seasonal.end_notif());
        }
    }
}

} // namespace glimmer
