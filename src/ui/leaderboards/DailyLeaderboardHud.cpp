/*
 * Shows the player's result on an ended board, and keeps the home pill's badge in step with the
 * rewards still waiting. The pill counts them on Init and then checks once a second: collected
 * ones drop out, and the end of a watched board starts a new count. A tap takes over the waiting
 * list, runs each reward's sequence, opens the leaderboard dialog and counts again. While that
 * flow runs, _isClicking keeps the periodic check from removing rewards.
 */
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "engine/core/Clock.h"
#include "engine/core/ScopeGuard.h"
#include "game/events/GameEventManager.h"
#include "game/leaderboards/DailyLeaderboardManager.h"
#include "player/Player.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/events/EventManager.h"
#include "ui/leaderboards/DailyLeaderboardViews.h"

namespace glimmer {
namespace {

constexpr double EndCheckSeconds = 1.0;

} // namespace

GLIMMER_SCRIPT(DailyLeaderboardOverDialog);
GLIMMER_SCRIPT(DailyLeaderboardHudView);

Task<bool> DailyLeaderboardOverDialog::Display(bool isDaily, game::BaseEventReward rewardTier, int rank, int score,
                                               game::DailyLeaderboardType dailyLeaderboardType) {
    return Open({"UI/Dialogs/RankingOverDialog"},
                {.IsDaily = isDaily,
                 .RewardTier = std::move(rewardTier),
                 .Rank = rank,
                 .Score = score,
                 .DailyLeaderboardType = dailyLeaderboardType},
                true);
}

void DailyLeaderboardOverDialog::Show() {
    Render();
}

// Fills by hand the same row that the boards use. Rank counts from 0, so a Rank of 0 shows place 1
// with the gold badge. Event stays unset, as the cell view does not read it.
void DailyLeaderboardOverDialog::Render() {
    const DailyLeaderboardOverDialogParameters& parameters = Parameters();
    DailySwitch.Set(parameters.IsDaily ? Kind::Daily : Kind::Weekly);
    auto row = std::make_shared<DailyLeaderboardCellData>();
    row->Type = static_cast<int>(DailyLeaderboardCellType::Row);
    row->Reward = parameters.RewardTier;
    row->IsWeekly = !parameters.IsDaily;
    row->DailyLeaderboardType = parameters.DailyLeaderboardType;
    row->LoadedProfile = ServiceLocator::Social->Profiles()->Me();
    row->Record = {.PlayerId = GameState::Player->Id(), .Rank = parameters.Rank, .Score = parameters.Score};
    LeaderboardCellView->Setup(row);
}

Task<> DailyLeaderboardHudView::Init() {
    // Noted before the wait: a board that ends while the rewards are being fetched is still
    // watched, so the next check sees its end and counts again.
    _running = RunningBoards();
    // Hidden until the new count is in, so that an old number does not stand meanwhile.
    BadgeContainer->SetActive(false);
    co_await GetRewards();
    RenderBadge();
}

void DailyLeaderboardHudView::RenderBadge() {
    BadgeContainer->SetActive(!_scratchEventRewards.empty());
    if (!_scratchEventRewards.empty()) {
        BadgeLabel->SetText(FormatGrouped(static_cast<int64_t>(_scratchEventRewards.size())));
    }
}

// The entry under the event's id marks a prize still due, the same entry that the dialog's own
// claim looks for. No entry, or no leaderboard state at all, counts as collected.
bool DailyLeaderboardHudView::IsCollected(const EndedBoardReward& reward) {
    const game::Player& record = GameState::Player->Record();
    const game::DailyLeaderboardState& state = record.daily_leaderboard_state();
    return !record.has_daily_leaderboard_state() ||
           !(reward.IsDaily ? state.daily_leaderboard_event_states() : state.weekly_leaderboard_event_states())
                .contains(reward.EventInstance->UniqueId);
}

Task<> DailyLeaderboardHudView::GetRewards() {
    _scratchEventRewards = co_await ServiceLocator::DailyLeaderboardManager->GetEndedBoardRewards();
}

std::vector<EventInstancePtr> DailyLeaderboardHudView::RunningBoards() {
    std::vector<EventInstancePtr> running;
    if (const DailyLeaderboardManager* const boards = ServiceLocator::DailyLeaderboardManager.Get()) {
        for (const auto& active : {boards->ActiveDailyLeaderboard, boards->ActiveWeeklyLeaderboard}) {
            // A board that has ended may still be the active one. Left in the list, it would make
            // Update start a new count at every check.
            if (active && active->EventInstance && !active->EventInstance->HasEnded()) {
                running.push_back(active->EventInstance);
            }
        }
    }
    return running;
}

void DailyLeaderboardHudView::Update() {
    if (Clock::Realtime() < _nextEndCheck) {
        return;
    }
    _nextEndCheck = Clock::Realtime() + EndCheckSeconds;
    // A prize collected elsewhere while the pill shows, as by the lobby's own sequence of ended boards, is counted
    // no more. A tap of the pill's own keeps what it collects.
    if (!_isClicking && std::erase_if(_scratchEventRewards, &DailyLeaderboardHudView::IsCollected) > 0) {
        RenderBadge();
    }
    if (std::ranges::any_of(_running, [](const EventInstancePtr& board) { return board->HasEnded(); })) {
        WrapErrors(Init());
        return;
    }
    // The next day's or week's board, once the game has taken it up, is watched from then on.
    _running = RunningBoards();
}

void DailyLeaderboardHudView::OnClick() {
    WrapErrors(ClickAsync());
}

Task<> DailyLeaderboardHudView::ClickAsync() {
    // A tap during a running flow is dropped, so that two flows do not run side by side.
    if (_isClicking) {
        co_return;
    }
    // However the flow ends, the next tap is heard.
    const ScopeGuard clicking = HoldFlag(_isClicking);
    // Moved out before the first wait: the loop walks a list of its own, which a new count in the
    // meantime cannot change, and the member is left empty.
    const std::vector<EndedBoardReward> rewards = std::exchange(_scratchEventRewards, {});
    for (const EndedBoardReward& reward : rewards) {
        co_await ServiceLocator::DailyLeaderboardManager->TriggerRewardSequence(
            reward.EventInstance, reward.Rank, reward.EventReward, reward.IsDaily, reward.Score);
    }
    co_await DailyLeaderboardDialog::Display("hud_pill", true);
    // The pill shows again as the dialog closes, and counts what is left: the prizes it paid are gone.
    if (!IsDestroyed()) {
        co_await Init();
    }
}

} // namespace glimmer
