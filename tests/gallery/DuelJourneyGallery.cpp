/*
 * Brings the views, dialogs and match-end panels of the duel journey onto the screen in prepared
 * states. The fixture's constructor gives the player before a test calls Start. After that Advance
 * moves the journey along by running finish-match commands with no board played, while
 * ShowJourneyMatchEnd takes a match through the game manager and hands its rewards to the overlay.
 * The journey's state lives in the manager behind ServiceLocator, so the wins and losses run
 * before a view opens decide what it has to show. Tests with several states save the earlier ones
 * through Picture and end on the last.
 */
#include "base/ServiceLocator.h"
#include "commands/dueljourney/DuelJourneyCommands.h"
#include "engine/ui/RecyclingList.h"
#include "gallery/Gallery.h"
#include "game/ZorbickGameManager.h"
#include "game/dueljourney/DuelJourneyManager.h"
#include "monetization/ads/AdMediationManager.h"
#include "services/matches/Match.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "support/Finger.h"
#include "support/game/Duels.h"
#include "support/game/Rewards.h"
#include "support/game/Widgets.h"
#include "ui/MainScene.h"
#include "ui/dueljourney/DuelJourneyBossViews.h"
#include "ui/dueljourney/DuelJourneyCards.h"
#include "ui/dueljourney/DuelJourneyDialogs.h"
#include "ui/dueljourney/DuelJourneyView.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/lobby/carousel/LobbyCarouselView.h"
#include "ui/lobby/list/LobbyScrollerView.h"
#include "ui/matchend/MatchEndOverlay.h"

namespace glimmer::test {
namespace {

class DuelJourneyGallery : public GameGallery {
protected:
    DuelJourneyGallery() {
        GivePlayer(R"({"playerStats": {"gamesPlayed": 12},
                       "flags": {"has_seen_events_tutorial": 1, "has_seen_quibbo_new_feature": 1, "chest_help_seen": 1}})");
    }

    /// The prompt after an ordinary match, in one of its two versions.
    void ShowMatchEndPrompt(int variant) {
        // The gate and the variant are set before Start, so that the game comes up with both
        // already in place.
        UseContent({FeatureGate("e_feature_win_streak_ladder", false)});
        SetVariant(DuelJourneyManager::MatchEndPromptExperiment, variant);
        Start();
        SkipFirstTimeMatches();
        const MatchPtr match = ServiceLocator::ZorbickGameManager->GetMatch(StartBotDuel());
        const auto rewards = FinishDuel(match->UniqueId);
        auto& overlay = AddOverlay<MatchEndOverlay>("UI/MatchEnd/MatchEndOverlay");
        // The match is looked up again by its id, so the overlay gets what the manager holds after
        // the duel has ended and not the pointer taken before it.
        overlay.Display(ServiceLocator::ZorbickGameManager->GetMatch(match->UniqueId), rewards);
        ASSERT_TRUE(RunUntil(
            [] {
                // The condition also acts: on each poll it taps collect if the button exists and
                // can be touched, then asks whether the prompt is up. A button that is still
                // animating in is thus left for a later poll, and the wait ends after 20 seconds
                // at most.
                if (const Ref<GameObject> collect = Find("MatchEndOverlay/collectButton");
                    collect && CanTouch(*collect)) {
                    TapOn(*collect);
                }
                return IsShowing("DuelJourneyMatchEndPrompt/playButton");
            },
            20s));
    }

    // Looked up on each call and not kept, so a test holds no reference from before Start.
    static DuelJourneyManager& Journey() { return *ServiceLocator::DuelJourney; }
    static int64_t EventId() { return Journey().GetEventInstanceId(); }

    /// Wins levels of the running journey, and loses matches at the level reached.
    static void Advance(int wins, int losses = 0) {
        // Wins run before losses, so the losses fall on the level that the wins reached:
        // Advance(2, 1) wins levels one and two and then loses once at level three.
        for (int i = 0; i < wins; ++i) {
            Run(Journey().FinishMatchCommand(/*playerWon=*/true));
        }
        for (int i = 0; i < losses; ++i) {
            Run(Journey().FinishMatchCommand(/*playerWon=*/false));
        }
    }

    static void ShowMap() {
        ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::DuelJourneyScreenViewId);
        RunFor(3s);
    }

    /// Plays the next level at once to the given end, and shows the match end.
    void ShowJourneyMatchEnd(bool win) {
        // Exactly one of the last two arguments is true, whichever end is asked for. A failed
        // assertion leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(Await(Journey().BeginDuelsJourneyMatch(-1, win, !win)));
        const MatchPtr match = ServiceLocator::ZorbickGameManager->GetMatch(DuelJourneyManager::DuelJourneyMatchId);
        // Processing the match end yields the rewards that the overlay needs, so it comes before
        // the overlay is made.
        const auto rewards = Await(ServiceLocator::ZorbickGameManager->ProcessMatchEnd(match));
        auto& overlay = AddOverlay<MatchEndOverlay>("UI/MatchEnd/MatchEndOverlay");
        overlay.Display(match, rewards);
        RunFor(5s);
        // Collect is tapped only if it is showing after five seconds, so a match end without that
        // button passes through here as well.
        if (IsShowing("MatchEndOverlay/collectButton")) {
            TapOn("MatchEndOverlay/collectButton");
        }
    }
};

TEST_F(DuelJourneyGallery, DuelJourneyView) {
    Start();
    // Two wins put the player on level three, as the picture's name says, with one loss there.
    Advance(2, 1);
    ShowMap();
    Picture("level3");
    // These two wins add to the earlier two, and after four the boss is next. The single win
    // further down beats it, and the map is shown once more.
    Advance(2);
    ShowMap();
    Picture("boss");
    Advance(1);
    ShowMap();
}

