#pragma once

#include "base/Offers.h"
#include "engine/core/Task.h"

#include <functional>
#include <string>

namespace glimmer {

class Player;

/// What a feature queues afresh at each full schedule of the reminders, through
/// `LocalNotifManager::ScheduleLocalNotification`. It skips itself while its manager is not registered.
struct LocalNotifSource {
    std::function<void(const Player& player)> Queue;
};

/// The full schedule asks these in this order, after the regenerating resources' own.
inline Offers<LocalNotifSource> LocalNotifSources{"The reminders' sources",
                                                  {
                                                      "DailyChallenge",
                                                      "TurnProgressChest",
                                                      "ScoreEvents",
                                                      "DuelJourney",
                                                      "DailyLeaderboards",
                                                      "Quibbo",
                                                      "SeasonalAchievements",
                                                      "BotMatches",
                                                      "AdLadders",
                                                      "Leagues",
                                                      "Achievements",
                                                      "FirstDaysChest",
                                                      "DailyBonus",
                                                  }};

/// A feature's own links, which a reminder of it carries back when it opens the app.
struct LocalNotifLink {
    std::function<bool(const std::string& link)> Handles;
    /// Acts on a link that it handles, and tells whether it showed the player something for it.
    std::function<Task<bool>(std::string link)> Follow;
};

/// Asked in this order after the developers' test link.
inline Offers<LocalNotifLink> LocalNotifLinks{"The reminders' links", {"FirstDaysChest"}};

} // namespace glimmer
