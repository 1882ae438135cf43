/*
 * Runs the prompt that sells the three plans. Show draws everything from the parameters with the
 * weekly plan chosen, then listens for changes of the player's subscription status. A tap on a
 * plan changes _selected and redraws the marks and the terms, and the continue button buys
 * whatever is selected then. While _isBuying is set, the close button, escape and status changes
 * are ignored, so that the purchase itself closes the prompt with its result. Close ends the
 * listening and asks the banner back.
 */
#include "ui/subscriptions/SubscriptionSignupMultiDialog.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "content/EntityTemplateManager.h"
#include "engine/animation/Tween.h"
#include "engine/core/Logger.h"
#include "monetization/ads/MainAdBanner.h"
#include "monetization/iap/IIAPManager.h"
#include "player/Player.h"
#include "services/trace/Trace.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/subscriptions/SubscriptionDialogUtils.h"

namespace glimmer {
namespace {

constexpr Logger Log{"SubscriptionSignupMultiDialog"};

// The reward frequency that RenderBundle words as daily.
constexpr int DailySeconds = 86400;
constexpr float DisclaimerFadeSeconds = 0.5f;
constexpr float DisclaimerDelaySeconds = 0.5f;
constexpr float PunchSize = 0.2f;
constexpr float PunchSeconds = 0.35f;

const game::EntityTemplate& TemplateById(int etid) {
    return GameState::Player->RequireEntityTemplate(etid);
}

std::string NameOf(int etid) {
    return GameState::Player->Templates().GetEntityTemplateName(etid);
}

// Joins a price such as "$2.99" and the label of a 7-day plan into "$2.99/week".
std::string PriceText(int etid) {
    const game::EntityTemplate& plan = TemplateById(etid);
    return StoreFields(plan).LocalizedPrice + "/" + SubscriptionDialogUtils::GetDurationLabel(plan);
}

} // namespace

GLIMMER_SCRIPT(SubscriptionSignupMultiDialog);

Task<bool> SubscriptionSignupMultiDialog::Display(int weeklyEntityTemplate, int monthlyEntityTemplate,
                                                  int annualEntityTemplate, std::string bannerText) {
    return Open({"UI/Dialogs/SubscriptionSignupMultiDialog", /*IsSystemDialog=*/true},
                {weeklyEntityTemplate, monthlyEntityTemplate, annualEntityTemplate, std::move(bannerText)});
}

int SubscriptionSignupMultiDialog::TemplateOf(Plan plan) const {
    const SubscriptionSignupMultiDialogParams& plans = Parameters();
    switch (plan) {
    case Plan::Weekly:
        return plans.WeeklyEntityTemplate;
    case Plan::Monthly:
        return plans.MonthlyEntityTemplate;
    case Plan::Annual:
        return plans.AnnualEntityTemplate;
    }
    // Reached only by a value outside the enum, since the switch returns for all three plans.
    return plans.WeeklyEntityTemplate;
}

void SubscriptionSignupMultiDialog::Show() {
    const SubscriptionSignupMultiDialogParams& plans = Parameters();
    // Kept in a member so that a later dismissal is traced with the same three names as the offer.
    _traceDescription = fmt::format("{},{},{}", NameOf(plans.WeeklyEntityTemplate), NameOf(plans.MonthlyEntityTemplate),
                                    NameOf(plans.AnnualEntityTemplate));
    Trace::Log("Offered Subscription Multi " + _traceDescription);
    // Made transparent before the fade is set up, or the terms would be visible during the delay.
    // With a delay of 0.5 s and a fade of 0.5 s they are fully shown after one second.
    DisclaimerSection->SetAlpha(0);
    WrapErrors(Tweens::Fade(*DisclaimerSection, 1, DisclaimerFadeSeconds).SetDelay(DisclaimerDelaySeconds).Finished());
    if (MainAdBanner::Instance) {
        MainAdBanner::Instance->HideIfShown();
    }
    // Set before the rendering below, because RenderSelection and RenderSubscriptionDetails both
    // read it.
    _selected = Plan::Weekly;
    RenderPrices();
    RenderBundle();
    RenderWeeklyPromoPeriod();
    RenderBannerText(plans.BannerText);
    RenderSelection();
    RenderSubscriptionDetails();
    // Registered under this dialog's own pointer, which Close uses to remove it; a handler left
    // behind would be called on a dialog that is gone.
    GameState::Player->SubscriptionStatusChanged.Subscribe(
        this, [this](bool active) { OnSubscriptionStatusChanged(active); });
}

void SubscriptionSignupMultiDialog::RenderWeeklyPromoPeriod() {
    const int trialDays =
        TemplateById(Parameters().WeeklyEntityTemplate).components().iap().free_promotion_duration_days();
    // Without free days the label is emptied, so that no text from the layout or an earlier
    // rendering stays in it.
    if (trialDays < 1) {
        WeeklyPromoPeriod->SetText({});
        return;
    }
    // A layout may word the free days its own way.
    const Substitutions days{{"days", FormatGrouped(trialDays)}};
    const std::string key = Setting<std::string>("weeklyPromoPeriodLocKey");
    // Without a key from the layout, Loc::Count is given the number itself as well, to choose the
    // wording for that count. A key from the layout gets only the "days" substitution, so its text
    // has to suit whatever number comes.
    WeeklyPromoPeriod->SetText(key.empty() ? Loc::Count(LocalizationSheet::IAPLocalizationSheet,
                                                        "subscription_free_trial_days", trialDays, days)
                                           : Loc::alize(LocalizationSheet::IAPLocalizationSheet, key, days));
}

void SubscriptionSignupMultiDialog::RenderPrices() {
    WeeklyPrice->SetText(PriceText(Parameters().WeeklyEntityTemplate));
    MonthlyPrice->SetText(PriceText(Parameters().MonthlyEntityTemplate));
    AnnualPrice->SetText(PriceText(Parameters().AnnualEntityTemplate));
}

void SubscriptionSignupMultiDialog::RenderBundle() {
    const Player& player = *GameState::Player;
    std::vector<ShopBundleSingleItem*> cells(BundleItems.begin(), BundleItems.end());
    ShopBundleSingleItem::PopulateShopBundleItemsFromGrants(cells, player.GetSubscriptionOfferedGrants(),
                                                            {.IncludeX = false, .IncludeAdFree = true});
    // Only exactly 86400 seconds counts as daily. Any other frequency, 604800 for a week or 172800
    // for two days alike, gets the weekly name and timing.
    const bool isDaily = player.GetSubscriberRewardGrantFrequencySecondsOffered() == DailySeconds;
    RewardsNameText->SetText(
        Loc::alize(LocalizationSheet::Embedded, isDaily ? "daily_care_package" : "weekly_care_package"));
    RewardsTimingText->SetText(Loc::alize(LocalizationSheet::Embedded, isDaily ? "granted_daily" : "granted_weekly"));
}

// Each plan has two objects, one for each look, and exactly one of the pair is active. All six are
// set every time, so the previous choice needs no clearing.
void SubscriptionSignupMultiDialog::RenderSelection() {
    WeeklySelected->SetActive(_selected == Plan::Weekly);
    WeeklyUnselected->SetActive(_selected != Plan::Weekly);
    MonthlySelected->SetActive(_selected == Plan::Monthly);
    MonthlyUnselected->SetActive(_selected != Plan::Monthly);
    AnnualSelected->SetActive(_selected == Plan::Annual);
    AnnualUnselected->SetActive(_selected != Plan::Annual);
}

void SubscriptionSignupMultiDialog::RenderSubscriptionDetails() {
    SubscriptionDialogUtils::ShowDisclaimer(
        *DisclaimerText, SubscriptionDialogUtils::GetDisclaimerText(TemplateById(TemplateOf(_selected))));
}

void SubscriptionSignupMultiDialog::OnPlanTapped(Plan plan, bool activate) {
    // Tapping the plan that is already chosen redraws nothing and plays no animation, though it
    // can still go on to buy when activate is set.
    if (plan != _selected) {
        _selected = plan;
        RenderSelection();
        RenderSubscriptionDetails();
        // Picked after RenderSelection, which has just made this mark the active one, so the punch
        // plays on a visible object.
        GameObject& mark = plan == Plan::Weekly    ? *WeeklySelected
                           : plan == Plan::Monthly ? *MonthlySelected
                                                   : *AnnualSelected;
        Tweens::PunchScale(mark, PunchSize, PunchSeconds, 1, 1);
    }
    // The three plan buttons pass false, so they only choose; buying is left to the continue
    // button.
    if (activate) {
        WrapErrors(ActivateFreeTrial());
    }
}

void SubscriptionSignupMultiDialog::OnContinueClicked() {
    Log.Info("Activating free trial");
    WrapErrors(ActivateFreeTrial());
}

Task<> SubscriptionSignupMultiDialog::ActivateFreeTrial() {
    // A second tap while the store's sheet is up buys nothing.
    if (std::exchange(_isBuying, true)) {
        co_return;
    }
    // Created after the early return above, so that a second call, which leaves there, can't clear
    // the flag that the first one still holds.
    const ScopeGuard notBuying([this] { _isBuying = false; });
    // Read once, before the first await, so that the purchase and both traces name the same plan
    // even if _selected changes in the meantime.
    const int etid = TemplateOf(_selected);
    const std::string name = NameOf(etid);
    Trace::Log("Activating Subscription Single " + name);
    bool bought = false;
    {
        // The inner block ends the overlay's life before the prompt closes. Awaiting Shown lets it
        // come up before the store is asked.
        const LoadingOverlay overlay(Loc::alize(LocalizationSheet::Shop, "activating_subscription"));
        co_await overlay.Shown();
        bought =
            co_await ServiceLocator::IapManager->PurchaseSubscription(TemplateById(etid), "subscription_signup_multi");
    }
    Trace::Log((bought ? "Purchased Subscription Single " : "Failed Subscription Single ") + name);
    // A failed or cancelled purchase closes the prompt as well, with false; it doesn't return the
    // player to the plans.
    CloseWith(bought);
}

void SubscriptionSignupMultiDialog::OnEscapePressed() {
    if (!_isBuying) {
        Close();
    }
}

void SubscriptionSignupMultiDialog::OnCloseClicked() {
    if (_isBuying) {
        return;
    }
    ServiceLocator::Sound->PlayClip("PopupClose");
    Trace::Log("Dismiss Subscription Multi " + _traceDescription);
    CloseWith(false);
}

void SubscriptionSignupMultiDialog::OnSubscriptionStatusChanged(bool active) {
    // The status can turn active while this prompt's own purchase is still awaited. Closing here
    // would then answer false for a plan that was bought, so ActivateFreeTrial is left to answer.
    if (active && !_isBuying) {
        Trace::Log("Dismiss Subscription Multi " + _traceDescription);
        CloseWith(false);
    }
}

void SubscriptionSignupMultiDialog::Close() {
    // The prompt may be closed when the player is already gone, and then there is nothing to
    // unsubscribe from.
    if (GameState::Player) {
        GameState::Player->SubscriptionStatusChanged.Unsubscribe(this);
    }
    Dialog::Close();
    if (MainAdBanner::Instance) {
        MainAdBanner::Instance->ShowIfRequried();
    }
}

} // namespace glimmer
