/*
 * Chooses a reward's picture by first match, so an override icon wins even over the chest of a
 * loot table.
 */
#include "ui/dailybonus/DailyBonusIcons.h"

#include "ui/helpers/SafeSet.h"
#include "ui/widgets/rewards/RewardIcons.h"

namespace glimmer {

void DailyBonusIcons::Show(GameObject& slot, const game::Grant& grant) {
    if (grant.has_override_icon()) {
        SafeSetIcon(slot, grant.override_icon());
    } else if (grant.grant_type() == game::LootTableGrant) {
        SafeSetIcon(slot, RewardIcons::Named("ChestIcon"));
    } else {
        SafeSetIcon(slot, grant.grant_subject_id());
    }
}

} // namespace glimmer
