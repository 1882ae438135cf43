#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "services/rewarded/RewardedRecords.h"
#include "ui/framework/BaseDialog.h"
#include "ui/lobby/Ticker.h"
#include "ui/widgets/lists/BaseScrollerCellView.h"
#include "ui/widgets/tabs/TabContent.h"

// The rewarded-play tab: the wallet and its cash-out panel, and the offers or the progressive bar.
namespace glimmer {

class RewardedAppWalletWidget;
class RewardedTabContent;

/// Whether an app or an offer passes its visible requirements now; none passes.
bool IsRewardedVisible(const std::optional<game::RequirementSet>& requirements);
/// An offer's value in pennies at the configuration's rate; nothing without a usable rate.
std::optional<int> RewardedOfferPennies(const RewardedAppOffer& offer);

struct RewardedOfferCellData final : BaseScrollerCellData {
    Ref<RewardedTabContent> ContainingView;
    std::shared_ptr<const RewardedAppOffer> Offer;
    bool IsLastInList = false;
};

/// One offer: its title, value, status and qualification timer, which counts down while the row shows and says
/// when the offer has expired. `UI/Rewarded/RewardedTabContentOfferCellView`
class RewardedTabContentOfferCellView final : public BaseScrollerCellView<RewardedOfferCellData> {
public:
    struct Status : LayoutStates<Status> {
        static constexpr State Incomplete{"incomplete"}, Complete{"complete"};
    };

    void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;
    void Render();
    /// Hides the line that leads to the next row.
    void HideLeftLine() { LeftLine->SetActive(false); }
    void OnDebugCompleteClicked();
    /// The device's advertising id, for a developer who checks which device the programme sees.
    std::string GetTestAdvertisingId() const;

private:
    void Update() override;
    Task<> DebugCompleteAsync();

    Element<TextLabel> OfferTitle{this, "offerTitle"};
    Element<TextLabel> OfferTimerText{this, "offerTimerText"};
    Element<TextLabel> OfferValueUsd{this, "offerValueUsd"};
    Switch<Status> OfferStatus{this, "offerStatus"};
    Element<> LeftLine{this, "leftLine"};
    Element<> ExpiredState{this, "expiredState"};
    Element<> DebugCompleteButton{this, "debugCompleteButton"};
    Tap _debugComplete{this, "debugCompleteButton", &RewardedTabContentOfferCellView::OnDebugCompleteClicked};

    bool _isCompleting = false;
    Ticker _ticker{1s};
};

/// The programme's page. `UI/Rewarded/RewardedTabContent`
class RewardedTabContent final : public BaseHomeTabContent, public IListSource {
public:
    struct CashOutLook : LayoutStates<CashOutLook> {
        static constexpr State Enabled{"enabled"}, Disabled{"disabled"};
    };

    void Init(TabButton& button) override;
    /// For the tab dialog, which has no tab button.
    void InitContent();
    void Display() override;
    void Render();
    /// Builds the rows of the catalog's visible offers; the first look at an offer tells the programme of it.
    void RefreshScroller(bool trackNewOffers = true, bool keepPosition = false);
    Task<> RefreshAsync();
    void RefreshNow() { WrapErrors(RefreshAsync()); }
    void OnCashoutClicked();
    void RenderCashout();
    void CloseCashout();
    void SetupNativeProducts();
    void OnOnCashoutCompleted();
    /// The programme's answer about the user, as a refresh, a tracking of offers or a new day brings it: the wallet,
    /// the cash-out button and the rows show it at once.
    void OnUserDataChanged();
    /// In the next frame, once the catalog that came with the user is in place too.
    Task<> FollowUserData();

    const std::vector<std::shared_ptr<RewardedOfferCellData>>& Rows() const { return _cellData; }

    int GetNumberOfCells() override { return static_cast<int>(_cellData.size()); }
    float GetCellViewSize(int dataIndex) override;
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex) override;

protected:
    void Subscribe() override;
    void Unsubscribe() override;

private:
    Element<RewardedAppWalletWidget> WalletWidget{this, "walletWidget"};
    Switch<CashOutLook> CashOutButtonSwitch{this, "cashOutButtonSwitch"};
    Element<> ProgressiveLtvContainer{this, "progressiveLtvContainer"};
    Element<Slider> ProgressiveLtvProgressBar{this, "progressiveLtvProgressBar"};
    Element<TextLabel> ProgressiveLtvProgressBarReward{this, "progressiveLtvProgressBarReward"};
    Element<> OffersContainer{this, "offersContainer"};
    Element<RecyclingList> OfferScroller{this, "offerScroller"};
    /// Says that there is no offer, in place of an empty list.
    Element<> OffersEmpty{this, "offersEmpty"};
    Template OfferCellTemplate{this, "offerCellTemplate"};
    Element<> CashoutContainer{this, "cashoutContainer"};
    Element<TextLabel> UsdBalanceText{this, "usdBalanceText"};
    Element<TextLabel> MinCashoutText{this, "minCashoutText"};
    Template NativeProductPrefab{this, "nativeProductPrefab"};
    Element<> NativeProductParent{this, "nativeProductParent"};
    Template MultiProductPrefab{this, "multiProductPrefab"};
    Template DonationProductPrefab{this, "donationProductPrefab"};
    Element<> DonationProductParent{this, "donationProductParent"};
    Tap _cashOut{this, "cashOutButton", &RewardedTabContent::OnCashoutClicked};
    Tap _closeCashout{this, "closeCashoutButton", &RewardedTabContent::CloseCashout};
    Tap _refresh{this, "refreshButton", &RewardedTabContent::RefreshNow};

    std::vector<std::shared_ptr<RewardedOfferCellData>> _cellData;
    bool _isFollowingUserData = false;
    float _cellSize = 0;
};

/// The tab as a dialog, which the feature bar's button opens. `UI/Rewarded/RewardedAppTabDialog`
class RewardedAppTabDialog final : public Dialog<NoDialogParams, bool> {
public:
    static constexpr char Asset[] = "UI/Rewarded/RewardedAppTabDialog";

    static Task<bool> Display() { return Open({Asset}, {}, false); }

private:
    void Show() override;

    Element<RewardedTabContent> Content{this, "rewardedTabContent"};
};

} // namespace glimmer
