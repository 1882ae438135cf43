/*
 * Journeys through the leaderboard dialog and the progression board behind it, played as one or
 * two devices against a test backend with forty bots. Most tests put their players on the board by
 * granting them score and awaiting its upload, then open the dialog from the lobby and read its
 * rows. The player set up last is the one whose view is tested, so the order of the set-ups
 * decides whose row is "mine". Request counts and injected faults show when the board is queried,
 * and two tests also ask the leaderboard service directly, to check the backend's data apart from
 * the dialog.
 */
#include "commands/economy/ResourceCommands.h"
#include "content/KnownETs.h"
#include "engine/ui/TextLabel.h"
#include "game/GameProfileManager.h"
#include "game/leaderboards/GameLeaderboardManager.h"
#include "services/social/FriendManager.h"
#include "services/social/LeaderboardManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "support/game/Duels.h"
#include "support/game/JourneyTest.h"
#include "support/game/Rewards.h"
#include "ui/leaderboards/LeaderboardDialog.h"
#include "ui/widgets/lists/ScrollingListView.h"

namespace glimmer::test {
namespace {

class LeaderboardJourney : public JourneyTest {
protected:
    LeaderboardJourney() { KeepFeaturesOff(); }

    /// A player on the named device who has played enough for the leaderboard, at the given level of progress.
    int64_t PlayAs(std::string_view device, int progress) {
        UseDevice(device);
        GivePlayer(R"({"playerStats": {"gamesPlayed": 3}, "flags": {"has_seen_quibbo_new_feature": 1}})");
        Start();
        SkipFirstTimeMatches();
        // The board's score comes out one above the amount granted, as the level counts too: 60
        // gives 61 and 80 gives 81.
        Run(GrantResourceCommand::Create(
            {.ResourceEtid = KnownETs::ScoreCurrency, .Amount = progress, .Source = "test"}));
        // Awaited so that the score is sent before a caller opens the dialog or moves to another
        // device. It is an EXPECT because a fatal ASSERT cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(Await(ServiceLocator::GameLeaderboard->UpdateValidWordSubmittedAndProgressionScore()));
        return Player().Id();
    }

