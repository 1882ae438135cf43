/*
 * Draws the rewarded-play page from the manager's current user, catalog and configuration, and
 * keeps it in step as they change. Render chooses between a progressive bar and a list of offers;
 * RefreshScroller turns the catalog into row data, which the recycling list then pulls through
 * GetCellView. Manager events lead back in by two routes: a finished cash-out closes the panel and
 * fetches everything again through RefreshAsync, while new user data redraws in place one frame
 * later. InitContent has to run before Render, since it gives the scroller its source.
 */
#include "ui/rewarded/RewardedTab.h"

#include "base/Environment.h"
#include "base/GameConstants.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "monetization/rewarded/RewardedPlayManager.h"
#include "player/Player.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/rewarded/RewardedWallet.h"

namespace glimmer {
namespace {
constexpr Logger Log{"RewardedTab"};
} // namespace

GLIMMER_SCRIPT(RewardedTabContentOfferCellView);
GLIMMER_SCRIPT(RewardedTabContent);
GLIMMER_SCRIPT(RewardedAppTabDialog);

bool IsRewardedVisible(const std::optional<game::RequirementSet>& requirements) {
    return !requirements || RequirementManager::CheckVisibility(*requirements);
}

std::optional<int> RewardedOfferPennies(const RewardedAppOffer& offer) {
    // No value means that the rate is not known, which differs from an offer worth zero: the row
    // then leaves its value blank instead of showing an amount.
    const auto& config = ServiceLocator::RewardedPlay ? ServiceLocator::RewardedPlay->Config() : nullptr;
    if (!config) {
        return std::nullopt;
    }
    return OfferPennies(offer.GrantAmount, config->CoinsPerPenny);
}

// A row

void RewardedTabContentOfferCellView::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
    // The base call comes first because Render draws from Data.
    BaseScrollerCellView::Setup(std::move(cellData));
    Render();
}

// A cell is reused for different offers, so every part is put back to its default (incomplete, no
// timer, not expired) before the early returns below. Each return then leaves a consistent row,
// with nothing left over from the offer shown before.
void RewardedTabContentOfferCellView::Render() {
    DebugCompleteButton->SetActive(false);
    if (!Data || !Data->Offer) {
        return;
    }
    const RewardedAppOffer& offer = *Data->Offer;
    LeftLine->SetActive(!Data->IsLastInList);
    OfferTitle->SetText(offer.Description);
    OfferTimerText->SetText("");
    const std::optional<int> pennies = RewardedOfferPennies(offer);
    OfferValueUsd->SetText(pennies ? FormatUsdPennies(*pennies) : "");
    OfferStatus.Set(Status::Incomplete);
    ExpiredState->SetActive(false);

    const auto user = RewardedPlayManager::ActiveUser();
    const auto app = offer.RewardedApp();
    const RewardedUserProgressionState* progress = user && app ? user->ProgressionOf(app->RewardedAppId) : nullptr;
    if (!progress) {
        return;
    }
    // Completion is tested before the timer, so a completed offer does not turn into an expired
    // one when its time runs out.
    if (progress->CompletedOffers.contains(offer.OfferId)) {
        OfferStatus.Set(Status::Complete);
        return;
    }
    // Elapsed stays zero for an offer that the user's record does not list as extended yet, and
    // the row shows the full duration. With a duration of 3600 seconds, an offer made 600 seconds
    // ago has 3000 left, and an unlisted one has 3600.
    int64_t elapsed = 0;
    if (const auto extended = progress->ExtendedOffers.find(offer.OfferId);
        extended != progress->ExtendedOffers.end()) {
        elapsed = static_cast<int64_t>((GameTime::Now() - extended->second.OfferedOn).TotalSeconds());
    }
    const int64_t remaining = offer.DurationSeconds - elapsed;
    // Fractions of elapsed seconds are cut off, so 3599.9 seconds into a 3600-second offer still
    // leaves 1 and shows a timer; the offer expires at 3600.
    if (remaining < 1) {
        ExpiredState->SetActive(true);
        return;
    }
    OfferTimerText->SetText(
        Loc::alize("rewarded_complete_to_qualify",
                   {{"time", StringUtils::FormatTime(TimeSpan::FromSeconds(static_cast<double>(remaining)), 1)}}));
}

void RewardedTabContentOfferCellView::Update() {
    // The whole row is drawn again on each tick, not just the time, so it also turns to expired or
    // complete without an event of its own.
    if (_ticker.Tick()) {
        Render();
    }
}

void RewardedTabContentOfferCellView::OnDebugCompleteClicked() {
    WrapErrors(DebugCompleteAsync());
}

