/*
 * A tap opens the leaderboard dialog on the progression score board, passing its task to
 * WrapErrors without awaiting it.
 */
#include "ui/leaderboards/LeaderboardHUDButton.h"

#include "game/leaderboards/GameLeaderboardManager.h"
#include "ui/leaderboards/LeaderboardDialog.h"

namespace glimmer {

GLIMMER_SCRIPT(LeaderboardHUDButton);

void LeaderboardHUDButton::OnClick() {
    WrapErrors(LeaderboardDialog::Display(GameLeaderboardManager::Leaderboard_ProgressionScore));
}

} // namespace glimmer
