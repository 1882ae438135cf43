#include "base/GameTime.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "commands/account/AccountCommands.h"
#include "common/DateTime.h"
#include "engine/core/Clock.h"
#include "game/achievements/AchievementsManager.h"
#include "game/matches/GameMatchManager.h"
#include "platform/Clipboard.h"
#include "services/chat/ChatManager.h"
#include "services/social/PersonalInviteLinkManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "support/Finger.h"
#include "support/game/Duels.h"
#include "support/game/JourneyTest.h"
#include "ui/framework/UIManager.h"
#include "ui/friends/FindPlayerDialog.h"
#include "ui/friends/FriendDialogs.h"
#include "ui/friends/FriendsListDialog.h"
#include "ui/friends/FriendsListManager.h"
#include "ui/friends/PlayerDialogs.h"
#include "ui/friends/ProfilePictures.h"
#include "ui/social/OpponentPlayerProfileStatsDialog.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using backend::Fault;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class FriendsJourney : public JourneyTest {
protected:
    FriendsJourney() { KeepFeaturesOff(); }

    /// Bobbin uploads a picture of his own; then Annika plays and looks his profile up.
    PlayerProfilePtr BobbinWithHisPictureAsAnnikaSeesHim() {
        const std::int64_t bob = PlayAs("Bobbin");
        EXPECT_TRUE(
            Await(ServiceLocator::Social->UploadCustomProfilePicture(Texture::FromPixels(1, 1, std::array{Color()}))));
        PlayAs("Annika");
        const ProfileMap profiles = Await(ServiceLocator::Social->Profiles()->LoadPlayerProfiles({bob}));
        if (!profiles.contains(bob)) {
            throw std::runtime_error("Bobbin's profile was not found");
        }
        return profiles.at(bob);
    }

    /// Goes to the device of this name, whose player is called so too, and gives their id.
    std::int64_t PlayAs(const std::string& name) {
        SwitchTo(name);
        SkipFirstTimeMatches();
        GivePlayer(R"({"playerStats": {"gamesPlayed": 1}})");
        if (!ServiceLocator::Social->Profiles()->Me()->HasCustomScreenName) {
            Await(ServiceLocator::Social->UpdateScreenName(name, "Avatar:Fox"));
        }
        return Player().Id();
    }

    static void Search(std::string_view term) {
        WaitFor("searchInput").GetComponent<TextInput>()->SetText(std::string(term));
        TapOn("FindPlayerDialog/searchButton");
    }

    static void Befriend(std::int64_t playerId) {
        const Task<bool> adding = ServiceLocator::FriendsListManager->TryAddNewFriend(playerId, "search", false);
        TapOn("FriendsListNewFriendDialog/closeButton");
        Await(adding);
    }

    static std::vector<std::int64_t> ListedFriends() {
        std::vector<std::int64_t> ids;
        std::ranges::transform(FriendsListDialog::SortedFriends(), std::back_inserter(ids), &PlayerProfile::PlayerId);
        return ids;
    }
};

TEST_F(FriendsJourney, TwoPlayersFindEachOtherByNameBefriendAndFinishADuel) {
    const std::int64_t bob = PlayAs("Bobbin");
    const std::int64_t ann = PlayAs("Annika");
    WrapErrors(FriendsListDialog::Display("button"));
    WaitFor("emptyList");
    TapOn("FriendsListDialog/findButton");
    TypeInto("searchInput", "bobbi");
    TapOn("searchButton");
    ASSERT_TRUE(RunUntil([] { return VisibleText().find("Bobbin") != std::string::npos; }));
    TapOn("addFriendButton");
    TapOn("playNowButton");
    ASSERT_TRUE(RunUntil([] { return !ServiceLocator::UI->IsDialogOpen(); }));
    EXPECT_TRUE(FriendsListManager::IsPlayerFriend(bob));
    EXPECT_EQ(_stats.Of(StatsAction::friend_list_add_friend).size(), 1u);

    ASSERT_EQ(ServiceLocator::Matches->AllMatches().size(), 1u);
    const std::string match = ServiceLocator::Matches->AllMatches().begin()->first;
    PlayMyTurns(match);

    PlayAs("Bobbin");
    WrapErrors(FindPlayerDialog::Display());
    Search("Annika");
    ASSERT_TRUE(RunUntil([] { return VisibleText(WaitFor("results")).find("Annika") != std::string::npos; }));
    TapOn("addFriendButton");
    TapOn("FriendsListNewFriendDialog/closeButton");
    WaitFor("friendMark");
    EXPECT_THAT(ListedFriends(), ElementsAre(ann));

    for (const char* name : {"Bobbin", "Annika", "Bobbin", "Annika"}) {
        PlayAs(name);
        OpenDuel(match);
        PlayMyTurns(match);
    }
    // Both draw from the same dice, so two players of one mind tie; Bobbin passes his last turn to settle it.
    PlayAs("Bobbin");
    OpenDuel(match);
    PassMyTurns(match);
    EXPECT_TRUE(Duel(match)->IsComplete());
    Await(ServiceLocator::ZorbickGameManager->ProcessMatchEnd(Duel(match)));
    WrapErrors(FriendsListDialog::Display("button"));
    TapOn("versusButton");
    EXPECT_EQ(WaitFor("matchesVsPlayed").GetComponent<TextLabel>()->Text(), "1");
}

