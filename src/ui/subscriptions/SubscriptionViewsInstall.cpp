/*
 * Registers the subscription's screens with the app's shared lists, so that other code reaches
 * them through those lists. InstallSubscriptionViews is the entry point, and the functions above
 * it are the callbacks it hands over. Two of them choose an interstitial: waiting rewards, or a
 * prompt to renew or subscribe. Others draw the VIP place on the home tab and answer its pills, or
 * put the plans in front of an interstitial ad. They read the player's current state on each call
 * and keep none of their own.
 */
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/Installation.h"
#include "base/localization/Loc.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "engine/scene/LayoutState.h"
#include "engine/ui/StateSwitch.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/interstitials/InterstitialOffers.h"
#include "ui/lobby/home/HomeOffers.h"
#include "ui/shop/ShopDialog.h"
#include "ui/subscriptions/RenewSubscriptionDialog.h"
#include "ui/subscriptions/SubscriberRewardsDialog.h"
#include "ui/subscriptions/SubscriptionSignupFlow.h"
#include "ui/subscriptions/VipAdInterstitialDialog.h"

namespace glimmer {
namespace {

// An empty choice means that there is nothing to show. Rewards are wrapped with a fixed yes, where
// the prompts below go through WrapPaced and can be held back.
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
    // A lapsed subscriber is offered the renewal first. If its feature is locked or its pacing
    // gives nothing, control falls through to the ordinary offer, so such a player can still be
    // shown that one.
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
    // The list is tested for emptiness first, since rbegin of an empty list must not be
    // dereferenced. Its last entry names the plan to renew.
    const game::EntityTemplate* const plan =
        lapsed.empty() ? nullptr : GameState::Player->GetEntityTemplateById(lapsed.rbegin()->entity_template_id());
    // With no lapsed plan, or one whose template isn't found, no dialog opens and Accepted keeps
    // its default.
    if (!plan) {
        co_return InterstitialPresented{.IsRecorded = true};
    }
    co_return InterstitialPresented{.Accepted = co_await RenewSubscriptionDialog::Begin(*plan), .IsRecorded = true};
}

/// What the home tab's VIP place offers of subscriptions; the empty state offers nothing.
struct Vip : LayoutStates<Vip> {
    // These names are handed to the StateSwitch as they are, so they must match the states in the
    // layout.
    static constexpr State RemoveAds{"remove_ads"}, Subscribed{"vip_subscribed"}, AdFree{"ad_free"};
};

// Free accounts count as VIP. With the experiment at variant 1 or above, only a player who is not
// VIP and hasn't bought the ad removal gets a pill, RemoveAds; the others get the empty state. At
// variant 0 there is always a pill: Subscribed for a VIP and AdFree for anyone else.
Vip::State VipState(const Player& player) {
    const bool isVip = player.IsSubscriptionActive() || player.Record().gratis_account();
    if (player.GetExperimentVariant(ExperimentNames::RemoveAdsBundle) >= 1) {
        return isVip || player.Record().no_ads_purchased() ? Vip::State() : Vip::RemoveAds;
    }
    return isVip ? Vip::Subscribed : Vip::AdFree;
}

/// The place shows while one of its pills does.
void RenderVipPlace(GameObject& element, bool isItsTurn) {
    // When it isn't the place's turn, the empty state is used, which both clears the switch and
    // hides the element below.
    const Vip::State state = isItsTurn ? VipState(*GameState::Player) : Vip::State();
    if (const Ref<StateSwitch> place = element.GetComponent<StateSwitch>()) {
        place->SetState(state.Name());
    }
    element.SetActive(!state.Name().empty());
}

/// The pill's sign-up, which the store must be there for: one that has not loaded yet says so instead, and so does
/// one that has loaded without a plan to sell.
Task<> SignUpFromThePill() {
    // Here true lets the sign-up go on and false ends it, whatever the function's name suggests.
    if (!co_await ShopDialog::CheckIAPNotLoaded()) {
        co_return;
    }
    // Begin makes the same check but only logs and answers false, so without this alert a tap on
    // the pill would seem to do nothing.
    if (!SubscriptionSignupFlow::HasPlansOnSale()) {
        co_await AlertDialog::Display(Loc::alize("vip_not_on_offer_header"), Loc::alize("vip_not_on_offer_body"), {},
                                      /*systemLayer=*/true);
        co_return;
    }
    co_await SubscriptionSignupFlow::Begin(/*wasInterstitial=*/false);
}

// Takes the ad by value because a coroutine keeps its parameters in its frame: a reference could
// outlive the caller's object while the dialog is awaited. It answers true however the dialog
// ended, as the dialog did take the ad's place.
Task<bool> ShowInPlaceOfTheAd(InterstitialResult ad) {
    co_await VipAdInterstitialDialog::Display(std::move(ad));
    co_return true;
}

/// The subscription's plans in front of the interstitial ad, while its pacing allows: the ad shows from the dialog.
Task<bool> OfferVipInsteadOfTheAd(const InterstitialResult& ad) {
    // A false answer means that nothing was shown in place of the ad. Both the feature and its
    // pacing have to allow the dialog.
    if (!RequirementManager::CheckFeature(KnownETs::VipAdInterstitial) ||
        !AdTuningComponent::ShouldShow(KnownETs::VipAdInterstitial).ShouldShow) {
        return CompletedTask(false);
    }
    // Recorded before the dialog opens and under the VIP interstitial's own id, the one its pacing
    // is asked about. Blur, context and placement are taken over from the ad it stands in for.
    InterstitialPlanner::RecordInterstitialSeen({.AdPrompt = AdTuningComponent::ShouldShow(KnownETs::VipAdInterstitial),
                                                 .DoBlur = ad.DoBlur,
                                                 .Context = ad.Context,
                                                 .PlacementId = ad.PlacementId,
                                                 .EntityTemplateId = KnownETs::VipAdInterstitial});
    return ShowInPlaceOfTheAd(ad);
}

} // namespace

