/*
 * Plays a chest opening as a dialog. Showing it takes a hold on the ad banner and starts a
 * coroutine that counts a view, waits for the chest overlay to finish, counts a claim and closes
 * the dialog. Close gives the hold back.
 */
#include "ui/dailybonus/DailyBonusChestOverlayDialog.h"

#include "base/analytics/Stats.h"
#include "monetization/ads/MainAdBanner.h"
#include "ui/matchend/TurnProgressChestOverlay.h"

namespace glimmer {

GLIMMER_SCRIPT(DailyBonusChestOverlayDialog);

Task<bool> DailyBonusChestOverlayDialog::Display(std::string chestType, std::vector<game::Grant> grants, int statsDay,
                                                 bool isInsist) {
    return Open({Layout}, {std::move(chestType), std::move(grants), statsDay, isInsist}, true);
}

void DailyBonusChestOverlayDialog::Show() {
    _bannerSuppression = MainAdBanner::Suppressed();
    WrapErrors(OpenChest());
}

Task<> DailyBonusChestOverlayDialog::OpenChest() {
    // Built once before the wait, so the view and the claim carry the same day and type.
    const StatsProperties properties{{StatsProp::day, Parameters().StatsDay},
                                     {StatsProp::type, Parameters().IsInsist ? "insist" : "first"}};
    Stats::Count(StatsAction::reward_view_popup, properties);
    co_await ChestOverlay->GetComponent<TurnProgressChestOverlay>()->DisplayCollectionReward(
        Parameters().ChestType, Parameters().Grants, BaseParameters().IsSystemDialog);
    Stats::Count(StatsAction::reward_claim_popup, properties);
    Close();
}

void DailyBonusChestOverlayDialog::Close() {
    // Released here, not in OpenChest, so a close from elsewhere frees the banner too.
    _bannerSuppression.Release();
    Dialog::Close();
}

} // namespace glimmer
