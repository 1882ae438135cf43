#pragma once

#include "game/achievements/AchievementsManager.h"

#include <string>
#include <string_view>
#include <vector>

namespace glimmer::test {

/// An achievement template in the notation of `TestContent`, scored by `action` (a name such as "CompleteMatch", or a
/// whole score action: `R"({"type": "Swap", "allRequirements": [...]})"`), with
/// one goal a tier of the given scores. Tier t pays 10 × (t + 1) gems. `more` goes into the component as it stands:
/// `R"("tierReset": true)"`.
std::string AchievementContent(int etid, std::string_view action, const std::vector<int>& goals,
                               std::string_view more = {});

/// Makes the achievements manager as start-up does and brings it to ready: the feature open, the experiments
/// arrived, a social profile there and the day reported. Needs an active player with a pipeline.
AchievementsManager& ReadyAchievements(bool isNewDay = false);

} // namespace glimmer::test
