#include "ui/prompts/HardBotOfferDialog.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/TimeFormat.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "commands/account/FlagCommands.h"
#include "commands/match/PowerUpCommands.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "game/bots/FeatureHardBotManager.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/ads/SpawnAds.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/AdReward.h"
#include "ui/dialogs/rewards/CelebrationDialogs.h"
#include "ui/prompts/PromptPurchase.h"
#include "ui/shop/ShopDialog.h"

namespace glimmer {

GLIMMER_SCRIPT(HardBotOfferDialog);

namespace {

std::string_view TypeName(game::HardBotOfferType type) {
    switch (type) {
    case game::HardBotOfferType_Iap:
        return "iap";
    case game::HardBotOfferType_Gems:
        return "gems";
    case game::HardBotOfferType_Rv:
        return "rv";
    default:
        return "unknown";
    }
}

} // namespace

Task<bool> HardBotOfferDialog::Display(bool veryHard, std::string matchId) {
    return Open({"UI/Dialogs/HardBotOfferDialog", /*IsSystemDialog=*/true},
                {.VeryHard = veryHard, .MatchId = std::move(matchId)});
}

void HardBotOfferDialog::Show() {
    const game::HardBotOffer* const offer = ServiceLocator::FeatureHardBotManager->GetOffer();
    if (!offer) {
        Close();
        return;
    }
    _offer = *offer;
    ProfileWidget->SetupAsOpponent(Parameters().MatchId);
    GemOriginalContainer->SetActive(false);
    VeryHardSwitch.Set(Parameters().VeryHard ? Difficulty::VeryHard : Difficulty::Hard);
    if (_offer->offer_type() == game::HardBotOfferType_Iap) {
        ShowIapOffer();
    } else {
        ShowGemOrVideoOffer();
    }
    ServiceLocator::Sound->PlayClip("LTODialogPrompt");
}

void HardBotOfferDialog::ShowGemOrVideoOffer() {
    OfferTypeSwitch.Set(OfferKind::GemOrVideo);
    ButtonSwitch.Set(Payment::Video);
    ShowExpiry(_offer->grants());
    // Unlike a product's bundle, the offer's grants fill the cells in their own order, whatever their requirements.
    for (int cell = 0; cell < GemRvItems.Count(); ++cell) {
        ShopBundleSingleItem& item = *GemRvItems[static_cast<std::size_t>(cell)];
        item.SetActive(cell < _offer->grants_size());
        if (cell < _offer->grants_size()) {
            item.Load(_offer->grants(cell), {.IncludeX = true, .IncludeAdFree = true});
        }
    }
    if (_offer->offer_type() == game::HardBotOfferType_Gems) {
        ButtonSwitch.Set(Payment::Gems);
        GemOriginalContainer->SetActive(true);
        GemCostLabel->SetText(FormatGrouped(_offer->gem_price()));
        GemOriginalCostLabel->SetText(FormatGrouped(_offer->gem_original_price()));
        GemDiscountLabel->SetText(
            _offer->gem_discount_loc().empty() ? "" : Loc::alize(LocalizationSheet::Shop, _offer->gem_discount_loc()));
    }
}

void HardBotOfferDialog::ShowIapOffer() {
    OfferTypeSwitch.Set(OfferKind::Iap);
    ButtonSwitch.Set(Payment::Iap);
    const std::vector<game::Grant> grants = ProductGrants(_offer->iap_etid());
    ShopBundleSingleItem::PopulateShopBundleItemsFromGrants(CellsOf(IapItems), grants,
                                                            {.IncludeX = true, .IncludeAdFree = true});
    DrawStorePrices(*this, [this] { IAPPurchaseLabel->SetText(PromptPriceText(_offer->iap_etid())); });
    ShowExpiry(grants);
}

void HardBotOfferDialog::ShowExpiry(const GrantSequence& grants) {
    const auto expiring = std::ranges::find(grants, game::ExpiringResourceGrant, &game::Grant::grant_type);
    if (expiring == grants.end()) {
        return;
    }
    const std::string duration = StringUtils::FormatTime(TimeSpan::FromSeconds(expiring->expiring_seconds()), 1);
    for (TextLabel* label : SwapExpiryLabel) {
        label->SetText(duration);
    }
}

Task<> HardBotOfferDialog::OnIapPurchaseClicked() {
    const auto flow = TryBeginFlow();
    if (!flow) {
        co_return;
    }
    if (co_await BuyFromPrompt(_offer->iap_etid(), {.Location = "low_gems_prompt", .OnSystemLayer = true})) {
        CloseAccepted();
    }
}

Task<> HardBotOfferDialog::OnGemsPurchaseClicked() {
    if (IsBusy() || IsClosed()) {
        co_return;
    }
    if (GameState::Player->GetCoins(GameTime::Now()) < _offer->gem_price()) {
        WrapErrors(ShopDialog::Display(ShoppingContext::Coins, Source, /*isSystemDialog=*/true));
        co_return;
    }
    co_await ClaimOffer();
}

Task<> HardBotOfferDialog::OnRvClicked() {
    if (IsBusy() || IsClosed()) {
        co_return;
    }
    // The offer came while a video was ready; a tap once none is says so, over the offer, which stays.
    if (!IsVideoReadyElseSaySo()) {
        co_return;
    }
    const auto flow = TryBeginFlow();
    const VideoAdDisplayResult video = co_await SpawnRewardedVideo::Spawn(
        {.ShouldShow = true, .Reason = Source}, Source, std::nullopt, SpawnRewardedVideo::NoAmount,
        /*tryUseSkipIts=*/true);
    if (!video.ShouldReward || IsClosed()) {
        co_return;
    }
    // The video has been watched: the offer counts as taken even if the claim should fail.
    Result() = true;
    co_await ClaimOffer(/*paidByVideo=*/true);
}

Task<> HardBotOfferDialog::ClaimOffer(bool paidByVideo) {
    // The video path holds the flag already; the gem path takes it here.
    std::optional<ScopeGuard> flow;
    if (!IsBusy()) {
        flow = TryBeginFlow();
    }
    if (_offer->offer_type() == game::HardBotOfferType_Gems &&
        GameState::Player->GetCoins(GameTime::Now()) < _offer->gem_price()) {
        co_return;
    }
    // The offer is used up in the save that pays for it, as its closing will use it up again: a crash a moment later
    // does not make it again for the match.
    WrapErrors(
        Enqueue(SetCounterCommand::Create({.Counter = FeatureHardBotManager::Counter_HardBotOffer, .Amount = 0})));
    game::PlayerCommand claim = ClaimHardBotOfferCommand::Create(*_offer);
    // Saved as it is paid, by the video or the gems, before the offer is reported taken: a crash a moment later neither
    // gives the gems back and takes the goods away nor has the offer made and taken again.
    const game::PlayerCommandResult claimed =
        co_await (paidByVideo ? SpawnRewardedVideo::Pay(std::move(claim)) : EnqueueAndSave(std::move(claim)));
    if (!claimed.successful()) {
        co_return;
    }
    Result() = true;
    const auto& grants = claimed.generic_grants_command_result().grants();
    co_await IAPCelebrationDialog::Display({grants.begin(), grants.end()}, /*isSystemDialog=*/true);
    CloseAccepted();
}

void HardBotOfferDialog::Close() {
    if (IsClosed()) {
        return;
    }
    OfferPrompt::Close();
    if (_offer) {
        Stats::Count(StatsAction::hard_labeled_view_offer,
                     {{StatsProp::type, std::string(TypeName(_offer->offer_type()))}, {StatsProp::accepted, Result()}});
        WrapErrors(
            Enqueue(SetCounterCommand::Create({.Counter = FeatureHardBotManager::Counter_HardBotOffer, .Amount = 0})));
    }
}

} // namespace glimmer