// Annika looks at Bobbin's card while he stays away: how long ago he was seen grows while it shows.
TEST_F(FriendsJourney, APlayersCardTellsHowLongAgoTheyWereSeenWhileItShows) {
    const std::int64_t bob = PlayAs("Bobbin");
    PlayAs("Annika");
    const PlayerProfilePtr bobbin = Await(ServiceLocator::Social->Profiles()->LoadPlayerProfiles({bob})).at(bob);
    WrapErrors(PlayerDetailsDialog::Display(bobbin));
    const auto shown = [] { return WaitFor("PlayerDetailsDialog/lastSeen").GetComponent<TextLabel>()->Text(); };
    ASSERT_EQ(shown(), "Last seen: Just now");
    RunFor(10min);
    EXPECT_EQ(shown(), bobbin->LastSeenLocalized());
    EXPECT_NE(shown(), "Last seen: Just now");
}

// Annika's game cannot reach the chat. She plays turns for half an hour, and her game is killed after her last one, so
// it never says that she left: 100 s later Bobbin reads that she was there just now, not when she signed in.
TEST_F(FriendsJourney, AFriendKilledWhilePlayingWithoutChatIsLastSeenAtTheirLastTurn) {
    PlayAs("Bobbin");
    InjectFault("/Chat/ws", Fault::Fail);
    const std::int64_t ann = PlayAs("Annika");
    ASSERT_FALSE(ServiceLocator::Social->Chat()->IsConnected());
    const DateTime signedIn = GameTime::Now();
    while (GameTime::Now() - signedIn < 31min) {
        PlayMyTurns(StartBotDuel());
        Jump(4min);
    }
    ASSERT_TRUE(PlayMyTurn(StartBotDuel()));
    const std::int64_t lastTurn = ToUnixSeconds(GameTime::Now());
    KillAMillisecondLater();

    Clock::Advance(100);
    ClearFaults();
    PlayAs("Bobbin");
    const ProfileMap seen = Await(ServiceLocator::Social->Profiles()->LoadPlayerProfiles({ann}));
    ASSERT_TRUE(seen.contains(ann) && seen.at(ann));
    EXPECT_LE(seen.at(ann)->LastSeenTime, lastTurn);
    EXPECT_GT(seen.at(ann)->LastSeenTime, lastTurn - 60) << "activity is noted to within a minute";
    WrapErrors(PlayerDetailsDialog::Display(seen.at(ann)));
    EXPECT_EQ(WaitFor("PlayerDetailsDialog/lastSeen").GetComponent<TextLabel>()->Text(), "Last seen: Just now");
}

TEST_F(FriendsJourney, ARestartWhileAFriendIsAddedFromAProfileEndsTheAddingQuietly) {
    const std::int64_t bob = PlayAs("Bobbin");
    PlayAs("Annika");
    const ProfileMap profiles = Await(ServiceLocator::Social->Profiles()->LoadPlayerProfiles({bob}));
    for (const int frames : {0, 1, 3, 10, 30}) {
        WrapErrors(OpponentPlayerProfileStatsDialog::Display(profiles.at(bob)));
        TapOn("OpponentPlayerProfileStatsDialog/addFriendButton");
        RunFrames(frames);
        Suspend(3600s);
        WaitUntilLoaded();
        RunFor(5s);
        EXPECT_FALSE(IsShowing("FriendsListNewFriendDialog")) << "after " << frames << " frames";
        EXPECT_FALSE(ServiceLocator::UI->IsDialogOpen()) << "after " << frames << " frames";
        if (FriendsListManager::IsPlayerFriend(bob)) {
            Await(ServiceLocator::FriendsListManager->TryRemoveFriend(bob));
        }
    }
}

