#pragma once

#include "base/Offers.h"
#include "common/DateTime.h"

#include <functional>

namespace game {
class Requirement;
} // namespace game

namespace glimmer {

class Player;

/// The value of a requirement kind that a feature's own manager knows, offered by the feature. It answers as an
/// inactive feature does while its manager is not registered.
struct RequirementValue {
    std::function<int(const Player& player, const game::Requirement& requirement, DateTime now)> Measure;
};

/// One place a kind, named as the kind without its "Requirement". A kind whose feature has offered nothing has the
/// value of an inactive feature (see `PlayerRequirements.cpp`).
inline Offers<RequirementValue> FeatureRequirementValues{"The requirement values of the features",
                                                         {
                                                             "InstallNetwork",
                                                             "InstallCampaign",
                                                             "IncentivizedNetwork",
                                                             "GreatplayNetwork",
                                                             "CPI",
                                                             "DailyBonusUnlockedAndReady",
                                                             "LeagueTier",
                                                             "HasTeam",
                                                             "TeamTreasureEventActive",
                                                             "TeamHighScoreEventActive",
                                                             "HiddenTempleActive",
                                                             "AlbumEventActive",
                                                             "RewardedUser",
                                                             "RewardedExperimentVariant",
                                                         }};

} // namespace glimmer
