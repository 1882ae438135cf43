#pragma once

#include "base/analytics/Stats.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "monetization/xpromo/XPromo.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

struct XPromoDialogParams {
    XPromo Promotion;
};

/// Advertises another of our apps, in the design that the promotion names, and rewards following its link. It records
/// the impression as it opens, and answers whether the player accepted.
class XPromoDialog final : public Dialog<XPromoDialogParams, bool> {
public:
    /// A promotion whose design is not packaged answers false at once.
    static Task<bool> Display(XPromo promotion);

    /// The rising rewards, a second after the accept, when the dialog has gone.
    static Task<bool> BeginFlyup(XPromo promotion);

    void Close() override;

private:
    void Show() override;
    Task<bool> LoadSplash();
    void ShowDetails();
    void OnOkClicked();
    void CountAction(StatsAction action) const;
    static void CountAction(StatsAction action, std::int64_t id, std::int64_t toAppId);
    const XPromo& Promotion() const { return Parameters().Promotion; }

    Element<TextLabel> TitleText{this, "titleText"};
    Element<TextLabel> HeaderText1{this, "headerText1"};
    Element<TextLabel> HeaderText2{this, "headerText2"};
    Element<TextLabel> RewardPrefix{this, "rewardPrefix"};
    Element<TextLabel> RewardSuffix{this, "rewardSuffix"};
    Element<TextLabel> RewardCTA{this, "rewardCta"};
    Element<TextLabel> InlineRewardAmount{this, "inlineRewardAmount"};
    Element<TextLabel> BadgeRewardAmount{this, "badgeRewardAmount"};
    Element<> RewardGroup{this, "rewardGroup"};
    Element<> Badge{this, "badge"};
    Element<> OkButton{this, "okButton"};
    Element<Image> SplashImage{this, "splashImage"};
    Element<> InlineIconContainer{this, "inlineIconContainer"};
    Element<> BadgeIconContainer{this, "badgeIconContainer"};
    Tap _ok{this, "okButton", &XPromoDialog::OnOkClicked};

    bool _didClickOk = false;
};

} // namespace glimmer