std::string RewardedTabContentOfferCellView::GetTestAdvertisingId() const {
    return Environment::Current ? Environment::Current->AdvertisingId() : std::string();
}

Task<> RewardedTabContentOfferCellView::DebugCompleteAsync() {
    if (GameConstants::IsReleaseBuild() || _isCompleting || !Data || !Data->Offer || !ServiceLocator::RewardedPlay) {
        co_return;
    }
    _isCompleting = true;
    // Clears the flag on every way out, an error included, so the button works again afterwards.
    const ScopeGuard idle([this] { _isCompleting = false; });
    // Taken before the wait, because the cell may hold another row's data by the time the offer
    // has been completed.
    const Ref<RewardedTabContent> tab = Data->ContainingView;
    co_await ServiceLocator::RewardedPlay->ForceCompleteAndCelebrateOffer({.OfferId = Data->Offer->OfferId});
    if (tab) {
        co_await tab->RefreshAsync();
    }
}

// The tab

void RewardedTabContent::Init(TabButton& button) {
    BaseHomeTabContent::Init(button);
    InitContent();
}

void RewardedTabContent::InitContent() {
    // Emptied before the list gets its source, so that the list finds no cells until
    // RefreshScroller builds them.
    _cellData.clear();
    OfferScroller->SetSource(this);
    // The tab may sit in a dialog, outside the tab framework: it follows cash-outs there too.
    Subscribe();
}

void RewardedTabContent::Display() {
    BaseHomeTabContent::Display();
    Render();
}

void RewardedTabContent::Subscribe() {
    BaseHomeTabContent::Subscribe();
    if (ServiceLocator::RewardedPlay) {
        ServiceLocator::RewardedPlay->OnCashoutCompleted.Subscribe(this, &RewardedTabContent::OnOnCashoutCompleted);
        ServiceLocator::RewardedPlay->OnUserDataChanged.Subscribe(
            this, [this](const std::shared_ptr<const RewardedUser>&) { OnUserDataChanged(); });
    }
}

void RewardedTabContent::Unsubscribe() {
    if (ServiceLocator::RewardedPlay) {
        // Handlers are removed by owner, which is why the lambda given to OnUserDataChanged needs
        // no stored handle.
        ServiceLocator::RewardedPlay->OnCashoutCompleted.Unsubscribe(this);
        ServiceLocator::RewardedPlay->OnUserDataChanged.Unsubscribe(this);
    }
}

void RewardedTabContent::OnUserDataChanged() {
    // Several events within one frame lead to a single redraw: the flag is up from the first event
    // until the next frame, and those in between are dropped because the pending redraw will read
    // the newest data anyway.
    if (!_isFollowingUserData) {
        WrapErrors(FollowUserData());
    }
}

Task<> RewardedTabContent::FollowUserData() {
    {
        // The inner block ends before the drawing starts, so the flag is already down by then and
        // an event raised during the redraw schedules another one.
        const ScopeGuard following = HoldFlag(_isFollowingUserData);
        co_await NextFrame();
    }
    // An order under way keeps the panel and the wallet that it counts from; its completion renders the tab again.
    if (!ActiveInHierarchy() || CashoutContainer->ActiveSelf()) {
        co_return;
    }
    WalletWidget->SetToCurrentValue();
    CashOutButtonSwitch.Set(RewardedBalance() < RewardedMinimumCashout() ? CashOutLook::Disabled
                                                                         : CashOutLook::Enabled);
    // The rows are drawn again from the user and the catalog as they are now: the timers of offers just tracked
    // appear, and completed offers say so. Offers that are new to the tab are told at its next render, so that an
    // answer does not lead to another request.
    if (OffersContainer->ActiveSelf()) {
        RefreshScroller(/*trackNewOffers=*/false, /*keepPosition=*/true);
    }
}

void RewardedTabContent::OnOnCashoutCompleted() {
    // Closed before the refresh, because FollowUserData ignores new user data for as long as the
    // panel is open.
    CloseCashout();
    WrapErrors(RefreshAsync());
}

