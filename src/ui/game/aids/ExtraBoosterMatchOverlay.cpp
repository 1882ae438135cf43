/*
 * Runs the pre-match choice of paid extra boosters and hands the outcome back to the awaiting
 * caller as a task. Showing the overlay activates a card for each offered modifier; each card
 * keeps its on/off state in a player flag, not in the overlay. Pressing play turns the switched-on
 * cards into boosters and a total cost, then either buys them and completes the task or clears the
 * choices and points to ways of getting more coins. The play, ad and purchase handlers share one
 * busy flag, so a tap on one is ignored while another is running.
 */
#include "ui/game/aids/ExtraBoosterMatchOverlay.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "commands/account/FlagCommands.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "engine/core/Waits.h"
#include "game/ZorbickGameManager.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/AdReward.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/game/GameScreenView.h"
#include "ui/game/board/ModifierLook.h"
#include "ui/offers/StorePrices.h"
#include "ui/prompts/PromptPurchase.h"
#include "ui/shop/ShopDialog.h"

namespace glimmer {
namespace {

// The numbers are compared directly with the player's experiment value, so they must stay in step
// with it.
enum class Variant { WithDoubleWord = 1, ShopOnly = 2, Cheap = 3, Dear = 4 };

constexpr int UsualCost = 20;
constexpr int CheapCost = 10;
constexpr int DearCost = 30;
constexpr int DoubleWordCost = 50;

bool IsVariant(Variant variant) {
    return GameState::Player->GetExperimentVariant("extra_booster_variant") == static_cast<int>(variant);
}

bool IsOffered(LetterSlotModifier modifier) {
    return modifier == SlotModifier::TripleLetter ||
           (modifier == SlotModifier::DoubleWord && IsVariant(Variant::WithDoubleWord));
}

// Only the triple letter price varies: 10 in variant 3, 30 in variant 4 and 20 otherwise. Double
// word costs 50 whatever the variant.
int CostOf(LetterSlotModifier modifier) {
    if (modifier == SlotModifier::TripleLetter) {
        return IsVariant(Variant::Cheap) ? CheapCost : IsVariant(Variant::Dear) ? DearCost : UsualCost;
    }
    return modifier == SlotModifier::DoubleWord ? DoubleWordCost : UsualCost;
}

void Shake(GameObject& row) {
    Tweens::Kill(row, /*complete=*/true);
    Tweens::PunchScale(row, 0.3f, 0.5f, /*vibrato=*/4, /*elasticity=*/0);
}

} // namespace

GLIMMER_SCRIPT(ExtraBoosterMatchOverlayCard);
GLIMMER_SCRIPT(ExtraBoosterMatchOverlay);

void ExtraBoosterMatchOverlayCard::Init() {
    captionLabel->SetText(LookOf(SlotModifier()).Caption);
    costLabel->SetText(FormatGrouped(GetCost()));
    SetChoiceToggle();
    SetActive(true);
}

// The parse result is ignored, so an unknown name yields the zero-initialised modifier.
LetterSlotModifier ExtraBoosterMatchOverlayCard::SlotModifier() const {
    LetterSlotModifier modifier{};
    game::ZorbickLetterSlotModifier_Parse("ZorbickLetterSlotModifier_" + Get<std::string>("modifier"), &modifier);
    return modifier;
}

std::string ExtraBoosterMatchOverlayCard::ToggleFlagName() const {
    return "extra_booster_on_" + Get<std::string>("modifier");
}

bool ExtraBoosterMatchOverlayCard::GetToggleValue() const {
    return GameState::Player->CheckFlag(ToggleFlagName());
}

int ExtraBoosterMatchOverlayCard::GetCost() const {
    return CostOf(SlotModifier());
}

Task<> ExtraBoosterMatchOverlayCard::ChangeBoosterSelectionToggle(bool toggle) {
    co_await Enqueue(SetFlagCommand::Create({.FlagName = ToggleFlagName(), .FlagValue = toggle ? 1 : 0}));
    SetChoiceToggle();
}

Task<ExtraBoosterOverlayResult> ExtraBoosterMatchOverlay::ShowExtraBoosterChoice(GameScreenView* screen) {
    gameScreenView = screen;
    // A fresh completion source is needed for each showing, because one that has already been
    // completed cannot deliver a second result.
    _chosen = {};
    SetActive(true);
    gemsWidget->Init(KnownETs::Coins);
    // Until the store has loaded the button says "Buy", and a tap says that the store is still waking up.
    ShowOfferPrice();
    RedrawOnceTheStoreHasLoaded(*this, [this] {
        // The store may finish loading after the overlay has closed.
        if (ActiveSelf()) {
            ShowOfferPrice();
        }
    });

    activeExtraBoosterCards.clear();
    for (ExtraBoosterMatchOverlayCard* card : extraBoosterCards) {
        card->SetActive(false);
        if (IsOffered(card->SlotModifier())) {
            card->Init();
            activeExtraBoosterCards.emplace_back(card);
        }
    }
    lowOnGemsPanel->SetActive(!IsVariant(Variant::ShopOnly));
    return _chosen.GetTask();
}

void ExtraBoosterMatchOverlay::ShowOfferPrice() {
    purchaseGemsButton->SetText(PromptPriceText(KnownETs::ExtraBoosterNoGemsOffer));
}

/// The screen was left before a choice was made.
void ExtraBoosterMatchOverlay::OnDisable() {
    // Has no effect after a successful purchase, since the result is already set by then.
    _chosen.TrySetResult({});
}

Task<> ExtraBoosterMatchOverlay::HandleOnPlayButtonClick() {
    if (_isBusy) {
        co_return;
    }
    const ScopeGuard busy = HoldFlag(_isBusy);
    ExtraBoosterOverlayResult result;
    int cost = 0;
    for (const auto& card : activeExtraBoosterCards) {
        if (!card->GetToggleValue()) {
            continue;
        }
        // Boosters picked so far are passed along with each request. A card that yields no booster
        // adds nothing to the cost; with both cards placed at the usual price the total is 20 + 50
        // = 70.
        if (const auto booster =
                gameScreenView->CreateExtraBoosterOnRandomSlot(card->SlotModifier(), result.ExtraBoostersAdded)) {
            cost += card->GetCost();
            result.ExtraBoostersAdded.push_back(*booster);
        }
    }
    // A balance equal to the cost is enough. With no card switched on the cost is 0, and an empty
    // selection still goes through the store step.
    if (GameState::Player->GetCoins(GameTime::Now()) < cost) {
        co_await NotEnoughGems();
    } else {
        co_await StoreSelection(std::move(result), cost);
    }
}

Task<> ExtraBoosterMatchOverlay::StoreSelection(ExtraBoosterOverlayResult result, int cost) {
    const std::string matchId = gameScreenView->Arguments().MatchId;
    LoadingOverlay overlay;
    co_await overlay.Shown();
    co_await Delay(500ms);
    const bool stored =
        co_await ServiceLocator::ZorbickGameManager->BuyExtraBoosters(matchId, result.ExtraBoostersAdded, cost);
    co_await overlay.Hide();
    if (!stored) {
        co_await AlertDialog::Display(Loc::alize("extra_booster_failed_header"),
                                      Loc::alize("extra_booster_failed_body"));
        // The overlay stays open and the task stays pending, so the player can press play again.
        co_return;
    }
    // Must come before deactivation, which triggers OnDisable; in the other order the caller would
    // receive its empty result.
    _chosen.TrySetResult(std::move(result));
    SetActive(false);
}

Task<> ExtraBoosterMatchOverlay::NotEnoughGems() {
    // Iterates over a copy because the loop suspends, and showing the overlay again meanwhile
    // would rebuild the member list.
    for (const auto& card : std::vector(activeExtraBoosterCards)) {
        co_await card->ChangeBoosterSelectionToggle(false);
    }
    if (IsVariant(Variant::ShopOnly)) {
        // Not awaited, so the busy flag is released while the shop is still open.
        WrapErrors(ShopDialog::Display(ShoppingContext::Coins, "out_of_gems_gameplay"));
        co_return;
    }
    Shake(noMoreGemsRow1Panel);
    co_await Delay(250ms);
    Shake(WatchAdButton);
}

Task<> ExtraBoosterMatchOverlay::BeginShowAd() {
    if (_isBusy) {
        co_return;
    }
    const ScopeGuard busy = HoldFlag(_isBusy);
    // Coins are granted only when the ad call reports true.
    if (co_await ShowAdForReward(SOURCE)) {
        co_await GrantAdReward(KnownETs::Coins, watchAdGemsRewardAmount, SOURCE);
    }
}

Task<> ExtraBoosterMatchOverlay::BeginPurchaseGems() {
    if (_isBusy) {
        co_return;
    }
    const ScopeGuard busy = HoldFlag(_isBusy);
    // Uses the same offer whose price is shown on the button, so the two must change together.
    co_await BuyFromPrompt(KnownETs::ExtraBoosterNoGemsOffer,
                           {.Location = "extra_booster_no_gems", .AlertWhenCancelled = true});
}

} // namespace glimmer