TEST_F(DuelJourneyGallery, DuelJourneyConceedMatchDialog) {
    Start();
    Advance(1, 1);
    WrapErrors(DuelJourneyConceedMatchDialog::Display());
}

TEST_F(DuelJourneyGallery, DuelJourneyOutOfLivesDialog) {
    Start();
    // All three losses fall on level three, because the two wins are run first.
    Advance(2, 3);
    WrapErrors(DuelJourneyOutOfLivesDialog::Display());
}

TEST_F(DuelJourneyGallery, DuelJourneyOutOfLivesDialogWithATicket) {
    UseContent({FeatureGate("e_feature_skip_its", true)});
    GivePlayer(R"({"flags": {"SkipItIntroDialog_Seen": 1}, "wallet": {"98035": 1}})");
    Start();
    Advance(2, 3);
    // The dialog is opened only once a rewarded video is ready, so that it does not come up in its
    // state without one.
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }, 20s));
    WrapErrors(DuelJourneyOutOfLivesDialog::Display());
}

TEST_F(DuelJourneyGallery, DuelJourneyReminderDialog) {
    Start();
    WrapErrors(DuelJourneyReminderDialog::Display());
}

TEST_F(DuelJourneyGallery, DuelJourneyTutorialDialog) {
    Start();
    DuelJourneyTutorialDialog::Display();
}

TEST_F(DuelJourneyGallery, DuelJourneyFtueDialog) {
    Start();
    WrapErrors(DuelJourneyFtueDialog::Display());
}

TEST_F(DuelJourneyGallery, DuelJourneyBossDefeatedDialog) {
    Start();
    WrapErrors(DuelJourneyBossDefeatedDialog::Display());
}

TEST_F(DuelJourneyGallery, DuelJourneyBossStatsDialog) {
    // The counts cover a boss beaten twice, two beaten once and one with an entry of zero, so the
    // dialog meets both kinds of count.
    GivePlayer(
        R"({"duelJourneyBossCounts": {"baron_croak": 2, "baron_croak_hard": 1, "sir_snapper": 1, "old_pike": 0}})");
    Start();
    WrapErrors(DuelJourneyBossStatsDialog::Display(ServiceLocator::Social->Profiles()->Me()));
}

TEST_F(DuelJourneyGallery, DuelJourneyMatchEndPanel) {
    Start();
    Advance(2);
    // Lost on level three, after the two wins above.
    ShowJourneyMatchEnd(/*win=*/false);
    RunFor(2s);
    Picture("lost");
}

TEST_F(DuelJourneyGallery, DuelJourneyMatchEndPanelBoss) {
    Start();
    Advance(4);
    // Four wins lead up to the boss, so this win is the one over the boss.
    ShowJourneyMatchEnd(/*win=*/true);
    RunFor(2s);
}

TEST_F(DuelJourneyGallery, DuelJourneyMatchEndPrompt) {
    ShowMatchEndPrompt(1);
}

/// The version that this deployment shows: it names the boss and promises no gems.
TEST_F(DuelJourneyGallery, DuelJourneyMatchEndPromptNamingTheBoss) {
    ShowMatchEndPrompt(2);
}

TEST_F(DuelJourneyGallery, DuelJourneyTempBtn) {
    Start();
    AddOverlay<DuelJourneyTempBtn>("UI/DuelJourney/DuelJourneyTempBtn");
    RunFor(1s);
    TapOn("DuelJourneyTempBtn/container");
    // FindView gives null while the map is not there, so the wait ends as soon as the tap has
    // created it.
    ASSERT_TRUE(RunUntil([] { return FindView<DuelJourneyView>() != nullptr; }, 5s)) << "a tap opens the map";
}

TEST_F(DuelJourneyGallery, DuelJourneyEventTabItem) {
    Start();
    TapOn("LobbyScreenView/eventsTabButton");
    RunFor(3s);
}

TEST_F(DuelJourneyGallery, LobbyDuelJourneyView) {
    SetVariant("dj_adoption", 1);
    // The journey has a row of the list only where the carousel does not show it.
    UseContent({FeatureGate("e_feature_lobby_carousel", false)});
    Start();
    SkipFirstTimeMatches();
    StartBotDuel();
    ASSERT_TRUE(ScrollLobbyUntilShowing("LobbyDuelJourneyView"));
    const LobbyRows& rows = FindView<LobbyScrollerView>()->Rows();
    // The search compares each row's Kind with the journey's type. The iterator's distance from
    // the beginning then serves as the data index: a match in the third row gives 2.
    const auto row = std::ranges::find(rows, LobbyCellType::DuelJourneyEvent, &LobbyCellData::Kind);
    // Without a match the distance would equal the number of rows, an index past the last one, so
    // the test stops here first.
    ASSERT_NE(row, rows.end());
    // Above the feature bar.
    WrapErrors(
        Find("LobbyScrollerView/scroller")
            ->GetComponent<RecyclingList>()
            ->JumpToDataIndex(static_cast<int>(row - rows.begin()), {.ScrollerOffset = 0.35f, .CellOffset = 0.5f}));
    RunFor(0.5s);
}

TEST_F(DuelJourneyGallery, DuelJourneyCarouselView) {
    SetVariant("dj_adoption", 1);
    Start();
    RunFor(2s);
    // The lobby gets two seconds to build the carousel first, since the view that FindView returns
    // is used at once.
    FindView<LobbyCarouselView>()->ScrollToItemType(CarouselItemType::DuelJourneyEvent);
    RunFor(2s);
}

} // namespace
} // namespace glimmer::test
