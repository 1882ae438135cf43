/*
 * Draws one grant as a line. `Render` shows or hides the line, and `RenderGrant` switches the
 * badges off and then draws by the grant's type, so that a line can be drawn again with another
 * grant. A loot table falls through `RenderGrant` and goes back into `Render` as its largest
 * grant.
 */
#include "ui/widgets/rewards/RewardLineItem.h"

#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "common/Text.h"
#include "content/ET.h"
#include "ui/helpers/GameObjectExtensions.h"
#include "ui/helpers/SafeSet.h"
#include "ui/widgets/rewards/RewardIcons.h"

namespace glimmer {
namespace {

constexpr int SecondsPerMinute = 60;
constexpr int MinutesPerHour = 60;

/// The first of the largest; null when the table can give nothing.
const game::Grant* LargestGrant(const game::LootTableComponent& table) {
    // The result points into `table`, so it must not outlive the template. With amounts 5, 20 and
    // 20 it is the first 20, as only a strictly larger one replaces it.
    const game::Grant* largest = nullptr;
    for (const game::LootTableRoll& roll : table.rolls()) {
        // A roll that is made zero times gives nothing, so its grants must not be advertised,
        // however large.
        if (roll.roll_count() == 0) {
            continue;
        }
        for (const game::LootTableOutcome& outcome : roll.outcomes()) {
            for (const game::Grant& grant : outcome.grants()) {
                if (!largest || grant.grant_amount() > largest->grant_amount()) {
                    largest = &grant;
                }
            }
        }
    }
    return largest;
}

} // namespace

GLIMMER_SCRIPT(RewardLineItem);

void RewardLineItem::Render(const game::Grant* grant) {
    Container->SetActive(grant != nullptr);
    if (grant && !RenderGrant(*grant) && grant->grant_type() == game::LootTableGrant) {
        RenderLootTableGrant(*grant);
    }
}

bool RewardLineItem::RenderGrant(const game::Grant& grant) {
    SafeSetActive(DiscountContainer, false);
    SafeSetActive(TimerContainer, false);
    SafeSetText(TimerLabel, "");

    switch (grant.grant_type()) {
    case game::ResourceGrant:
        ShowResource(grant, grant.grant_amount());
        return true;
    case game::RandomResourceGrant:
        // A random amount is shown by the top of its range: 10 to 50 reads as 50.
        ShowResource(grant, grant.max_amount());
        return true;
    case game::ExtendAdFreeGrant:
        // The amount is in minutes and whole hours are shown: 150 reads as 2.
        QuantityLabel->SetText(
            Loc::alize("hour_amount", {{"amount", FormatGrouped(grant.grant_amount() / MinutesPerHour)}}));
        SafeSetIcon(IconContainer, RewardIcons::AdFree());
        return true;
    case game::ExpiringResourceGrant:
        ShowResource(grant, grant.grant_amount());
        ShowTimer(grant);
        return true;
    case game::DiscountedResourceGrant:
        // The amount goes on the discount badge, so the quantity is blanked; otherwise an earlier
        // grant's number would stay.
        QuantityLabel->SetText("");
        SafeSetIcon(IconContainer, grant.grant_subject_id());
        ShowTimer(grant);
        SafeSetActive(DiscountContainer, true);
        SafeSetText(DiscountLabel,
                    ToUpper(Loc::alize("discount_off", {{"amount", FormatGrouped(grant.grant_amount())}})));
        return true;
    default:
        return false;
    }
}

void RewardLineItem::RenderLootTableGrant(const game::Grant& grant) {
    const game::EntityTemplate* const table = ET::Get(grant.grant_subject_id());
    // A missing template or a table that gives nothing passes null, which hides the line again
    // after the outer `Render` showed it.
    Render(table ? LargestGrant(table->components().loot_table()) : nullptr);
}

void RewardLineItem::ShowResource(const game::Grant& grant, int amount) {
    QuantityLabel->SetText(Loc::alize("reward_amount", {{"amount", FormatGrouped(amount)}}));
    SafeSetIcon(IconContainer, grant.grant_subject_id());
}

void RewardLineItem::ShowTimer(const game::Grant& grant) {
    // Whole minutes, with the seconds fixed at zero: 1800 becomes 30:00.
    SafeSetText(TimerLabel, fmt::format("{}:00", grant.expiring_seconds() / SecondsPerMinute));
    SafeSetActive(TimerContainer, true);
}

void RewardLineItem::CleanUp() {
    if (IconContainer) {
        DestroyAllChildren(IconContainer);
    }
}

} // namespace glimmer
