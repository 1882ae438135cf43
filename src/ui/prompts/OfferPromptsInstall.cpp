/*
 * Registers the offer prompts with the home screen and the interstitial planner. The chooser
 * functions are the planner's candidates: each answers nullopt when its offer does not apply, and
 * otherwise a choice built around a template id. The presentation entry at the end takes such an
 * id and opens the matching dialog through DisplayOfferPrompt, so an id that a chooser can pick
 * must also stand in its Templates list. The choosers read the player and the store when they are
 * called, not at installation.
 */
#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "monetization/iap/IIAPManager.h"
#include "monetization/prompts/PromptGates.h"
#include "monetization/prompts/SkipItsPresenter.h"
#include "player/Player.h"
#include "ui/interstitials/InterstitialOffers.h"
#include "ui/lobby/home/HomeOffers.h"
#include "ui/prompts/LowGemsPrompts.h"
#include "ui/prompts/OfferPromptDisplay.h"
#include "ui/prompts/PackagePrompts.h"
#include "ui/prompts/SkipItsDialogs.h"

namespace glimmer {
namespace {

using Planner = InterstitialPlanner;

// Awaits the dialog and drops its answer, so a caller of the interface learns only that the dialog
// is done, not whether the player got a ticket.
class SkipItsDialogPresenter final : public SkipItsPresenter {
public:
    Task<> OfferTicketsInPlaceOfVideo() override { co_await SkipItsInterruptDialog::Display(); }
};

// Takes the ids of bundles as well as those of features: the choosers pass AdFreeIapBundle here
// just like FeatureStarterBundlePrompt.
bool IsUnlocked(int featureEtid) {
    return RequirementManager::CheckFeature(featureEtid);
}

// The locator may hold no manager yet, so the null test has to come before the call.
bool IsStoreLoaded() {
    return ServiceLocator::IapManager && ServiceLocator::IapManager->HasCompletedLoading();
}

/// The rule that the start bundle and the low-gems offer share, for the candidate's feature.
bool PassesLowCurrencyRule(int featureEtid) {
    // The gem check runs only for an unlocked feature.
    return IsUnlocked(featureEtid) && LowGemsPrompts::IsShortOfGemsWithRoom();
}

// The first unlocked bundle decides alone. With both unlocked and the first held back by its
// pacing, the answer is that refusal and AdFreeIapBundle02 is not tried, unlike the fallback in
// GetStarterBundleInterstitial.
InterstitialChoice GetNoAdsBundlePrompt(const std::string& context) {
    if (!IsStoreLoaded() || GameState::Player->Record().gratis_account() || Planner::IsAdFree()) {
        return std::nullopt;
    }
    for (const int bundle : {KnownETs::AdFreeIapBundle, KnownETs::AdFreeIapBundle02}) {
        if (IsUnlocked(bundle)) {
            return Planner::WrapPaced(context, bundle);
        }
    }
    return std::nullopt;
}

// Neither the store's loading nor the planner's pacing is asked here. CanShow is the whole rule,
// so the prompt result is a fixed yes with its reason. Choosing the offer counts nothing yet: the
// showing is counted in SkipItsOfferDialog::Show.
InterstitialChoice GetSkipItsOffer(const std::string& context) {
    if (!SkipItsOfferDialog::CanShow()) {
        return std::nullopt;
    }
    return Planner::Wrap({true, "Skip Its Offer"}, context, KnownETs::IapSkipItsOffer);
}

// Picks the same template as the two starter bundle choosers below, but for another occasion: the
// player must be short of gems, and the store's loading is not tested.
InterstitialChoice GetStartBundlePrompt(const std::string& context) {
    if (!PassesLowCurrencyRule(KnownETs::FeatureStarterBundlePrompt)) {
        return std::nullopt;
    }
    return Planner::WrapPaced(context, KnownETs::FeatureStarterBundlePrompt);
}

// Tries the regular bundle first and the 099 one after it.
InterstitialChoice GetStarterBundleInterstitial(const std::string& context) {
    if (!IsStoreLoaded()) {
        return std::nullopt;
    }
    for (const int bundle : {KnownETs::FeatureStarterBundlePrompt, KnownETs::FeatureStarterBundle099Prompt}) {
        if (IsUnlocked(bundle)) {
            // An empty choice counts as false, so a bundle that is unlocked but held back by its
            // pacing passes the turn to the next one. With the regular bundle paced out and the
            // 099 bundle free to show, the 099 bundle is the answer.
            if (InterstitialChoice choice = Planner::WrapPaced(context, bundle)) {
                return choice;
            }
        }
    }
    return std::nullopt;
}

// Has no fallback: when the regular starter bundle is locked or paced out, the 099 bundle is not
// offered in its place.
InterstitialChoice GetStarterBundleInterstitialMatchPrompt(const std::string& context) {
    if (!IsStoreLoaded() || !IsUnlocked(KnownETs::FeatureStarterBundlePrompt)) {
        return std::nullopt;
    }
    return Planner::WrapPaced(context, KnownETs::FeatureStarterBundlePrompt);
}

InterstitialChoice GetLowGemsPrompt(const std::string& context) {
    if (!PassesLowCurrencyRule(KnownETs::FeatureLowGemsOfferPrompt)) {
        return std::nullopt;
    }
    return Planner::WrapPaced(context, KnownETs::FeatureLowGemsOfferPrompt);
}

// The order of the pairs is the priority: when both dialogs want to show, the perfect deal wins
// and the other is not asked. Each pair ties a template to the static rule of its own dialog, so a
// new entry needs both.
InterstitialChoice GetLowGemsV2Prompt(const std::string& context) {
    // The pacing is reported, but these two have rules of their own that decide.
    for (const auto& [etid, shouldShow] :
         {std::pair{KnownETs::FeaturePerfectDealPrompt, &PerfectDealBundleDialog::ShouldShow},
          std::pair{KnownETs::FeatureLowGemsRvPrompt, &LowGemsRvDialog::ShouldShow}}) {
        if (shouldShow()) {
            return Planner::Wrap(AdTuningComponent::ShouldShow(etid), context, etid);
        }
    }
    return std::nullopt;
}

/// The ad-free time that the player has left, while there is some.
void RenderAdFreeTime(GameObject& panel) {
    // Negative once the ad-free date has passed. Zero and below hide the panel, so no label ever
    // shows a time that has run out.
    const TimeSpan remaining = ToDateTime(GameState::Player->Record().ad_free_date()) - GameTime::Now();
    panel.SetActive(remaining > TimeSpan::Zero());
    if (remaining > TimeSpan::Zero()) {
        if (const Ref<TextLabel> timer = panel.GetComponentInChildren<TextLabel>()) {
            timer->SetText(StringUtils::FormatTime(remaining, 2));
        }
    }
}

/// The ticket counter, which opens the ticket shop, stands beside the coins while the tickets are unlocked, unless
/// energy holds that place.
bool ShowsTicketCounter() {
    return Feature::IsUnlocked(KnownETs::FeatureSkipIts) && !Feature::IsUnlocked(KnownETs::FeatureEnergy);
}

// The top bar entry uses the same rule for IsShown, so the two cannot disagree about the counter.
void RenderTicketCounter(GameObject& widget) {
    widget.SetActive(ShowsTicketCounter());
}

} // namespace

void InstallOfferPrompts(Installation& install) {
    // The presenter is created when the bootstrap moment comes, not during this call, whereas the
    // entries below are offered at once.
    install.At(Moment::Bootstrap, ServiceLocator::SkipItsPresenter,
               [] { ServiceLocator::SkipItsPresenter.Emplace<SkipItsDialogPresenter>(); });
    HomeTopBarElements.Offer("SkipIts", {.Layout = "UI/Widgets/SkipItsWidget",
                                         .Element = "skipItsWidget",
                                         .Render = &RenderTicketCounter,
                                         .IsShown = &ShowsTicketCounter});
    // One function serves both Render and Tick: each tick moves the countdown on and also hides
    // the pill once the time is over.
    HomePillRowElements.Offer("AdFreeTime", {.Layout = "UI/Prompts/AdFreeTime",
                                             .Element = "noAdsTime",
                                             .Render = &RenderAdFreeTime,
                                             .Tick = &RenderAdFreeTime});
    // The click does not wait for the dialog: the task goes to WrapErrors and the handler answers
    // false at once, whatever the player does later. The bundle is picked at the click, so the
    // experiment variant of that moment counts.
    HomeButtons.Offer("AdFree", {.OnClicked = [] {
                          WrapErrors(NoAdsBundlePromptDialog::Display(NoAdsBundlePromptDialog::HomeTabBundle()));
                          return CompletedTask(false);
                      }});
    HomeAutoDialogs.Offer("SkipIts",
                          HomeAutoDialog::WhenDue(&SkipItIntroDialog::ShouldAutoShow, &SkipItIntroDialog::Display));
    InterstitialCandidates.Offer("NoAdsBundle", {.Choose = &GetNoAdsBundlePrompt});
    InterstitialCandidates.Offer("SkipItsOffer", {.Choose = &GetSkipItsOffer});
    // This entry and the next two can all choose FeatureStarterBundlePrompt. They differ in their
    // conditions and are told apart by their names.
    InterstitialCandidates.Offer("StartBundle", {.Choose = &GetStartBundlePrompt});
    InterstitialCandidates.Offer("StarterBundle", {.Choose = &GetStarterBundleInterstitial});
    InterstitialCandidates.Offer("StarterBundleMatch", {.Choose = &GetStarterBundleInterstitialMatchPrompt});
    InterstitialCandidates.Offer("LowGems", {.Choose = &GetLowGemsPrompt});
    InterstitialCandidates.Offer("LowGemsV2", {.Choose = &GetLowGemsV2Prompt});
    // The eight templates are exactly those that the choosers above can pick. A chooser for a new
    // template needs its id here as well.
    InterstitialPresentations.Offer(
        "OfferPrompts",
        {.Templates = {KnownETs::FeatureStarterBundlePrompt, KnownETs::FeatureStarterBundle099Prompt,
                       KnownETs::FeatureLowGemsOfferPrompt, KnownETs::AdFreeIapBundle, KnownETs::AdFreeIapBundle02,
                       KnownETs::IapSkipItsOffer, KnownETs::FeatureLowGemsRvPrompt, KnownETs::FeaturePerfectDealPrompt},
         .Present = [](const InterstitialResult& res) {
             // The three listed ids are the ones that the choosers wrap with a rule of their own
             // instead of WrapPaced, and they are presented as taken. The five paced ones go to
             // the default, which passes on what the dialog answers.
             switch (res.EntityTemplateId) {
             case KnownETs::IapSkipItsOffer:
             case KnownETs::FeatureLowGemsRvPrompt:
             case KnownETs::FeaturePerfectDealPrompt:
                 return InterstitialPresented::Taken(DisplayOfferPrompt(res.EntityTemplateId), true);
             default:
                 return InterstitialPresented::Answered(DisplayOfferPrompt(res.EntityTemplateId));
             }
         }});
}

} // namespace glimmer
