/*
 * Draws the two entry points to the partner sign-up, in the shop and in the lobby, with the reward
 * amounts read from the player's tuning. The shop entry runs the sign-up flow itself and then has
 * the shop render again, while the lobby pill leaves the sign-up to a dialog.
 */
#include "ui/freecash/FreecashViews.h"
#include "ui/freecash/FreecashLobbyPill.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "engine/core/ScopeGuard.h"
#include "player/Player.h"
#include "ui/dialogs/prompts/AnnouncementDialogs.h"
#include "ui/framework/UIManager.h"
#include "ui/freecash/Freecash.h"
#include "ui/shop/ShopDialog.h"

namespace glimmer {

GLIMMER_SCRIPT(ShopFreecashView);
GLIMMER_SCRIPT(FreecashLobbyPill);

void ShopFreecashView::Render(ShopViewItem item) {
    // Its own name and description: the entry is free, so the base's price has nothing to show.
    ViewItem = std::move(item);
    ItemName->SetText(Loc::alize(ViewItem.ShopItem.item_name()));
    ItemDesc->SetText(Loc::alize(ViewItem.ShopItem.item_desc()));
    const game::Grant& reward = GameState::Player->Tuning().freecash_sign_up_shop_reward();
    UIManager::SetIcon(*RewardIcon, reward.grant_subject_id());
    RewardLabel->SetText(FormatTimes(reward.grant_amount()));
}

Task<> ShopFreecashView::OnSignUpClicked() {
    if (_isSigningUp) {
        co_return;
    }
    const ScopeGuard signingUp = HoldFlag(_isSigningUp);
    // Read before the wait, because a Render during the sign-up replaces `ViewItem`.
    const Ref<ShopDialog> shop = ViewItem.ContainingDialog;
    co_await FreecashSignUpFlow("shop");
    if (shop) {
        shop->ReRenderView();
    }
}

void FreecashLobbyPill::OnEnable() {
    // Without a player there is no tuning to read, and the pill keeps the text it has.
    if (GameState::Player) {
        Pill->Set("text",
                  fmt::format("+{}", GameState::Player->Tuning().freecash_sign_up_dialog_reward().grant_amount()));
    }
}

Task<> FreecashLobbyPill::OnSignUpClicked() {
    co_await FreecashSignUpDialog::Display("lobby_pill");
    // The feature may be locked by the time the dialog closes, and then the pill hides itself at
    // once.
    if (!Feature::IsUnlocked(KnownETs::FeatureFreecash)) {
        SetActive(false);
    }
}

} // namespace glimmer
