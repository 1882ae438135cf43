#include "content/tuning/WinStreakState.h"

#include "base/GameState.h"
#include "content/tuning/Gated.h"
#include "player/Player.h"

namespace glimmer {

std::string WinStreakState(int streak) {
    std::string state = "empty";
    for (const auto& cost : FirstPassingOrFirst(GameState::Player->Tuning().keep_streak_tuning()).costs()) {
        if (streak >= cost.min_streak() && (cost.max_streak() == 0 || streak <= cost.max_streak())) {
            state = cost.streak_state_switch();
        }
    }
    return state;
}

} // namespace glimmer
