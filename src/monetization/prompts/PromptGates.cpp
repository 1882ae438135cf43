/*
 * Decides whether the low-gems and skip-its prompts may appear, from the active player's gems,
 * spending, counters, timers and flags. The checks only read. The methods that count a showing,
 * hold prompts back or use up an offer return commands instead of applying them, so a gate changes
 * only once the caller has run them. An active player is needed throughout.
 */
#include "monetization/prompts/PromptGates.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "commands/account/FlagCommands.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "monetization/ads/AdTuningComponent.h"
#include "player/Player.h"

namespace glimmer {
namespace {

// Both limits are exclusive: 9 gems pass the first, 10 do not.
constexpr int PerfectDealFewerGemsThan = 10;
constexpr int RewardedVideoFewerGemsThan = 15;
constexpr double RewardedVideoDaysAfterInstall = 2.0;

const Player& Active() {
    return *GameState::Player;
}

int Gems() {
    return Active().GetCoins(GameTime::Now());
}

bool IsHoldBackOver() {
    const std::optional<DateTime> notBefore = Active().TryGetTimerDateTime(LowGemsPrompts::Timer_NotBefore);
    // A timer that was never set holds nothing back.
    return !notBefore || GameTime::Now() >= *notBefore;
}

/// A window that was opened less than 24 hours ago.
bool IsWindowRunning() {
    const std::optional<DateTime> opened = Active().TryGetTimerDateTime(LowGemsPrompts::Timer_Window);
    return opened && GameTime::Now() - *opened < LowGemsPrompts::Window;
}

} // namespace

bool LowGemsPrompts::IsShortOfGemsWithRoom() {
    // Here the limit is inclusive: exactly `MostGems` still counts as short.
    if (Gems() > MostGems) {
        return false;
    }
    if (Active().GetCounterValue(Counter_Shown) < PromptsPerWindow) {
        return true;
    }
    const std::optional<DateTime> opened = Active().TryGetTimerDateTime(Timer_Window);
    // The counter is not reset when a window runs out. A full count is ignored instead once the
    // window has lasted its length, and `CountShown` then starts over at 1. A full count without a
    // window timer stays closed.
    return opened && GameTime::Now() - *opened >= Window;
}

bool LowGemsPrompts::ShouldShow(int promptEtid) {
    // The ad tuning is asked last, and only when the other checks pass.
    return RequirementManager::CheckFeature(promptEtid) && IsShortOfGemsWithRoom() &&
           AdTuningComponent::ShouldShow(promptEtid).ShouldShow;
}

std::vector<game::PlayerCommand> LowGemsPrompts::CountShown() {
    if (IsWindowRunning()) {
        return {SetCounterCommand::Increment({.Counter = Counter_Shown, .Amount = 1})};
    }
    // Setting the counter to 1, rather than adding 1, drops the count of the previous window. Both
    // commands belong together: the timer alone would open a window that is already used up.
    return {SetCounterCommand::Create({.Counter = Counter_Shown, .Amount = 1}), SetTimerCommand::Create(Timer_Window)};
}

bool LowGemsPrompts::ShouldShowPerfectDeal() {
    return Feature::IsUnlocked(KnownETs::FeaturePerfectDealPrompt) && Active().GetTotalLifetimeSpendCents() >= 1 &&
           IsHoldBackOver() && Gems() < PerfectDealFewerGemsThan;
}

bool LowGemsPrompts::ShouldShowRewardedVideo() {
    const TimeSpan sinceInstall = GameTime::Now() - ToDateTime(Active().Record().install_date());
    // Spending of exactly 0 is the counterpart of the perfect deal's 1 cent or more, so the two
    // prompts never both pass for the same total.
    return Feature::IsUnlocked(KnownETs::FeatureLowGemsRvPrompt) && Active().GetTotalLifetimeSpendCents() == 0 &&
           sinceInstall.TotalDays() >= RewardedVideoDaysAfterInstall && IsHoldBackOver() &&
           Gems() < RewardedVideoFewerGemsThan;
}

game::PlayerCommand LowGemsPrompts::HoldBack(TimeSpan span) {
    // Both prompts read this one timer, so holding back after one also holds back the other.
    return SetTimerCommand::Create({.TimerName = Timer_NotBefore, .TimerValue = GameTime::Now() + span});
}

bool SkipItsPrompts::HasTicket() {
    return Active().GetResourceValue(KnownETs::ResourceSkipIts, GameTime::Now()) >= 1;
}

bool SkipItsPrompts::ShouldShowIntro() {
    return Feature::IsUnlocked(KnownETs::FeatureSkipIts) && Active().GetFlag(Flag_IntroSeen) <= 0;
}

bool SkipItsPrompts::CanShowOffer() {
    if (!Feature::IsUnlocked(KnownETs::FeatureSkipIts)) {
        return false;
    }
    const int shown = Active().GetCounterValue(CounterKey);
    // A ticket in hand blocks only the first showing; after that, the count and the spacing
    // decide. Reaching `OfferShowings` closes the offer whatever the timer says.
    if ((shown == 0 && HasTicket()) || shown >= OfferShowings) {
        return false;
    }
    const std::optional<DateTime> next = Active().TryGetTimerDateTime(TimerKey);
    return !next || GameTime::Now() >= *next;
}

std::vector<game::PlayerCommand> SkipItsPrompts::CountOfferShown() {
    // The counter limits how often the offer appears and the timer how soon, so both commands must
    // run for each showing.
    return {SetCounterCommand::Increment({.Counter = CounterKey, .Amount = 1}),
            SetTimerCommand::Create({.TimerName = TimerKey, .TimerValue = GameTime::Now() + OfferSpacing})};
}

std::optional<game::PlayerCommand> SkipItsPrompts::UseUpOfferWhenBought(int productEtid) {
    if (productEtid != KnownETs::IapSkipItsOffer) {
        return std::nullopt;
    }
    // Setting the count to its limit makes `CanShowOffer` refuse from then on, without a separate
    // flag for the purchase.
    return SetCounterCommand::Create({.Counter = CounterKey, .Amount = OfferShowings});
}

} // namespace glimmer