void InstallSubscriptionViews(Installation& /*install*/) {
    InterstitialCandidates.Offer("SubscriberReward", {.Choose = &GetSubscriberRewardInterstitial});
    InterstitialCandidates.Offer("Subscription", {.Choose = &GetSubscriptionPrompt});
    InterstitialPresentations.Offer(
        "Subscription",
        {.Templates = {KnownETs::FeatureSubscriptionsInterstitial, KnownETs::FeatureSubscriptionsRenewalInterstitial},
         .Present = [](const InterstitialResult& res) {
             // Both templates share this presenter, so the id decides between the renewal and the
             // full sign-up.
             if (res.EntityTemplateId == KnownETs::FeatureSubscriptionsRenewalInterstitial) {
                 return OfferRenewal();
             }
             return InterstitialPresented::Answered(SubscriptionSignupFlow::Begin(/*wasInterstitial=*/true));
         }});
    // The place is eligible at all times; whether anything is seen there is left to
    // RenderVipPlace, which hides it for the empty state.
    HomeVipCandidates.Offer(
        "Vip", {.Layout = "UI/Subscriptions/HomeVipPills",
                .Element = "vipSwitch",
                .Buttons = {{"vipButton", "Vip"}, {"adFreeButton", "AdFree"}, {"removeAdsButton", "RemoveAds"}},
                .IsEligible = [] { return true; },
                .Render = &RenderVipPlace});
    // The click handler returns a finished false at once, while the sign-up runs on by itself with
    // its errors caught by WrapErrors.
    HomeButtons.Offer("Vip", {.OnClicked = [] {
                          WrapErrors(SignUpFromThePill());
                          return CompletedTask(false);
                      }});
    InterstitialAdStandIns.Offer("VipAdInterstitial", {.TryShow = &OfferVipInsteadOfTheAd});
    InterstitialPresentations.Offer(
        "SubscriberReward", {.Templates = {KnownETs::SubscriberGrantList}, .Present = [](const InterstitialResult&) {
                                 return InterstitialPresented::Answered(SubscriberRewardsDialog::Display(), true);
                             }});
}

} // namespace glimmer
