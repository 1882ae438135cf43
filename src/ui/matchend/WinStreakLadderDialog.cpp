/*
 * Shows a stretch of the win streak ladder around the player's streak and lets the player keep a
 * lost streak for diamonds or start again from zero. Show picks the streak to display, and Setup
 * then fills the rungs, the buttons and the bird. SetupLevels has to run first in Setup, because
 * it finds the current rung and whether its reward can be claimed, which the later steps read.
 */
#include "ui/matchend/WinStreakLadderDialog.h"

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
#include "ui/dialogs/AlertDialog.h"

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
    // Either streak is enough, so a loss that ended a streak still brings up the ladder.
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
    // After a loss the ladder shows the streak as it was before, which is the one that can be
    // bought back.
    _currentWinStreak = Parameters().MatchWon ? stats.current_win_streak() : stats.prev_win_streak();
    WrapErrors(Setup());
}

Task<> WinStreakLadderDialog::Setup() {
    const bool won = Parameters().MatchWon;
    SetupLevels();
    const bool canBuyBack = !won && _currentWinStreak > 0;
    // With a reward to claim the buttons stay at "empty" until OnRewardClaimed sets "continue".
    ButtonsStateSwitch->SetState(canBuyBack ? "lost" : _isRewardClaimable ? "empty" : "continue");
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
    // A streak of 7 starts at level 4, which puts the current level on the fourth rung; a streak
    // of 2 starts at level 1.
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
    // Below a streak of 2 the first rung is hidden and the second takes level 1, since level moves
    // on only for rungs that are shown. With a streak of 0 no rung matches, so
    // _currentWinStreakLevel stays null.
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
        BirdAnimationsSwitch->SetState("empty");
        return;
    }
    Bird->SetParent(_currentWinStreakLevel->RewardContainer);
    BirdAnimationsSwitch->SetState(!Parameters().MatchWon ? "lost" : _isRewardClaimable ? "claim" : "won");
}

void WinStreakLadderDialog::OnRewardClaimed() {
    ButtonsStateSwitch->SetState("continue");
}

Task<> WinStreakLadderDialog::OnKeepStreakButtonClick() {
    const int cost = KeepStreakDiamondCost();
    // With a cost of 30 and 12 coins the shortfall is 18, which goes to the alert, and no command
    // is sent.
    if (const int shortfall = cost - GameState::Player->GetCoins(GameTime::Now()); shortfall > 0) {
        // TODO(shop): ShopDialog::Display(ShoppingContext::Coins, "replay_turn", false) in place of the alert
        WrapErrors(AlertDialog::DisplayOutOfPremium(shortfall));
        co_return;
    }
    ButtonsStateSwitch->SetState("empty");
    co_await Enqueue(KeepLadderWinStreakCommand::Create({.GemCost = cost, .KeepStreak = _currentWinStreak}));
    ButtonsStateSwitch->SetState("continue");
    BirdAnimationsSwitch->SetState("jump");
    co_await Delay(1s);
    BirdAnimationsSwitch->SetState("won");
}

Task<> WinStreakLadderDialog::OnStartFromZeroButtonClick() {
    ButtonsStateSwitch->SetState("empty");
    // Only the dialog's own count changes here. Setup then finds nothing to buy back and no
    // current rung, so the buttons go to "continue" and the bird to "empty".
    _currentWinStreak = 0;
    for (WinStreakLadderLevelUI* rung : WinStreakLevels) {
        rung->ClearDisplayedReward();
    }
    const float width = LaddersTransform->Size().X;
    co_await Tweens::AnchoredX(LaddersTransform, width, SlideSeconds);
    if (IsDestroyed()) {
        co_return;
    }
    co_await Setup();
    // The ladder left to the right by its own width; rebuilt, it comes back in from the left.
    LaddersTransform->SetAnchoredPosition({-width, 0});
    Tweens::AnchoredX(LaddersTransform, 0, SlideSeconds);
}

Task<> WinStreakLadderDialog::OnContinueButtonClick() {
    SetInteractable(false);
    // Finishes an opening fade that still runs, so that two fades do not pull at the same alpha.
    Tweens::Kill(*this, /*complete=*/true);
    co_await Tweens::Fade(*this, 0, FadeSeconds);
    Close();
}

} // namespace glimmer
