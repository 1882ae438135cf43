#include "ui/subscriptions/SubscriberRewardsDialog.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "commands/economy/SubscriptionCommands.h"
#include "engine/core/ScopeGuard.h"
#include "monetization/ads/MainAdBanner.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/rewards/ChestDialogs.h"

namespace glimmer {

Task<bool> SubscriberRewardsDialog::DisplayIfRelevant() {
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
    const bool wasSuppressed = MainAdBanner::Instance && MainAdBanner::Instance->Suppress();
    if (MainAdBanner::Instance) {
        MainAdBanner::Instance->SetSuppress(true);
    }
    const ScopeGuard restoreBanner([wasSuppressed] {
        if (MainAdBanner::Instance) {
            MainAdBanner::Instance->SetSuppress(wasSuppressed);
        }
    });
    const game::PlayerCommandResult claimed = co_await Enqueue(ClaimSubscriberRewardsCommand::Create(due->GrantCount));
    if (!claimed.has_generic_grants_command_result()) {
        co_return true;
    }
    const auto& grants = claimed.generic_grants_command_result().grants();
    co_await ChestOverlayDialog::Display("gold", {grants.begin(), grants.end()});
    co_return true;
}

} // namespace glimmer
