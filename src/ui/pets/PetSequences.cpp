/*
 * Runs the pet's sequences as coroutines that stop in TapStep until a button handler completes the
 * shared promise. Feeding and collecting change the pet themselves after a tap, whereas for
 * leaving the handlers feed or reset the pet first and complete the step afterwards. These three
 * redraw the tab while the panel still covers it, fade out and finish in ClearPanels. Hatching
 * waits on TutorialStep instead and redraws last.
 */
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "commands/account/FlagCommands.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "engine/animation/Tween.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Waits.h"
#include "game/pets/PetBehaviour.h"
#include "game/pets/PetManager.h"
#include "monetization/ads/SpawnAds.h"
#include "monetization/ads/VideoAvailability.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/AdReward.h"
#include "ui/pets/PetsHomeTabContent.h"
#include "ui/shop/ShopDialog.h"

// The four sequences of the pets tab, each for one status of the pet: a panel over the dimmed tab, the player's taps,
// one change of the pet, and the pet drawn afresh.

namespace glimmer {
namespace {

constexpr char VideoSource[] = "pet_leaving";
constexpr char ShopSource[] = "pet_feed_immediate";
constexpr float UnderlayInSeconds = 0.25f;
constexpr float OutSeconds = 0.35f;
constexpr float StateFadeSeconds = 0.25f;
constexpr float MessageFadeSeconds = 0.5f;
constexpr float TapFadeSeconds = 0.3f;
constexpr float ChestFlightSeconds = 0.5f;
constexpr Seconds ChestOpeningPause = 2s;

PetManager& Pets() {
    return *ServiceLocator::PetManager;
}

void Show(GameObject& object, float alpha, bool interactable) {
    object.SetActive(true);
    object.SetAlpha(alpha);
    object.SetInteractable(interactable);
    object.SetBlocksInput(interactable);
}

void Visible(GameObject& object) {
    Show(object, 1, true);
}

void Hidden(GameObject& object) {
    Show(object, 0, false);
}

/// The underlay comes in under a panel.
Tween DimIn(GameObject& underlay) {
    // It blocks input while still transparent, so the tab beneath takes no taps during the fade.
    Show(underlay, 0, true);
    return Tweens::Fade(underlay, 1, UnderlayInSeconds);
}

std::string PetText(std::string_view key) {
    return Loc::alize(key, {{"petName", PetManager::GetState().name()}});
}

} // namespace

// A new promise for each wait means that one tap ends one step. The reset afterwards lets a late
// tap find nothing to complete, and makes a set _promise the sign that a step is waiting, which
// the leaving handlers test.
Task<> PetsHomeTabContent::TapStep() {
    _promise = Promise<bool>();
    const Task<bool> tapped = _promise->GetTask();
    co_await tapped;
    _promise.reset();
}

void PetsHomeTabContent::CompleteTapStep() {
    if (_promise) {
        // A second tap before the sequence has resumed finds the result already set, and is
        // ignored.
        _promise->TrySetResult(true);
    }
}

void PetsHomeTabContent::OnContinueFeeding() {
    CompleteTapStep();
}

void PetsHomeTabContent::OnContinueReward() {
    CompleteTapStep();
}

void PetsHomeTabContent::ClearPanels() {
    for (GameObject* panel : {FeedingContainer.Get(), RewardContainer.Get(), LeavingContainer.Get(), Underlay.Get()}) {
        if (panel) {
            // The underlay's fades are started without being awaited, so one may still run; killed
            // first, it can't go on changing a hidden panel.
            Tweens::Kill(*panel);
            panel->SetActive(false);
        }
    }
    PetTutorialStateSwitch.Clear();
    for (Ref<GameObject>* copy : {&_foodCopy, &_chestCopy}) {
        // Either copy may be empty: only feeding and collecting make one, and collecting destroys
        // its own when the chest opens.
        if (*copy) {
            (*copy)->DestroyImmediate();
            *copy = {};
        }
    }
}

Task<> PetsHomeTabContent::HandleHatching() {
    const game::PetSystemComponent& config = Pets().GetConfig();
    const int timeToFeed = config.time_to_feed();
    const bool doTutorial = !GameState::Player->CheckFlag(PetTutorialFlag, false, 0);
    if (doTutorial) {
        PetManager::LogTutorialStart();
    }
    Show(*Underlay, 1, true);
    PetStateSwitch.Set(Look::Hungry);
    FoodContainer->SetActive(true);
    WrapErrors(_pet->SetHatching());
    _petTimerLabel = ProgressTimerLabel.Get();
    // The pet hatches only at the end of this sequence, so the configured feeding time is shown,
    // not a running one.
    SetTimerProgress(TimeSpan::FromSeconds(timeToFeed), timeToFeed);

    // The intro and the name come at every hatching; the flag decides only on the logging and the
    // four steps after them.
    co_await TutorialStep(Step::Intro);
    if (doTutorial) {
        PetManager::LogTutorialStep(Step::Intro.Name());
    }
    // The name is confirmed, not closed: only a name leads on.
    PetNameCloseButton->SetActive(false);
    PetNameInputField->SetText(PetManager::GetState().name());
    co_await TutorialStep(Step::Name);
    if (doTutorial) {
        PetManager::LogTutorialStep(Step::Name.Name());
        for (const Step::State step : {Step::Bond, Step::Feed1, Step::Feed2, Step::HowToPlay}) {
            co_await TutorialStep(step);
            PetManager::LogTutorialStep(step.Name());
        }
        // Set after the last step, so a tutorial broken off midway starts again from the intro the
        // next time.
        co_await Enqueue(SetFlagCommand::Create({.FlagName = PetTutorialFlag, .FlagValue = 1}));
    }
    PetTutorialStateSwitch.Clear();
    if (doTutorial) {
        PetManager::LogTutorialEnd();
    }
    co_await Pets().Hatch();
    co_await RenderPet();
}

Task<> PetsHomeTabContent::HandleFeeding() {
    Show(*FeedingContainer, 1, true);
    Show(*FeedingState1, 1, true);
    Show(*FeedingState2, 0, false);
    Show(*FeedingMessageText, 0, false);
    Show(*TapToFeedText, 0, false);

    // The copy starts at the spot of the tab's food with the same amount, and the original is then
    // hidden, so the food isn't seen twice.
    _foodCopy = FoodCopy.Instantiate(*FeedingFoodMarker);
    _foodCopy->SetWorldPosition(FoodContainer->WorldPosition());
    _foodCopy->Set("amount", FoodAmountLabel.empty() ? std::string() : FoodAmountLabel[0]->Text());
    FoodContainer->SetActive(false);

    DimIn(*Underlay);
    FeedingCongratsAnim->Play();
    Tweens::Fade(*FeedingMessageText, 1, MessageFadeSeconds).SetEase(Ease::OutCubic).SetDelay(0.5f);
    // This fade ends last, at 1.3 s: the underlay is done at 0.25 s and the message at 1 s.
    // Awaiting it alone covers them all.
    co_await Tweens::Fade(*TapToFeedText, 1, TapFadeSeconds).SetEase(Ease::OutCubic).SetDelay(1);

    Visible(*TapToFeedText);
    co_await TapStep();
    co_await Tweens::Fade(*FeedingState1, 0, StateFadeSeconds);

    // The pet is fed between the two panel states, so the tab is redrawn from the fed pet before
    // the second state appears.
    co_await Pets().Feed(/*savePet=*/false, /*saveWithRv=*/false);
    co_await _pet->SetFeeding();
    co_await RenderPet();
    FlyingMessageText->SetText(PetText("pet_flying_message"));

    co_await Tweens::Fade(*FeedingState2, 1, StateFadeSeconds);
    Visible(*FeedingState2);
    co_await TapStep();

    Tweens::Fade(*Underlay, 0, OutSeconds);
    // Both fades take the same time, so waiting for the container covers the underlay too.
    co_await Tweens::Fade(*FeedingContainer, 0, OutSeconds);
    ClearPanels();
}

void PetsHomeTabContent::ShowKeeping() {
    // The video is offered when the tuning allows it and one is available; with either missing,
    // the look falls back to gems.
    LeavingStateSwitch.Set(Pets().GetBondTuning().save_feed_rv() && IsVideoAvailable() ? Keeping::Rv : Keeping::Gems);
}

Task<> PetsHomeTabContent::HandleLeaving() {
    const game::PetBondTuning& tuning = Pets().GetBondTuning();
    ShowKeeping();
    _pet->SetLeaving();
    LeavingMessageText->SetText(PetText("pet_leaving_message"));
    for (TextLabel* label : FeedImmediateCostLabel) {
        label->SetText(FormatGrouped(tuning.save_feed_resource_cost()));
    }

    Hidden(*LeavingContainer);
    DimIn(*Underlay);
    co_await Tweens::Fade(*LeavingContainer, 1, MessageFadeSeconds);
    Visible(*LeavingContainer);
    // Whichever button ends this wait, its handler has already fed or reset the pet, so only the
    // redraw is left.
    co_await TapStep();

    co_await RenderPet();
    Tweens::Fade(*Underlay, 0, OutSeconds);
    co_await Tweens::Fade(*LeavingContainer, 0, OutSeconds);
    ClearPanels();
}

Task<> PetsHomeTabContent::OnFeedLeavingGems() {
    // Without a waiting step the tap does nothing, and _isKeeping stops a second tap from feeding
    // again while the first is under way.
    if (!_promise || _isKeeping) {
        co_return;
    }
    const ScopeGuard keeping = HoldFlag(_isKeeping);
    const int cost = Pets().GetBondTuning().save_feed_resource_cost();
    // A balance equal to the cost is enough: at a cost of 50, 50 feeds the pet and 49 opens the
    // shop.
    if (GameState::Player->GetResourceValue(KnownETs::Coins, GameTime::Now(), true) < cost) {
        // The panel stays: the player may buy gems and tap again.
        WrapErrors(ShopDialog::Display(ShoppingContext::Coins, ShopSource, /*isSystemDialog=*/false));
        co_return;
    }
    co_await Pets().Feed(/*savePet=*/true, /*saveWithRv=*/false);
    CompleteTapStep();
}

Task<> PetsHomeTabContent::OnFeedLeavingRv() {
    // The panel follows the videos twice a second: a tap in between, on a video just gone, is told so.
    if (!_promise || _isKeeping || !IsVideoReadyElseSaySo()) {
        co_return;
    }
    const ScopeGuard keeping = HoldFlag(_isKeeping);
    const VideoAdDisplayResult video = co_await SpawnRewardedVideo::Spawn({true, VideoSource}, VideoSource);
    // The step may have ended while the video ran, so the promise is tested again. A video without
    // a reward leaves the panel waiting for another choice.
    if (video.ShouldReward && _promise) {
        co_await Pets().Feed(/*savePet=*/true, /*saveWithRv=*/true);
        CompleteTapStep();
    }
}

Task<> PetsHomeTabContent::OnContinueLeaving() {
    if (!_promise) {
        co_return;
    }
    // Logged before the reset, so that the bond level is that of the pet that leaves.
    PetManager::LogLeaving(PetManager::GetState().bond_level(), /*didFeed=*/false, /*didRv=*/false);
    co_await Pets().Reset();
    CompleteTapStep();
}

Task<> PetsHomeTabContent::HandleCollecting() {
    Visible(*RewardContainer);
    Hidden(*TapToOpenText);
    Visible(*RewardState1);
    Hidden(*RewardState2);
    Hidden(*RewardState3);
    Show(*RewardMessageText, 0, false);
    RewardMessageText->SetText(PetText("pet_reward_message"));

    Show(*RewardChestContainer, 1, true);
    _chestCopy = ChestCopy.Instantiate(*RewardChestMarker);
    // It starts out as the chest of the pet area, and grows into its place on the panel.
    const float panelWidth = RewardChestMarker->WorldScale() * _chestCopy->Size().X;
    // The start scale is the tab chest's world width over the copy's width at scale 1. With 100 on
    // the tab and 400 on the panel the copy starts at 0.25, then grows to 1. A width of zero would
    // divide by zero, so it starts at 1.
    _chestCopy->SetScale(panelWidth > 0 ? ChestContainer->WorldScale() * ChestContainer->Size().X / panelWidth : 1);
    _chestCopy->SetWorldPosition(ChestContainer->WorldPosition());
    ChestContainer->SetActive(false);

    DimIn(*Underlay);
    RewardCongratsAnim->Play();
    Tweens::Fade(*RewardMessageText, 1, MessageFadeSeconds).SetEase(Ease::OutCubic).SetDelay(0.5f);
    Tweens::AnchoredPosition(*_chestCopy, {0, 0}, ChestFlightSeconds).SetEase(Ease::InOutCubic).SetDelay(0.5f);
    Tweens::Scale(*_chestCopy, 1, ChestFlightSeconds).SetEase(Ease::InOutCubic).SetDelay(0.5f);
    // The flight runs from 0.5 s to 1 s, so the prompt begins to appear just as the chest lands.
    co_await Tweens::Fade(*TapToOpenText, 1, TapFadeSeconds).SetEase(Ease::OutCubic).SetDelay(1);

    Visible(*TapToOpenText);
    co_await TapStep();
    // The text still shows while the reward is collected, so it stops taking taps here.
    TapToOpenText->SetInteractable(false);

    const std::vector<game::Grant> grants = co_await Pets().CollectReward();
    // The rewards and the bond level are filled in after collecting, while the third state that
    // follows is still hidden.
    ChestOpenedRewardItem::PopulateItemsFromGrants(RewardItems, grants, /*includeAmtX=*/true);
    RewardPetBondLabel->SetText(FormatGrouped(PetManager::GetState().bond_level()));

    _chestCopy->DestroyImmediate();
    // Cleared as well as destroyed, so ClearPanels doesn't destroy it a second time.
    _chestCopy = {};
    RewardChestAnimation->SetActive(true);
    RewardChestAnimation->Play();

    co_await Tweens::Fade(*RewardState1, 0, StateFadeSeconds);
    // This state passes by itself after the pause, so it is faded in without being made
    // interactable.
    co_await Tweens::Fade(*RewardState2, 1, StateFadeSeconds);
    co_await Delay(ChestOpeningPause);
    Tweens::Fade(*RewardChestContainer, 0, StateFadeSeconds);
    co_await Tweens::Fade(*RewardState2, 0, StateFadeSeconds);
    co_await Tweens::Fade(*RewardState3, 1, StateFadeSeconds);
    Visible(*RewardState3);
    co_await TapStep();

    co_await RenderPet();
    Tweens::Fade(*Underlay, 0, OutSeconds);
    co_await Tweens::Fade(*RewardContainer, 0, OutSeconds);
    ClearPanels();
}

} // namespace glimmer