// Annika has a friend, but after a restart the pond cannot send his profile: her list says that it could not bring
// her friends, never that she has none; opened again once the pond answers, it shows him.
TEST_F(FriendsJourney, AListWhoseFriendsCannotBeFetchedSaysSoAndNotThatThereAreNone) {
    const std::int64_t bob = PlayAs("Bobbin");
    PlayAs("Annika");
    Befriend(bob);
    Relaunch();
    RunFor(2s);
    ASSERT_FALSE(ServiceLocator::Social->Profiles()->HasPlayerProfileCached(bob));
    InjectFault("ResolveProfiles", Fault::Fail);
    WrapErrors(FriendsListDialog::Display("button"));
    WaitFor("FriendsListDialog/unreachedList");
    EXPECT_FALSE(IsShowing("FriendsListDialog/emptyList"));
    EXPECT_TRUE(TookError("after 3 attempts: 503"));
    PressBack();

    ClearFaults();
    WrapErrors(FriendsListDialog::Display("button"));
    EXPECT_TRUE(RunUntil([] { return VisibleText(WaitFor("FriendsListDialog")).find("Bobbin") != std::string::npos; }));
    EXPECT_FALSE(IsShowing("FriendsListDialog/unreachedList"));
    EXPECT_FALSE(IsShowing("FriendsListDialog/emptyList"));
}

// Annika has two friends, and after a restart the pond sends Bobbin's profile but not Carla's: her list shows Bobbin
// and says that it lacks one friend; opened again once the pond answers, it shows both and says nothing more.
TEST_F(FriendsJourney, AListThatCouldFetchOnlySomeFriendsSaysHowManyItLacks) {
    const std::int64_t bob = PlayAs("Bobbin");
    const std::int64_t carla = PlayAs("Carla");
    PlayAs("Annika");
    Befriend(bob);
    Befriend(carla);
    Relaunch();
    RunFor(2s);
    ASSERT_TRUE(Await(ServiceLocator::Social->Profiles()->LoadPlayerProfiles({bob})).contains(bob));
    ASSERT_FALSE(ServiceLocator::Social->Profiles()->HasPlayerProfileCached(carla));
    InjectFault("ResolveProfiles", Fault::Fail);
    WrapErrors(FriendsListDialog::Display("button"));
    GameObject& lacking = WaitFor("FriendsListDialog/partlyUnreached");
    EXPECT_THAT(VisibleText(lacking), testing::HasSubstr("one of your friends"));
    EXPECT_THAT(VisibleText(WaitFor("FriendsListDialog")), testing::HasSubstr("Bobbin"));
    EXPECT_FALSE(IsShowing("FriendsListDialog/unreachedList"));
    EXPECT_FALSE(IsShowing("FriendsListDialog/emptyList"));
    EXPECT_TRUE(TookError("after 3 attempts: 503"));
    PressBack();

    ClearFaults();
    WrapErrors(FriendsListDialog::Display("button"));
    EXPECT_TRUE(RunUntil([] { return VisibleText(WaitFor("FriendsListDialog")).find("Carla") != std::string::npos; }));
    EXPECT_FALSE(IsShowing("FriendsListDialog/partlyUnreached"));
}

TEST_F(FriendsJourney, TheNewestFriendComesFirstAndARemovalAsksBefore) {
    PlayAs("Annika");
    for (const std::int64_t bot : {102, 101, 103}) {
        Befriend(bot);
        RunFor(1s);
    }
    Relaunch();
    WrapErrors(FriendsListDialog::Display("button"));
    TapOn("FriendsListCellView/removeButton");
    EXPECT_THAT(ListedFriends(), ElementsAre(103, 101, 102));
    TapOn("FriendsListRemoveFriendDialog/cancelButton");
    EXPECT_EQ(FindAll("FriendsListCellView").size(), 3u);

    TapOn("FriendsListCellView/removeButton");
    TapOn("FriendsListRemoveFriendDialog/removeButton");
    EXPECT_TRUE(RunUntil([] { return FindAll("FriendsListCellView").size() == 2; }));
}

