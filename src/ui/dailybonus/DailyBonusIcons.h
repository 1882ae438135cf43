#pragma once

#include "schema/grants.pb.h"

namespace glimmer {

class GameObject;

namespace DailyBonusIcons {

/// Puts the picture of a reward into `slot`: its own icon when it has one, a chest for a loot table, else the
/// picture of its subject.
void Show(GameObject& slot, const game::Grant& grant);

} // namespace DailyBonusIcons
} // namespace glimmer