void RewardedTabContent::Render() {
    const int minimum = RewardedMinimumCashout();
    MinCashoutText->SetText(Loc::alize("rewarded_min_cashout", {{"amount", FormatUsdPennies(minimum)}}));
    // Render always hides the cash-out panel, so calling it while the player is choosing a product
    // would take the panel away.
    CashoutContainer->SetActive(false);
    WalletWidget->Init();
    RewardedPlayManager* manager = ServiceLocator::RewardedPlay.Get();
    const bool progressive = manager && manager->IsProgressiveLtv();
    OffersContainer->SetActive(!progressive);
    ProgressiveLtvContainer->SetActive(progressive);
    if (progressive) {
        const game::RewardedAppComponent* component = manager->RewardedAppComponent();
        const game::Player& record = GameState::Player->Record();
        const int index = record.rewarded_progressive_ltv_bar_index();
        // The index comes from the player's record and the bars from the component, so the two may
        // disagree. Outside the range, the bar and its reward keep what they showed before.
        if (component && index >= 0 && index < component->progressive_ltv_bars_size()) {
            const game::RewardedAppProgressiveLtvBar& bar = component->progressive_ltv_bars(index);
            // A total of -1 means that the bar has no fixed length, and the player's own required
            // turns are used instead.
            const int total = bar.total_turns_in_bar() == -1
                                  ? record.rewarded_progressive_ltv_bar_total_required_turns()
                                  : bar.total_turns_in_bar();
            // Progress moves in whole segments: at segment index 3 with 5 turns per segment, 15
            // turns count as done, and a total of 20 fills the bar to 0.75. A total of zero or
            // less gives an empty bar instead of a division by zero.
            const float done =
                static_cast<float>(record.rewarded_progressive_ltv_bar_segment_index() * bar.turns_per_bar_segment());
            ProgressiveLtvProgressBar->SetValue(total > 0 ? done / static_cast<float>(total) : 0.0f);
            ProgressiveLtvProgressBarReward->SetText(FormatUsdPennies(bar.reward_usd_pennies()));
        } else {
            Log.Warn("No progressive bar {} to show", index);
        }
    } else {
        RefreshScroller();
    }
    // The comparison is the same as in OnCashoutClicked, so the look and the tap agree: a balance
    // equal to the minimum is enough, one penny less is not.
    CashOutButtonSwitch.Set(RewardedBalance() < minimum ? CashOutLook::Disabled : CashOutLook::Enabled);
}

void RewardedTabContent::RefreshScroller(bool trackNewOffers, bool keepPosition) {
    _cellData.clear();
    RewardedPlayManager* manager = ServiceLocator::RewardedPlay.Get();
    const auto user = RewardedPlayManager::ActiveUser();
    const auto catalog = RewardedPlayManager::ActiveCatalog();
    std::vector<int64_t> newlyVisible;
    // Only variant 0 of the payout experiment lists offers; any other variant, or a missing user
    // or catalog, ends in the empty notice.
    if (manager && user && catalog && user->GetExperimentVariant(KnownRewardedExperiments::LTVPayouts, 0) == 0) {
        for (const std::shared_ptr<RewardedApp>& app : catalog->Apps) {
            // An app that is not visible takes all its offers with it, whatever their own
            // requirements say.
            if (!IsRewardedVisible(app->Requirements)) {
                continue;
            }
            const RewardedUserProgressionState* progress = user->ProgressionOf(app->RewardedAppId);
            for (const std::shared_ptr<RewardedAppOffer>& offer : app->AppOffers) {
                if (offer->Hidden || !IsRewardedVisible(offer->Requirements)) {
                    continue;
                }
                // An offer counts as new while the user's record has it neither completed nor
                // extended. Once the record lists it, later renders no longer report it.
                const bool completed = progress && progress->CompletedOffers.contains(offer->OfferId);
                const bool extended = progress && progress->ExtendedOffers.contains(offer->OfferId);
                if (!completed && !extended) {
                    newlyVisible.push_back(offer->OfferId);
                }
                auto row = std::make_shared<RewardedOfferCellData>();
                row->ContainingView = this;
                // The row shares ownership of the offer, so it stays valid even if a newer catalog
                // replaces this one while the row is on screen.
                row->Offer = offer;
                _cellData.push_back(std::move(row));
            }
        }
    }
    if (trackNewOffers && !newlyVisible.empty()) {
        // The manager cannot be null here, since ids are collected only after it was checked
        // above.
        WrapErrors(manager->TrackNewlyVisibleOffers(std::move(newlyVisible)));
    }
    if (!_cellData.empty()) {
        // Marked after the loops because the filters decide which row is last.
        _cellData.back()->IsLastInList = true;
    }
    OffersEmpty->SetActive(_cellData.empty());
    if (keepPosition) {
        OfferScroller->ReloadDataKeepingPosition();
    } else {
        OfferScroller->ReloadData(0);
    }
}

