/*
 * Shows the dialogs around friends and player profiles, mostly with bots 101 to 107 in the part of
 * other players. The fixture starts the game in SetUp, so its tests begin in a running game with a
 * player who has a record. Friends are made by following bots through the social service, and
 * failures are staged by naming the request that is to fail. Two dialogs use the plain Gallery
 * fixture instead.
 */
#include "base/ServiceLocator.h"
#include "gallery/Gallery.h"
#include "services/social/ProfileManager.h"
#include "support/game/Widgets.h"
#include "ui/friends/FindPlayerDialog.h"
#include "ui/friends/FriendDialogs.h"
#include "ui/friends/FriendsListDialog.h"
#include "ui/friends/JoinTeamPromptDialog.h"
#include "ui/friends/PlayerDialogs.h"
#include "ui/friends/ProfilePictures.h"

namespace glimmer::test {
namespace {

class FriendsGallery : public GameGallery {
protected:
    // The base SetUp runs first, then the game starts, and the player's record is given last. Its
    // wins and losses are keyed by 101, the same bot that Someone returns, so the versus dialog
    // has seven wins and five losses to show.
    void SetUp() override {
        GameGallery::SetUp();
        Start();
        GivePlayer(R"({"playerStats": {"gamesPlayed": 128, "gamesWon": 81, "highestScore": 412, "averageScore": 236,
                                       "opponentWins": {"101": 7}, "opponentLosses": {"101": 5}}})");
    }

    static PlayerProfilePtr Someone() {
        // Looking the profile up with at throws if the bot is missing from the answer, so no
        // dialog is opened on a null profile.
        return Await(ServiceLocator::Social->Profiles()->LoadPlayerProfiles({101})).at(101);
    }
};

TEST_F(FriendsGallery, FriendsListDialog) {
    WrapErrors(FriendsListDialog::Display("button"));
    RunFor(1s);
    Picture("empty");
    PressBack();
    // Follows seven bots, which the later pictures split into two with profiles and five without.
    for (std::int64_t bot = 101; bot <= 107; ++bot) {
        Await(ServiceLocator::Social->UpdateFollowingStatus(true, bot, false));
    }
    // After a restart, with no friend's profile to be had.
    Relaunch();
    PictureUnreached("ResolveProfiles", "unreached", [] { WrapErrors(FriendsListDialog::Display("button")); });
    PressBack();
    // After another, with two friends' profiles to be had and five not.
    Relaunch();
    Await(ServiceLocator::Social->Profiles()->LoadPlayerProfiles({101, 102}));
    PictureUnreached("ResolveProfiles", "partly-unreached", [] { WrapErrors(FriendsListDialog::Display("button")); });
    PressBack();
    // Opened once more with no failure staged, so the last state is the full list.
    WrapErrors(FriendsListDialog::Display("button"));
}

/// Friends called with letters beyond English's, in the order of the player's language: Émile before Zoë, and in
/// Spanish Ñandú after Nuria.
TEST_F(FriendsGallery, FriendsListDialogWithNamesOfEachLanguage) {
    const std::pair<std::int64_t, std::string> renamed[] = {
        {101, "Zoë"}, {102, "Émile"}, {103, "Ñandú"}, {104, "Nuria"}};
    for (const auto& [bot, name] : renamed) {
        Await(ServiceLocator::Social->UpdateFollowingStatus(true, bot, false));
        // A copy is renamed and added back, so the profile object that the service handed out is
        // not changed in place.
        auto profile = std::make_shared<PlayerProfile>(
            *Await(ServiceLocator::Social->Profiles()->LoadPlayerProfiles({bot})).at(bot));
        profile->ScreenName = name;
        ServiceLocator::Social->Profiles()->Add(profile);
    }
    WrapErrors(FriendsListDialog::Display("button"));
}

TEST_F(FriendsGallery, FindPlayerDialog) {
    WrapErrors(FindPlayerDialog::Display());
    RunFor(1s);
    Picture("empty");
    TypeInto("searchInput", "Zyxwvut");
    TapOn("searchButton");
    RunFor(1s);
    Picture("no_one");
    PictureUnreached("SearchAction=FindPlayer", "unreached", [] { TapOn("searchButton"); });
    // The field is emptied first, so that the next search is for the three letters alone and not
    // mixed with the earlier text.
    WaitFor("searchInput").GetComponent<TextInput>()->SetText({});
    TypeInto("searchInput", Someone()->ScreenName.substr(0, 3));
    TapOn("searchButton");
}

TEST_F(FriendsGallery, FriendsListLimitDialog) {
    WrapErrors(FriendsListLimitDialog::Display());
}

TEST_F(FriendsGallery, FriendsListNewFriendDialog) {
    WrapErrors(FriendsListNewFriendDialog::Display(Someone(), true));
}

TEST_F(FriendsGallery, FriendsListRemoveFriendDialog) {
    WrapErrors(FriendsListRemoveFriendDialog::Display(Someone()));
}

TEST_F(FriendsGallery, PlayerVsStatsDialog) {
    WrapErrors(PlayerVsStatsDialog::Display(Someone()));
}

TEST_F(FriendsGallery, PlayerDetailsDialog) {
    WrapErrors(PlayerDetailsDialog::Display(Someone()));
}

TEST_F(Gallery, SetCustomProfilePictureDialog) {
    WrapErrors(SetCustomProfilePictureDialog::Display());
}

// The service did not take the picture.
TEST_F(FriendsGallery, SetCustomProfilePictureDialogUploadFailed) {
    WrapErrors(SetCustomProfilePictureDialog::Display());
    // The refusal is set up before the save is sent, and a single pixel is enough of a picture for
    // it.
    InjectFault("UpdateProfilePicture", backend::Fault::Refuse);
    Await(
        FindView<SetCustomProfilePictureDialog>()->SaveProfilePicture(Texture::FromPixels(1, 1, std::array{Color()})));
    WaitFor("AlertDialog");
    RunFor(1s);
}

TEST_F(Gallery, JoinTeamPromptDialog) {
    WrapErrors(JoinTeamPromptDialog::Display());
}

} // namespace
} // namespace glimmer::test
