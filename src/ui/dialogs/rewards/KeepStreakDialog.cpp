#include "ui/dialogs/rewards/KeepStreakDialog.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "commands/match/StreakCommands.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "content/tuning/Gated.h"
#include "engine/core/ScopeGuard.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/ads/SpawnAds.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/shop/ShopDialog.h"

namespace glimmer {
namespace {

constexpr auto VideoSource = "pay-to-keep-streak";

bool CanWatchInsteadOfPaying(int price) {
    const auto& tunings = GameState::Player->Tuning().keep_streak_tuning();
    return !tunings.empty() && Feature::IsUnlocked(KnownETs::FeatureKeepStreakRv) && ServiceLocator::Ads &&
           ServiceLocator::Ads->IsRewardedVideoAvailable() && FirstPassingOrFirst(tunings).max_coins_for_rv() >= price;
}

} // namespace

GLIMMER_SCRIPT(KeepStreakDialog);

Task<bool> KeepStreakDialog::Display(int winStreak) {
    return Open({"UI/Dialogs/KeepStreakDialog"}, {winStreak});
}

void KeepStreakDialog::Show() {
    const KeepStreakPrice price = GameState::Player->GetKeepWinStreakCoinCost(Parameters().WinStreak);
    StreakSwitch->SetState(price.State);
    StreakText->SetText(FormatGrouped(Parameters().WinStreak));
    CoinCostText->SetText(FormatGrouped(price.CoinCost));
    _price = price.CoinCost;
    RenderPayment();
}

// A video that loads while the offer shows is offered in place of the gems, and one that goes is offered no more.
void KeepStreakDialog::Update() {
    if (!_isWatching && !_isPaying && !IsClosed() && _videoTicker.Tick()) {
        RenderPayment();
    }
}

void KeepStreakDialog::RenderPayment() {
    const bool offersVideo = CanWatchInsteadOfPaying(_price);
    Video->SetActive(offersVideo);
    CoinButtonContainer->SetActive(!offersVideo);
}

Task<> KeepStreakDialog::OnBuyClicked() {
    if (_isPaying) {
        co_return;
    }
    const int streak = Parameters().WinStreak;
    const int price = GameState::Player->GetKeepWinStreakCoinCost(streak).CoinCost;
    if (const int shortfall = price - GameState::Player->GetCoins(GameTime::Now()); shortfall > 0) {
        WrapErrors(ShopDialog::Display(ShoppingContext::Coins, "keep-streak"));
        co_return;
    }
    const ScopeGuard paying = HoldFlag(_isPaying);
    // Kept before the offer closes and reports it accepted: a crash a moment later does not take the streak back.
    co_await EnqueueAndSave(KeepStreakCommand::Create({.CoinCost = price, .Streak = streak}));
    CloseWith(true);
}

Task<> KeepStreakDialog::OnRvClicked() {
    if (_isWatching) {
        co_return;
    }
    const ScopeGuard watching = HoldFlag(_isWatching);
    const int streak = Parameters().WinStreak;
    const AdPromptResult prompt{true, VideoSource};
    const VideoAdDisplayResult video =
        co_await SpawnRewardedVideo::Spawn(prompt, VideoSource, "win-streak", streak, /*tryUseSkipIts=*/true);
    if (video.ShouldReward) {
        co_await SpawnRewardedVideo::Pay(KeepStreakCommand::Create({.CoinCost = 0, .Streak = streak}));
        CloseWith(true);
    }
}

// While its video runs or its gems are being paid the offer waits for the streak that they keep, and then reports it.
void KeepStreakDialog::OnEscapePressed() {
    if (!_isWatching && !_isPaying) {
        Close();
    }
}

void KeepStreakDialog::OnCloseClicked() {
    OnEscapePressed();
}

void KeepStreakDialog::Close() {
    if (!IsClosed()) {
        Stats::Count(StatsAction::view_pay_to_keep_streak,
                     {{StatsProp::accepted, Result()}, {StatsProp::current_streak, Parameters().WinStreak}});
        Dialog::Close();
    }
}

} // namespace glimmer
