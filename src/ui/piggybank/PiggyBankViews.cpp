/*
 * Shows the piggy bank outside its dialogs: as a pill on the home screen, a carousel card, a
 * picture by tier and the fill celebration. The first three subscribe in Awake to the player's
 * fill and reset events and read the manager's figures afresh on each, so they hold no copy of the
 * bank. The celebration runs only when asked, and its task ends when the animation reports its
 * end.
 */
#include "ui/piggybank/PiggyBankViews.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "events/ModelEventBus.h"
#include "monetization/piggybank/PiggyBankManager.h"
#include "player/Player.h"
#include "ui/piggybank/PiggyBankDialogs.h"

namespace glimmer {
namespace {

constexpr char FillingClip[] = "PiggyBankFill";
constexpr char FullClip[] = "PiggyBankFull";
/// What the layout's clips raise when they end.
constexpr char FinishedEvent[] = "finished";

/// Both the fills and the purchase change what a bank view shows.
template <class View>
void FollowTheBank(View* view, void (View::*render)()) {
    // The player has to be loaded by the time a view awakes, as the events are the player's own.
    GameState::Player->Events().Subscribe<game::PiggyBankFilledModelEvent>(view, render);
    GameState::Player->Events().Subscribe<game::PiggyBankResetModelEvent>(view, render);
}

/// The bar and the amount, as the pill and the carousel show them.
void RenderFill(glimmer::ProgressBar& bar, TextLabel& amount, const PiggyBankFigures& bank) {
    bar.Setup(bank.Shown, bank.FillAmount);
    amount.SetText(FormatGrouped(bank.Shown));
}

} // namespace

GLIMMER_SCRIPT(PiggyBankHUDButton);
GLIMMER_SCRIPT(PiggyBankCarouselItem);
GLIMMER_SCRIPT(PiggyBankStateSwitch);
GLIMMER_SCRIPT(PiggyBankCelebrationAnimation);

bool PiggyBankHUDButton::CanShow() {
    return PiggyBankManager::IsUnlocked() && PiggyBankManager::Figures().has_value();
}

void PiggyBankHUDButton::Awake() {
    FollowTheBank(this, &PiggyBankHUDButton::Setup);
}

void PiggyBankHUDButton::Setup() {
    const std::optional<PiggyBankFigures> bank = PiggyBankManager::Figures();
    // Without figures the pill keeps its last look; CanShow is what keeps it from being offered.
    if (!bank) {
        return;
    }
    RenderFill(*FillBar, *CoinAmountText, *bank);
    // Full is measured against the capacity, while the carousel goes by CanPurchase. A bank past
    // its purchase amount but below its capacity can thus be ready there and still filling here.
    StateSwitch.Set(bank->Shown < bank->FillAmount ? Fill::Filling : Fill::Full);
}

void PiggyBankHUDButton::OnClicked() {
    WrapErrors(PiggyBankDialog::Display("hud_pill"));
}

void PiggyBankCarouselItem::Awake() {
    FollowTheBank(this, &PiggyBankCarouselItem::Render);
}

void PiggyBankCarouselItem::Setup(std::shared_ptr<BaseScrollerCellData> item) {
    CarouselScrollerItem::Setup(std::move(item));
    Render();
}

void PiggyBankCarouselItem::Render() {
    const std::optional<PiggyBankFigures> bank = PiggyBankManager::Figures();
    if (!bank) {
        return;
    }
    RenderFill(*FillBar, *CoinAmountText, *bank);
    StateSwitch.Set(bank->CanPurchase ? Bank::Ready : Bank::Filling);
    // A negative count of fills needed is shown as 0.
    BodyText->SetText(Loc::alize("piggy_bank_carousel", {{"amt", FormatGrouped(std::max(bank->FillsNeeded, 0))}}));
}

void PiggyBankCarouselItem::OnClicked() {
    WrapErrors(PiggyBankDialog::Display("carousel"));
}

void PiggyBankStateSwitch::Awake() {
    FollowTheBank(this, &PiggyBankStateSwitch::Setup);
}

void PiggyBankStateSwitch::Setup() {
    // The state's name is built from the tier: tier 2 gives "2", or "2_full" once the bank is
    // full. A new tier needs both states in the layout.
    TierSwitch->SetState(std::to_string(PiggyBankManager::GetTier()) + (PiggyBankManager::IsFull() ? "_full" : ""));
}

void PiggyBankCelebrationAnimation::Awake() {
    PigAnimator->AnimationEvent.Subscribe(this, &PiggyBankCelebrationAnimation::OnAnimationFinished);
}

// Expects the fill to be booked already, as the match end does by awaiting it first. Answers false
// at once if there are no figures, else true when the clip has finished.
Task<bool> PiggyBankCelebrationAnimation::Play() {
    const std::optional<PiggyBankFigures> bank = PiggyBankManager::Figures();
    if (!bank) {
        co_return false;
    }
    AmountLabel->SetText("+" + FormatGrouped(bank->AmountPerFill));
    // The fill has been booked: the bank was below its capacity before it.
    const bool filling = bank->Amount - bank->AmountPerFill < bank->FillAmount;
    // With a capacity of 1000 and 100 per fill, an amount of 1000 was 900 before and plays the
    // filling clip; 1100 was already 1000 and plays the full one.
    const char* clip = filling ? FillingClip : FullClip;
    // Each play gets a new promise, since a finished one cannot be fulfilled again. It and its
    // task are in place before the clip starts, so the end event finds them.
    _promise = {};
    const Task<bool> finished = _promise.GetTask();
    PigAnimator->Play(clip);
    ServiceLocator::Sound->PlayClip(clip);
    Stats::Count(StatsAction::piggy_filling, {{StatsProp::full, filling}});
    co_return co_await finished;
}

void PiggyBankCelebrationAnimation::OnAnimationFinished(const std::string& event) {
    // Other events raised by the clip are passed over, so they don't end the wait early.
    if (event == FinishedEvent) {
        _promise.TrySetResult(true);
    }
}

} // namespace glimmer
