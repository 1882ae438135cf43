#pragma once

#include "engine/core/Task.h"
#include "schema/grants.pb.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

/// A reward for each of the three days after the first-time match, under the experiment "ftue_reward_notifs". A
/// reminder goes out on each day, and another an hour later while that day's reward is still untaken; opening the app
/// from either grants the day's fixed reward and shows it in a wooden chest. It has nothing to do with the lobby's
/// daily bonus. The chest itself is `DailyBonusChestOverlayDialog`.
class FirstDaysChest final {
public:
    static constexpr char StartTimer[] = "ftue_notif_daily_bonus";
    static constexpr char D1RewardNotifLink[] = "fndb_d1";
    static constexpr char D2RewardNotifLink[] = "fndb_d2";
    static constexpr char D3RewardNotifLink[] = "fndb_d3";
    static constexpr char InsistSuffix[] = "_insist";
    static constexpr char ChestType[] = "wood";

    /// For developers: every reminder falls due a minute from now, and only the first is scheduled.
    static inline bool Debug = false;

    /// Starts the three days, unless they were started already.
    static void SetStartTimestamp();
    /// Queues the reminders that are still ahead, from the saved start and claims.
    static void ScheduleNotifications();
    /// Whether the link is one of the reminders'.
    static bool CheckLink(std::string_view link);
    /// Grants and shows the reward of the reminder's day; false when it was taken already, or the link names no day.
    static Task<bool> ClaimReward(std::string rewardNotifLink);

    /// The reward of day 1, 2 or 3; nothing for another day.
    static std::optional<std::vector<game::Grant>> DayRewards(int day);
};

} // namespace glimmer
