/*
 * Picks the badge state for a win streak from the active player's keep-streak tuning, and stays at
 * "empty" when there is no tuning or no band fits.
 */
#include "content/tuning/WinStreakState.h"

#include "base/GameState.h"
#include "content/tuning/Gated.h"
#include "player/Player.h"

namespace glimmer {

std::string WinStreakState(int streak) {
    std::string state = "empty";
    const auto& tunings = GameState::Player->Tuning().keep_streak_tuning();
    if (tunings.empty()) {
        return state;
    }
    for (const auto& cost : FirstPassingOrFirst(tunings).costs()) {
        // A maximum of 0 leaves the band open at the top: with a minimum of 5, a streak of 12
        // still fits.
        if (streak >= cost.min_streak() && (cost.max_streak() == 0 || streak <= cost.max_streak())) {
            state = cost.streak_state_switch();
        }
    }
    return state;
}

} // namespace glimmer