// The service has made Annika a follower of her new friend: what the game counts of it, the achievement's point and the
// time of the friendship that orders her list, is saved at once, so that a crash a moment later keeps it with him.
TEST_F(FriendsJourney, ANewFriendsPointAndPlaceOutliveACrashAMomentLater) {
    PlayAs("Annika");
    GivePlayer(R"({"playerStats": {"gamesPlayed": 20}})"); // past the games that open the achievements
    const int achievement = Etid("e_achievement_add_friends");
    const int before = AchievementsManager::GetAchievementState(achievement).score();
    SaveASecondAgo();
    Befriend(101);
    ASSERT_EQ(AchievementsManager::GetAchievementState(achievement).score(), before + 1);
    KillAMillisecondLater();

    Start();
    EXPECT_TRUE(FriendsListManager::IsPlayerFriend(101));
    EXPECT_TRUE(Record().friends_list_state().friend_interactions().contains(101));
    EXPECT_EQ(AchievementsManager::GetAchievementState(achievement).score(), before + 1);
}

TEST_F(FriendsJourney, AFailedChangeIsToldAndLeavesTheScreenAlive) {
    PlayAs("Annika");
    Befriend(101);
    Backend().InjectFault("UpdateFollowing", Fault::Refuse);

    EXPECT_FALSE(Await(ServiceLocator::FriendsListManager->TryAddNewFriend(102, "search", true)));
    EXPECT_THAT(VisibleText(), HasSubstr("couldn't add"));
    TapOn("AlertDialog/okButton");
    EXPECT_FALSE(Await(ServiceLocator::FriendsListManager->TryRemoveFriend(101)));
    EXPECT_THAT(VisibleText(), HasSubstr("couldn't remove"));
    TapOn("AlertDialog/okButton");
    EXPECT_THAT(ListedFriends(), ElementsAre(101));
}

TEST_F(FriendsJourney, AFullListSendsNoRequest) {
    UseContent({R"({"entityTemplateId": "e_global_tuning", "components": {"globalTuning": {"friendsListLimit": 1}}})"});
    PlayAs("Annika");
    Befriend(101);
    EXPECT_FALSE(Await(ServiceLocator::FriendsListManager->TryAddNewFriend(102, "search", true)));
    EXPECT_TRUE(IsShowing("FriendsListLimitDialog"));
    EXPECT_THAT(VisibleText(), HasSubstr("up to 1 friend."));
    EXPECT_EQ(Backend().RequestCount("UpdateFollowing"), 1);
}

TEST_F(FriendsJourney, ANewFriendWithoutAProfileCannotBeChallenged) {
    PlayAs("Annika");
    WrapErrors(FriendsListNewFriendDialog::Display(nullptr, /*canPlayNow=*/true));
    WaitFor("FriendsListNewFriendDialog");
    EXPECT_FALSE(IsShowing("playNowButton"));
}

// While the pond cannot be reached, a search says so, not that no one has the name; once it can, Bobbin is found.
TEST_F(FriendsJourney, ASearchThatCannotReachThePondSaysSoAndNotThatNoOneIsCalledSo) {
    PlayAs("Bobbin");
    PlayAs("Annika");
    WrapErrors(FindPlayerDialog::Display());
    RunFor(1s);
    InjectFault("SearchAction=FindPlayer", Fault::Fail);
    Search("Bobbin");
    RunFor(3s);
    EXPECT_THAT(VisibleText(), HasSubstr(Loc::alize("player_search_unreached")));
    EXPECT_THAT(VisibleText(), Not(HasSubstr("No one called")));
    EXPECT_FALSE(IsShowing("searching"));
    EXPECT_TRUE(TookError("Search failed - 1001"));
    EXPECT_TRUE(TookError("after 3 attempts: 503"));

    ClearFaults();
    Search("Bobbin");
    EXPECT_TRUE(RunUntil([] { return VisibleText(WaitFor("results")).find("Bobbin") != std::string::npos; }));
}

