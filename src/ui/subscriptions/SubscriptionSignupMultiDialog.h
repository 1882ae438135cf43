#pragma once

#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"
#include "ui/widgets/rewards/ShopBundleSingleItem.h"

namespace glimmer {

struct SubscriptionSignupMultiDialogParams {
    int WeeklyEntityTemplate = 0;
    int MonthlyEntityTemplate = 0;
    int AnnualEntityTemplate = 0;
    std::string BannerText;
};

/// The three plans of the subscription side by side, the weekly one chosen, with their prices, the care package and
/// the terms. It answers true when a plan was bought.
class SubscriptionSignupMultiDialog final : public Dialog<SubscriptionSignupMultiDialogParams, bool> {
public:
    static Task<bool> Display(int weeklyEntityTemplate, int monthlyEntityTemplate, int annualEntityTemplate,
                              std::string bannerText);

    void Close() override;
    void RenderBannerText(const std::string& text) { BannerTextLabel->SetText(text); }

private:
    enum class Plan { Weekly, Monthly, Annual };

    void Show() override;
    void OnCloseClicked() override;
    /// While the store works on a purchase the prompt stays, so that it answers what the player bought.
    void OnEscapePressed() override;
    void OnPlanTapped(Plan plan, bool activate);
    void OnContinueClicked();
    /// A plan that becomes the player's while the prompt shows, bought on another path (a purchase that the store
    /// redelivers, another device), leaves nothing to sign up for: the prompt goes, answering that it bought nothing.
    /// Its own purchase answers for itself.
    void OnSubscriptionStatusChanged(bool active);
    Task<> ActivateFreeTrial();

    int TemplateOf(Plan plan) const;
    void RenderWeeklyPromoPeriod();
    void RenderPrices();
    void RenderBundle();
    void RenderSelection();
    void RenderSubscriptionDetails();

    Element<TextLabel> BannerTextLabel{this, "bannerTextLabel"};
    Element<TextLabel> DisclaimerText{this, "disclaimerText"};
    Element<TextLabel> RewardsNameText{this, "rewardsNameText"};
    Element<TextLabel> RewardsTimingText{this, "rewardsTimingText"};
    Elements<ShopBundleSingleItem> BundleItems{this, "bundleItems"};
    Element<> WeeklySelected{this, "weeklySelected"};
    Element<> WeeklyUnselected{this, "weeklyUnselected"};
    Element<> MonthlySelected{this, "monthlySelected"};
    Element<> MonthlyUnselected{this, "monthlyUnselected"};
    Element<> AnnualSelected{this, "annualSelected"};
    Element<> AnnualUnselected{this, "annualUnselected"};
    Element<TextLabel> WeeklyPrice{this, "weeklyPrice"};
    Element<TextLabel> MonthlyPrice{this, "monthlyPrice"};
    Element<TextLabel> AnnualPrice{this, "annualPrice"};
    Element<TextLabel> WeeklyPromoPeriod{this, "weeklyPromoPeriod"};
    Element<> DisclaimerSection{this, "disclaimerSection"};
    Tap _weekly{this, "weeklyButton", [this] { OnPlanTapped(Plan::Weekly, false); }};
    Tap _monthly{this, "monthlyButton", [this] { OnPlanTapped(Plan::Monthly, false); }};
    Tap _annual{this, "annualButton", [this] { OnPlanTapped(Plan::Annual, false); }};
    Tap _continue{this, "continueButton", &SubscriptionSignupMultiDialog::OnContinueClicked};

    Plan _selected = Plan::Weekly;
    std::string _traceDescription;
    bool _isBuying = false;
};

} // namespace glimmer
