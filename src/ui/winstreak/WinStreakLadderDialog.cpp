#include "ui/winstreak/WinStreakLadderDialog.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "commands/match/StreakCommands.h"
#include "content/KnownETs.h"
#include "engine/animation/Tween.h"
#include "engine/core/Waits.h"
#include "game/WinStreakLadderManager.h"
#include "meta/tutorial/UXScriptManager.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/shop/ShopDialog.h"

namespace glimmer {
namespace {

constexpr int DefaultKeepStreakCost = 30;
constexpr int RungsBelowCurrent = 3;
constexpr float FadeSeconds = 0.5f;
constexpr float SlideSeconds = 0.5f;

} // namespace

GLIMMER_SCRIPT(WinStreakLadderDialog);

bool WinStreakLadderDialog::ShouldShow() {
    const game::PlayerStatistics& stats = GameState::Player->Record().player_stats();
    return !Tutorial::IsScriptActive() && Feature::IsUnlocked(KnownETs::FeatureWinStreakLadder) &&
           (stats.prev_win_streak() != 0 || stats.current_win_streak() != 0);
}

Task<> WinStreakLadderDialog::Display(bool matchWon) {
    return Open({"UI/WinStreakLadder/WinStreakLadderDialog"}, {matchWon});
}

void WinStreakLadderDialog::Show() {
    SetAlpha(0);
    Tweens::Fade(*this, 1, FadeSeconds);
    const game::PlayerStatistics& stats = GameState::Player->Record().player_stats();
    _currentWinStreak = Parameters().MatchWon ? stats.current_win_streak() : stats.prev_win_streak();
    WrapErrors(Setup());
}

Task<> WinStreakLadderDialog::Setup() {
    const bool won = Parameters().MatchWon;
    SetupLevels();
    const bool canBuyBack = !won && _currentWinStreak > 0;
    ButtonsStateSwitch.Set(canBuyBack ? Buttons::BuyBack : _isRewardClaimable ? Buttons::None : Buttons::Continue);
    KeepStreakCostText->SetText(std::to_string(KeepStreakDiamondCost()));
    PlaceBird();
    if (won) {
        co_await Delay(500ms);
        if (_currentWinStreakLevel) {
            co_await _currentWinStreakLevel->AnimateLevelWon();
        }
    }
}

int WinStreakLadderDialog::GetLadderStartLevel() const {
    return std::max(_currentWinStreak - RungsBelowCurrent, 1);
}

int WinStreakLadderDialog::KeepStreakDiamondCost() const {
    return Setting("keepStreakDiamondCost", DefaultKeepStreakCost);
}

void WinStreakLadderDialog::SetupLevels() {
    const bool won = Parameters().MatchWon;
    int level = GetLadderStartLevel();
    const auto rewards =
        ServiceLocator::WinStreakLadder->GetWinStreakRewards(level, level + WinStreakLevels.Count() - 1);
    const int bottom = _currentWinStreak < 2 ? 1 : 0;
    _currentWinStreakLevel = nullptr;
    _isRewardClaimable = false;

    for (int index = 0; index < WinStreakLevels.Count(); ++index) {
        WinStreakLadderLevelUI& rung = *WinStreakLevels[index];
        rung.Init(*this);
        rung.SetActive(index >= bottom);
        if (index < bottom) {
            continue;
        }
        rung.SetLevelCompleted(_currentWinStreak, level, won);
        const auto reward = std::ranges::find(rewards, level, &game::WinStreakLadderReward::target_win_streak);
        const bool hasReward = reward != rewards.end() && rung.SetReward(*reward, _currentWinStreak, won);
        if (level == _currentWinStreak) {
            _currentWinStreakLevel = &rung;
            _isRewardClaimable = won && hasReward;
        }
        ++level;
    }
}

void WinStreakLadderDialog::PlaceBird() {
    if (!_currentWinStreakLevel) {
        BirdAnimationsSwitch.Set(BirdMood::Away);
        return;
    }
    Bird->SetParent(_currentWinStreakLevel->RewardContainer);
    BirdAnimationsSwitch.Set(!Parameters().MatchWon ? BirdMood::Lost
                             : _isRewardClaimable   ? BirdMood::Claim
                                                    : BirdMood::Won);
}

void WinStreakLadderDialog::OnRewardClaimed() {
    ButtonsStateSwitch.Set(Buttons::Continue);
}

Task<> WinStreakLadderDialog::OnKeepStreakButtonClick() {
    const int cost = KeepStreakDiamondCost();
    if (const int shortfall = cost - GameState::Player->GetCoins(GameTime::Now()); shortfall > 0) {
        WrapErrors(ShopDialog::Display(ShoppingContext::Coins, "replay_turn"));
        co_return;
    }
    ButtonsStateSwitch.Set(Buttons::None);
    co_await Enqueue(KeepLadderWinStreakCommand::Create({.GemCost = cost, .KeepStreak = _currentWinStreak}));
    ButtonsStateSwitch.Set(Buttons::Continue);
    BirdAnimationsSwitch.Set(BirdMood::Jump);
    co_await Delay(1s);
    BirdAnimationsSwitch.Set(BirdMood::Won);
}

Task<> WinStreakLadderDialog::OnStartFromZeroButtonClick() {
    ButtonsStateSwitch.Set(Buttons::None);
    _currentWinStreak = 0;
    for (WinStreakLadderLevelUI* rung : WinStreakLevels) {
        rung->ClearDisplayedReward();
    }
    const float width = Ladder->Size().X;
    co_await Tweens::AnchoredX(Ladder, width, SlideSeconds);
    if (IsDestroyed()) {
        co_return;
    }
    co_await Setup();
    Ladder->SetAnchoredPosition({-width, 0});
    Tweens::AnchoredX(Ladder, 0, SlideSeconds);
}

Task<> WinStreakLadderDialog::OnContinueButtonClick() {
    SetInteractable(false);
    Tweens::Kill(*this, /*complete=*/true);
    co_await Tweens::Fade(*this, 0, FadeSeconds);
    Close();
}

} // namespace glimmer
