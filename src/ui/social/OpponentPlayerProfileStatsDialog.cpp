/*
 * Fills the dialog from the profile it was opened with and runs its two actions, adding a friend
 * and reporting the picture. Setup draws everything, and runs again after a report so that the
 * buttons match the player's record. Both actions hold the same busy flag, so neither can start
 * while the other waits for its answer.
 */
#include "ui/social/OpponentPlayerProfileStatsDialog.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Waits.h"
#include "game/bots/PlayerStatsGenerator.h"
#include "player/Player.h"
#include "services/social/SocialManager.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/friends/FriendsListManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"OpponentPlayerProfileStatsDialog"};
constexpr auto ShortestReport = 1s;

// The part of all games that the first count makes up: 30 won and 10 lost give 0.75, and the other
// way round 0.25. The counts are added as floats, so large ones cannot overflow an int. Without
// games both shares are 0, which avoids a division by zero.
float ShareOf(int games, int otherGames) {
    const float total = static_cast<float>(games) + static_cast<float>(otherGames);
    return total > 0 ? static_cast<float>(games) / total : 0;
}

} // namespace

GLIMMER_SCRIPT(OpponentPlayerProfileStatsDialog);

Task<> OpponentPlayerProfileStatsDialog::Display(PlayerProfilePtr playerProfile) {
    // For the player's own profile the caller gets a finished task, so awaiting it goes straight
    // on.
    if (playerProfile->PlayerId == GameState::Player->Id()) {
        return CompletedTask();
    }
    return Open({"UI/Dialogs/OpponentPlayerProfileStatsDialog"}, std::move(playerProfile));
}

void OpponentPlayerProfileStatsDialog::Setup() {
    const PlayerProfilePtr profile = Parameters();
    Badge->Setup(profile);
    buttonAddFriend->SetActive(FriendsListManager::ShouldShowAddFriendButton(profile->PlayerId));
    // The report button shows only while the player's record does not list this profile among the
    // reported ones.
    const auto& reported = GameState::Player->Record().profile_pictures_reported();
    buttonReportProfilePicture->SetActive(std::ranges::find(reported, profile->PlayerId) == reported.end());

    profile->ParseIfNecessary();
    // A profile without statistics of its own gets them from the bot generator. If that gives none
    // either, the error is logged and the labels and bars are left as they were.
    if (const auto statistics =
            profile->PlayerStatistics ? profile->PlayerStatistics : PlayerStatsGenerator::LoadBotStats(*profile)) {
        RenderStatistics(*statistics);
    } else {
        Log.Error("Error generating stats for bot");
    }
}

void OpponentPlayerProfileStatsDialog::RenderStatistics(const game::PlayerStatistics& statistics) {
    gamesPlayedLabel->SetText(FormatGrouped(statistics.games_played()));
    gamesWonLabel->SetText(FormatGrouped(statistics.games_won()));
    gamesLostLabel->SetText(FormatGrouped(statistics.games_lost()));
    gameWonFill->SetValue(ShareOf(statistics.games_won(), statistics.games_lost()));
    gameLostFill->SetValue(ShareOf(statistics.games_lost(), statistics.games_won()));
    highestScoreLabel->SetText(FormatGrouped(statistics.highest_score()));
    averageScoreLabel->SetText(FormatGrouped(statistics.average_score()));
}

Task<> OpponentPlayerProfileStatsDialog::AddFriend() {
    if (_isBusy) {
        co_return;
    }
    const ScopeGuard busy = HoldFlag(_isBusy);
    const std::int64_t playerId = Parameters()->PlayerId;
    if (co_await ServiceLocator::FriendsListManager->TryAddNewFriend(playerId, "profile_view", /*canPlayNow=*/true)) {
        // Only a successful request closes the dialog. After a failure it stays open, and the
        // button stays unless the two are friends by now.
        Close();
    }
    buttonAddFriend->SetActive(!FriendsListManager::IsPlayerFriend(playerId));
}

Task<> OpponentPlayerProfileStatsDialog::BeginReport() {
    if (_isBusy) {
        co_return;
    }
    const ScopeGuard busy = HoldFlag(_isBusy);
    const PlayerProfilePtr profile = Parameters();
    LoadingOverlay overlay(Loc::alize("loading_screen_reporting"));
    co_await overlay.Shown();
    // Created before the request and awaited after it, so that a quick answer does not make the
    // overlay flash: it stays up for at least a second.
    const Task<> pause = Delay(ShortestReport);
    // Only an uploaded picture goes to be looked at; a built-in avatar stays as it is, and the answer says so.
    const bool isUploaded = profile->IsUsingUploadedProfilePicture();
    const bool reported = co_await ServiceLocator::Social->ReportProfilePicture(profile);
    co_await pause;
    co_await overlay.Hide();
    // A failure is told first, whatever the picture. Only a successful report distinguishes an
    // uploaded picture from an avatar.
    const char* const body = !reported    ? "report_picture_failed_body"
                             : isUploaded ? "report_picture_body"
                                          : "report_avatar_body";
    co_await AlertDialog::Display(Loc::alize(reported ? "report_picture_header" : "report_picture_failed_header"),
                                  Loc::alize(body), {}, /*systemLayer=*/true);
    // The dialog may have been closed during the waits above, and a closed one is not drawn again.
    if (!IsClosed()) {
        Setup();
    }
}

} // namespace glimmer
