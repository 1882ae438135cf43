/*
 * Carries a sign-up from its start to its answer. Begin turns back unless the store has loaded and
 * has plans to sell, keeps the banner suppressed until the coroutine ends, then shows either the
 * one named product or the three plans. A refusal of the three plans goes on to
 * DoSecondOfferIfRequired, whose answer bears only on the banner and not on what Begin returns.
 * The player's subscription status is compared before and after the dialogs, because it can change
 * by another path while they are open.
 */
#include "ui/subscriptions/SubscriptionSignupFlow.h"

#include "base/Feature.h"
#include "base/GameConstants.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Attribution.h"
#include "base/localization/Loc.h"
#include "commands/account/FlagCommands.h"
#include "commands/offers/OfferCommands.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "events/ViewEventBus.h"
#include "monetization/ads/MainAdBanner.h"
#include "monetization/iap/IIAPManager.h"
#include "monetization/offers/LTOManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "simulation/Enqueue.h"
#include "ui/offers/LTOPromptDialog.h"
#include "ui/subscriptions/SubscriberRewardsDialog.h"
#include "ui/subscriptions/SubscriptionCelebrationSplash.h"
#include "ui/subscriptions/SubscriptionSignupMultiDialog.h"
#include "ui/subscriptions/SubscriptionSignupSlimDialog.h"