// A bot that has just moved is about for a while: found then, its mark shows, and it goes while the list stays up.
TEST_F(FriendsJourney, AFoundPlayersOnlineMarkFollowsThemWhileTheListShows) {
    PlayAs("Annika");
    const std::string id = StartBotDuel();
    PlayMyTurns(id);
    WaitForMyTurn(id);
    const std::string name = Duel(id)->OpponentProfile()->ScreenNameWithoutSuffix();
    WrapErrors(FindPlayerDialog::Display());
    RunFor(1s);
    Search(name);
    const auto online = [&] {
        for (const Ref<GameObject>& row : FindAll("results/PlayerSearchResultsRow")) {
            if (VisibleText(*row).find(name) != std::string::npos) {
                return !FindAll("online", *row).empty();
            }
        }
        throw std::runtime_error(name + " is not listed");
    };
    ASSERT_TRUE(RunUntil([&] { return VisibleText(WaitFor("results")).find(name) != std::string::npos; }));
    ASSERT_TRUE(online()) << "the bot has just moved";
    RunFor(5min);
    EXPECT_FALSE(online());
}

// Bruno plays in French, so a search in English leaves him out and says that it looked among players of English.
TEST_F(FriendsJourney, ASearchThatFindsNothingSaysWhy) {
    SwitchTo("BrunoLac");
    ServiceLocator::Preferences->SetLocale("fr");
    PlayAs("BrunoLac");
    PlayAs("Annika");
    WrapErrors(FindPlayerDialog::Display());
    for (const auto& [term, message] : {std::pair{"  ", "Type a name"},
                                        {" an ", "three letters"},
                                        {"Annika", "No one called “Annika” plays in English yet"},
                                        {"BrunoLac", "No one called “BrunoLac” plays in English yet"}}) {
        RunFor(1s);
        Search(term);
        RunFor(1s);
        EXPECT_THAT(VisibleText(), HasSubstr(message));
        EXPECT_FALSE(IsShowing("searching"));
    }
}

// A bot plays in every language: a player of German finds it by the German name under which it shows to them.
TEST_F(FriendsJourney, ABotIsFoundByTheNameUnderWhichItShows) {
    SwitchTo("Greta");
    ServiceLocator::Preferences->SetLocale("de");
    PlayAs("Greta");
    WrapErrors(FindPlayerDialog::Display());
    RunFor(1s);
    Search("Vokal-Val");
    EXPECT_TRUE(RunUntil([] { return VisibleText(WaitFor("results")).find("Vokal-Val") != std::string::npos; }));
}

TEST_F(FriendsJourney, AnInviteWithoutAShareSheetShowsItsLinkToCopy) {
    PlayAs("Annika");
    WrapErrors(FriendsListDialog::Display("button"));
    TapOn("FriendsListDialog/inviteButton");
    const std::string link = fmt::format("/98/{}", Record().invite_link());
    EXPECT_THAT(VisibleText(WaitFor("HandOffDialog")), HasSubstr(link));
    TapOn("HandOffDialog/copyButton");
    EXPECT_THAT(Clipboard::Text(), HasSubstr(link));
    TapOn("HandOffDialog/closeButton");
    EXPECT_TRUE(IsShowing("FriendsListDialog"));
}

TEST_F(FriendsJourney, ThePictureDialogClosesOnceItsPictureIsUploaded) {
    PlayAs("Annika");
    const Task<bool> answer = SetCustomProfilePictureDialog::Display();
    Await(
        FindView<SetCustomProfilePictureDialog>()->SaveProfilePicture(Texture::FromPixels(1, 1, std::array{Color()})));
    EXPECT_TRUE(Await(answer));
    EXPECT_GT(ServiceLocator::Social->Profiles()->Me()->ProfilePictureTimestamp, 0);
}