Task<> RewardedTabContent::RefreshAsync() {
    co_await LoadingScreen::Display(Loc::alize("refreshing_title"), Loc::alize("refreshing_body"),
                                    "SceneElements/LoadingScreen");
    bool hidden = false;
    // Takes the loading screen down at once if the refresh or the drawing throws.
    const ScopeGuard cover([&hidden] {
        if (!hidden) {
            LoadingScreen::HideImmediate();
        }
    });
    if (ServiceLocator::RewardedPlay) {
        co_await ServiceLocator::RewardedPlay->RefreshData();
    }
    // Drawn while the loading screen still covers the tab, so the player does not see the rows
    // being rebuilt.
    Render();
    co_await LoadingScreen::Hide();
    // Set only after Hide has finished, so a failure inside Hide still ends in the immediate
    // removal.
    hidden = true;
}

void RewardedTabContent::OnCashoutClicked() {
    const int minimum = RewardedMinimumCashout();
    const int balance = RewardedBalance();
    // The tap checks the current balance itself and does not rely on the button's look, which
    // dates from the last render.
    if (balance < minimum) {
        WrapErrors(
            AlertDialog::Display(Loc::alize("rewarded_oops"),
                                 Loc::alize("rewarded_cashout_minimum_body", {{"amount", FormatUsdPennies(minimum)}}),
                                 Loc::alize("rewarded_ok"), false));
        return;
    }
    CashoutContainer->SetActive(true);
    RenderCashout();
    Stats::Count(StatsAction::gp_cashout_intend, StatsProp::usd_pennies, balance);
}

void RewardedTabContent::RenderCashout() {
    const auto user = RewardedPlayManager::ActiveUser();
    UsdBalanceText->SetText(user ? user->FormatedUSDPenniesBalance() : FormatUsdPennies(0));
    SetupNativeProducts();
}

void RewardedTabContent::CloseCashout() {
    CashoutContainer->SetActive(false);
    WalletWidget->Init();
    for (const Ref<GameObject>& child : NativeProductParent->Children()) {
        child->Destroy();
    }
}

void RewardedTabContent::SetupNativeProducts() {
    // Both parents are emptied before anything is added, so opening the panel repeatedly does not
    // pile up products. Without a gift card configuration they stay empty.
    for (const Ref<GameObject>& child : NativeProductParent->Children()) {
        child->Destroy();
    }
    for (const Ref<GameObject>& child : DonationProductParent->Children()) {
        child->DestroyImmediate();
    }
    const auto& config = ServiceLocator::RewardedPlay ? ServiceLocator::RewardedPlay->Config() : nullptr;
    if (!config || !config->RewardGiftCardConfig) {
        return;
    }
    const RewardedPlayGiftCardConfig& cards = *config->RewardGiftCardConfig;
    for (const auto& [key, product] : cards.Products) {
        if (const Ref<RewardedAppCashOutProductView> view =
                NativeProductPrefab.Instantiate<RewardedAppCashOutProductView>(*NativeProductParent)) {
            view->Init(product);
        }
    }
    // The multi-product and donation tiles stand for a campaign with its own minimum, not for a
    // single product, and so use the other Init.
    if (const Ref<RewardedAppCashOutProductView> multi =
            MultiProductPrefab.Instantiate<RewardedAppCashOutProductView>(*NativeProductParent)) {
        multi->Init(cards.MultiProductCampaignId, cards.MultiProductRewardMinValuePennies);
    }
    if (const Ref<RewardedAppCashOutProductView> donation =
            DonationProductPrefab.Instantiate<RewardedAppCashOutProductView>(*DonationProductParent)) {
        donation->Init(cards.DonationProductCampaignId, cards.DonationProductRewardMinValuePennies);
    }
}

float RewardedTabContent::GetCellViewSize(int) {
    // All rows share one size, so the index is ignored and the size is measured once. If no sample
    // could be made it stays zero and the next call tries again.
    if (_cellSize <= 0) {
        // A template has no size until there is a copy of it.
        if (const Ref<RewardedTabContentOfferCellView> sample =
                OfferCellTemplate.Instantiate<RewardedTabContentOfferCellView>(*OfferScroller)) {
            _cellSize = sample->GetSize();
            sample->DestroyImmediate();
        }
    }
    return _cellSize;
}

Ref<ListCell> RewardedTabContent::GetCellView(RecyclingList& list, int dataIndex) {
    const Ref<RewardedTabContentOfferCellView> view =
        list.GetCellView<RewardedTabContentOfferCellView>(OfferCellTemplate);
    if (view) {
        // The index must belong to the current rows, as at() throws otherwise. RefreshScroller
        // keeps to this by reloading the list in the same call that replaces the rows.
        view->Setup(_cellData.at(static_cast<std::size_t>(dataIndex)));
    }
    return view;
}

// The dialog

void RewardedAppTabDialog::Show() {
    // Stands in for both Init and Display of a tab in the tab framework.
    Content->InitContent();
    Content->Render();
}

} // namespace glimmer
