/*
 * Shows the league tab, its HUD buttons and its dialogs for a player who has been placed in a
 * filled league. The shared fixture only prepares content and player; a test starts the game
 * itself through StartInLeague, which leaves room to change content first. Most tests then open
 * one view and end with it on screen. The reminder and rewards tests go further, building boards
 * of their own or finishing the league to reach later states.
 */
#include "base/ServiceLocator.h"
#include "commands/leagues/LeagueCommands.h"
#include "gallery/Gallery.h"
#include "game/leagues/GameLeagueManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/leagues/LeagueManager.h"
#include "support/Finger.h"
#include "support/game/Leagues.h"
#include "support/game/Rewards.h"
#include "ui/framework/UIManager.h"
#include "ui/leagues/LeagueActionsDialog.h"
#include "ui/leagues/LeagueBooster.h"
#include "ui/leagues/LeagueDialog.h"
#include "ui/leagues/LeagueDivisions.h"
#include "ui/leagues/LeagueList.h"
#include "ui/leagues/LeagueReminderDialog.h"
#include "ui/leagues/LeagueRewardsDialog.h"
#include "ui/leagues/LeagueTutorialDialog.h"
#include "ui/leagues/LeagueViews.h"
#include "ui/lobby/LobbyScreenView.h"

namespace glimmer::test {
namespace {

// The constructor stops short of Start, so a test can still call UseContent before StartInLeague.
class LeagueJourney : public GalleryWorld {
protected:
    LeagueJourney() : GalleryWorld({.dev = true}) {
        UseContent(LeaguesUnlocked());
        GivePlayer(R"({"playerStats": {"gamesPlayed": 12},
                       "flags": {"LeaguesTutorialAutoPrompt": 1, "has_seen_quibbo_new_feature": 1}})");
    }

    /// Started, in a full league, with a few points of mine so that my row stands among the bots'.
    void StartInLeague(int points = 340) {
        Start();
        JoinFilledLeague();
        // With 0 points both calls are skipped and the player stays in the league without a score
        // sent from here. Otherwise the refresh must follow the update, or the local board would
        // still hold the standings from before it.
        if (points > 0) {
            Await(ServiceLocator::Leagues->UpdateScore(points));
            Await(ServiceLocator::Leagues->RefreshLeaderboard());
        }
    }