// A picture that does not reach the service is told, and the dialog stays for another try, which goes through.
TEST_F(FriendsJourney, AFailedPictureUploadIsToldAndTheDialogStaysForAnotherTry) {
    PlayAs("Annika");
    const Task<bool> answer = SetCustomProfilePictureDialog::Display();
    const Texture picture = Texture::FromPixels(1, 1, std::array{Color()});
    Backend().InjectFault("UpdateProfilePicture", Fault::Refuse);
    Await(FindView<SetCustomProfilePictureDialog>()->SaveProfilePicture(picture));
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), HasSubstr(Loc::alize("custom_picture_upload_failed")));
    TapOn("AlertDialog/okButton");
    EXPECT_TRUE(IsShowing("SetCustomProfilePictureDialog"));
    EXPECT_FALSE(answer.IsCompleted());
    EXPECT_EQ(ServiceLocator::Social->Profiles()->Me()->ProfilePictureTimestamp, 0);

    Backend().ClearFaults();
    Await(FindView<SetCustomProfilePictureDialog>()->SaveProfilePicture(picture));
    EXPECT_TRUE(Await(answer));
    EXPECT_GT(ServiceLocator::Social->Profiles()->Me()->ProfilePictureTimestamp, 0);
}

// The service has taken Annika's report of Bobbin's picture: a crash a moment later keeps it taken, so the picture
// stays hidden from her and the report is not offered again.
TEST_F(FriendsJourney, AReportThatTheServiceTookOutlivesACrashAMomentLater) {
    const PlayerProfilePtr bobbin = BobbinWithHisPictureAsAnnikaSeesHim();
    const std::int64_t bob = bobbin->PlayerId;
    ASSERT_TRUE(bobbin->CanUseUploadedProfilePicture());
    WrapErrors(OpponentPlayerProfileStatsDialog::Display(bobbin));
    WaitFor("OpponentPlayerProfileStatsDialog/reportButton");
    SaveASecondAgo();
    TapOn("OpponentPlayerProfileStatsDialog/reportButton");
    WaitFor("AlertDialog/okButton");
    ASSERT_THAT(Record().profile_pictures_reported(), ElementsAre(bob));
    KillAMillisecondLater();

    PlayAs("Annika");
    EXPECT_THAT(Record().profile_pictures_reported(), ElementsAre(bob));
    const ProfileMap again = Await(ServiceLocator::Social->Profiles()->LoadPlayerProfiles({bob}));
    EXPECT_FALSE(again.at(bob)->CanUseUploadedProfilePicture());
    WrapErrors(OpponentPlayerProfileStatsDialog::Display(again.at(bob)));
    WaitFor("OpponentPlayerProfileStatsDialog");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("OpponentPlayerProfileStatsDialog/reportButton"));
}

// Annika reports Bobbin's picture: the dialog's badge shows the avatar in its place as soon as the report is taken.
TEST_F(FriendsJourney, AReportedPictureGivesWayAtOnceWhereItShowed) {
    WrapErrors(OpponentPlayerProfileStatsDialog::Display(BobbinWithHisPictureAsAnnikaSeesHim()));
    WaitFor("OpponentPlayerProfileStatsDialog/reportButton");
    RunFor(1s);
    ASSERT_TRUE(IsShowing("OpponentPlayerProfileStatsDialog/Avatar_Custom"));

    TapOn("OpponentPlayerProfileStatsDialog/reportButton");
    TapOn("AlertDialog/okButton");
    RunFor(1s);
    EXPECT_TRUE(IsShowing("OpponentPlayerProfileStatsDialog"));
    EXPECT_FALSE(IsShowing("OpponentPlayerProfileStatsDialog/Avatar_Custom"));
}

// The links service has made Annika a new invite link: a crash a moment after it was noted keeps it, so the next start
// asks for no other and what she shares stays the link that she holds.
TEST_F(FriendsJourney, AnInviteLinkThatTheServiceMadeOutlivesACrashAMomentLater) {
    PlayAs("Annika");
    ASSERT_TRUE(RunUntil([] { return !Record().invite_link().empty(); }));
    const std::string first = Record().invite_link();
    // Expired two days ago, so that it is renewed.
    Run(SaveInviteLinkCommand::Create({.UniqueId = first, .Expires = GameTime::Now().AddDays(-2)}));
    SaveASecondAgo();
    ASSERT_TRUE(Await(ServiceLocator::PersonalInviteLinkManager->GenerateInviteLinkIfRequired()));
    ASSERT_TRUE(RunUntil([&] { return Record().invite_link() != first; }));
    const std::string renewed = Record().invite_link();
    KillAMillisecondLater();

    Start();
    RunFor(2s);
    EXPECT_EQ(Record().invite_link(), renewed);
    EXPECT_TRUE(ServiceLocator::PersonalInviteLinkManager->HasShareableLink());
}

} // namespace
} // namespace glimmer::test
