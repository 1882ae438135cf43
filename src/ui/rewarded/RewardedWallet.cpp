/*
 * Shows the player's balance and carries a cash-out from a product tile to its result. A tile
 * checks its own minimum and opens the cash-out dialog with either a product or a campaign id; the
 * dialog checks the name and email, stores them if they changed and passes them to WithdrawAsync.
 * That coroutine places the order behind a loading screen, counts the outcome, tells the player,
 * and then raises the completion event for listeners such as the tab. Amounts are whole US pennies
 * throughout.
 */
#include "ui/rewarded/RewardedWallet.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "commands/rewarded/RewardedAppCommands.h"
#include "common/ExactMath.h"
#include "common/StringUtils.h"
#include "common/Text.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "monetization/rewarded/RewardedPlayManager.h"
#include "player/Player.h"
#include "services/social/ImageCache.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/framework/LoadingScreen.h"

namespace glimmer {
namespace {

constexpr Logger Log{"RewardedWallet"};

constexpr char MultiProductType[] = "multi-product";

std::string MinimumText(int pennies) {
    return Loc::alize("rewarded_minimum_label", {{"amount", FormatGroupedUsdPennies(pennies)}});
}

/// What the player is told of an order that failed: no answer, a refusal with the service's code, or an answer that
/// could not be read.
std::string WithdrawalFailure(int code) {
    switch (code) {
    case RewardedErrorCodes::RequestTimedOutErrorCode:
        return Loc::alize("rewarded_error_connection_body");
    // OK can reach this point because the order also counts as failed when the response is absent
    // or itself reports no success.
    case RewardedErrorCodes::OK:
    case RewardedErrorCodes::ResponseParseError:
        return Loc::alize("rewarded_error_body");
    case RewardedErrorCodes::RegionLocked:
        return Loc::alize("rewarded_error_region_body");
    default:
        return Loc::alize("rewarded_error_refused_body", {{"code", std::to_string(code)}});
    }
}

} // namespace

GLIMMER_SCRIPT(RewardedAppWalletWidget);
GLIMMER_SCRIPT(RewardedAppCashOutProductView);
GLIMMER_SCRIPT(RewardedAppCashoutDialog);
GLIMMER_SCRIPT(RewardedAppCashoutSuccessDialog);

int RewardedBalance() {
    const auto user = RewardedPlayManager::ActiveUser();
    // No user reads as a balance of zero, so callers need no check of their own.
    return user ? user->USDPenniesBalance() : 0;
}

int RewardedMinimumCashout() {
    const auto* component =
        ServiceLocator::RewardedPlay ? ServiceLocator::RewardedPlay->RewardedAppComponent() : nullptr;
    // Without a component the minimum is zero, which any balance of zero or more meets.
    return component ? component->min_cashout_usd_pennies() : 0;
}

// The wallet

void RewardedAppWalletWidget::OnEnable() {
    if (RewardedPlayManager::ActiveUser()) {
        SetToCurrentValue();
    } else {
        // Without a user the widget switches itself off instead of showing a zero balance.
        SetActive(false);
    }
}

void RewardedAppWalletWidget::SetToCurrentValue() {
    // A running count would otherwise overwrite the amount at its next step.
    KillTween();
    SetAmount(RewardedBalance());
}

void RewardedAppWalletWidget::TweenToCurrentValue(float duration) {
    TweenToValue(RewardedBalance(), duration);
}

void RewardedAppWalletWidget::TweenToValue(int pennies, float duration) {
    KillTween();
    // The start is copied because SetAmount changes _currentRenderedAmount at every step; reading
    // the field instead would make the steps build on each other. Counting from the amount on
    // screen also lets a new tween take over from an interrupted one without a jump. From 200 to
    // 500, an eased progress of 0.5 shows 350.
    const auto count = [this, from = _currentRenderedAmount, to = pennies](float progress) {
        SetAmount(RoundToInt(std::lerp(static_cast<double>(from), static_cast<double>(to), double{progress})));
    };
    _tween = Tweens::Value(*this, 0, 1, duration, count).SetEase(Ease::OutSine);
}

void RewardedAppWalletWidget::SetValueManual(int pennies) {
    KillTween();
    SetAmount(pennies);
}

void RewardedAppWalletWidget::SetAmount(int amount) {
    // Every change of the amount passes through here, which keeps label and badge in agreement.
    // The badge follows the amount shown, not the real balance, so during a count it appears as
    // the number reaches the minimum.
    _currentRenderedAmount = std::max(amount, 0);
    WalletLabel->SetText(FormatUsdPennies(_currentRenderedAmount));
    Badge->SetActive(_currentRenderedAmount >= RewardedMinimumCashout());
}

// A payout choice

void RewardedAppCashOutProductView::Init(std::string campaignId, int minUsdPennies) {
    // Each Init fills only its own choice, campaign or product, and OnProductClicked tells the two
    // kinds of tile apart by which one is set.
    _campaignId = std::move(campaignId);
    _minUsdPennies = minUsdPennies;
    MinUsdLabel->SetText(MinimumText(minUsdPennies));
}

void RewardedAppCashOutProductView::Init(TremendousProduct product) {
    // The minimum and the name are read before the product is moved into the field; from there on
    // only _product may be used.
    _minUsdPennies = product.MinUsdPennies;
    MinUsdLabel->SetText(MinimumText(_minUsdPennies));
    if (ProductName) {
        ProductName->SetText(product.Name);
    }
    _product = std::move(product);
    const auto& config = ServiceLocator::RewardedPlay ? ServiceLocator::RewardedPlay->Config() : nullptr;
    const bool custom = config && config->RewardGiftCardConfig && config->RewardGiftCardConfig->UseCustomProductIcons;
    // The built-in icon is used only when the configuration asks for it and the switch has a state
    // named after this product's id. In that case no image is downloaded; otherwise the general
    // look is set and the logo is loaded.
    if (custom && ProductIconSwitch && ProductIconSwitch->HasState(_product->ProductId)) {
        // A state that the data names is passed as it is.
        ProductIconSwitch->SetState(_product->ProductId);
        return;
    }
    SafeSetState(ProductIconSwitch, IconLook::Tremendous);
    WrapErrors(LoadProductIcon());
}

Task<> RewardedAppCashOutProductView::LoadProductIcon() {
    const std::optional<TremendousProductImage> logo = _product ? _product->GetLogo() : std::nullopt;
    if (!logo) {
        // A product without a logo hides its icon, whereas a missing image cache or a failed load
        // leaves the icon as it was.
        if (ProductIcon) {
            ProductIcon->SetActive(false);
        }
        co_return;
    }
    if (!ServiceLocator::ImageCache) {
        co_return;
    }
    const Texture texture = co_await ServiceLocator::ImageCache->LoadImage(logo->ImageUrl);
    if (texture && ProductIcon) {
        ProductIcon->SetTexture(texture);
    }
}

void RewardedAppCashOutProductView::OnProductClicked() {
    // A minimum of zero or less sets no limit. With a minimum of 500, a balance of 499 gets the
    // alert and 500 goes on to the dialog.
    if (_minUsdPennies > 0 && RewardedBalance() < _minUsdPennies) {
        WrapErrors(AlertDialog::Display(Loc::alize("rewarded_oops"), Loc::alize("rewarded_product_minimum_body"),
                                        Loc::alize("rewarded_ok"), false));
        return;
    }
    // A product takes precedence over a campaign, and a tile that was given neither ignores the
    // tap.
    if (_product) {
        WrapErrors(RewardedAppCashoutDialog::Display(_product, std::nullopt));
    } else if (_campaignId) {
        WrapErrors(RewardedAppCashoutDialog::Display(std::nullopt, _campaignId));
    }
}

// The cash-out dialog

Task<bool> RewardedAppCashoutDialog::Display(std::optional<TremendousProduct> product,
                                             std::optional<std::string> campaignId) {
    return Open({Asset}, {std::move(product), std::move(campaignId)}, false);
}

std::string RewardedAppCashoutDialog::ChoiceType() const {
    // A campaign has no product name, so the statistics get a fixed type for it.
    return Parameters().SingleProduct ? Parameters().SingleProduct->Name : MultiProductType;
}

void RewardedAppCashoutDialog::Show() {
    UsdBalance->SetText(FormatUsdPennies(RewardedBalance()));
    ErrorText->SetText("");
    _isBusy = false;
    const game::Player& record = GameState::Player->Record();
    // Only the first email field is filled in from the record. The second is left to the player,
    // so that the comparison on cash-out still catches a wrong address.
    if (!record.rewarded_app_email().empty()) {
        EmailInput01->SetText(record.rewarded_app_email());
    }
    if (!record.rewarded_app_name().empty()) {
        NameInput->SetText(record.rewarded_app_name());
    }
    Stats::Count(StatsAction::cashout_request, StatsProp::type, ChoiceType());
}

void RewardedAppCashoutDialog::OnCashoutClicked() {
    if (_isBusy) {
        return;
    }
    ErrorText->SetText("");
    const std::string fullName = Trim(NameInput->Text());
    if (fullName.empty()) {
        ErrorText->SetText(Loc::alize("rewarded_invalid_name"));
        return;
    }
    const std::string email = Trim(EmailInput01->Text());
    // Compared before the test for emptiness: one empty field counts as a mismatch, and only two
    // empty ones reach the message about a missing address. Spaces around either address do not
    // matter.
    if (email != Trim(EmailInput02->Text())) {
        ErrorText->SetText(Loc::alize("rewarded_email_mismatch"));
        return;
    }
    if (email.empty()) {
        ErrorText->SetText(Loc::alize("rewarded_email_missing"));
        return;
    }
    if (!IsValidEmail(email)) {
        ErrorText->SetText(Loc::alize("rewarded_email_invalid"));
        return;
    }
    const game::Player& record = GameState::Player->Record();
    // The details are stored only when they differ from the record. The order does not wait for
    // this command, and its outcome has no effect on it.
    if (fullName != record.rewarded_app_name() || email != record.rewarded_app_email()) {
        WrapErrors(Enqueue(RewardedAppDetailsCommand::Create({.Email = email, .Name = fullName})));
    }
    // Busy from the tap on, so that a second tap finds the order under way.
    _isBusy = true;
    WrapErrors(WithdrawAsync(email, fullName));
}

Task<> RewardedAppCashoutDialog::WithdrawAsync(std::string email, std::string fullName) {
    _isBusy = true;
    // Clears the flag if the order throws, so that the player can try again from the dialog, which
    // stays open in that case.
    const ScopeGuard idle([this] { _isBusy = false; });
    const std::string productId = Parameters().SingleProduct ? Parameters().SingleProduct->ProductId : "";
    // Read before the order, since the balance may change once it goes through; the statistics and
    // the success dialog report this amount.
    const int amount = RewardedBalance();
    const std::string type = ChoiceType();

    co_await LoadingScreen::Display(Loc::alize("refreshing_title"), Loc::alize("refreshing_body"),
                                    "SceneElements/LoadingScreen");
    // An error on the way must not leave the loading screen up.
    bool hidden = false;
    const ScopeGuard cover([&hidden] {
        if (!hidden) {
            LoadingScreen::HideImmediate();
        }
    });
    // A campaign order sends no product id at all, not an empty one.
    const RewardedCommandResult<WithdrawResponse> order = co_await ServiceLocator::RewardedPlay->Withdraw(
        std::move(email), std::move(fullName), Parameters().MultiProductCampaignId,
        productId.empty() ? std::nullopt : std::optional(productId));
    co_await LoadingScreen::Hide();
    hidden = true;

    const std::shared_ptr<WithdrawResponse>& response = order.Response;
    // Success has two levels: the request must have gone through and the service must have
    // accepted the order. A readable refusal therefore takes the failure branch.
    if (order.Successful && response && response->Successful) {
        Stats::Count(StatsAction::gp_cashout_select, {{StatsProp::type, type},
                                                      {StatsProp::usd_pennies, amount},
                                                      {StatsProp::order_id, response->OrderId},
                                                      {StatsProp::success, true}});
        Stats::Count(
            StatsAction::cashout_completed,
            {{StatsProp::type, type}, {StatsProp::usd_pennies, amount}, {StatsProp::order_id, response->OrderId}});
        if (ServiceLocator::RewardedPlay) {
            // Raised before the success dialog opens, while OnCashoutCompleted waits until the
            // player has dismissed it.
            ServiceLocator::RewardedPlay->OnWithdrawSuccess.Raise();
        }
        co_await RewardedAppCashoutSuccessDialog::Display(amount, response->RequiresApproval);
    } else {
        Log.Warn("A cash-out of {} pennies failed with code {}", amount, order.ErrorCode);
        Stats::Count(StatsAction::gp_cashout_select,
                     {{StatsProp::type, type}, {StatsProp::usd_pennies, amount}, {StatsProp::success, false}});
        Stats::Count(StatsAction::cashout_failed, StatsProp::type, type);
        co_await AlertDialog::Display(Loc::alize("rewarded_error_title"), WithdrawalFailure(order.ErrorCode),
                                      Loc::alize("rewarded_ok"), true);
    }
    // Lowered by hand because the scope guard would do so only at the end of the coroutine, after
    // the listeners have run.
    _isBusy = false;
    if (ServiceLocator::RewardedPlay) {
        // Raised after a failed order too, so the tab closes its panel and refreshes in both
        // cases.
        ServiceLocator::RewardedPlay->OnCashoutCompleted.Raise();
    }
    Close();
}

// The success dialog

void RewardedAppCashoutSuccessDialog::Show() {
    RequiresApproval->SetActive(Parameters().RequiresApproval);
    // This is the balance from before the order, as WithdrawAsync passed it in, not what is left
    // now.
    UsdText->SetText(FormatUsdPennies(Parameters().UsdPennies));
}

} // namespace glimmer
