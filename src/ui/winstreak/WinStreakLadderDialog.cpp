/*
 * Draws the player's win streak as a ladder, pays the rewards it has reached, and lets a lost
 * streak be bought back or dropped. Show picks the streak and starts Setup, which pays first,
 * hands each payment to the rung that displays it, and celebrates whatever no rung could take.
 * ShowButtons offers no button while _claimsDue is above zero; a claimed rung reports through
 * OnRewardClaimed, which counts it down. Starting from zero runs Setup again on the same dialog,
 * so SetupLevels resets the state of the previous run.
 */
#include "ui/winstreak/WinStreakLadderDialog.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "commands/match/StreakCommands.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "engine/animation/Tween.h"
#include "engine/core/Waits.h"
#include "game/WinStreakLadderManager.h"
#include "meta/tutorial/UXScriptManager.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/rewards/CelebrationDialogs.h"
#include "ui/shop/ShopDialog.h"

namespace glimmer {
namespace {

constexpr int DefaultKeepStreakCost = 30;
constexpr int RungsBelowCurrent = 3;
constexpr float FadeSeconds = 0.5f;
constexpr float SlideSeconds = 0.5f;

// The grants are copied out because the result they belong to ends with this coroutine.
Task<std::vector<game::Grant>> GrantsPaid(Task<game::PlayerCommandResult> claim) {
    const game::PlayerCommandResult result = co_await claim;
    const auto& given = result.generic_grants_command_result().grants();
    co_return std::vector(given.begin(), given.end());
}

} // namespace

GLIMMER_SCRIPT(WinStreakLadderDialog);

// After a loss the current streak can be 0 while the previous one still holds what can be bought
// back, so either being non-zero is enough.
bool WinStreakLadderDialog::ShouldShow() {
    const game::PlayerStatistics& stats = GameState::Player->Record().player_stats();
    return !Tutorial::IsScriptActive() && Feature::IsUnlocked(KnownETs::FeatureWinStreakLadder) &&
           (stats.prev_win_streak() != 0 || stats.current_win_streak() != 0);
}

Task<> WinStreakLadderDialog::Display(bool matchWon) {
    return Open({"UI/WinStreakLadder/WinStreakLadderDialog"}, {matchWon});
}

// The streak must be set before Setup, which pays and draws by it. Setup is not awaited, so it
// runs alongside the fade.
void WinStreakLadderDialog::Show() {
    SetAlpha(0);
    Tweens::Fade(*this, 1, FadeSeconds);
    const game::PlayerStatistics& stats = GameState::Player->Record().player_stats();
    _currentWinStreak = Parameters().MatchWon ? stats.current_win_streak() : stats.prev_win_streak();
    WrapErrors(Setup());
}

Task<> WinStreakLadderDialog::Setup() {
    const bool won = Parameters().MatchWon;
    ButtonsStateSwitch.Set(Buttons::None);
    // Paying comes first, as SetupLevels tells a rung being paid from one paid earlier by whether
    // it finds a payment for it.
    const std::vector unshown = SetupLevels(PayReachedRungs());
    KeepStreakCostText->SetText(FormatGrouped(KeepStreakDiamondCost()));
    PlaceBird();
    if (!unshown.empty()) {
        // What no rung in view can show, such as rungs below the view that were reached while the ladder did not open,
        // is paid with the rest and shown here.
        std::vector<game::Grant> grants;
        // The map kept the payments in ascending order of streak, and their grants are gathered
        // into a single celebration.
        for (const Task<std::vector<game::Grant>>& payment : unshown) {
            std::ranges::copy(co_await payment, std::back_inserter(grants));
        }
        co_await IAPCelebrationDialog::Display(std::move(grants));
        // The dialog can be gone by the time the celebration closes, and its elements must not be
        // touched then.
        if (IsDestroyed()) {
            co_return;
        }
    }
    ShowButtons();
    if (won) {
        co_await Delay(500ms);
        // Null at a streak of 0, as the levels start at 1.
        if (_currentWinStreakLevel) {
            co_await _currentWinStreakLevel->AnimateLevelWon();
        }
    }
}

// A streak of 7 starts the view at 4, with three rungs beneath the current one. A streak of 2
// would give -1, so the view starts at 1.
int WinStreakLadderDialog::GetLadderStartLevel() const {
    return std::max(_currentWinStreak - RungsBelowCurrent, 1);
}

int WinStreakLadderDialog::KeepStreakDiamondCost() const {
    return Setting("keepStreakDiamondCost", DefaultKeepStreakCost);
}

// With 4 paid and a streak of 7, rungs 5 to 7 are looked up, and each reward found gets a claim
// command. A player without a ladder record passes the early return even when all is paid, so that
// the record is still written.
WinStreakLadderDialog::Payments WinStreakLadderDialog::PayReachedRungs() {
    const Player& player = *GameState::Player;
    const int streak = _currentWinStreak;
    const int paidThrough = WinStreakLadderManager::PaidThrough(player, streak, Parameters().MatchWon);
    if (streak <= 0 || (player.Record().has_win_streak_ladder() && paidThrough >= streak)) {
        return {};
    }
    // Every rung that the streak has reached and that is still to be paid, and the record that they have been, in one
    // batch: a kill leaves all of them paid and recorded, or none.
    std::vector<int> paidStreaks;
    std::vector<game::PlayerCommand> commands;
    for (const game::WinStreakLadderReward& rung :
         ServiceLocator::WinStreakLadder->GetWinStreakRewards(paidThrough + 1, streak)) {
        paidStreaks.push_back(rung.target_win_streak());
        commands.push_back(WinStreakLadderClaimRewardsCommand::Create({rung.rewards().begin(), rung.rewards().end()}));
    }
    // Comes last so that claims[i] below matches paidStreaks[i]; its own result is not read.
    commands.push_back(WinStreakLadderPaidCommand::Create(WinStreakLadderManager::PaidUpTo(player, streak)));
    std::vector claims = EnqueueTogether(std::move(commands));
    Payments payments;
    for (std::size_t i = 0; i < paidStreaks.size(); ++i) {
        payments.emplace(paidStreaks[i], GrantsPaid(std::move(claims[i])));
    }
    return payments;
}

// Taking a payment out of the map marks it as shown, and what is left at the end goes back to
// Setup. With rungs 3 and 7 due at a streak of 7, the view starts at 4, so the payment for 3 is
// left over.
std::vector<Task<std::vector<game::Grant>>> WinStreakLadderDialog::SetupLevels(Payments payments) {
    const bool won = Parameters().MatchWon;
    int level = GetLadderStartLevel();
    const auto rewards =
        ServiceLocator::WinStreakLadder->GetWinStreakRewards(level, level + WinStreakLevels.Count() - 1);
    // At a streak of 0 or 1 the lowest slot is hidden and level 1 sits in the second; the skipped
    // slot does not advance the level.
    const int bottom = _currentWinStreak < 2 ? 1 : 0;
    _currentWinStreakLevel = nullptr;
    _isRewardClaimable = false;
    _claimsDue = 0;

    for (int index = 0; index < WinStreakLevels.Count(); ++index) {
        WinStreakLadderLevelUI& rung = *WinStreakLevels[index];
        rung.Init(*this);
        rung.SetActive(index >= bottom);
        if (index < bottom) {
            continue;
        }
        rung.SetLevelCompleted(_currentWinStreak, level, won);
        bool claimable = false;
        if (const auto reward = std::ranges::find(rewards, level, &game::WinStreakLadderReward::target_win_streak);
            reward != rewards.end()) {
            // A rung that the streak has reached and that is not being paid now was paid before.
            auto payment = payments.extract(level);
            const RungReward state = payment                      ? RungReward::BeingPaid
                                     : level <= _currentWinStreak ? RungReward::Paid
                                                                  : RungReward::Ahead;
            // The rung gets a copy of the task, so the extracted node still holds it and can
            // return to the map if the view cannot be made.
            const bool shown =
                rung.SetReward(*reward, state, payment ? payment.mapped() : Task<std::vector<game::Grant>>());
            if (payment && shown) {
                claimable = true;
                ++_claimsDue;
            } else if (payment) {
                payments.insert(std::move(payment));
            }
        }
        if (level == _currentWinStreak) {
            _currentWinStreakLevel = &rung;
            _isRewardClaimable = claimable;
        }
        ++level;
    }
    std::vector<Task<std::vector<game::Grant>>> unshown;
    for (auto& [paidStreak, payment] : payments) {
        unshown.push_back(std::move(payment));
    }
    return unshown;
}

// A reward waiting to be claimed keeps all the buttons hidden. A loss offers the purchase, unless
// the player has started from zero: then the streak is 0 and Continue appears.
void WinStreakLadderDialog::ShowButtons() {
    const bool canBuyBack = !Parameters().MatchWon && _currentWinStreak > 0;
    ButtonsStateSwitch.Set(_claimsDue > 0 ? Buttons::None : canBuyBack ? Buttons::BuyBack : Buttons::Continue);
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
    _claimsDue = std::max(_claimsDue - 1, 0);
    ShowButtons();
}

// With a price of 30 and a balance of 12 the shortfall is 18, so the shop opens and nothing is
// spent. The buttons stay, so the player can tap again afterwards.
Task<> WinStreakLadderDialog::OnKeepStreakButtonClick() {
    const int cost = KeepStreakDiamondCost();
    if (const int shortfall = cost - GameState::Player->GetCoins(GameTime::Now()); shortfall > 0) {
        WrapErrors(ShopDialog::Display(ShoppingContext::Coins, "replay_turn"));
        co_return;
    }
    // Hidden before the save so that a second tap cannot send the command twice.
    ButtonsStateSwitch.Set(Buttons::None);
    co_await EnqueueAndSave(KeepLadderWinStreakCommand::Create({.GemCost = cost, .KeepStreak = _currentWinStreak}));
    ButtonsStateSwitch.Set(Buttons::Continue);
    BirdAnimationsSwitch.Set(BirdMood::Jump);
    co_await Delay(1s);
    BirdAnimationsSwitch.Set(BirdMood::Won);
}

// Slides the ladder out to the right, rebuilds it for a streak of 0, which pays nothing, and
// brings it in from the left.
Task<> WinStreakLadderDialog::OnStartFromZeroButtonClick() {
    ButtonsStateSwitch.Set(Buttons::None);
    _currentWinStreak = 0;
    for (WinStreakLadderLevelUI* rung : WinStreakLevels) {
        // SetReward creates a new view without removing the old one, so the old ones have to go
        // first.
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

// Interaction goes off first so that a second tap cannot start another close. Ending the fade-in
// keeps two fades from working on the alpha at once.
Task<> WinStreakLadderDialog::OnContinueButtonClick() {
    SetInteractable(false);
    Tweens::Kill(*this, /*complete=*/true);
    co_await Tweens::Fade(*this, 0, FadeSeconds);
    Close();
}

} // namespace glimmer
