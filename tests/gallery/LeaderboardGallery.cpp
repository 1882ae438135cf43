#include "base/ServiceLocator.h"
#include "commands/economy/ResourceCommands.h"
#include "content/KnownETs.h"
#include "gallery/Gallery.h"
#include "game/leaderboards/GameLeaderboardManager.h"
#include "services/social/FriendManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "ui/leaderboards/LeaderboardDialog.h"

namespace glimmer::test {
namespace {

class LeaderboardGallery : public GameGallery {
protected:
    void SetUp() override {
        GameGallery::SetUp();
        GivePlayer(R"({"playerStats": {"gamesPlayed": 3}, "flags": {"has_seen_quibbo_new_feature": 1}})");
        Start();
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
        ServiceLocator::Social->Friends()->AddFriendLocal(profile);
    }
    WrapErrors(LeaderboardDialog::Display(GameLeaderboardManager::Leaderboard_ProgressionScore));
}

TEST_F(LeaderboardGallery, LeaderboardHUDButton) {
    WaitFor("LeaderboardHUDButton");
}

} // namespace
} // namespace glimmer::test
