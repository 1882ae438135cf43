/*
 * Claims a subscriber's due package and shows what it held, either as a gold chest or as a list.
 * Both ways check what is due, send the claim, wait until it is saved, and show the grants of the
 * claim's result rather than the package found before. The list keeps its grants until they are
 * celebrated, and gives them up at that moment so that they are celebrated once.
 */
#include "ui/subscriptions/SubscriberRewardsDialog.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/localization/Loc.h"
#include "commands/economy/SubscriptionCommands.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "engine/core/ScopeGuard.h"
#include "monetization/ads/MainAdBanner.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/rewards/ChestDialogs.h"
#include "ui/framework/UIManager.h"
#include "ui/shop/ShopDialog.h"

namespace glimmer {

GLIMMER_SCRIPT(SubscriberRewardsDialog);
GLIMMER_SCRIPT(SubscriberRewardSlot);

void SubscriberRewardSlot::Load(const game::Grant& grant) {
    UIManager::SetHeroIcon(*Image, grant.grant_subject_id());
    // Gems and other rewards use different number formats.
    const bool isGems = grant.grant_subject_id() == KnownETs::PremiumCurrency;
    Quantity->SetText(isGems ? FormatTimes(grant.grant_amount()) : FormatGrouped(grant.grant_amount()));
}

Task<bool> SubscriberRewardsDialog::DisplayIfRelevant() {
    // Asked before a player is loaded, this answers false. False means that nothing was shown,
    // whereas Display answers true even when nothing is due.
    if (!GameState::Player || !GameState::Player->CheckForSubscriberGrants(GameTime::Now())) {
        return CompletedTask(false);
    }
    return SubscriberChestOverlayDialog::Display();
}

Task<bool> SubscriberChestOverlayDialog::Display() {
    const std::optional<PendingSubscriberGrant> due = GameState::Player->CheckForSubscriberGrants(GameTime::Now());
    if (!due) {
        co_return true;
    }
    // The earlier state is remembered, so that a banner already suppressed by something else stays
    // so after the chest.
    const bool wasSuppressed = MainAdBanner::Instance && MainAdBanner::Instance->Suppress();
    if (MainAdBanner::Instance) {
        MainAdBanner::Instance->SetSuppress(true);
    }
    // Runs on each way out of the coroutine, also when the claim grants nothing. The banner is
    // looked up again because it may have gone, or appeared, during the waits.
    const ScopeGuard restoreBanner([wasSuppressed] {
        if (MainAdBanner::Instance) {
            MainAdBanner::Instance->SetSuppress(wasSuppressed);
        }
    });
    // Kept before the chest opens: a crash a moment later neither offers the package again nor shows one that was lost.
    const game::PlayerCommandResult claimed =
        co_await EnqueueAndSave(ClaimSubscriberRewardsCommand::Create(due->GrantCount));
    // A result without grants opens no chest, and the answer is still true.
    if (!claimed.has_generic_grants_command_result()) {
        co_return true;
    }
    const auto& grants = claimed.generic_grants_command_result().grants();
    co_await ChestOverlayDialog::Display("gold", {grants.begin(), grants.end()});
    co_return true;
}

Task<> SubscriberRewardsDialog::DisplayList() {
    return Open({"UI/Dialogs/SubscriberRewardsDialog"});
}

void SubscriberRewardsDialog::Show() {
    const std::optional<PendingSubscriberGrant> due = GameState::Player->CheckForSubscriberGrants(GameTime::Now());
    if (!due) {
        Close();
        return;
    }
    // The slots stay hidden until the claim has answered; LayOut then shows those it can fill.
    for (SubscriberRewardSlot* slot : Rewards) {
        slot->SetActive(false);
    }
    WrapErrors(Claim(due->GrantCount));
}

Task<> SubscriberRewardsDialog::Claim(int grantCount) {
    // The claim decides in the end: it grants nothing if the package has been paid since. It is kept before the list
    // shows what it drew, as the chest's is.
    const game::PlayerCommandResult claimed =
        co_await EnqueueAndSave(ClaimSubscriberRewardsCommand::Create(grantCount));
    if (!claimed.has_generic_grants_command_result()) {
        Close();
        co_return;
    }
    const auto& grants = claimed.generic_grants_command_result().grants();
    // Stored before the check below, so that the grants are found either way: by LayOut and later
    // Close while the dialog is open, or by the branch that celebrates them at once.
    _granted.emplace(grants.begin(), grants.end());
    if (IsClosed()) {
        // Closed before the claim answered: what it paid is still celebrated.
        ShopDialog::CelebrateGrants(*std::exchange(_granted, std::nullopt));
        co_return;
    }
    LayOut();
}

// Needs the grants to be set, which Claim does just before.
void SubscriberRewardsDialog::LayOut() {
    ServiceLocator::Sound->PlayClip("DailyPuzzleCollect");
    HeaderText->SetText(Loc::alize(LocalizationSheet::General, "subscriber_rewards_title"));
    BodyText->SetText(Loc::alize(LocalizationSheet::General, "subscriber_rewards_body"));
    // Slots and grants are walked side by side. With 4 slots, 2 grants fill the first two and hide
    // the others; 6 grants fill all four, and the last two are still celebrated on closing, since
    // the whole list is kept.
    auto grant = _granted->begin();
    for (SubscriberRewardSlot* slot : Rewards) {
        // More grants than slots: the rest are not shown.
        slot->SetActive(grant != _granted->end());
        if (grant != _granted->end()) {
            slot->Load(*grant++);
        }
    }
}

void SubscriberRewardsDialog::Close() {
    // Empty while the claim is still under way; Claim then celebrates the grants itself when it
    // finds the dialog closed. Emptying it here keeps a second Close from celebrating again.
    if (_granted) {
        ShopDialog::CelebrateGrants(*std::exchange(_granted, std::nullopt));
    }
    Dialog::Close();
}

} // namespace glimmer
