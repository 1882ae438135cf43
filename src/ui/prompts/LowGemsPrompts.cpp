/*
 * Runs four prompts: three sell a store product and one gives gems for a video. Display opens the
 * layout, Show fills it from the product or the gem amount, and a tap runs a flow under the busy
 * flag that ends in CloseAccepted after a purchase or a rewarded video. CloseAccepted sets the
 * result before it calls Close, so an override of Close can read it. Showings and closings feed
 * the rules of LowGemsPrompts through queued commands, which count a showing or hold further
 * prompts back.
 */
#include "ui/prompts/LowGemsPrompts.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/analytics/Attribution.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "commands/economy/ResourceCommands.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/ads/MainAdBanner.h"
#include "monetization/ads/SpawnAds.h"
#include "monetization/prompts/PromptGates.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/AdReward.h"
#include "ui/dialogs/rewards/CelebrationDialogs.h"
#include "ui/framework/UIManager.h"
#include "ui/prompts/PromptPurchase.h"

namespace glimmer {

GLIMMER_SCRIPT(LowGemsDialog);
GLIMMER_SCRIPT(LowGemsRvDialog);
GLIMMER_SCRIPT(PerfectDealBundleDialog);
GLIMMER_SCRIPT(StarterBundlePromptDialog);

namespace {

// The hold-back depends on how a prompt ended: 24 hours after a rewarded video against 4 without
// one, and 8 hours after a bought perfect deal against 1 after a declined one.
constexpr TimeSpan HoldBackAfterRewardedVideo = std::chrono::hours(24);
constexpr TimeSpan HoldBackAfterNoVideo = std::chrono::hours(4);
constexpr TimeSpan HoldBackAfterPerfectDeal = std::chrono::hours(8);
constexpr TimeSpan HoldBackAfterDeclinedDeal = std::chrono::hours(1);

// Called as the low-gems bundle and the starter bundle show; CountShown gives a list of commands,
// and each is queued separately.
void CountInLowGemsWindow() {
    for (game::PlayerCommand& command : LowGemsPrompts::CountShown()) {
        WrapErrors(Enqueue(std::move(command)));
    }
}

void ShowPrice(const Elements<TextLabel>& labels, int productEtid) {
    const std::string price = PromptPriceText(productEtid);
    for (TextLabel* label : labels) {
        label->SetText(price);
    }
}

/// The purchase of the perfect deal and of the starter bundle.
PromptPurchase SoldAtLocation(std::string location) {
    return {.Location = std::move(location), .CelebrateWhatWasGranted = true, .AlertWhenCancelled = true};
}

} // namespace

// The low-gems bundle

Task<bool> LowGemsDialog::Display(int iapEtid) {
    return Open({"UI/Dialogs/LowGemsDialog", /*IsSystemDialog=*/true}, {.IapEtid = iapEtid});
}

void LowGemsDialog::Show() {
    Stats::Count(StatsAction::no_ads_gem_popup_viewed);
    // The guard is a member of the dialog, so the blur outlasts this method and stays until Close
    // releases it.
    _blur = BlurBehind();
    ServiceLocator::Sound->PlayClip("LTODialogPrompt");
    ShopBundleSingleItem::PopulateShopBundleItemsFromGrants(CellsOf(Items), ProductGrants(Parameters().IapEtid),
                                                            {.IncludeX = true, .IncludeAdFree = true});
    DrawStorePrices(*this, [this] { IAPPurchaseLabel->SetText(PromptPriceText(Parameters().IapEtid)); });
    WrapErrors(FadeInCloseButtonLater(CloseButton.Get()));
    CountInLowGemsWindow();
}

Task<> LowGemsDialog::OnBuyClicked() {
    // The guard must stay a named local: it holds the busy flag across the await, so a second tap
    // during the purchase gets nothing and returns.
    const auto flow = TryBeginFlow();
    if (!flow) {
        co_return;
    }
    if (co_await BuyFromPrompt(Parameters().IapEtid, {.Location = "low_gems_prompt", .OnSystemLayer = true})) {
        CloseAccepted();
    }
}

void LowGemsDialog::Close() {
    if (!IsClosed()) {
        _blur.Release();
        OfferPrompt::Close();
    }
}

// Gems for a video

Task<bool> LowGemsRvDialog::Display() {
    return Open({"UI/Dialogs/LowGemsRvDialog"}, {}, true);
}

bool LowGemsRvDialog::ShouldShow() {
    return LowGemsPrompts::ShouldShowRewardedVideo();
}

void LowGemsRvDialog::Show() {
    // The amount is settled once, at the show: 20 with a high-priced slot ready, 10 otherwise or
    // without an ads service. The labels and the later payment all read this field, so the payment
    // asks for the amount shown even if the slot changes meanwhile.
    _gemsOffered =
        ServiceLocator::Ads && ServiceLocator::Ads->IsHighCPMRewardedAdSlotReady() ? GemsForHighPricedVideo : Gems;
    GemsAmountLabel->SetText(FormatTimes(_gemsOffered));
    MessageLabel->SetText(Loc::alize("low_gems_rv_dialog_message", {{"amt", FormatGrouped(_gemsOffered)}}));
}

Task<> LowGemsRvDialog::BeginRv() {
    const auto flow = TryBeginFlow();
    if (!flow) {
        co_return;
    }
    // A tap that no video can pay for yet is told so, and the prompt stays for another try.
    if (!IsVideoReadyElseSaySo()) {
        co_return;
    }
    const VideoAdDisplayResult video =
        co_await SpawnRewardedVideo::Spawn({.ShouldShow = true, .Reason = Source}, Source);
    if (!video.ShouldReward || IsClosed()) {
        AlertIfVideoBrokeOff(video);
        co_return;
    }
    // Set before the payment is awaited, so that a close after a failed payment still holds the
    // prompts back for 24 hours, not 4.
    _didClaim = true;
    co_await SpawnRewardedVideo::Pay(GrantResourceCommand::Create(
        {.ResourceEtid = KnownETs::PremiumCurrency, .Amount = _gemsOffered, .Source = Source}));
    co_await IAPCelebrationDialog::Display(KnownETs::PremiumCurrency, _gemsOffered, /*isSystemDialog=*/true);
    CloseAccepted();
}

void LowGemsRvDialog::Close() {
    if (!IsClosed()) {
        OfferPrompt::Close();
        WrapErrors(Enqueue(LowGemsPrompts::HoldBack(_didClaim ? HoldBackAfterRewardedVideo : HoldBackAfterNoVideo)));
    }
}

// The perfect deal

Task<bool> PerfectDealBundleDialog::Display(int iapEtid) {
    return Open({"UI/Dialogs/PerfectDealBundleDialog"}, {.IapEtid = iapEtid});
}

bool PerfectDealBundleDialog::ShouldShow() {
    return LowGemsPrompts::ShouldShowPerfectDeal();
}

void PerfectDealBundleDialog::Show() {
    // Held until Close, which lets go of the suppression after the dialog itself has closed.
    _bannerAway = MainAdBanner::Suppressed();
    Attribution::LogEvent(AdjustEvent::see_offer);
    ShopBundleSingleItem::PopulateShopBundleItemsFromGrants(CellsOf(Items), ProductGrants(Parameters().IapEtid),
                                                            {.IncludeAdFree = true});
    DrawStorePrices(*this, [this] { IAPPurchaseLabel->SetText(PromptPriceText(Parameters().IapEtid)); });
}

Task<> PerfectDealBundleDialog::OnOkClicked() {
    const auto flow = TryBeginFlow();
    if (!flow) {
        co_return;
    }
    if (co_await BuyFromPrompt(Parameters().IapEtid, SoldAtLocation("perfect_deal_dialog"))) {
        CloseAccepted();
    }
}

void PerfectDealBundleDialog::Close() {
    if (!IsClosed()) {
        OfferPrompt::Close();
        // After a purchase CloseAccepted has set the result by now, giving 8 hours; the close
        // button and the back key leave it unset, giving 1.
        WrapErrors(Enqueue(LowGemsPrompts::HoldBack(Result() ? HoldBackAfterPerfectDeal : HoldBackAfterDeclinedDeal)));
        _bannerAway.Release();
    }
}

// The starter bundle

Task<bool> StarterBundlePromptDialog::Display(int iapEtid) {
    // The 0.99 bundle has its own layout and returns before the experiment is read, so no variant
    // can swap it.
    if (iapEtid == KnownETs::IapStarterBundle099) {
        return Open({"UI/Dialogs/StarterBundle099PromptDialog"}, {.IapEtid = iapEtid});
    }
    // Variant 0 keeps the product passed in; any other variant sells bundle B from the same
    // layout.
    const bool variantB = GameState::Player->GetExperimentVariant(ExperimentNames::StarterBundle02) != 0;
    return Open({"UI/Dialogs/StarterBundlePromptDialog"},
                {.IapEtid = variantB ? KnownETs::IapStarterBundleB : iapEtid});
}

void StarterBundlePromptDialog::Show() {
    _bannerAway = MainAdBanner::Suppressed();
    Attribution::LogEvent(AdjustEvent::see_offer);
    ShopBundleSingleItem::PopulateShopBundleItemsFromGrants(CellsOf(Items), ProductGrants(Parameters().IapEtid),
                                                            {.IncludeAdFree = true});
    DrawStorePrices(*this, [this] { ShowPrice(IAPPurchaseLabel, Parameters().IapEtid); });
    // Read from the product after the swap in Display, so look, goods and price all belong to the
    // same bundle.
    StateSwitch.Set(Parameters().IapEtid == KnownETs::IapStarterBundleB ? Look::B : Look::Default);
    CountInLowGemsWindow();
}

Task<> StarterBundlePromptDialog::OnOkClicked() {
    const auto flow = TryBeginFlow();
    if (!flow) {
        co_return;
    }
    if (co_await BuyFromPrompt(Parameters().IapEtid, SoldAtLocation("starter_dialog"))) {
        CloseAccepted();
    }
}

void StarterBundlePromptDialog::Close() {
    if (!IsClosed()) {
        OfferPrompt::Close();
        _bannerAway.Release();
    }
}

} // namespace glimmer
