#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Element.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "schema/model_events.pb.h"
#include "services/rewarded/RewardedRecords.h"
#include "ui/framework/BaseDialog.h"

// The programme's celebration, introduction and progressive-bar dialogs.
namespace glimmer {

class RewardedAppWalletWidget;
class RewardedTabContentOfferCellView;

struct RewardedAppOfferCelebrateDialogParams {
    std::shared_ptr<const RewardedAppOffer> Offer;
};

/// Celebrates a completed offer with its value and the next one or two offers of its app.
/// `UI/Rewarded/RewardedAppOfferCelebrateDialog`
class RewardedAppOfferCelebrateDialog final : public Dialog<RewardedAppOfferCelebrateDialogParams, bool> {
public:
    static Task<bool> Display(std::shared_ptr<const RewardedAppOffer> offer) {
        return Open({"UI/Rewarded/RewardedAppOfferCelebrateDialog"}, {std::move(offer)}, false);
    }

    /// The next eligible offers of the celebrated offer's app, while that app is visible.
    static std::pair<std::shared_ptr<const RewardedAppOffer>, std::shared_ptr<const RewardedAppOffer>>
    GetNextTwoOffers(const RewardedAppOffer& offer);

private:
    void Show() override;

    Element<TextLabel> OfferTitle{this, "offerTitle"};
    Element<TextLabel> OfferValueUsd{this, "offerValueUsd"};
    Element<RewardedTabContentOfferCellView> CompletedOffer{this, "completedOffer"};
    Element<RewardedTabContentOfferCellView> NextOffer01{this, "nextOffer01"};
    Element<RewardedTabContentOfferCellView> NextOffer02{this, "nextOffer02"};
    Elements<> OtherOfferObjects{this, "otherOfferObjects"};
    Tap _ok{this, "okButton", &RewardedAppOfferCelebrateDialog::OnCloseClicked};
};

/// Introduces the programme with what the player can earn now. `UI/Rewarded/RewardedAppTutorialDialog`
class RewardedAppTutorialDialog final : public Dialog<> {
public:
    static constexpr char kRewardedAppTutorialSeen[] = "rewarded_app_tutorial_seen";

    static bool ShouldDisplay();
    static void Display() { WrapErrors(Open({"UI/Rewarded/RewardedAppTutorialDialog"})); }
    /// The pennies that the visible offers not yet completed are worth; nothing without a usable rate.
    static std::optional<int> EarnablePennies();

    void Close() override;

private:
    void Show() override;

    Element<TextLabel> UsdValue{this, "usdValue"};
    Tap _ok{this, "okButton", &RewardedAppTutorialDialog::OnCloseClicked};
};

/// A short notice that the progressive bar moved on; it closes itself.
/// `UI/Rewarded/RewardedProgressiveLtvNotificationDialog`
class RewardedProgressiveLtvNotificationDialog final
    : public Dialog<game::RewardedProgressiveLtvIncrementedModelEvent, bool> {
public:
    static Task<bool> Display(game::RewardedProgressiveLtvIncrementedModelEvent modelEvent) {
        return Open({"UI/Rewarded/RewardedProgressiveLtvNotificationDialog", /*IsSystemDialog=*/true},
                    std::move(modelEvent), true);
    }

private:
    void Show() override;
    Task<> DisplayNotif();

    Element<> NotifContainer{this, "notifContainer"};
    Element<TextLabel> FinalRewardText{this, "finalRewardText"};
    Element<Slider> ProgressFill{this, "progressFill"};

    Tween _fill;
};

struct RewardedProgressiveLtvRewardDialogParams {
    int UsdPenniesRewarded = 0;
    int UsdPenniesNextReward = 0;
    /// Paid by the bars whose rewards show after this one: the wallet leaves them out.
    int UsdPenniesPaidLater = 0;
};

/// The cash of a full progressive bar and the next bar's, with a wallet that counts up on the claim.
/// `UI/Rewarded/RewardedProgressiveLtvRewardDialog`
class RewardedProgressiveLtvRewardDialog final : public Dialog<RewardedProgressiveLtvRewardDialogParams, bool> {
public:
    struct Stage : LayoutStates<Stage> {
        static constexpr State Current{"current"}, Next{"next"};
    };

    static Task<bool> Display(int rewardPennies, int nextRewardPennies, int paidLaterPennies = 0) {
        return Open({"UI/Rewarded/RewardedProgressiveLtvRewardDialog", /*IsSystemDialog=*/true},
                    {rewardPennies, nextRewardPennies, paidLaterPennies}, true);
    }

    /// The reward was paid by the completion before the dialog: the claim only counts the wallet up, to the balance
    /// without what the rewards still to show brought.
    void OnClaimClicked();

private:
    void Show() override;

    Element<RewardedAppWalletWidget> WalletWidget{this, "walletWidget"};
    Element<TextLabel> CurrentRewardText{this, "currentRewardText"};
    Element<TextLabel> NextRewardText{this, "nextRewardText"};
    Switch<Stage> RewardState{this, "rewardState"};
    Tap _claim{this, "claimButton", &RewardedProgressiveLtvRewardDialog::OnClaimClicked};
    Tap _done{this, "doneButton", &RewardedProgressiveLtvRewardDialog::OnCloseClicked};
};

} // namespace glimmer
