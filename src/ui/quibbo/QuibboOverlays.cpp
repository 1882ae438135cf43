#include "ui/quibbo/QuibboOverlays.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "commands/economy/ResourceCommands.h"
#include "commands/quibbo/QuibboCommands.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "common/Text.h"
#include "content/ET.h"
#include "content/KnownETs.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Waits.h"
#include "game/quibbo/QuibboManager.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/ads/SpawnAds.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/AdReward.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/quibbo/QuibboOffers.h"
#include "ui/widgets/rewards/FlyUpText.h"

namespace glimmer {

namespace {

constexpr float CelebrationFade = 0.5f;
constexpr Seconds CelebrationTextDelay = 500ms;
constexpr Seconds CelebrationHold = 2s;
constexpr char CoinVideoSource[] = "quibbo_purchase_guess_rv";

} // namespace

GLIMMER_SCRIPT(QuibboCelebrationOverlay);
GLIMMER_SCRIPT(QuibboPurchaseGuessPopup);

std::vector<std::string> QuibboCelebrationOverlay::TextKeys(int guesses) const {
    const std::vector<std::string> guessTexts = Settings<std::string>("guessTexts");
    return Split(At(guessTexts, std::clamp(guesses, 0, static_cast<int>(guessTexts.size()) - 1)), ' ');
}

int QuibboCelebrationOverlay::ChoiceCount(int guesses) const {
    return static_cast<int>(TextKeys(guesses).size());
}

Task<> QuibboCelebrationOverlay::Show(int guesses, int choice) {
    Clear();
    const std::vector<std::string> keys = TextKeys(guesses);
    CelebrationText->SetText(Loc::alize(At(keys, std::clamp(choice, 0, static_cast<int>(keys.size()) - 1))));
    SetActive(true);
    Tweens::Fade(*this, 1, CelebrationFade);
    for (AnimatedTextLabel* const label : {&*CelebrationText, &*SubText}) {
        co_await Delay(CelebrationTextDelay);
        label->SetActive(true);
        label->PlayImmediate();
    }
    co_await Delay(CelebrationHold);
}

void QuibboCelebrationOverlay::Clear() {
    SetActive(false);
    SetAlpha(0);
    CelebrationText->SetActive(false);
    SubText->SetActive(false);
}

Task<bool> QuibboPurchaseGuessPopup::Display(QuibboActiveBoardWord activeWord) {
    _activeWord = std::move(activeWord);
    _promise = {};
    RenderOffer(OffersFreeGuess(_activeWord));
    Set("costText", FormatGrouped(Cost()));
    Set("rvCoinRewardText", FormatGrouped(GameState::Player->Tuning().quibbo_ad_button_coin_reward()));
    SetActive(true);
    return _promise.GetTask();
}

bool QuibboPurchaseGuessPopup::OffersFreeGuess(const QuibboActiveBoardWord& word) {
    const game::QuibboBoardWordState* const state = ServiceLocator::QuibboManager->TryGetBoardWordState(word);
    return ServiceLocator::Ads->IsHighCPMRewardedAdSlotReady() && state && state->extra_guesses() <= 0;
}

void QuibboPurchaseGuessPopup::RenderOffer(bool isFree) {
    _offersFreeGuess = isFree;
    RvSwitch.Set(isFree ? Price::Video : Price::Coins);
    RvContainer->SetActive(!isFree);
}

// A video that goes while the free guess is offered leaves the guess to coins, and one that comes offers it free. A
// video or a purchase under way keeps the offer that it was tapped from. A word whose period ends meanwhile takes no
// more guesses: the offer closes, bought nothing.
void QuibboPurchaseGuessPopup::Update() {
    if (!_isBusy && !IsForTheCurrentWord()) {
        return;
    }
    if (!_isBusy && _videoTicker.Tick() && OffersFreeGuess(_activeWord) != _offersFreeGuess) {
        RenderOffer(!_offersFreeGuess);
    }
}

bool QuibboPurchaseGuessPopup::IsForTheCurrentWord() {
    if (ServiceLocator::QuibboManager->IsCurrent(_activeWord)) {
        return true;
    }
    Close(false);
    return false;
}

int QuibboPurchaseGuessPopup::Cost() const {
    return QuibboPurchaseExtraGuessCommand::GetExtraWordCost(*GameState::Player, _activeWord.gameBoardEtid,
                                                             _activeWord.dateOffset, GameTime::Now());
}

void QuibboPurchaseGuessPopup::OnEscapePressed() {
    if (!_isBusy) {
        Close(false);
    }
}

void QuibboPurchaseGuessPopup::Close(bool purchasedGuess) {
    Hide();
    _promise.TrySetResult(purchasedGuess);
}

// The command refuses a word that has no state any more and a guess that the coins do not cover, and a refusal stops
// the game: so both are checked first, and the popup stays open for the player to give up.
Task<> QuibboPurchaseGuessPopup::PurchaseGuess(bool isFree) {
    if (!IsForTheCurrentWord()) {
        co_return;
    }
    if (!ServiceLocator::QuibboManager->TryGetBoardWordState(_activeWord) || (!isFree && !HasCoins(Cost()))) {
        co_return;
    }
    game::PlayerCommand purchase = QuibboPurchaseExtraGuessCommand::Create(
        {.GameBoardEtid = _activeWord.gameBoardEtid, .Key = _activeWord.dateOffset, .IsFree = isFree});
    const game::PlayerCommandResult result =
        co_await (isFree ? SpawnRewardedVideo::Pay(std::move(purchase)) : Enqueue(std::move(purchase)));
    if (result.successful()) {
        Close(true);
    }
}

Task<> QuibboPurchaseGuessPopup::OnPurchaseGuessCoins() {
    if (!_isBusy && IsForTheCurrentWord()) {
        const ScopeGuard busy = HoldFlag(_isBusy);
        co_await (HasCoins(Cost()) ? PurchaseGuess(false) : OfferMoreCoins("quibbo_extra_guess"));
    }
}

// Either video's button, tapped when no video can be shown, is told so and tries none; the popup stays. The free
// guess is offered on the high-paying slot's video, which then answers for it. A word whose day ends while its video
// plays takes the guess no more: the player is told so before the word ends, where the offer closed in silence.
Task<> QuibboPurchaseGuessPopup::OnPurchaseGuessRv() {
    if (!_isBusy && IsForTheCurrentWord() &&
        (ServiceLocator::Ads->IsHighCPMRewardedAdSlotReady() || IsVideoReadyElseSaySo())) {
        const ScopeGuard busy = HoldFlag(_isBusy);
        if (!co_await WatchQuibboVideo("quibbo_purchase_full_guess_rv")) {
            co_return;
        }
        if (!ServiceLocator::QuibboManager->IsCurrent(_activeWord)) {
            co_await AlertDialog::Display(Loc::alize("quibbo_extra_too_late_title"),
                                          Loc::alize("quibbo_extra_too_late_body"));
            Close(false);
            co_return;
        }
        co_await PurchaseGuess(true);
    }
}

Task<> QuibboPurchaseGuessPopup::OnAdButton() {
    if (_isBusy || !IsVideoReadyElseSaySo()) {
        co_return;
    }
    ScopeGuard busy = HoldFlag(_isBusy);
    const int reward = GameState::Player->Tuning().quibbo_ad_button_coin_reward();
    const VideoAdDisplayResult video =
        co_await SpawnRewardedVideo::Spawn({true, "Coins"}, CoinVideoSource, ET::GetName(KnownETs::Coins), reward);
    if (video.ShouldReward) {
        co_await SpawnRewardedVideo::Pay(GrantResourceCommand::Create(
            {.ResourceEtid = KnownETs::Coins, .Amount = reward, .Source = CoinVideoSource}));
        busy.Release();
        co_await FlyUpText::Play(KnownETs::Coins, reward);
    }
}

} // namespace glimmer