    static void OpenLeaguesTab() {
        // The lobby view is dereferenced unchecked, so the game must be started and in the lobby
        // by now.
        FindView<LobbyScreenView>()->OpenTab("leagues", "gallery");
        RunFor(3s);
    }
};

class LeagueGallery : public GalleryOn<LeagueJourney> {};

TEST_F(LeagueGallery, LeagueDialog) {
    StartInLeague();
    OpenLeaguesTab();
}

// The tab of a player whose board could not be loaded.
TEST_F(Gallery, LeagueDialogUnreachable) {
    // Uses the plain Gallery fixture and never calls Start or joins a league, so the dialog is put
    // up directly as an overlay with no league joined.
    UseContent(LeaguesUnlocked());
    GivePlayer(R"({"playerStats": {"gamesPlayed": 12}, "flags": {"LeaguesTutorialAutoPrompt": 1}})");
    Await(AddOverlay<LeagueDialog>("UI/Leagues/LeagueDialog").Display());
}

TEST_F(LeagueGallery, LeagueListView) {
    StartInLeague(0);
    OpenLeaguesTab();
    // Scrolled to the bottom of the board, where the demotion zone begins.
    Await(FindView<LeagueListView>()->DelayScroll(31, 0, 1, 1, 0));
}

TEST_F(LeagueGallery, LeagueHudButton) {
    StartInLeague();
    RunFor(2s);
    WaitFor("LeagueHudButton");
}

TEST_F(LeagueGallery, LeagueHudPill) {
    // The home tab's pill shows where no earlier pill of the row is unlocked.
    UseContent({FeatureGate("e_feature_daily_tasks", false), FeatureGate("e_feature_piggy_bank", false)});
    // This call starts the game, so the gates above have to be set before it.
    StartInLeague();
    RunFor(2s);
    // Differs from the name awaited in the LeagueHudButton test only in the case of its first
    // letter; keep the two apart.
    WaitFor("leagueHudButton");
}

TEST_F(LeagueGallery, LeagueTutorialDialog) {
    StartInLeague(0);
    WrapErrors(LeagueTutorialDialog::Display());
}

TEST_F(LeagueGallery, LeagueActionsDialog) {
    StartInLeague(0);
    WrapErrors(LeagueActionsDialog::Display());
}

TEST_F(LeagueGallery, LeagueDivisionsDialog) {
    StartInLeague(0);
    WrapErrors(LeagueDivisionsDialog::Display());
}

TEST_F(LeagueGallery, OldLeagueDivisionsDialog) {
    StartInLeague(0);
    WrapErrors(OldLeagueDivisionsDialog::Display());
}

TEST_F(LeagueGallery, LeagueBoosterDialog) {
    StartInLeague(0);
    WrapErrors(LeagueBoosterDialog::Display("gallery"));
    RunFor(1.5s);
    Picture("buy");
    PressBack();
    // Activated while the dialog is closed, so the second display opens with the booster already
    // running, next to the "buy" state taken before.
    Run(ActivateLeagueBoosterCommand::Create({.ForceFree = true}));
    WrapErrors(LeagueBoosterDialog::Display("gallery"));
}

TEST_F(LeagueGallery, LeagueReminderDialog) {
    StartInLeague();
    const int64_t me = LeagueViews::MyId();
    // A copy, so removing my row below leaves the manager's own board as it was.
    std::vector<EventLeaderboardMember> others = LeagueViews::Leaderboard()->Members;
    std::erase_if(others, [&](const EventLeaderboardMember& member) { return member.PlayerId == me; });
    const LeagueTier tier = *LeagueViews::CurrentTier();
    using State = LeagueReminderDialog::LeaderboardReminderState;
    // The reminder as play chooses it, for a board with my row moved to the place, between its neighbours' scores.
    const auto show = [&](int place, State expected) {
        std::vector<EventLeaderboardMember> board = others;
        EventLeaderboardMember mine{.PlayerId = me};
        // At the top, my score is 120 above the leader's. Elsewhere it is the midpoint of the two
        // neighbours, rounded up: between 500 and 401 it is 902 / 2 = 451. Since board[place] is
        // read before the insertion, place must be less than the number of others.
        mine.Score = place == 0 ? board.front().Score + 120 : (board[place - 1].Score + board[place].Score + 1) / 2;
        board.insert(board.begin() + place, mine);
        // Ranks count from 0 and are rewritten for the whole board, because the insertion moves
        // each row below mine down by one.
        for (std::size_t rank = 0; rank < board.size(); ++rank) {
            board[rank].Rank = static_cast<int>(rank);
        }
        std::optional<LeagueReminderDialog::Choice> choice = LeagueReminderDialog::Choose(board, tier, me);
        // GoogleTest's fatal assertions return without a value, so this lambda has to stay void.
        // The streamed place tells which of the three calls failed.
        ASSERT_TRUE(choice) << place;
        ASSERT_EQ(choice->State, expected) << place;
        std::vector<int64_t> ids;
        for (const EventLeaderboardMember& row : choice->Members) {
            ids.push_back(row.PlayerId);
        }
        // Profiles are loaded for just the rows that Choose picked, and before Display, so the
        // dialog does not open ahead of them.
        Await(ServiceLocator::Social->Profiles()->LoadPlayerProfiles(ids));
        WrapErrors(LeagueReminderDialog::Display(choice->Members, choice->State, tier));
        RunFor(1.5s);
    };
    show(0, State::First);
    Picture("first");
    PressBack();
    // Places count from 0, so this is the fourth row, with three players above me.
    show(3, State::AlmostFirst);
    Picture("almost-first");
    PressBack();
    // Counted from the end of the board: with 29 others and a StayCount of 10 the place is 29 - 10
    // + 4 = 23, the fourth of the last ten rows, 20 to 29. StayCount must be at least 5 to keep
    // the place within the others.
    show(static_cast<int>(others.size()) - tier.StayCount + 4, State::AlmostPromotion);
}

TEST_F(LeagueGallery, LeagueRewardsDialog) {
    StartInLeague();
    // The league has to be finished before a reward is asked for, since the dialog is built from
    // an unclaimed one.
    ASSERT_TRUE(Await(ServiceLocator::Leagues->AdminFinishLeague()));
    const LeagueRewardPtr reward = ServiceLocator::Leagues->GetFirstUnclaimedReward();
    ASSERT_TRUE(reward);
    WrapErrors(LeagueRewardsDialog::Display(reward, false));
    RunFor(2s);
    Picture("intro");
    // The taps walk the dialog's pages in order: intro, board, chest, rewards. Each button belongs
    // to the page just pictured, so neither the taps nor the waits between them can be reordered.
    TapOn("LeagueRewardsDialog/introContinueButton");
    RunFor(2s);
    Picture("board");
    TapOn("LeagueRewardsDialog/leaderboardContinueButton");
    RunFor(1.5s);
    Picture("chest");
    TapOn("LeagueRewardsDialog/rewardChestButton");
    RunFor(1.5s);
    Picture("rewards");
    TapOn("LeagueRewardsDialog/rewardsNextButton");
    RunFor(4s);
}

} // namespace
} // namespace glimmer::test
