#pragma once

#include "common/DateTime.h"
#include "engine/core/Task.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

class Player;

/// What a notification shows, and what it carries back when it opens the app.
struct NotificationContent {
    std::string Body;
    /// Empty for the app's name.
    std::string Title;
    std::string LargeIcon;
    std::string StatsId;
    std::string StatsAdditional;
    std::string Link;
};

struct PendingNotification : NotificationContent {
    int TimeOffsetSeconds = 0;
    int BadgeIncrement = 1;
    /// The sum of the increments up to and including this one, once the list has been flushed.
    int BadgeValue = 0;
};

/// Owns the reminders that the phone shows while the game is not running. Whenever the app is left, it cancels them all
/// and has each feature queue its own afresh (the features offer their sources in `LocalNotifOffers.h`):
///
///     ServiceLocator::LocalNotifs->ScheduleLocalNotification(end, {.Body = text, .StatsId = "leagues"});
class LocalNotifManager final : public Object {
public:
    static constexpr int MinDelaySeconds = 10;

    static constexpr char StatsBot[] = "bot";
    static constexpr char StatsLeagues[] = "leagues";
    static constexpr char StatsDailyAchievements[] = "daily_achievement";
    static constexpr char StatsSeasonalAchievements[] = "seasonal_achievement";
    static constexpr char StatsSolo[] = "solo";
    static constexpr char StatsDuelJourney[] = "duel_journey";
    static constexpr char StatsSoloJourney[] = "solo_journey";
    static constexpr char StatsCollection[] = "collection";
    static constexpr char StatsInfinitePrizeWheel[] = "infinite_prize_wheel";
    static constexpr char StatsThemePuzzle[] = "theme_puzzle";
    static constexpr char StatsQuibbo[] = "quibbo";
    static constexpr char StatsBotFriendListAdd[] = "bot_friend_list_add";
    static constexpr char StatsDailyLoginCalendar[] = "daily_login_calendar";
    static constexpr char StatsRewardPass[] = "reward_pass";
    static constexpr char StatsShopPremiumTile[] = "shop_premium_tile";
    static constexpr char StatsWelcomeBackPack[] = "welcome_back_pack";
    static constexpr char StatsChat[] = "chat";
    static constexpr char StatsInvite[] = "invite";
    static constexpr char StatsEnding[] = "ending";
    static constexpr char StatsEnded[] = "ended";
    static constexpr char StatsNew[] = "new";
    static constexpr char StatsNewChallenge[] = "new_challenge";

    /// The first time, in UTC, from `minTime` on at which the device's clock shows the hour. Nothing when that has
    /// passed or is not before `maxTime`.
    static std::optional<DateTime> TryGetDesiredNotifTime(int desiredLocalHour, DateTime minTime, DateTime maxTime);

    // This platform has no badge on the app's icon.
    static void ClearBadgeCount() {}
    static void SetBadgeCount(int) {}

    void Init();

    // A time in the past or less than `MinDelaySeconds` ahead is dropped.
    void ScheduleLocalNotification(DateTime utcTime, NotificationContent content);
    void ScheduleLocalNotificationSeconds(int secondDelay, NotificationContent content, int badgeIncrement = 1);
    void ScheduleLocalNotificationHours(int hours, std::string body);
    void ScheduleRetentionNotifications();

    // For developers. These go out with the next full schedule.
    void ScheduleTestNotifications();
    void ScheduleTestNotification(int secondDelay, NotificationContent content);

    /// Replaces all that is scheduled. Does nothing before the texts and the player are loaded.
    void DoFullSchedule();
    void ClearAllScheduledLocalNotifs();
    void FlushPendingNotifications();
    const std::vector<PendingNotification>& PendingNotifications() const { return _pendingNotifications; }

    void CheckForClickedNotification();
    void NotificationClicked(std::string_view rawData);

    /// The link of the notification that opened the app, until it has been handled.
    const std::string& Link() const { return _link; }
    /// Acts on the link, and tells whether that showed the player something, so that the caller holds back its own.
    Task<bool> TryLinking();

private:
    void QueueFeatureNotifications();
    void SendPendingNotification(const PendingNotification& pending);
    void SavePendingLocalNotifIds() const;

    std::vector<PendingNotification> _pendingNotifications;
    std::vector<PendingNotification> _testNotifications;
    std::vector<int> _pendingNotifationIds;
    std::string _link;
};

} // namespace glimmer
