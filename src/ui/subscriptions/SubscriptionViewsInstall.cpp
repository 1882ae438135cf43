#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/Installation.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "player/Player.h"
#include "ui/interstitials/InterstitialOffers.h"
#include "ui/subscriptions/RenewSubscriptionDialog.h"
#include "ui/subscriptions/SubscriberRewardsDialog.h"
#include "ui/subscriptions/SubscriptionSignupFlow.h"

namespace glimmer {
namespace {

InterstitialChoice GetSubscriberRewardInterstitial(const std::string& context) {
    if (!GameState::Player->CheckForSubscriberGrants(GameTime::Now())) {
        return std::nullopt;
    }
    return InterstitialPlanner::Wrap({true, "Subscriber rewards"}, context, KnownETs::SubscriberGrantList);
}

InterstitialChoice GetSubscriptionPrompt(const std::string& context) {
    const Player& player = *GameState::Player;
    if (player.Record().gratis_account() || player.IsSubscriptionActive()) {
        return std::nullopt;
    }
    if (player.Record().subscriptions().inactive_subscriptions_size() > 0 &&
        RequirementManager::CheckFeature(KnownETs::FeatureSubscriptionsRenewalInterstitial)) {
        if (InterstitialChoice renewal =
                InterstitialPlanner::WrapPaced(context, KnownETs::FeatureSubscriptionsRenewalInterstitial)) {
            return renewal;
        }
    }
    if (!RequirementManager::CheckFeature(KnownETs::FeatureSubscriptionsInterstitial)) {
        return std::nullopt;
    }
    return InterstitialPlanner::WrapPaced(context, KnownETs::FeatureSubscriptionsInterstitial);
}

/// The renewal of the subscription that lapsed last, recorded as its answer.
Task<InterstitialPresented> OfferRenewal() {
    const auto& lapsed = GameState::Player->Record().subscriptions().inactive_subscriptions();
    const game::EntityTemplate* const plan =
        lapsed.empty() ? nullptr : GameState::Player->GetEntityTemplateById(lapsed.rbegin()->entity_template_id());
    if (!plan) {
        co_return InterstitialPresented{.IsRecorded = true};
    }
    co_return InterstitialPresented{.Accepted = co_await RenewSubscriptionDialog::Begin(*plan), .IsRecorded = true};
}

} // namespace

void InstallSubscriptionViews(Installation& /*install*/) {
    InterstitialCandidates.Offer("SubscriberReward", {.Choose = &GetSubscriberRewardInterstitial});
    InterstitialCandidates.Offer("Subscription", {.Choose = &GetSubscriptionPrompt});
    InterstitialPresentations.Offer(
        "Subscription",
        {.Templates = {KnownETs::FeatureSubscriptionsInterstitial, KnownETs::FeatureSubscriptionsRenewalInterstitial},
         .Present = [](const InterstitialResult& res) {
             if (res.EntityTemplateId == KnownETs::FeatureSubscriptionsRenewalInterstitial) {
                 return OfferRenewal();
             }
             return InterstitialPresented::Answered(SubscriptionSignupFlow::Begin(/*wasInterstitial=*/true));
         }});
    InterstitialPresentations.Offer(
        "SubscriberReward", {.Templates = {KnownETs::SubscriberGrantList}, .Present = [](const InterstitialResult&) {
                                 return InterstitialPresented::Answered(SubscriberRewardsDialog::Display(), true);
                             }});
}

} // namespace glimmer
