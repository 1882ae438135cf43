#include "game/WinStreakLadderManager.h"

#include "content/ET.h"
#include "content/KnownETs.h"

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

} // namespace glimmer
