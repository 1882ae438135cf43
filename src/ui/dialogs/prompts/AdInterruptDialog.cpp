#include "ui/dialogs/prompts/AdInterruptDialog.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "engine/core/Clock.h"
#include "engine/core/ScopeGuard.h"
#include "monetization/iap/IIAPManager.h"
#include "player/Player.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/offers/StorePrices.h"
#include "ui/shop/ShopDialog.h"
#include "ui/subscriptions/SubscriberRewardsDialog.h"
#include "ui/subscriptions/SubscriptionCelebrationSplash.h"
#include "ui/subscriptions/SubscriptionDialogUtils.h"

namespace glimmer {
namespace {

constexpr float WarningSeconds = 3;

/// Nothing for a variant that keeps the layout's own look.
std::optional<AdInterruptDialog::Look::State> ChooseState(const Player& player) {
    using Look = AdInterruptDialog::Look;
    if (player.GetExperimentVariant("itt_interrupt_reward") == 1) {
        return Look::Reward;
    }
    switch (player.GetExperimentVariant("itt_interrupt")) {
    case 1:
        return Look::NoSkip;
    case 2:
        return Look::SkipWithSubscription;
    default:
        return std::nullopt;
    }
}

} // namespace

GLIMMER_SCRIPT(AdInterruptDialog);

Task<bool> AdInterruptDialog::Display() {
    return Open({"UI/Dialogs/AdInterruptDialog"});
}

void AdInterruptDialog::Show() {
    timerTicking = true;
    timeLeft = WarningSeconds;
    RenderTimeLeft();
    ShowPlanPrice();
    // Shown before the store has answered, the plan's listed price gives way to the store's once it has.
    RedrawOnceTheStoreHasLoaded(*this, [this] {
        if (!IsClosed()) {
            ShowPlanPrice();
        }
    });
    if (const auto state = ChooseState(*GameState::Player)) {
        stateSwitch.Set(*state);
    }
}

void AdInterruptDialog::Update() {
    if (!timerTicking) {
        return;
    }
    timeLeft -= Clock::DeltaTime();
    RenderTimeLeft();
    if (timeLeft <= 0) {
        timerTicking = false;
        Close();
    }
}

Task<> AdInterruptDialog::SkipWithSubscription() {
    const game::EntityTemplate* weekly = GameState::Player->GetEntityTemplateById(KnownETs::IapVipWeekly01);
    if (!weekly || !ServiceLocator::IapManager || std::exchange(isBuying, true)) {
        co_return;
    }
    const ScopeGuard notBuying([this] { isBuying = false; });
    timerTicking = false;
    // Whatever ends the purchase, the countdown goes on from where it stopped unless the player subscribed.
    const ScopeGuard resume([this] { timerTicking = !didSkip; });
    // The plan needs the store: one that has not loaded yet says so, and the break counts on once the player has read
    // it.
    if (!co_await ShopDialog::CheckIAPNotLoaded()) {
        co_return;
    }
    {
        const LoadingOverlay overlay(Loc::alize(LocalizationSheet::Shop, "activating_subscription"));
        co_await overlay.Shown();
        didSkip = co_await ServiceLocator::IapManager->PurchaseSubscription(*weekly, "itt_interrupt");
    }
    if (!didSkip) {
        co_return;
    }
    co_await SubscriptionCelebrationSplash::Display();
    co_await SubscriberRewardsDialog::DisplayIfRelevant();
    CloseWith(true);
}

void AdInterruptDialog::ShowPlanPrice() {
    if (const game::EntityTemplate* weekly = GameState::Player->GetEntityTemplateById(KnownETs::IapVipWeekly01)) {
        subCostLabel->SetText(StoreFields(*weekly).LocalizedPrice + "/" +
                              SubscriptionDialogUtils::GetDurationLabel(*weekly));
    }
}

void AdInterruptDialog::RenderTimeLeft() {
    timerLabel->SetText(FormatGrouped(std::lround(std::ceil(timeLeft))));
}

} // namespace glimmer
