/*
 * Rebuilds the phone's scheduled reminders from scratch, and reads what a tapped one carries back.
 * `DoFullSchedule` cancels what the device holds, lets the retention texts, the resource manager
 * and the feature sources fill `_pendingNotifications`, then flushes that list to the notification
 * center in order of time. On old platform versions the ids that come back are stored, because the
 * next cancel there works from them. In the other direction, the data of a tapped notification is
 * turned into stats and `_link`, which `TryLinking` later offers to the features.
 */
#include "base/services/LocalNotifManager.h"

#include "base/Environment.h"
#include "base/GameConstants.h"
#include "base/GameSession.h"
#include "base/GameState.h"
#include "base/Presenter.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "base/localization/ILocalizationManager.h"
#include "base/localization/Loc.h"
#include "base/services/LocalNotifOffers.h"
#include "base/services/RegeneratingResourceManager.h"
#include "common/ExactMath.h"
#include "common/Json.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/core/Preferences.h"
#include "platform/NotificationCenter.h"
#include "player/Player.h"

namespace glimmer {
namespace {

constexpr Logger Log{"LocalNotifManager"};

constexpr char ChannelId[] = "default";
constexpr char SmallIcon[] = "android_pn_icon";
constexpr uint32_t AccentArgb = 0xFF73848A;
constexpr char PendingIdsKey[] = "PendingLNs";
constexpr char TestLink[] = "test";
constexpr int TestNotificationCount = 10;
constexpr int SecondsPerMinute = 60;
constexpr int SecondsPerHour = 3600;
constexpr int HoursPerDay = 24;

// Both queuing and sending pass through here, since test notifications enter the list without the
// first check. A delay of 9 seconds is refused and one of 10 is accepted.
bool CheckDelay(int secondDelay, std::string_view body) {
    if (secondDelay < LocalNotifManager::MinDelaySeconds) {
        Log.Warn("Not scheduling local notif {} - delay {}is less than min delay", body, secondDelay);
        return false;
    }
    return true;
}

// The fire time is counted from the moment of sending, on the device's clock.
// `NotificationClicked` reads the JSON back by the same three keys, so a key renamed here must be
// renamed there too.
DeviceNotification ToDeviceNotification(const PendingNotification& pending) {
    const Json data{{"statsId", pending.StatsId}, {"statsAdditional", pending.StatsAdditional}, {"link", pending.Link}};
    return {
        .Channel = ChannelId,
        .Title = pending.Title.empty() ? GameConstants::AppDisplayName : pending.Title,
        .Text = pending.Body,
        .SmallIcon = SmallIcon,
        .LargeIcon = pending.LargeIcon,
        .AccentArgb = AccentArgb,
        .FireTime = Clock::DeviceUtc() + std::chrono::seconds(pending.TimeOffsetSeconds),
        .IntentData = ToJsonText(data),
    };
}

/// Old platform versions cannot cancel all at once.
void CancelByStoredIds() try {
    const std::string stored = Preferences::GetString(PendingIdsKey);
    // Nothing stored gives a null `Json`, which is not an array and so ends the call below like
    // any other unexpected shape.
    const Json ids = stored.empty() ? Json() : ParseJson(stored);
    if (!ids.is_array()) {
        return;
    }
    for (const Json& id : ids) {
        if (!id.is_number_integer()) {
            Log.Error("Local notifs - unknown type - {}", id.type_name());
        } else if (id > 0) {
            NotificationCenter::Current().Cancel(id.get<int>());
        }
    }
} catch (const std::exception& error) {
    Log.Error("Caught exception fetching local PNs {}", error.what());
}

} // namespace

std::optional<DateTime> LocalNotifManager::TryGetDesiredNotifTime(int desiredLocalHour, DateTime minTime,
                                                                  DateTime maxTime) {
    const DateTime earliest = minTime.ToLocalTime();
    const DateTime sameDay = earliest.Date().AddHours(desiredLocalHour);
    // With hour 18 and a local `minTime` of 20:00, that day's 18:00 is too early and the next
    // day's is taken; from 09:00 it would be the same day. An exact match stays on its day.
    const DateTime time = (sameDay < earliest ? sameDay.AddDays(1) : sameDay).ToUniversalTime();
    return time > DateTime::UtcNow() && time < maxTime ? std::optional(time) : std::nullopt;
}

void LocalNotifManager::Init() {
    _pendingNotifationIds.clear();
    NotificationCenter& center = NotificationCenter::Current();
    center.DeleteChannel(ChannelId);
    center.RegisterChannel({ChannelId, "Default", "All Notifications", NotificationChannel::Level::High});
    CheckForClickedNotification();
}

void LocalNotifManager::ScheduleLocalNotification(DateTime utcTime, NotificationContent content) {
    const TimeSpan delay = utcTime - DateTime::UtcNow();
    if (delay < TimeSpan::Zero()) {
        Log.Error("Requested a local notification in the past {}", utcTime.ToString());
        return;
    }
    // Part seconds are cut, so 10.9 seconds ahead counts as 10 and passes, while 9.9 counts as 9
    // and is dropped.
    ScheduleLocalNotificationSeconds(TruncateToInt(delay.TotalSeconds()), std::move(content));
}

void LocalNotifManager::ScheduleLocalNotificationSeconds(int secondDelay, NotificationContent content,
                                                         int badgeIncrement) {
    if (CheckDelay(secondDelay, content.Body)) {
        _pendingNotifications.push_back({std::move(content), secondDelay, badgeIncrement});
    }
}

void LocalNotifManager::ScheduleLocalNotificationHours(int hours, std::string body) {
    // The product is an `int`, which overflows above 596,523 hours; the longest retention
    // reminder, at 30 days, comes to 2,592,000 seconds.
    ScheduleLocalNotificationSeconds(hours * SecondsPerHour, {.Body = std::move(body)});
}

void LocalNotifManager::ScheduleRetentionNotifications() {
    ScheduleLocalNotificationHours(1 * HoursPerDay, Loc::alize(LocalizationSheet::Notifications, "retention_1d"));
    ScheduleLocalNotificationHours(7 * HoursPerDay, Loc::alize(LocalizationSheet::Notifications, "retention_7d"));
    ScheduleLocalNotificationHours(14 * HoursPerDay, Loc::alize(LocalizationSheet::Notifications, "retention_14d"));
    ScheduleLocalNotificationHours(30 * HoursPerDay, Loc::alize(LocalizationSheet::Notifications, "retention_30d"));
}

void LocalNotifManager::ScheduleTestNotifications() {
    for (int minutes = 1; minutes <= TestNotificationCount; ++minutes) {
        const std::string body =
            fmt::format("{} - {} minutes", GameSession::Current ? GameSession::Current->SessionId : "", minutes);
        ScheduleTestNotification(minutes * SecondsPerMinute,
                                 {.Body = body, .Title = "Test Notification", .Link = TestLink});
    }
}

void LocalNotifManager::ScheduleTestNotification(int secondDelay, NotificationContent content) {
    // Kept apart from `_pendingNotifications`, which `DoFullSchedule` clears before it merges
    // these in. Their delay is first checked when they are sent.
    _testNotifications.push_back({std::move(content), secondDelay});
}

void LocalNotifManager::DoFullSchedule() {
    const ILocalizationManager* const localization = ServiceLocator::LocalizationManager.Get();
    // Returning before the cancel keeps the reminders already on the device when new ones could
    // not be built.
    if (!localization || !localization->IsFullyLoaded() || !GameState::Player) {
        return;
    }
    _pendingNotifications.clear();
    // On old versions this reads the ids that the last schedule saved, so it must run before
    // `SavePendingLocalNotifIds` overwrites them.
    ClearAllScheduledLocalNotifs();
    _pendingNotifationIds.clear();

    ScheduleRetentionNotifications();
    QueueFeatureNotifications();
    // The exchange empties the test list, so a test notification goes out with one full schedule
    // and is not repeated by the next.
    std::ranges::copy(std::exchange(_testNotifications, {}), std::back_inserter(_pendingNotifications));

    FlushPendingNotifications();
    if (Environment::Current->IsAndroidNougatOrBelow()) {
        SavePendingLocalNotifIds();
    }
}

/// The regenerating resources first, then each feature in the order of its place.
void LocalNotifManager::QueueFeatureNotifications() {
    if (ServiceLocator::RegeneratingResourceManager) {
        ServiceLocator::RegeneratingResourceManager->ScheduleLocalNotifications();
    }
    for (const LocalNotifSource* source : LocalNotifSources.InOrder()) {
        source->Queue(*GameState::Player);
    }
}

void LocalNotifManager::ClearAllScheduledLocalNotifs() {
    if (Environment::Current->IsAboveAndroidNougat()) {
        NotificationCenter::Current().CancelAllScheduled();
    } else {
        CancelByStoredIds();
    }
}

void LocalNotifManager::FlushPendingNotifications() {
    // Badge values are running sums in order of delivery, hence the sort first: entries at 600 and
    // 60 seconds with an increment of 1 each get 2 and 1. Entries for the same second stay in the
    // order in which they were queued. The list is not emptied here, so a second flush would hand
    // the same entries over again.
    std::ranges::stable_sort(_pendingNotifications, {}, &PendingNotification::TimeOffsetSeconds);
    int badgeValue = 0;
    for (PendingNotification& pending : _pendingNotifications) {
        badgeValue += pending.BadgeIncrement;
        pending.BadgeValue = badgeValue;
        SendPendingNotification(pending);
    }
}

// The handler surrounds a single notification, so a failure costs that one and the loop in
// `FlushPendingNotifications` goes on with the rest.
void LocalNotifManager::SendPendingNotification(const PendingNotification& pending) try {
    if (CheckDelay(pending.TimeOffsetSeconds, pending.Body)) {
        _pendingNotifationIds.push_back(NotificationCenter::Current().Send(ToDeviceNotification(pending)));
    }
} catch (const std::exception& error) {
    Log.Error("Caught exception scheduling {}", error.what());
}

void LocalNotifManager::SavePendingLocalNotifIds() const {
    Preferences::SetString(PendingIdsKey, ToJsonText(Json(_pendingNotifationIds)));
    Preferences::Save();
}

void LocalNotifManager::CheckForClickedNotification() {
    if (const auto data = NotificationCenter::Current().LastIntentData()) {
        NotificationClicked(*data);
    }
}

void LocalNotifManager::NotificationClicked(std::string_view rawData) {
    if (rawData.empty()) {
        return;
    }
    const auto data = TryParseJson(rawData);
    // Unreadable data returns before anything is counted, and leaves `_link` as it was.
    if (!data || !data->is_object()) {
        Log.Error("Exception when parsing local notificaion data");
        return;
    }
    const std::string statsId = SafeGetString(*data, "statsId");
    const std::string statsAdditional = SafeGetString(*data, "statsAdditional");
    Log.Info("Local Notification Opened | statsId:{0}, statsAdditional:{1}", statsId, statsAdditional);

    StatsProperties properties{{StatsProp::type, "local"}, {StatsProp::opened, true}};
    if (!statsId.empty()) {
        properties[StatsProp::id] = statsId;
    }
    if (!statsAdditional.empty()) {
        properties[StatsProp::additional_source] = statsAdditional;
    }
    Stats::Count(StatsAction::notification, std::move(properties));
    _link = SafeGetString(*data, "link");
}

Task<bool> LocalNotifManager::TryLinking() {
    // The test link is settled before the features are asked. The dialog is not awaited, so the
    // link is cleared without waiting for the player's answer.
    if (_link == TestLink) {
        WrapErrors(ServiceLocator::Presenter->Confirm({.Header = "Link Test", .Body = "Testing notification linking"}));
        _link.clear();
        co_return true;
    }
    for (const LocalNotifLink* link : LocalNotifLinks.InOrder()) {
        // The first entry that handles the link decides, even if it then turns the link down. A
        // link that none of them handles stays in `_link`.
        if (link->Handles(_link)) {
            // Cleared first, so that a second look while the feature shows it finds nothing to act on. A link that the
            // feature turns down, such as a reward already claimed, showed nothing: the caller goes on with its own.
            std::string followed = std::exchange(_link, {});
            const bool isHandled = co_await link->Follow(followed);
            // Another tap may have stored a newer link while `Follow` was awaited, so the old one
            // is put back only into an empty `_link`.
            if (!isHandled && _link.empty()) {
                _link = std::move(followed);
            }
            co_return isHandled;
        }
    }
    co_return false;
}

} // namespace glimmer
