/*
 * Prices a broken streak and closes with the way the player chose to keep it. Show fills the
 * labels, and RenderPayment picks one of two buttons, again on each tick of Update, from the same
 * Cost that OnBuyClicked checks. Buying and a rewarded video end through CloseWith, while
 * declining goes through OnEscapePressed to Close. _isWatching ties these together: while a video
 * runs, the buttons are not redrawn, a second video cannot start and declining does nothing.
 */
#include "ui/dialogs/daily/DailyChallengeKeepStreakDialog.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "engine/core/ScopeGuard.h"
#include "game/daily/DailyChallengeManager.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/ads/SpawnAds.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "ui/shop/ShopDialog.h"

namespace glimmer {
namespace {

constexpr auto VideoSource = "pay-to-keep-daily-streak";
constexpr auto GoldChest = "gold";

// The ceiling is inclusive: with max_coins_for_rv at 100, a cost of 100 may be covered by a video
// and 101 may not. Ads may be null, so it is tested before it is asked.
bool CanWatchInsteadOfPaying(int cost) {
    return Feature::IsUnlocked(KnownETs::FeatureDailyChallengeKeepStreakRv) && ServiceLocator::Ads &&
           ServiceLocator::Ads->IsRewardedVideoAvailable() &&
           DailyChallengeManager::DailyChallengeComponent(*GameState::Player)
                   .daily_streak_tuning()
                   .max_coins_for_rv() >= cost;
}

void SetAll(const Elements<TextLabel>& labels, const std::string& text) {
    for (TextLabel* label : labels) {
        label->SetText(text);
    }
}

} // namespace

GLIMMER_SCRIPT(DailyChallengeKeepStreakDialog);

Task<StreakKept> DailyChallengeKeepStreakDialog::Display(int streak) {
    return Open({"UI/Dialogs/DailyChallengeKeepStreakDialog"}, {streak});
}

// Index winStreak of the cycle stands for the streak's next day, and the modulo wraps past the
// end. In a cycle of 7 with gold only at index 6, a streak of 4 gives 2 and a streak of 7 gives 6.
// An empty cycle skips the loop, so the modulo by its size is not reached.
std::optional<int> DailyChallengeKeepStreakDialog::DaysToGoldChest(int winStreak) {
    const auto& cycle = DailyChallengeManager::DailyChallengeComponent(*GameState::Player).reward_cycle();
    for (int days = 0; days < cycle.size(); ++days) {
        if (cycle[(winStreak + days) % cycle.size()].chest_type() == GoldChest) {
            return days;
        }
    }
    return std::nullopt;
}

int DailyChallengeKeepStreakDialog::Cost() const {
    return GameState::Player->GetKeepDailyStreakCoinCost(Parameters().winStreak);
}

void DailyChallengeKeepStreakDialog::Show() {
    const int streak = Parameters().winStreak;
    const int cost = Cost();
    metaSwitch.Set(DailyChallengeManager::IsCalendarForm(*GameState::Player) ? Form::Calendar : Form::Plain);
    SetAll(streakText, Loc::Days(streak));
    SetAll(coinCostText, FormatGrouped(cost));
    RenderPayment();

    // A cycle without a gold chest is a content fault; the line then stays empty.
    const std::optional<int> days = DaysToGoldChest(streak);
    // DaysToGoldChest counts the next day as 0, so the text adds one: a 2 is shown as 3. The next
    // day itself has a string without a number.
    SetAll(daysAwayText, !days        ? ""
                         : *days == 0 ? Loc::alize("day_away")
                                      : Loc::alize("days_away", {{"num", FormatGrouped(*days + 1)}}));
}

// A video that loads while the offer shows is offered in place of the gems, and one that goes is offered no more.
void DailyChallengeKeepStreakDialog::Update() {
    if (!_isWatching && !IsClosed() && _videoTicker.Tick()) {
        RenderPayment();
    }
}

void DailyChallengeKeepStreakDialog::RenderPayment() {
    const bool offersVideo = CanWatchInsteadOfPaying(Cost());
    rvButtonContainer->SetActive(offersVideo);
    coinButtonContainer->SetActive(!offersVideo);
}

void DailyChallengeKeepStreakDialog::OnBuyClicked() {
    const int cost = Cost();
    // A player who is short of coins gets the shop while this offer stays open, so the button can
    // be tapped again afterwards.
    if (const int shortfall = cost - GameState::Player->GetCoins(GameTime::Now()); shortfall > 0) {
        WrapErrors(ShopDialog::Display(ShoppingContext::Coins, "keep-daily-streak"));
        return;
    }
    CloseWith(StreakKept::ForCoins);
}

Task<> DailyChallengeKeepStreakDialog::OnRvClicked() {
    if (_isWatching) {
        co_return;
    }
    const ScopeGuard watching = HoldFlag(_isWatching);
    const AdPromptResult prompt{true, VideoSource};
    const VideoAdDisplayResult video = co_await SpawnRewardedVideo::Spawn(
        prompt, VideoSource, "daily-streak", Parameters().winStreak, /*tryUseSkipIts=*/true);
    if (video.ShouldReward) {
        CloseWith(StreakKept::ForVideo);
    }
}

// While its video runs the offer waits for what the video pays: the streak that the video keeps.
void DailyChallengeKeepStreakDialog::OnEscapePressed() {
    if (!_isWatching) {
        Close();
    }
}

void DailyChallengeKeepStreakDialog::OnCloseClicked() {
    OnEscapePressed();
}

void DailyChallengeKeepStreakDialog::Close() {
    if (!IsClosed()) {
        // The count reads Result(), so an acceptance has to be stored before Close runs. The check
        // above keeps a repeated Close from counting twice.
        Stats::Count(StatsAction::view_pay_to_keep_daily_streak, {{StatsProp::accepted, Result() != StreakKept::No},
                                                                  {StatsProp::current_streak, Parameters().winStreak}});
        Dialog::Close();
    }
}

} // namespace glimmer