namespace glimmer {
namespace {

constexpr Logger Log{"SubscriptionSignupFlow"};

/// The offer that follows a refusal, by the player's variant of its experiment.
std::string SecondOfferName(int variant) {
    // Variant 1 gives offer 02 and variant 2 gives offer 03; every other variant, 0 included,
    // falls to offer 01.
    switch (variant) {
    case 1:
        return "e_lto_secondary_offer_02";
    case 2:
        return "e_lto_secondary_offer_03";
    default:
        return "e_lto_secondary_offer_01";
    }
}

void ShowBannerIfRequired() {
    if (MainAdBanner::Instance) {
        MainAdBanner::Instance->ShowIfRequried();
    }
}

} // namespace

SubscriptionSignupFlow::OfferEntityTemplates SubscriptionSignupFlow::GetOfferEntityTemplates() {
    return {.Weekly = KnownETs::IapVipWeekly01,
            .Monthly = KnownETs::IapVipMonthly01,
            .Annual = KnownETs::IapVipYearly01,
            .Multiplier = BannerMultiplier};
}

bool SubscriptionSignupFlow::HasPlansOnSale() {
    const IIAPManager* const store = ServiceLocator::IapManager.Get();
    return store && store->HasCompletedLoading() &&
           !store->GetPurchaseableSubscriptions(GameConstants::MainSubscriptionGroupId).empty();
}

Task<bool> SubscriptionSignupFlow::Begin(bool, std::string forceEntityTemplate) {
    const IIAPManager* const store = ServiceLocator::IapManager.Get();
    // HasPlansOnSale makes this check too; it is made apart here so that the log tells a store
    // that hasn't loaded from one with nothing to sell.
    if (!store || !store->HasCompletedLoading()) {
        Log.Error("IAP Manager hasn't completed loading, don't show subscription sign up flow");
        co_return false;
    }
    if (!HasPlansOnSale()) {
        Log.Error("Failed to get any purchasable subscriptions");
        co_return false;
    }
    // The earlier state is kept so that the guard below restores it instead of simply lifting the
    // suppression: a banner that was already suppressed before the sign-up stays so after it.
    const bool wasSuppressed = MainAdBanner::Instance && MainAdBanner::Instance->Suppress();
    if (MainAdBanner::Instance) {
        MainAdBanner::Instance->SetSuppress(true);
    }
    // Runs on every way out from here on, early returns included. It looks the banner up again,
    // since the instance may have changed while the dialogs were awaited.
    const ScopeGuard restoreBanner([wasSuppressed] {
        if (MainAdBanner::Instance) {
            MainAdBanner::Instance->SetSuppress(wasSuppressed);
        }
    });

    // A plan that becomes the player's on another path while the offer shows closes it: the player is a subscriber,
    // which is what whoever began the sign-up asked for, with nothing to celebrate here and no second offer to make.
    const bool wasSubscribed = GameState::Player->IsSubscriptionActive();
    // True only for a change during this sign-up: a player who was a subscriber at the start gives
    // false. The player is checked for null again because this runs after an await.
    const auto subscribedMeanwhile = [wasSubscribed] {
        return !wasSubscribed && GameState::Player && GameState::Player->IsSubscriptionActive();
    };

    if (!forceEntityTemplate.empty()) {
        const game::EntityTemplate* offered =
            GameState::Player->GetEntityTemplateByNameThisIsExpensive(forceEntityTemplate);
        // A name that no template bears counts as a refusal: the null stops the expression before
        // a dialog opens.
        const bool accepted = offered && co_await SubscriptionSignupSlimDialog::Display(*offered);
        if (!accepted) {
            if (subscribedMeanwhile()) {
                co_return true;
            }
            ShowBannerIfRequired();
            co_return false;
        }
        // The splash is awaited, but the rewards dialog is only started, so the caller gets its
        // answer without waiting for the rewards to be closed.
        co_await SubscriptionCelebrationSplash::Display();
        WrapErrors(SubscriberRewardsDialog::DisplayIfRelevant());
        co_return true;
    }

    Attribution::LogEvent(AdjustEvent::subscription_pop);
    const OfferEntityTemplates plans = GetOfferEntityTemplates();
    const std::string banner = Loc::alize(LocalizationSheet::General, "subscriber_banner_multiplier",
                                          {{"multiplier", FormatGrouped(plans.Multiplier)}});
    const bool didAccept =
        co_await SubscriptionSignupMultiDialog::Display(plans.Weekly, plans.Monthly, plans.Annual, banner);
    // This must come before the second offer, which would otherwise count a refusal against a
    // player who has just become a subscriber.
    if (!didAccept && subscribedMeanwhile()) {
        co_return true;
    }
    // While the second offer is switched off this is false even after an acceptance, which is why
    // the banner's condition tests didAccept as well.
    const bool secondResult = co_await DoSecondOfferIfRequired(false, didAccept);
    if (!didAccept && !secondResult) {
        ShowBannerIfRequired();
    }
    if (didAccept) {
        ServiceLocator::ViewEvents->Raise(game::SubscriptionActivatedViewEvent());
        WrapErrors(SubscriberRewardsDialog::DisplayIfRelevant());
    }
    co_return didAccept;
}

Task<bool> SubscriptionSignupFlow::DoSecondOfferIfRequired(bool, bool didAccept) {
    if (!SecondOfferEnabled) {
        co_return false;
    }
    if (didAccept) {
        co_return true;
    }
    const Player& player = *GameState::Player;
    // The refusal is counted before the feature is checked, so players for whom the second offer
    // is locked are counted too.
    co_await Enqueue(SetFlagCommand::CreateIncrement(player, {.FlagName = DeclineFlag, .Amount = 1}));
    if (!ServiceLocator::Features ||
        !ServiceLocator::Features->IsFeatureUnlocked(KnownETs::FeatureSubscriptionSecondaryOffer)) {
        co_return false;
    }
    const std::string name = SecondOfferName(player.GetExperimentVariant(ExperimentNames::SecondOfferSubscription));
    const game::EntityTemplate* offer = player.GetEntityTemplateByNameThisIsExpensive(name);
    if (!offer) {
        Log.Error("Wanted to display a secondary offer but could not find et by name {}", name);
        co_return false;
    }
    if (!offer->components().has_lto()) {
        Log.Error("Wanted to display a secondary offer but it had no LTO component? {}", name);
        co_return false;
    }
    if (!ServiceLocator::LTO || !ServiceLocator::LTO->CanStartLto(*offer)) {
        co_return false;
    }
    const int etid = offer->entity_template_id();
    // The offer is started, and the command awaited, before its prompt opens. CanStartLto has been
    // asked just above, so no command is queued for an offer that can't start.
    co_await Enqueue(ServiceLocator::LTO->StartCommand(etid));
    Log.Info("Displaying LTO second offer {}", etid);
    co_return co_await LTOPromptDialog::Display(etid);
}

} // namespace glimmer