    // Looks inside the given row, as the same label names recur in the other rows. The row must
    // hold a TextLabel under that name: neither lookup is checked here.
    static std::string TextIn(GameObject& row, std::string_view name) {
        return Find(name, row)->GetComponent<TextLabel>()->Text();
    }
};

TEST_F(LeaderboardJourney, TheBarsButtonOpensTheTopOfProgressionWithEveryoneOnIt) {
    PlayAs("otto", 60);
    PlayAs("ann", 80);
    // Counted after both players are set up, so that whatever their starts asked for is left out
    // and the later "+ 1" is the dialog's own query.
    const int queries = Backend().RequestCount("Query");

    TapOn("LeaderboardHUDButton");
    GameObject& dialog = WaitFor("LeaderboardDialog");
    ASSERT_TRUE(RunUntil([&] { return IsShowing("LeaderboardCell"); }));
    // Ann, Otto and the pond's forty bots, all of whom have profiles.
    EXPECT_EQ(Find("globalContents", dialog)->GetComponent<ScrollingListView>()->GetNumberOfCells(), 42);
    const std::vector<Ref<GameObject>> rows = FindAll("LeaderboardCell", dialog);
    ASSERT_GE(rows.size(), 3);
    EXPECT_EQ(TextIn(*rows[0], "rankLabel"), "#1");
    EXPECT_THAT(TextIn(*rows[0], "nameLabel"), testing::HasSubstr("Hopper"));
    EXPECT_TRUE(IsShowing("meBackground")) << "My row stands out";
    EXPECT_EQ(TextIn(*rows[1], "rankLabel"), "#2");
    EXPECT_EQ(TextIn(*rows[1], "scoreLabel"), "61") << "Otto, with his level";
    EXPECT_EQ(Backend().RequestCount("Query"), queries + 1);

    // Without a network's friends the second tab says that this deployment connects to none, and offers no
    // connection; the first is not fetched again.
    TapOn("friendsTab");
    EXPECT_TRUE(IsShowing("notConnected"));
    EXPECT_TRUE(IsShowing("noNetworkText"));
    EXPECT_FALSE(IsShowing("connectButton"));
    EXPECT_FALSE(IsShowing("canConnectText"));
    TapOn("globalTab");
    // Gives a repeated query time to be sent; without the wait the count below could pass too
    // early.
    RunFor(1s);
    EXPECT_EQ(Backend().RequestCount("Query"), queries + 1);
    EXPECT_FALSE(IsShowing("LoadingScreen/group")) << "The overlay has gone";
}

// A board that does not answer is not an empty board: the tab says that the pond could not be reached, where it said
// that nobody was on the board yet, and asks again at its next visit.
TEST_F(LeaderboardJourney, ABoardThatDoesNotAnswerSaysSoAndIsAskedAgainAtTheNextVisit) {
    PlayAs("ann", 80);
    // Set after PlayAs, so that the start and the score's upload are over before queries begin to
    // fail.
    InjectFault("Action=Query", backend::Fault::Fail);
    TapOn("LeaderboardHUDButton");
    ASSERT_TRUE(RunUntil([] { return IsShowing("LeaderboardDialog/globalUnreached"); }, 10s));
    EXPECT_FALSE(IsShowing("LeaderboardDialog/globalEmpty"));
    EXPECT_FALSE(IsShowing("LeaderboardCell"));
    EXPECT_TRUE(TookError("after 3 attempts: 503"));
    EXPECT_TRUE(TookError("Failed to query leaderboard successfully"));

    ClearFaults();
    // Going to the other tab and back makes the next visit. A board that had answered would not be
    // queried again, as the first journey checks.
    TapOn("friendsTab");
    TapOn("globalTab");
    ASSERT_TRUE(RunUntil([] { return IsShowing("LeaderboardCell"); }, 10s));
    EXPECT_FALSE(IsShowing("LeaderboardDialog/globalUnreached"));
    EXPECT_FALSE(IsShowing("LeaderboardDialog/globalEmpty"));
}

TEST_F(LeaderboardJourney, ANewcomerFarDownTheTopSeesTheirOwnRowOnceTheCoverHasGone) {
    PlayAs("ann", 24);
    TapOn("LeaderboardHUDButton");
    GameObject& dialog = WaitFor("LeaderboardDialog");
    ASSERT_TRUE(RunUntil([&] { return IsShowing("LeaderboardCell") && !IsShowing("LoadingScreen/group"); }));
    // Twenty of the pond's bots have more; the list opens on my row rather than on the top, which hides it.
    const std::vector<Ref<GameObject>> rows = FindAll("LeaderboardCell", dialog);
    // My row is recognised by its highlight, since its place among the cells found depends on
    // where the list opened.
    const auto mine =
        std::ranges::find_if(rows, [](const Ref<GameObject>& row) { return !FindAll("meBackground", *row).empty(); });
    ASSERT_NE(mine, rows.end()) << "my row is in view";
    // Twenty bots ahead make this place 21.
    EXPECT_EQ(TextIn(**mine, "rankLabel"), "#21");
    EXPECT_THAT(TextIn(**mine, "nameLabel"), testing::HasSubstr("Hopper"));
    EXPECT_TRUE(CanTouch(*Find("profileButton", **mine))) << "and within the list's view";
}

TEST_F(LeaderboardJourney, PlayersWhoHavePlayedAreOnTheBoardForEachOtherWithoutALevelUp) {
    // PlayAs is not used here, because it grants score and sends it itself. These players must
    // reach the board through a finished duel alone.
    for (const std::string_view device : {"otto", "ann"}) {
        UseDevice(device);
        GivePlayer(R"({"playerStats": {"gamesPlayed": 3}, "flags": {"has_seen_quibbo_new_feature": 1}})");
        Start();
        SkipFirstTimeMatches();
        FinishDuel(StartBotDuel());
    }
    TapOn("LeaderboardHUDButton");
    GameObject& dialog = WaitFor("LeaderboardDialog");
    ASSERT_TRUE(RunUntil([&] { return IsShowing("LeaderboardCell"); }));
    EXPECT_EQ(Find("globalContents", dialog)->GetComponent<ScrollingListView>()->GetNumberOfCells(), 42)
        << "Ann and Otto among the pond's forty bots";
    // Asks the service itself, so that my row is proved to be on the backend and not just in the
    // dialog's list.
    const auto around = Await(ServiceLocator::Social->Leaderboards()->QueryNeighborhood(
        GameLeaderboardManager::Leaderboard_ProgressionScore, std::nullopt, 0, std::nullopt));
    ASSERT_TRUE(around);
    ASSERT_EQ(around->Records.size(), 1u);
    EXPECT_EQ(around->Records[0].PlayerId, Player().Id()) << "the backend's board has my row";
}

// The friends' tab ranks and shows every row by the progression board's own score, the friends' as the player's,
// as the global tab does: never a friend's level against the player's score.
TEST_F(LeaderboardJourney, FriendsStandByTheBoardsScoreAsOnTheGlobalTab) {
    const int64_t otto = PlayAs("otto", 80);
    // Has to run while Otto is still the player: his profile must be up to date before Ann loads
    // it by his id.
    ASSERT_TRUE(Await(ServiceLocator::GameProfileManager->UpdateProfileMeta(/*force=*/true)));
    PlayAs("ann", 60);
    const ProfileMap profiles = Await(ServiceLocator::Social->Profiles()->LoadPlayerProfiles({otto}));
    ASSERT_TRUE(profiles.contains(otto));
    ServiceLocator::Social->Friends()->AddFriendLocal(profiles.at(otto));

    // No tab is tapped after this, so the wait below passes only if the friends' rows show once
    // the dialog has opened.
    TapOn("LeaderboardHUDButton");
    GameObject& dialog = WaitFor("LeaderboardDialog");
    ASSERT_TRUE(RunUntil([&] { return IsShowing("friendContents/LeaderboardCell/profileState"); }));
    // The path starts at friendContents to keep the global tab's cells out of the count. What it
    // returns are the profileState objects, so the labels below are looked up beneath those.
    const std::vector<Ref<GameObject>> rows = FindAll("friendContents/LeaderboardCell/profileState", dialog);
    ASSERT_EQ(rows.size(), 2u) << "Otto and me";
    EXPECT_TRUE(FindAll("meBackground", *rows[0]).empty()) << "Otto is ahead";
    EXPECT_FALSE(FindAll("meBackground", *rows[1]).empty());
    EXPECT_EQ(TextIn(*rows[0], "rankLabel"), "#1");
    EXPECT_EQ(TextIn(*rows[0], "scoreLabel"), "81");
    EXPECT_EQ(TextIn(*rows[1], "rankLabel"), "#2");
    EXPECT_EQ(TextIn(*rows[1], "scoreLabel"), "61");
}

TEST_F(LeaderboardJourney, APondBotsProfileCarriesItsScoreOnTheProgressionBoard) {
    PlayAs("ann", 60);
    const auto top = Await(ServiceLocator::Social->Leaderboards()->QueryTop(
        GameLeaderboardManager::Leaderboard_ProgressionScore, std::nullopt, 100, 0, std::nullopt));
    ASSERT_TRUE(top);
    // The iterator points into top's records, so top must outlive it. A record may come without a
    // profile, which is why that is tested before IsBot.
    const auto bot = std::ranges::find_if(top->Records, [](const LeaderboardRecord& record) {
        return record.LoadedProfile && record.LoadedProfile->IsBot;
    });
    ASSERT_NE(bot, top->Records.end());
    // Loaded by id through the profile service, so that the comparison is between the profile and
    // the board's record, not within one answer.
    const ProfileMap profiles = Await(ServiceLocator::Social->Profiles()->LoadPlayerProfiles({bot->PlayerId}));
    ASSERT_TRUE(profiles.contains(bot->PlayerId));
    EXPECT_EQ(profiles.at(bot->PlayerId)->ProgressionScore, bot->Score);
}

TEST_F(LeaderboardJourney, WhereFacebookIsOfferedTheDesktopsStandInTellsWhatAPhoneWouldHaveDone) {
    // The gate is set before the start in PlayAs. With it on, the friends' tab offers the
    // connection that the first journey finds hidden.
    UseContent({FeatureGate("e_feature_facebook_settings_button", true)});
    PlayAs("ann", 80);
    TapOn("LeaderboardHUDButton");
    WaitFor("LeaderboardDialog");
    TapOn("friendsTab");
    EXPECT_TRUE(IsShowing("canConnectText"));
    TapOn("connectButton");
    const std::string said = VisibleText(WaitFor("AlertDialog"));
    EXPECT_THAT(said, testing::HasSubstr("On a phone"));
    EXPECT_THAT(said, testing::Not(testing::HasSubstr("Connected!")));
    EXPECT_TRUE(Logged("Got response"));
}

} // namespace
} // namespace glimmer::test
