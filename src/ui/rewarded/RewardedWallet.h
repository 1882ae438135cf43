#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLabel.h"
#include "services/rewarded/RewardedCommands.h"
#include "ui/framework/BaseDialog.h"

#include <optional>

// The money side of the rewarded-play programme: the wallet, the payout choices and the cash-out dialogs.
namespace glimmer {

/// The current balance in pennies, 0 without a programme user.
int RewardedBalance();
/// The content's minimum cash-out in pennies, 0 without content.
int RewardedMinimumCashout();

/// The balance in dollars, with a badge once it reaches the minimum cash-out. `UI/Rewarded/RewardedAppWalletWidget`
class RewardedAppWalletWidget final : public Behaviour {
public:
    void Init() { SetToCurrentValue(); }
    void SetToCurrentValue();
    /// Counts from what it shows to the balance.
    void TweenToCurrentValue(float duration);
    void TweenToValue(int pennies, float duration);
    void SetValueManual(int pennies);
    /// Never shows less than 0.
    void SetAmount(int amount);
    int CurrentRenderedAmount() const { return _currentRenderedAmount; }
    int GetCurrentRenderedAmount() const { return _currentRenderedAmount; }
    void KillTween() { _tween.Kill(); }

protected:
    void OnEnable() override;

private:
    Element<TextLabel> WalletLabel{this, "walletLabel"};
    Element<> Badge{this, "badge"};

    Tween _tween;
    int _currentRenderedAmount = 0;
};

/// One payout choice of the tab's cash-out panel: a gift-card product, or a campaign. Tapping it opens the cash-out
/// dialog once the balance meets the choice's minimum. `UI/Rewarded/RewardedAppCashOutProductView`
class RewardedAppCashOutProductView final : public Behaviour {
public:
    struct IconLook : LayoutStates<IconLook> {
        static constexpr State Tremendous{"tremendous"};
    };

    void Init(std::string campaignId, int minUsdPennies);
    void Init(TremendousProduct product);
    void OnProductClicked();

private:
    Task<> LoadProductIcon();

    Element<TextLabel> ProductName{this, "productName", Presence::Optional};
    Element<TextLabel> MinUsdLabel{this, "minUsdLabel"};
    Element<Image> ProductIcon{this, "productIcon", Presence::Optional};
    Switch<IconLook> ProductIconSwitch{this, "productIconSwitch", Presence::Optional};
    Tap _button{this, "button", &RewardedAppCashOutProductView::OnProductClicked};

    std::optional<TremendousProduct> _product;
    std::optional<std::string> _campaignId;
    int _minUsdPennies = 0;
};

struct RewardedAppCashoutDialogParams {
    std::optional<TremendousProduct> SingleProduct;
    /// The campaign of whichever campaign choice opened the dialog, the donation included.
    std::optional<std::string> MultiProductCampaignId;
};

/// Asks for the full name and e-mail address, orders the payout and tells how it went.
/// `UI/Rewarded/RewardedAppCashoutDialog`
class RewardedAppCashoutDialog final : public Dialog<RewardedAppCashoutDialogParams, bool> {
public:
    static constexpr char Asset[] = "UI/Rewarded/RewardedAppCashoutDialog";

    static Task<bool> Display(std::optional<TremendousProduct> product, std::optional<std::string> campaignId);

    void OnCashoutClicked();

private:
    void Show() override;
    Task<> WithdrawAsync(std::string email, std::string fullName);
    std::string ChoiceType() const;

    Element<TextLabel> UsdBalance{this, "usdBalance"};
    Element<TextInput> NameInput{this, "nameInput"};
    Element<TextInput> EmailInput01{this, "emailInput01"};
    Element<TextInput> EmailInput02{this, "emailInput02"};
    Element<TextLabel> ErrorText{this, "errorText"};
    Tap _cashout{this, "cashoutButton", &RewardedAppCashoutDialog::OnCashoutClicked};

    bool _isBusy = false;
};

struct RewardedAppCashoutSuccessDialogParams {
    int UsdPennies = 0;
    bool RequiresApproval = false;
};

/// Confirms an order, with a note when it waits for approval. `UI/Rewarded/RewardedAppCashoutSuccessDialog`
class RewardedAppCashoutSuccessDialog final : public Dialog<RewardedAppCashoutSuccessDialogParams, bool> {
public:
    static Task<bool> Display(int usdPennies, bool requiresApproval) {
        return Open({"UI/Rewarded/RewardedAppCashoutSuccessDialog"}, {usdPennies, requiresApproval}, false);
    }

private:
    void Show() override;

    Element<TextLabel> UsdText{this, "usdText"};
    Element<> RequiresApproval{this, "requiresApproval"};
    Tap _ok{this, "okButton", &RewardedAppCashoutSuccessDialog::OnCloseClicked};
};

} // namespace glimmer
