#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "content/KnownETs.h"
#include "monetization/iap/IIAPManager.h"
#include "monetization/offers/LTOManager.h"
#include "ui/interstitials/InterstitialOffers.h"
#include "ui/lobby/home/HomeOffers.h"
#include "ui/offers/LTOPromptDialog.h"
#include "ui/offers/ProgressiveIAPDialog.h"
#include "ui/offers/ProgressiveIAPHudButton.h"

namespace glimmer {
namespace {

InterstitialChoice GetFeatureProgressiveIAPPrompt(const std::string& context) {
    if (!ProgressiveIAPDialog::ShouldAutoShow()) {
        return std::nullopt;
    }
    return InterstitialPlanner::WrapPaced(context, KnownETs::FeatureProgressiveIAP);
}

InterstitialChoice GetLTOBundleInterstitial(const std::string& context) {
    const bool isStoreLoaded = ServiceLocator::IapManager && ServiceLocator::IapManager->HasCompletedLoading();
    if (!isStoreLoaded || !ServiceLocator::LTO || !ServiceLocator::LTO->IsEnabled()) {
        return std::nullopt;
    }
    const std::vector<const game::EntityTemplate*> offers = ServiceLocator::LTO->GetActiveLtos();
    if (offers.empty()) {
        return std::nullopt;
    }
    const game::EntityTemplate& offer = *offers.front();
    const int pacedBy = offer.components().has_ad_tuning() ? offer.entity_template_id() : KnownETs::FeatureLTO;
    AdPromptResult prompt = AdTuningComponent::ShouldShow(pacedBy);
    if (!prompt.ShouldShow) {
        return std::nullopt;
    }
    prompt.LTOId = offer.entity_template_id();
    return InterstitialPlanner::Wrap(std::move(prompt), context, KnownETs::FeatureLTO);
}

} // namespace

void InstallOfferViews(Installation& /*install*/) {
    InterstitialCandidates.Offer("ProgressiveIAP", {.Choose = &GetFeatureProgressiveIAPPrompt});
    InterstitialCandidates.Offer("LTOBundle", {.Choose = &GetLTOBundleInterstitial});
    InterstitialPresentations.Offer(
        "LTOBundle", {.Templates = {KnownETs::FeatureLTO}, .Present = [](const InterstitialResult& res) {
                          return InterstitialPresented::Answered(LTOPromptDialog::Display(res.AdPrompt.LTOId), true);
                      }});
    InterstitialPresentations.Offer(
        "ProgressiveIAP", {.Templates = {KnownETs::FeatureProgressiveIAP}, .Present = [](const InterstitialResult&) {
                               return InterstitialPresented::Taken(ProgressiveIAPDialog::Display(/*automatic=*/true),
                                                                   true);
                           }});
    HomeRightPills.Offer("ProgressiveOffer",
                         {.Element = "progressiveIapButton",
                          .TryShow = [](GameObject& pill, const std::function<void()>& /*renderAgain*/) {
                              const Ref<ProgressiveIAPHudButton> button = pill.GetComponent<ProgressiveIAPHudButton>();
                              return button && button->Render();
                          }});
}

} // namespace glimmer
