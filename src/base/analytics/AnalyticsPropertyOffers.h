#pragma once

#include "base/Offers.h"
#include "base/analytics/AnalyticsManager.h"

#include <functional>
#include <utility>
#include <vector>

namespace glimmer {

using PlayerPropertyValues = std::vector<std::pair<StatsUserProp, StatValue>>;

/// The user properties that a feature knows, offered by the feature. It gives none while its manager is not there.
struct PlayerPropertySource {
    /// `player` is the loaded player, or null before there is one.
    std::function<PlayerPropertyValues(const Player* player, DateTime now)> Values;
};

/// `AnalyticsManager::UpdateAllPlayerProperties` sets these in this order: "Album" after the player's own
/// properties, and only with a loaded player; "TeamType" before the locale and the build, and the rest of the
/// services' after them; "RewardedPlay" last, and only with a loaded player.
inline Offers<PlayerPropertySource> PlayerPropertySources{"The analytics user properties",
                                                          {
                                                              "Album",
                                                              "TeamType",
                                                              "Leagues",
                                                              "PushNotifications",
                                                              "Account",
                                                              "Friends",
                                                              "Consent",
                                                              "RewardedPlay",
                                                          }};

/// Experiments that a feature's own service assigns, reported beside the game's own.
struct ExperimentSource {
    /// Each as "<name>_<variant>".
    std::function<std::vector<std::string>()> Entries;
};

inline Offers<ExperimentSource> ExperimentSources{"The features' experiments", {"RewardedPlay"}};

} // namespace glimmer
