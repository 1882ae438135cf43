/*
 * Runs the dialogs that show the piggy bank, sell it and lead into a match. Both selling dialogs
 * take their figures and price from the manager as they open, and share one purchase path that
 * ends in the celebration. The main dialog shows itself once when the feature is new and later
 * follows the reminder, and the short one follows the reminder alone. Opening either of them moves
 * that reminder on, the main one only while the bank can be bought.
 */
#include "ui/piggybank/PiggyBankDialogs.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "commands/account/FlagCommands.h"
#include "common/Culture.h"
#include "common/Timestamps.h"
#include "engine/core/ScopeGuard.h"
#include "game/ZorbickGameManager.h"
#include "game/matches/GameMatchManager.h"
#include "monetization/iap/IIAPManager.h"
#include "monetization/piggybank/PiggyBankManager.h"
#include "player/Player.h"
#include "services/matches/Match.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/rewards/CelebrationDialogs.h"
#include "ui/prompts/PromptPurchase.h"
#include "ui/shop/ShopDialog.h"

namespace glimmer {
namespace {

constexpr char PlaySource[] = "piggy_bank_dialog";

/// Whether the bank can be bought and its reminder, if any, is due.
bool IsReminderDue() {
    // The state is read through without a check of its own, so both callers make sure first that
    // there is one. A state without a reminder time counts as due.
    const std::optional<game::PiggyBankState> state = PiggyBankManager::GetState();
    return PiggyBankManager::CanPurchase() && (!state->has_next_purchase_reminder_at() ||
                                               GameTime::Now() >= ToDateTime(state->next_purchase_reminder_at()));
}

/// The price of the bank's product as the store gives it, or nothing without one.
std::string PriceText() {
    // Each step needs the one before it: state, component, then product template. If one is
    // missing the text is empty and the store is not asked.
    const std::optional<game::PiggyBankState> state = PiggyBankManager::GetState();
    const game::PiggyBankComponent* bank = state ? PiggyBankManager::GetComponent(*GameState::Player, *state) : nullptr;
    const game::EntityTemplate* product = bank ? GameState::Player->GetEntityTemplateById(bank->iap_etid()) : nullptr;
    return product ? StoreFields(*product).LocalizedPrice : std::string();
}

/// Buys the bank, and celebrates what the purchase paid above everything. Answers whether it was bought.
/// As in the shop, a store that is not there and a sheet that was cancelled are said so.
Task<bool> PurchaseAndCelebrate() {
    // Nothing has been bought when this answers false, so the callers keep their dialog open and
    // the player can try again.
    if (!co_await ShopDialog::CheckIAPNotLoaded()) {
        co_return false;
    }
    // Not const, because the grants are moved out into the celebration.
    PurchaseResult paid = co_await ServiceLocator::PiggyBank->Purchase();
    if (!paid.Successful) {
        co_await ShopDialog::AlertUnlessBought(paid.ErrorReason);
        co_return false;
    }
    co_await IAPCelebrationDialog::Display(std::move(paid.Grants), /*isSystemDialog=*/true);
    co_return true;
}

} // namespace

GLIMMER_SCRIPT(PiggyBankDialog);
GLIMMER_SCRIPT(PiggyBankTutorialDialog);
GLIMMER_SCRIPT(PiggyBankPurchasedDialog);
GLIMMER_SCRIPT(PiggyBankPurchaseDialog);

Task<> PiggyBankDialog::Display(std::string source) {
    return Open({"UI/Dialogs/PiggyBankDialog"}, {.Source = std::move(source)});
}

bool PiggyBankDialog::ShouldAutoShow() {
    if (!PiggyBankManager::IsUnlocked() || !PiggyBankManager::GetState()) {
        return false;
    }
    // The flag is set by Show, so this first showing does not wait until the bank can be bought.
    // Later ones fall through to the reminder.
    if (GameState::Player->GetFlag(SeenFlag) <= 0) {
        return true;
    }
    return IsReminderDue();
}

void PiggyBankDialog::Show() {
    // The figures are taken once, so the bar, the labels and the offsets agree with each other
    // even if the bank changes while the dialog is open.
    const std::optional<PiggyBankFigures> bank = PiggyBankManager::Figures();
    if (!bank) {
        Close();
        return;
    }
    BankSwitch.Set(bank->CanPurchase ? Bank::Ready : Bank::Filling);
    FillBar->Setup(bank->Shown, bank->FillAmount);
    CoinAmountText->SetText(FormatGrouped(bank->Shown));
    FullCoinAmountText->SetText(FormatGrouped(bank->FillAmount));
    PurchaseCoinAmountText->SetText(FormatGrouped(bank->PurchaseAmount));
    const auto fraction = [&](int amount) {
        // A capacity of 0 gives 0 instead of a division by zero. With 300 shown of 1200 the
        // fraction is 0.25.
        return bank->FillAmount > 0 ? static_cast<float>(amount) / static_cast<float>(bank->FillAmount) : 0.0F;
    };
    // Only the height follows the bar; the sideways place set in the layout is kept. The first
    // label marks the present amount, the second the amount from which the bank can be bought.
    CoinAmountContainer->SetAnchoredPosition(
        {CoinAmountContainer->AnchoredPosition().X, FillBar->GetProgressBarHeight(fraction(bank->Shown))});
    PurchaseAmountContainer->SetAnchoredPosition(
        {PurchaseAmountContainer->AnchoredPosition().X, FillBar->GetProgressBarHeight(fraction(bank->PurchaseAmount))});
    DrawStorePrices(*this, [this] { IapPriceText->SetText(PriceText()); });
    Stats::Count(StatsAction::piggy_view_ui,
                 {{StatsProp::filled_by, fraction(bank->Shown)}, {StatsProp::trigger, Parameters().Source}});

    if (bank->CanPurchase) {
        WrapErrors(ServiceLocator::PiggyBank->ResetPurchaseReminder());
    }
    // Set on each opening, whatever opened it, so a player who came from the carousel or the pill
    // does not get the first-time popup as well.
    WrapErrors(Enqueue(SetFlagCommand::Create({.FlagName = SeenFlag, .FlagValue = 1})));
}

void PiggyBankDialog::OnHelpClicked() {
    WrapErrors(PiggyBankTutorialDialog::Display());
}

Task<> PiggyBankDialog::BeginPurchase() {
    if (_isBusy) {
        co_return;
    }
    // The flag is shared with BeginPlayNow, so a tap on either button is ignored while the other
    // is at work. The guard lives until the coroutine ends, which covers the early return too.
    const ScopeGuard busy = HoldFlag(_isBusy);
    if (!co_await PurchaseAndCelebrate()) {
        co_return;
    }
    Close();
    // The tier is read after the purchase, so it is that of the new bank. The follow-up opens only
    // above tier 1, once this dialog has been told to close.
    if (PiggyBankManager::GetTier() > 1) {
        co_await PiggyBankPurchasedDialog::Display();
    }
}

Task<> PiggyBankDialog::BeginPlayNow() {
    if (_isBusy) {
        co_return;
    }
    const ScopeGuard busy = HoldFlag(_isBusy);
    // A match that is already there to play goes first, and a new one is begun only without it.
    // The dialog closes after either has been awaited.
    if (const std::optional<std::string> match = ServiceLocator::ZorbickGameManager->MatchToPlay()) {
        co_await ServiceLocator::ZorbickGameManager->BeginPlayMatch(*match, PlaySource);
    } else {
        co_await ServiceLocator::ZorbickGameManager->BeginPlayNewMatch(true, PlaySource, false);
    }
    Close();
}

bool PiggyBankPurchaseDialog::ShouldShow() {
    // The state is checked first because IsReminderDue reads it without checking.
    return PiggyBankManager::GetState() && IsReminderDue();
}

void PiggyBankPurchaseDialog::Show() {
    const std::optional<PiggyBankFigures> bank = PiggyBankManager::Figures();
    if (!bank) {
        Close();
        return;
    }
    BodyText->SetText(Loc::alize("piggy_bank_purchase_body", {{"amount", FormatGrouped(bank->Shown)}}));
    DrawStorePrices(*this, [this] { IapPriceText->SetText(PriceText()); });
    // Needs no CanPurchase check like the main dialog's, as ShouldShow has already asked for it.
    WrapErrors(ServiceLocator::PiggyBank->ResetPurchaseReminder());
}

Task<> PiggyBankPurchaseDialog::OnPurchaseClicked() {
    if (_isBusy) {
        co_return;
    }
    const ScopeGuard busy = HoldFlag(_isBusy);
    // A cancelled or failed purchase leaves the dialog open.
    if (co_await PurchaseAndCelebrate()) {
        Close();
    }
}

} // namespace glimmer
