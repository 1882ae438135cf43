#include "game/WinStreakLadderManager.h"

#include "content/ET.h"
#include "content/KnownETs.h"
#include "player/Player.h"

namespace glimmer {

std::vector<game::WinStreakLadderReward> WinStreakLadderManager::GetWinStreakRewards(int fromStreak,
                                                                                     int toStreak) const {
    constexpr int RepeatInterval = 5;
    const auto& defined =
        ET::Require(KnownETs::FeatureWinStreakLadder).components().win_streak_ladder().streak_rewards();
    if (defined.empty()) {
        return {};
    }

    std::vector<game::WinStreakLadderReward> rewards;
    std::ranges::copy_if(defined, std::back_inserter(rewards), [&](const game::WinStreakLadderReward& reward) {
        return fromStreak <= reward.target_win_streak() && reward.target_win_streak() <= toStreak;
    });
    const game::WinStreakLadderReward& last = *defined.rbegin();
    for (int streak = std::max(fromStreak, last.target_win_streak() + 1); streak <= toStreak; ++streak) {
        if (streak % RepeatInterval == 0) {
            rewards.emplace_back(last).set_target_win_streak(streak);
        }
    }
    return rewards;
}

int WinStreakLadderManager::PaidThrough(const Player& player, int streak, bool matchWon) {
    const game::Player& record = player.Record();
    if (!record.has_win_streak_ladder()) {
        // A save from before the ladder kept what it paid. That ladder paid each rung as the won duel that reached it
        // opened it, and drew the rungs below the streak as paid: this win is the first that it has not seen.
        return matchWon ? streak - 1 : streak;
    }
    const game::WinStreakLadderState& paid = record.win_streak_ladder();
    return paid.streak_start() == PaidUpTo(player, streak).streak_start() ? paid.paid_through() : 0;
}

game::WinStreakLadderState WinStreakLadderManager::PaidUpTo(const Player& player, int streak) {
    game::WinStreakLadderState paid;
    paid.set_streak_start(player.Record().player_stats().games_won() - streak);
    paid.set_paid_through(streak);
    return paid;
}

} // namespace glimmer
