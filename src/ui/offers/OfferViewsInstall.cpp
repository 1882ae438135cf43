/*
 * Registers the limited-time offer and the progressive offer with the interstitial lists and with
 * the lobby's lists of buttons and pills. Each entry is a set of callbacks: a chooser returns a
 * prompt or nothing, and the presentation of the same name opens the dialog. Choosers wrap their
 * prompts with the same template ids that the presentations list, so a change to one needs the
 * same change to the other. The lobby callbacks build or check the widgets from the offers'
 * current state, and offer events make the tab draw its button again.
 */
#include "base/AssetManager.h"
#include "base/GameState.h"
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "content/KnownETs.h"
#include "events/ModelEventBus.h"
#include "monetization/iap/IIAPManager.h"
#include "monetization/offers/LTOManager.h"
#include "player/Player.h"
#include "player/records/LTOState.h"
#include "ui/featurebar/LTOHUD.h"
#include "ui/interstitials/InterstitialOffers.h"
#include "ui/lobby/home/HomeOffers.h"
#include "ui/offers/LTOPromptDialog.h"
#include "ui/offers/ProgressiveHUDButton.h"
#include "ui/offers/ProgressiveIAPDialog.h"

namespace glimmer {
namespace {

// The conditions lie in ShouldAutoShow: the offer is active and not complete, and twelve hours
// have passed since it last opened by itself. Without them there is no prompt.
InterstitialChoice GetFeatureProgressiveIAPPrompt(const std::string& context) {
    if (!ProgressiveIAPDialog::ShouldAutoShow()) {
        return std::nullopt;
    }
    return InterstitialPlanner::WrapPaced(context, KnownETs::FeatureProgressiveIAP);
}

InterstitialChoice GetLTOBundleInterstitial(const std::string& context) {
    // The prompt waits for the store to finish loading, since the dialog falls back to a plain buy
    // text while there are no prices.
    const bool isStoreLoaded = ServiceLocator::IapManager && ServiceLocator::IapManager->HasCompletedLoading();
    if (!isStoreLoaded || !ServiceLocator::LTO || !ServiceLocator::LTO->IsEnabled()) {
        return std::nullopt;
    }
    const std::vector<const game::EntityTemplate*> offers = ServiceLocator::LTO->GetActiveLtos();
    if (offers.empty()) {
        return std::nullopt;
    }
    const game::EntityTemplate& offer = *offers.front();
    // An offer with its own ad tuning is paced by its own id; the others share the pacing of
    // FeatureLTO, so showing one of them counts for all that share it.
    const int pacedBy = offer.components().has_ad_tuning() ? offer.entity_template_id() : KnownETs::FeatureLTO;
    AdPromptResult prompt = AdTuningComponent::ShouldShow(pacedBy);
    if (!prompt.ShouldShow) {
        return std::nullopt;
    }
    // The offer's id travels in the prompt, because the presentation gets only the result and
    // opens the dialog from this id.
    prompt.LTOId = offer.entity_template_id();
    // Whatever paced it, the prompt is wrapped as FeatureLTO, the one template that the LTOBundle
    // presentation lists.
    return InterstitialPlanner::Wrap(std::move(prompt), context, KnownETs::FeatureLTO);
}

/// The button of the first running offer, by display priority, when its presentation names one.
Ref<GameObject> MakeLTOButton(GameObject& place, Behaviour& tab) {
    const std::vector<const game::EntityTemplate*> offers =
        ServiceLocator::LTO ? ServiceLocator::LTO->GetActiveLtos() : std::vector<const game::EntityTemplate*>();
    if (offers.empty()) {
        return {};
    }
    const game::LTOState* state = FindLtoState(*GameState::Player, offers.front()->entity_template_id());
    const game::LimitedTimeOfferComponent& config = offers.front()->components().lto();
    if (!state || !config.has_presentation() || config.presentation().hud_path().empty()) {
        return {};
    }
    // The state is copied before the asset is created, so the button does not depend on the
    // player's record staying in place meanwhile.
    const game::LTOState shown = *state;
    const Ref<GameObject> object = ServiceLocator::AssetManager->CreateAsset(config.presentation().hud_path(), place);
    if (!object) {
        return {};
    }
    const Ref<LTOHUDButton> button = object->GetComponent<LTOHUDButton>();
    if (!button) {
        // An asset without the expected component is destroyed here, as it already hangs under the
        // place and would stay there with nobody to fill it.
        object->DestroyImmediate();
        return {};
    }
    button->Init(shown, &tab);
    return object;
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
    // Drawn again as an offer starts or completes.
    HomeOfferButtons.Offer("LimitedTimeOffer",
                           {.Make = &MakeLTOButton,
                            .Subscribe =
                                [](Behaviour& tab, std::function<void()> renderAgain) {
                                    // The first subscription takes a copy of the callback and the
                                    // second may move it. In the other order the first would be
                                    // left with an emptied function.
                                    GameState::Player->Events().Subscribe<game::StartLTOModelEvent>(&tab, renderAgain);
                                    GameState::Player->Events().Subscribe<game::MarkLTOCompleteModelEvent>(
                                        &tab, std::move(renderAgain));
                                },
                            .Unsubscribe =
                                [](Behaviour& tab) {
                                    // Both subscriptions are keyed by the tab, so each event type
                                    // subscribed above needs its own line here.
                                    GameState::Player->Events().Unsubscribe<game::StartLTOModelEvent>(&tab);
                                    GameState::Player->Events().Unsubscribe<game::MarkLTOCompleteModelEvent>(&tab);
                                }});
    HomeRightPills.Offer("ProgressiveOffer", {.Layout = "UI/Offers/ProgressiveHudButton",
                                              .Element = "progressiveIapButton",
                                              .Applies =
                                                  [](GameObject& pill) {
                                                      const Ref<ProgressiveHUDButton> button =
                                                          pill.GetComponent<ProgressiveHUDButton>();
                                                      return button && button->CanShow();
                                                  },
                                              .Show =
                                                  [](GameObject& pill, const std::function<void()>& /*renderAgain*/) {
                                                      // The component is used without a check, so this
                                                      // relies on Applies having accepted the same pill.
                                                      pill.GetComponent<ProgressiveHUDButton>()->Render();
                                                  }});
}

} // namespace glimmer
