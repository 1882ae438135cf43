#pragma once

#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"
#include "ui/widgets/ProgressBar.h"

namespace glimmer {

struct PiggyBankDialogParams {
    /// What opened it: "carousel", "hud_pill" or "auto_popup".
    std::string Source;
};

/// How full the piggy bank is, from what amount on it can be bought, and its price. It shows the bank as it was when
/// it opened. Opened while the bank can be bought, it also restarts the wait of the automatic reminder.
class PiggyBankDialog final : public Dialog<PiggyBankDialogParams> {
public:
    static constexpr char SeenFlag[] = "PiggyBankDialog_Seen";

    static Task<> Display(std::string source);
    /// Whether the home tab's chain of prompts shows it now: the first time once the feature is unlocked, then only
    /// while the bank can be bought and its reminder is due.
    static bool ShouldAutoShow();

private:
    void Show() override;
    void OnHelpClicked();
    Task<> BeginPurchase();
    Task<> BeginPlayNow();

    struct Bank : LayoutStates<Bank> {
        static constexpr State Ready{"open"}, Filling{"default"};
    };

    Switch<Bank> BankSwitch{this, "stateSwitch"};
    Element<glimmer::ProgressBar> FillBar{this, "progressBar"};
    Element<> CoinAmountContainer{this, "coinAmountContainer"};
    Element<> PurchaseAmountContainer{this, "purchaseAmountContainer"};
    Element<TextLabel> CoinAmountText{this, "coinAmountText"};
    Element<TextLabel> FullCoinAmountText{this, "fullCoinAmountText"};
    Element<TextLabel> PurchaseCoinAmountText{this, "purchaseCoinAmountText"};
    Element<TextLabel> IapPriceText{this, "iapPriceText"};
    Tap _help{this, "helpButton", &PiggyBankDialog::OnHelpClicked};
    Tap _purchase{this, "purchaseButton", &PiggyBankDialog::BeginPurchase};
    Tap _play{this, "playButton", &PiggyBankDialog::BeginPlayNow};
    bool _isBusy = false;
};

/// How the piggy bank works.
class PiggyBankTutorialDialog final : public Dialog<> {
public:
    static Task<> Display() { return Open({"UI/Dialogs/PiggyBankTutorialDialog"}); }

private:
    void OnOkClicked() { Close(); }

    Tap _ok{this, "okButton", &PiggyBankTutorialDialog::OnOkClicked};
};

/// Tells that the next bank is a bigger one.
class PiggyBankPurchasedDialog final : public Dialog<> {
public:
    static Task<> Display() { return Open({"UI/Dialogs/PiggyBankPurchasedDialog"}); }

private:
    void OnOkClicked() { Close(); }

    Tap _ok{this, "okButton", &PiggyBankPurchasedDialog::OnOkClicked};
};

/// A shorter way to buy the bank, for a prompt of its own. Opening it restarts the reminder's wait.
class PiggyBankPurchaseDialog final : public Dialog<> {
public:
    static Task<> Display() { return Open({"UI/Dialogs/PiggyBankPurchaseDialog"}); }
    /// While the bank can be bought and its reminder is due.
    static bool ShouldShow();

private:
    void Show() override;
    Task<> OnPurchaseClicked();

    Element<TextLabel> BodyText{this, "bodyText"};
    Element<TextLabel> IapPriceText{this, "iapPriceText"};
    Tap _purchase{this, "purchaseButton", &PiggyBankPurchaseDialog::OnPurchaseClicked};
    bool _isBusy = false;
};

} // namespace glimmer
