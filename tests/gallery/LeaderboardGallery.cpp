/*
 * Brings up the leaderboard dialogs and HUD views of a running game and stops at the states worth
 * a picture. Two fixtures prepare the player, one for the progression score board and one for the
 * daily and weekly boards. Both set up the player before Start and then wait for the server side
 * to be ready, so the test bodies can open a view at once. Several tests open the same dialog
 * twice, changing the data between the two displays.
 */
#include "base/ServiceLocator.h"
#include "commands/economy/ResourceCommands.h"
#include "commands/leaderboards/DailyLeaderboardCommands.h"
#include "content/KnownETs.h"
#include "gallery/Gallery.h"
#include "game/leaderboards/DailyLeaderboardManager.h"
#include "game/leaderboards/GameLeaderboardManager.h"
#include "services/social/FriendManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "support/game/Rewards.h"
#include "ui/leaderboards/DailyLeaderboardViews.h"
#include "ui/leaderboards/LeaderboardDialog.h"

namespace glimmer::test {
namespace {

class LeaderboardGallery : public GameGallery {
protected:
    void SetUp() override {
        GameGallery::SetUp();
        GivePlayer(R"({"playerStats": {"gamesPlayed": 3}, "flags": {"has_seen_quibbo_new_feature": 1}})");
        Start();
        // The currency comes before the score update, so the player already has 24 of it when the
        // progression score is sent. The await keeps a test from opening the board while that
        // update is still under way.
        Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::ScoreCurrency, .Amount = 24, .Source = "test"}));
        Await(ServiceLocator::GameLeaderboard->UpdateValidWordSubmittedAndProgressionScore());
    }
};

TEST_F(LeaderboardGallery, LeaderboardDialog) {
    WrapErrors(LeaderboardDialog::Display(GameLeaderboardManager::Leaderboard_ProgressionScore));
    RunFor(1.5s);
    Picture("global");
    TapOn("friendsTab");
    RunFor(0.5s);
    Picture("not_connected");
    PressBack();
    // Friends of the social network, as connecting it brings them.
    for (const auto& [id, profile] : Await(ServiceLocator::Social->Profiles()->LoadPlayerProfiles({101, 102, 103}))) {
        // The friends are added after the first dialog is closed, so "not_connected" is taken
        // without them and the second display opens with three.
        ServiceLocator::Social->Friends()->AddFriendLocal(profile);
    }
    WrapErrors(LeaderboardDialog::Display(GameLeaderboardManager::Leaderboard_ProgressionScore));
}

// The board did not answer.
TEST_F(LeaderboardGallery, LeaderboardDialogUnreached) {
    // The fault must be in place before Display, since opening the dialog is what sends the query.
    InjectFault("Action=Query", backend::Fault::Fail);
    WrapErrors(LeaderboardDialog::Display(GameLeaderboardManager::Leaderboard_ProgressionScore));
    // The 10 seconds have to cover all 3 attempts named in the error below, as the unreached state
    // is awaited before the errors are checked.
    ASSERT_TRUE(RunUntil([] { return IsShowing("LeaderboardDialog/globalUnreached"); }, 10s));
    EXPECT_TRUE(TookError("after 3 attempts: 503"));
    EXPECT_TRUE(TookError("Failed to query leaderboard successfully"));
}

TEST_F(LeaderboardGallery, LeaderboardHUDButton) {
    WaitFor("LeaderboardHUDButton");
}

/// A player whose boards of the day and the week are running.
class DailyLeaderboardGallery : public GameGallery {
protected:
    void SetUp() override {
        GameGallery::SetUp();
        UseContent({FeatureGate("e_feature_quibbo", false)});
        GivePlayer(R"({"playerStats": {"gamesPlayed": 4}})");
        Start();
        // Both boards must exist before a test body runs. A fatal assertion in SetUp makes
        // GoogleTest skip the body, so a board that never starts fails here and not inside a
        // dialog.
        ASSERT_TRUE(RunUntil([] { return Boards().ActiveDailyLeaderboard && Boards().ActiveWeeklyLeaderboard; }, 90s));
    }

    // Looks the manager up again on each call and dereferences it unchecked, so call it only once
    // the game has started.
    static DailyLeaderboardManager& Boards() { return *ServiceLocator::DailyLeaderboardManager; }

    static game::BaseEventReward FirstTier() { return Boards().Tuning().daily_rewards(0); }
};

TEST_F(DailyLeaderboardGallery, DailyLeaderboardDialog) {
    WrapErrors(DailyLeaderboardDialog::Display("gallery", true));
    RunFor(1.5s);
    Picture("tiers");
    TapOn("weeklyTab");
    RunFor(1s);
    Picture("weekly_locked");
    PressBack();
    // Submitted between the two displays, so the first dialog opens before this score of 41 and
    // the second after it.
    Await(Boards().SubmitLeaderboardScore(game::DailyLeaderboardType_BestTurn, 41));
    WrapErrors(DailyLeaderboardDialog::Display("gallery", true));
}

TEST_F(DailyLeaderboardGallery, DailyLeaderboardOverDialog) {
    // The result is passed in by hand, so no board has to finish first; only the reward comes from
    // the running game's tuning.
    WrapErrors(DailyLeaderboardOverDialog::Display(false, Boards().Tuning().weekly_rewards(0), 0, 1234,
                                                   game::DailyLeaderboardType_Wins));
}

TEST_F(DailyLeaderboardGallery, DailyLeaderboardHudView) {
    WaitFor("DailyLeaderboardHudView");
}

} // namespace
} // namespace glimmer::test
