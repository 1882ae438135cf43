#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "commands/dueljourney/DuelJourneyCommands.h"
#include "commands/match/LocalMatchCommands.h"
#include "common/Containers.h"
#include "common/Json.h"
#include "content/KnownETs.h"
#include "engine/animation/Animator.h"
#include "game/ZorbickGameManager.h"
#include "game/dueljourney/DuelJourneyManager.h"
#include "game/rules/MatchState.h"
#include "game/rules/TurnRules.h"
#include "monetization/ads/AdMediationManager.h"
#include "platform/NotificationCenter.h"
#include "platform/StandIn.h"
#include "services/matches/Match.h"
#include "support/Finger.h"
#include "support/Sandbox.h"
#include "support/game/Duels.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"
#include "support/game/Leagues.h"
#include "support/game/Rewards.h"
#include "support/game/Spoken.h"
#include "support/game/Videos.h"
#include "ui/MainScene.h"
#include "ui/dueljourney/DuelJourneyBossViews.h"
#include "ui/dueljourney/DuelJourneyCards.h"
#include "ui/dueljourney/DuelJourneyDialogs.h"
#include "ui/dueljourney/DuelJourneyMatchEndViews.h"
#include "ui/dueljourney/DuelJourneyView.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/game/GameScreenView.h"
#include "ui/game/parts/MatchStartOverlay.h"
#include "ui/lobby/list/LobbyScrollerView.h"
#include "ui/matchend/MatchEndOverlay.h"

#include "ui/shop/ShopDialog.h"
#include <fstream>
#include <unistd.h>

// The duel journey in the running game against the real backend, whose schedule runs a journey every week.
namespace glimmer::test {
namespace {

using testing::ElementsAre;

/// The backend's own schedule, with its journey moved: the occurrence that runs at the tests' start is the last one
/// that its numbering allows, so no journey follows it.
backend::BackendOptions WithLastJourney() {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / fmt::format("glimmer-journey-config-{}", getpid());
    fs::create_directories(folder);
    fs::copy(backend::BackendOptions::DefaultConfigFolder(), folder,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ifstream in(folder / "events.json");
    Json events = Json::parse(in);
    constexpr int64_t Period = 3600;
    constexpr int64_t LastCycle = 10'000'000 - 1;
    const int64_t start =
        std::chrono::duration_cast<std::chrono::seconds>(Sandbox::StartDate.time_since_epoch()).count();
    for (Json& kind : events["Events"]) {
        if (kind["TemplateName"] == "duel_journey_dev") {
            kind["PeriodSeconds"] = Period;
            kind["DurationSeconds"] = Period / 2;
            kind["AnchorUnix"] = start - LastCycle * Period - 60;
        }
    }
    std::ofstream(folder / "events.json") << events.dump(2);
    backend::BackendOptions options;
    options.configFolder = folder;
    return options;
}

class DuelJourneyEventJourney : public JourneyTest {
protected:
    explicit DuelJourneyEventJourney(backend::BackendOptions options = {}) : JourneyTest(std::move(options)) {
        KeepFeaturesOff();
        GivePlayer(R"({"playerStats": {"gamesPlayed": 12},
                       "flags": {"has_seen_events_tutorial": 1, "has_seen_quibbo_new_feature": 1,
                                 "chest_help_seen": 1, "tile_drag_help_seen": 1}})");
    }

    static DuelJourneyManager& Journey() { return *ServiceLocator::DuelJourney; }
    static int64_t EventId() { return Journey().GetEventInstanceId(); }
    static const game::DuelJourneyLocalState& Run_() { return Record().duel_journey_local_state(); }
    static int Coins() { return Player().GetCoins(GameTime::Now()); }
    static int Tickets() { return Player().GetResourceValue(KnownETs::ResourceEventTicket, GameTime::Now()); }

    static void Advance(int wins, int losses = 0) {
        for (int i = 0; i < wins; ++i) {
            Run(Journey().FinishMatchCommand(/*playerWon=*/true));
        }
        for (int i = 0; i < losses; ++i) {
            Run(Journey().FinishMatchCommand(/*playerWon=*/false));
        }
    }

    static Ref<DuelJourneyView> OpenMap() {
        ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::DuelJourneyScreenViewId);
        EXPECT_TRUE(RunUntil([] { return FindView<DuelJourneyView>() != nullptr; }, 5s));
        RunFor(2s);
        return FindView<DuelJourneyView>();
    }

    static GameObject& BoxOf(const DuelJourneyListItem& item) {
        const Ref<GameObject> box = Find("box", item);
        if (!box) {
            throw std::runtime_error("the item has no box");
        }
        return *box;
    }

    static Ref<DuelJourneyListItem> ItemOfLevel(const DuelJourneyView& map, int levelIndex) {
        for (const Ref<DuelJourneyListItem>& item : map.ListItems()) {
            if (item->ActiveSelf() && item->LevelIndex() == levelIndex) {
                return item;
            }
        }
        throw std::runtime_error("no item shows that level");
    }

    /// Plays the level to play next at once, to a win or a loss, from the map, until the match end shows.
    static void EndFromMap(bool win) {
        const Ref<DuelJourneyView> map = OpenMap();
        map->DebugSetNextGameResult(win);
        const int progress = Run_().progress();
        if (progress == Journey().NumLevels() - 1) {
            TapOn("DuelJourneyView/playBossButton");
        } else {
            TapOn(BoxOf(*ItemOfLevel(*map, progress)));
        }
        ASSERT_TRUE(RunUntil([] { return IsShowing("MatchEndOverlay"); }, 30s));
    }

    /// Collects the rewards of the match end, where there are any, goes on from the league's board where it shows, and
    /// waits for the journey's ways on.
    static void CollectUntilTheWayOn() {
        ASSERT_TRUE(RunUntil(
            [] {
                for (const std::string_view button :
                     {"MatchEndOverlay/collectButton", "MatchEndOverlay/leaguesContinueButton"}) {
                    if (const Ref<GameObject> tap = Find(button); tap && CanTouch(*tap)) {
                        TapOn(*tap);
                    }
                }
                return IsShowing("DuelJourneyMatchEndPanel/buttonsContainer") ||
                       IsShowing("DuelJourneyMatchEndPanel/claimButtonContainer") ||
                       IsShowing("DuelJourneyMatchEndPanel/eventEndedContainer");
            },
            20s));
    }

    /// Plays the level to play next from the map, and goes through the match end up to its ways on.
    static void PlayFromMap(bool win) {
        EndFromMap(win);
        CollectUntilTheWayOn();
    }
};

TEST_F(DuelJourneyEventJourney, TheColumnShowsTheLevelsBelowTheBossAndOnlyTheCurrentOneStartsAMatch) {
    Start();
    ASSERT_NE(EventId(), 0);
    ASSERT_EQ(Journey().NumLevels(), 5);
    Advance(2);
    EXPECT_FALSE(Journey().SeenCurrentEvent());
    const Ref<DuelJourneyView> map = OpenMap();
    EXPECT_TRUE(Journey().SeenCurrentEvent()) << "the map marks the journey seen";
    EXPECT_EQ(ValueOr(Record().duel_journey_boss_counts(), Journey().GetBossCharacter().id(), -1), 0)
        << "and its boss met";

    std::vector<int> shown;
    std::vector<std::string> looks;
    for (const Ref<DuelJourneyListItem>& item : map->ListItems()) {
        if (item->ActiveSelf()) {
            shown.push_back(item->LevelIndex());
            looks.push_back(Find("itemStateSwitch", *item)->GetComponent<StateSwitch>()->State());
        }
    }
    EXPECT_THAT(shown, ElementsAre(3, 2, 1, 0));
    EXPECT_THAT(looks, ElementsAre("locked", "current", "completed", "completed"));
    EXPECT_EQ(Find("DuelJourneyView/bossStateSwitch")->GetComponent<StateSwitch>()->State(), "locked");
    EXPECT_EQ(ItemOfLevel(*map, 3)->LineShape(), "straight_left");
    EXPECT_EQ(ItemOfLevel(*map, 1)->LineShape(), "center_right");
    EXPECT_EQ(ItemOfLevel(*map, 0)->LineShape(), "right");
    EXPECT_THAT(_stats.Of(StatsAction::duel_journey_enter), testing::SizeIs(1));

    // A won level and a locked one start nothing.
    for (const int level : {1, 3}) {
        TapOn(BoxOf(*ItemOfLevel(*map, level)));
        RunFor(2s);
        EXPECT_FALSE(Record().local_matches().contains(LocalMatchIds::DuelJourney)) << "level " << level;
        EXPECT_FALSE(GameScreenView::Active()) << "level " << level;
    }
    EXPECT_THAT(_stats.Of(StatsAction::duel_journey_play), testing::IsEmpty());

    TapOn(BoxOf(*ItemOfLevel(*map, 2)));
    ASSERT_TRUE(RunUntil([] { return GameScreenView::Active() != nullptr; }, 10s));
    const game::LocalMatch& match = Record().local_matches().at(LocalMatchIds::DuelJourney);
    EXPECT_EQ(match.event_id(), EventId());
    EXPECT_EQ(match.bot_difficulty_etid(), Journey().GetLevels()[2].botDifficultyEtid);
    EXPECT_EQ(match.opponent_name(), Journey().GetLevels()[2].opponentName);
    EXPECT_FALSE(Contains(Record().resolved_matches(), std::string(LocalMatchIds::DuelJourney)));
    ASSERT_THAT(_stats.Of(StatsAction::duel_journey_play), testing::SizeIs(1));
    EXPECT_EQ(_stats.Of(StatsAction::duel_journey_play)[0].at(StatsProp::actual_level), StatValue(3));
    EXPECT_EQ(_stats.Of(StatsAction::duel_journey_play)[0].at(StatsProp::levels_left), StatValue(3));
}

// The developer's jump to the boss, from a run that has won a level and lost two hearts: the map shows the boss as the
// level to play, every level below it won, and the hearts full.
TEST_F(DuelJourneyEventJourney, TheDebugJumpToTheBossLeavesOnlyTheBossToPlayWithFullHearts) {
    Start();
    ASSERT_EQ(Journey().NumLevels(), 5);
    Advance(1, 2);
    ASSERT_EQ(Run_().lives_left(), 1);
    const Ref<DuelJourneyView> map = OpenMap();

    Await(map->DebugSetProgressToBoss());
    RunFor(1s);
    EXPECT_EQ(Run_().progress(), 4);
    EXPECT_EQ(Run_().lives_left(), 3);
    EXPECT_FALSE(Run_().rewards_claimed());
    EXPECT_EQ(Find("DuelJourneyView/bossStateSwitch")->GetComponent<StateSwitch>()->State(), "current");
    for (const Ref<DuelJourneyListItem>& item : map->ListItems()) {
        if (item->ActiveSelf()) {
            EXPECT_EQ(Find("itemStateSwitch", *item)->GetComponent<StateSwitch>()->State(), "completed")
                << "level " << item->LevelIndex();
        }
    }
    std::vector<std::string> hearts;
    for (const Ref<StateSwitch>& look : map->GetComponentsInChildren<StateSwitch>()) {
        if (look->ActiveInHierarchy() && (look->State() == "full" || look->State() == "empty")) {
            hearts.emplace_back(look->State());
        }
    }
    EXPECT_THAT(hearts, ElementsAre("full", "full", "full"));
}

TEST_F(DuelJourneyEventJourney, ALossBreaksAHeartOnTheMatchEndADrawCostsNoneAndNoHeartsAskForCoinsOrAStart) {
    Start();
    Advance(2);
    const int livesBefore = Run_().lives_left();
    PlayFromMap(/*win=*/false);
    EXPECT_EQ(Run_().lives_left(), livesBefore - 1);
    EXPECT_EQ(Run_().progress(), 2);
    const Ref<DuelJourneyMatchEndPanel> panel = FindView<DuelJourneyMatchEndPanel>();
    EXPECT_EQ(panel->ProgressAmountText->Text(), "40%");
    EXPECT_TRUE(panel->TryAgainButton->ActiveSelf());
    EXPECT_FALSE(panel->NextLevelButton->ActiveSelf());

    // A draw: the match ends level, and neither a heart nor a level changes.
    ASSERT_TRUE(Await(Journey().BeginDuelsJourneyMatch(-1, false, false)));
    game::MatchGameState state = Record().local_matches().at(LocalMatchIds::DuelJourney).game_state();
    for (int slot = 0; slot < state.board_state().word_slots_size(); ++slot) {
        const PlayedWord word{.WordSlotIndex = slot, .TurnScore = 10, .Word = "cat"};
        RecordPlayerTurn(state, word);
        SubmitBotTurn(state, word);
    }
    Run(MatchLocalSubmitTurnCommand::Create(
        {.MatchId = LocalMatchIds::DuelJourney, .GameState = state, .IsComplete = true}));
    Await(ServiceLocator::ZorbickGameManager->ProcessMatchEnd(
        ServiceLocator::ZorbickGameManager->GetMatch(LocalMatchIds::DuelJourney)));
    EXPECT_EQ(Run_().lives_left(), livesBefore - 1);
    EXPECT_EQ(Run_().progress(), 2);

    // No hearts: the map offers a refill for 10 coins, which pays first and then refills.
    Advance(0, Run_().lives_left());
    ASSERT_EQ(Run_().lives_left(), 0);
    const int coins = Coins();
    OpenMap();
    WaitFor("DuelJourneyOutOfLivesDialog");
    EXPECT_NE(VisibleText().find("10"), std::string::npos);
    TapOn("DuelJourneyOutOfLivesDialog/coinButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("DuelJourneyOutOfLivesDialog"); }, 5s));
    EXPECT_EQ(Coins(), coins - 10);
    EXPECT_EQ(Run_().lives_left(), 3);
    EXPECT_EQ(Run_().progress(), 2);
    ASSERT_THAT(_stats.Of(StatsAction::duel_journey_view_pay_to_continue), testing::SizeIs(1));
    EXPECT_EQ(_stats.Of(StatsAction::duel_journey_view_pay_to_continue)[0].at(StatsProp::accepted), StatValue(true));

    // Out of hearts again: giving up starts the journey over, and costs nothing. It is kept as it is told, through a
    // crash a moment later.
    Advance(0, 3);
    ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::LobbyScreenViewId);
    RunFor(1s);
    OpenMap();
    WaitFor("DuelJourneyOutOfLivesDialog");
    SaveASecondAgo();
    TapOn("DuelJourneyOutOfLivesDialog/giveUpButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("DuelJourneyOutOfLivesDialog"); }, 5s));
    KillAMillisecondLater();

    Start();
    ASSERT_THAT(_stats.Of(StatsAction::duel_journey_view_pay_to_continue), testing::SizeIs(2));
    EXPECT_EQ(Coins(), coins - 10);
    EXPECT_EQ(Run_().progress(), 0);
    EXPECT_EQ(Run_().lives_left(), 3);
    EXPECT_EQ(Run_().max_progress(), 2);
    EXPECT_EQ(_stats.Of(StatsAction::duel_journey_view_pay_to_continue)[1].at(StatsProp::accepted), StatValue(false));
}

// A level's end is kept with its match's, which pays the win and marks the match resolved at once: a crash a moment
// after the match end neither leaves a won level to be played and paid again nor gives back the heart a loss broke.
TEST_F(DuelJourneyEventJourney, ALevelsWinOrLossOutlivesACrashAMomentAfterTheMatchEnd) {
    Start();
    Advance(2);
    const int coins = Coins();
    SaveASecondAgo();
    EndFromMap(/*win=*/true);
    const int winRewards = Coins() - coins;
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Run_().progress(), 3);
    EXPECT_EQ(Coins(), coins + winRewards);
    EXPECT_TRUE(Contains(Record().resolved_matches(), LocalMatchIds::DuelJourney));

    const int lives = Run_().lives_left();
    SaveASecondAgo();
    EndFromMap(/*win=*/false);
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Run_().lives_left(), lives - 1);
    EXPECT_EQ(Run_().progress(), 3);
}

// The journey's panel comes with the result: the heart breaks while the wins count, and its own buttons come with the
// overlay's, not before.
TEST_F(DuelJourneyEventJourney, TheJourneysPanelComesWithTheResultAndItsButtonsWithTheOverlays) {
    Start();
    Advance(2);
    EndFromMap(/*win=*/false);
    const Ref<DuelJourneyMatchEndPanel> panel = FindView<DuelJourneyMatchEndPanel>();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->BottomContainer->ActiveInHierarchy());
    EXPECT_TRUE(panel->LivesContainer->ActiveInHierarchy());
    EXPECT_EQ(panel->ProgressAmountText->Text(), "40%");
    EXPECT_FALSE(panel->ButtonsContainer->ActiveSelf());
    EXPECT_FALSE(IsShowing("DuelJourneyMatchEndPanel/tryAgainButton"));

    // Three hearts show full, and the third breaks one second later.
    const auto breaking = [] {
        int playing = 0;
        for (const Ref<GameObject>& heart : FindAll("DuelJourneyMatchEndPanel/livesContainer")) {
            for (const Ref<Animator>& animator : heart->GetComponentsInChildren<Animator>()) {
                playing += animator->Enabled() && animator->State() == "LoseHeart";
            }
        }
        return playing;
    };
    EXPECT_EQ(breaking(), 0);
    RunFor(1.2s);
    EXPECT_EQ(breaking(), 1);

    CollectUntilTheWayOn();
    EXPECT_TRUE(IsShowing("MatchEndOverlay/homeButton"));
    EXPECT_TRUE(panel->ButtonsContainer->ActiveSelf());
    EXPECT_TRUE(panel->TryAgainButton->ActiveSelf());
    EXPECT_FALSE(panel->ClaimButtonContainer->ActiveSelf());
}

// The league points fly into the rewards where the journey's panel stands: it makes way, and comes back with the
// buttons.
TEST_F(DuelJourneyEventJourney, TheJourneysPanelMakesWayForTheLeaguePointsUntilTheButtons) {
    UseContent(LeaguesUnlocked());
    SetVariant("league_point_cups", 1);
    Start();
    Advance(2);
    EndFromMap(/*win=*/false);
    EXPECT_FALSE(IsShowing("DuelJourneyMatchEndPanel"));
    ASSERT_TRUE(RunUntil([] { return IsShowing("MatchEndOverlay/collectButton"); }, 20s));
    EXPECT_FALSE(IsShowing("DuelJourneyMatchEndPanel"));

    CollectUntilTheWayOn();
    const Ref<DuelJourneyMatchEndPanel> panel = FindView<DuelJourneyMatchEndPanel>();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->TryAgainButton->ActiveSelf());
}

// A journey's match counts in no statistics. The teaching duel's win, booked against nobody, is no win against the
// journey's boss, and the player's streak stays as it was.
TEST_F(DuelJourneyEventJourney, AMatchOfTheJourneyShowsNoWinsAgainstItsBossAndTheStreakAsItStands) {
    UseContent({FeatureGate("e_feature_keep_streak", true)});
    GivePlayer(R"({"playerStats": {"currentWinStreak": 1, "opponentWins": {"-1": 1}}})");
    Start();
    PlayFromMap(/*win=*/true);
    EXPECT_FALSE(IsShowing("MatchEndOverlay/winsContainer"));
    EXPECT_EQ(WaitFor("MatchEndOverlay/me/oldStreakLabel").GetComponent<TextLabel>()->Text(), "1");
    EXPECT_EQ(WaitFor("MatchEndOverlay/me/badge/winStreakLabel").GetComponent<TextLabel>()->Text(), "1");

    // The next level's versus screen shows no wins either.
    ASSERT_TRUE(Await(Journey().BeginDuelsJourneyMatch(-1, false, false)));
    auto& versus = AddOverlay<MatchStartOverlay>("UI/Game/MatchStartOverlay");
    versus.Display(*ServiceLocator::ZorbickGameManager->GetMatch(LocalMatchIds::DuelJourney),
                   {.MatchId = LocalMatchIds::DuelJourney});
    Await(versus.Play());
    EXPECT_EQ(WaitFor("MatchStartOverlay/myProfile/winStreakLabel").GetComponent<TextLabel>()->Text(), "1");
    EXPECT_FALSE(IsShowing("MatchStartOverlay/wins"));
}

TEST_F(DuelJourneyEventJourney, TooFewCoinsForARefillOpenTheShopInstead) {
    GivePlayer(R"({"wallet": {"92653": 9}})");
    Start();
    Advance(1, 3);
    OpenMap();
    WaitFor("DuelJourneyOutOfLivesDialog");
    TapOn("DuelJourneyOutOfLivesDialog/coinButton");
    ASSERT_TRUE(RunUntil([] { return FindView<ShopDialog>() != nullptr; }, 5s));
    EXPECT_EQ(Coins(), 9);
    EXPECT_EQ(Run_().lives_left(), 0);
    EXPECT_FALSE(FindView<DuelJourneyOutOfLivesDialog>()->IsClosed()) << "it waits beneath the shop";
}

// The refill's video, tapped once the video that the dialog offered has gone, says that there is none yet and tries
// none: no heart comes back, no video is counted as tried, and the question stays, where a video that could not come
// was tried.
TEST_F(DuelJourneyEventJourney, ARefillForAVideoThatHasGoneSaysSoAndKeepsTheQuestion) {
    Start();
    UseTheMediationsAds();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }));
    Advance(0, Journey().GetTotalLives());
    OpenMap();
    GameObject& video = WaitFor("DuelJourneyOutOfLivesDialog/videoButton");
    TakeTheVideosBack();
    TapBeforeAnyVideo(video);
    EXPECT_TRUE(IsShowing("DuelJourneyOutOfLivesDialog"));
    EXPECT_EQ(Run_().lives_left(), 0);
    EXPECT_TRUE(_stats.Of(StatsAction::rewarded_attempt_to_show).empty());
    EXPECT_TRUE(_stats.Of(StatsAction::duel_journey_view_pay_to_continue).empty());
}

TEST_F(DuelJourneyEventJourney, BeatingTheBossPaysTheGoldChestAndTheFirstDefeatJoinsTheCollection) {
    Start();
    const std::string boss = Journey().GetBossCharacter().id();
    Advance(4);
    const int coins = Coins();
    const int tickets = Tickets();
    PlayFromMap(/*win=*/true);
    EXPECT_EQ(Run_().progress(), 5);
    EXPECT_EQ(Record().duel_journey_boss_counts().at(boss), 1);
    const int winRewards = Coins() - coins;
    const Ref<DuelJourneyMatchEndPanel> panel = FindView<DuelJourneyMatchEndPanel>();
    EXPECT_EQ(panel->ProgressAmountText->Text(), "100%");
    EXPECT_EQ(panel->DifficultyState->State(), "boss");
    EXPECT_TRUE(panel->ClaimButton->ActiveInHierarchy());
    EXPECT_FALSE(panel->TryAgainButton->ActiveInHierarchy());

    TapOn(*panel->ClaimButton);
    WaitFor("ChestOverlayDialog");
    EXPECT_EQ(WaitFor("ChestOverlayDialog/chestSwitch").GetComponent<StateSwitch>()->State(), "gold");
    EXPECT_TRUE(Run_().rewards_claimed());
    EXPECT_EQ(Coins() - coins - winRewards, 75) << "the event's first tier";
    EXPECT_EQ(Tickets() - tickets, 2);
    TapOn("chestOverlay/collectButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("ChestOverlayDialog"); }, 10s));
    WaitFor("DuelJourneyBossDefeatedDialog");
    EXPECT_NE(VisibleText().find(Journey().GetBossCharacter().name()), std::string::npos);
    TapOn("DuelJourneyBossDefeatedDialog/collectionButton");
    WaitFor("DuelJourneyBossStatsDialog");
    EXPECT_NE(VisibleText().find(Journey().GetBossCharacter().name()), std::string::npos);
    EXPECT_TRUE(Player().CheckFlag(DuelJourneyBossDefeatedDialog::SeenFlag));
    PressBack();
    ASSERT_TRUE(RunUntil([] { return FindView<DuelJourneyView>() != nullptr; }, 10s));
    EXPECT_FALSE(Journey().CanClaimRewards());
}

// What the gold chest shows is the player's for good: a crash a moment after it opens neither takes it back nor leaves
// the journey to be claimed again.
TEST_F(DuelJourneyEventJourney, TheClaimedChestOutlivesACrashAMomentAfterItOpens) {
    Start();
    Advance(5);
    const int coins = Coins();
    SaveASecondAgo();
    WrapErrors(Journey().ClaimRewards(false));
    WaitFor("ChestOverlayDialog");
    ASSERT_EQ(Coins() - coins, 75);
    KillAMillisecondLater();

    Start();
    EXPECT_TRUE(Run_().rewards_claimed());
    EXPECT_EQ(Coins() - coins, 75);
    EXPECT_FALSE(Journey().CanClaimRewards());
}

TEST_F(DuelJourneyEventJourney, ABossBeatenBeforeShowsTheChestButNotTheDefeatDialog) {
    Start();
    const std::string boss = Journey().GetBossCharacter().id();
    (*Record().mutable_duel_journey_boss_counts())[boss] = 1;
    Advance(4);
    PlayFromMap(/*win=*/true);
    EXPECT_EQ(Record().duel_journey_boss_counts().at(boss), 2);
    TapOn(*FindView<DuelJourneyMatchEndPanel>()->ClaimButton);
    WaitFor("ChestOverlayDialog");
    TapOn("chestOverlay/collectButton");
    ASSERT_TRUE(RunUntil([] { return FindView<DuelJourneyView>() != nullptr; }, 10s));
    EXPECT_FALSE(IsShowing("DuelJourneyBossDefeatedDialog"));
}

TEST_F(DuelJourneyEventJourney, TheMatchEndPromptShowsAtMostOnceInTwelveHours) {
    // The win-streak ladder would cover the buttons after a win.
    UseContent({FeatureGate("e_feature_win_streak_ladder", false)});
    SetVariant(DuelJourneyManager::MatchEndPromptExperiment, 2);
    Start();
    SkipFirstTimeMatches();
    auto& overlay = AddOverlay<MatchEndOverlay>("UI/MatchEnd/MatchEndOverlay");
    const auto showEnd = [&overlay] {
        const std::string id = StartBotDuel();
        const auto rewards = FinishDuel(id);
        overlay.Display(Duel(id), rewards);
        RunFor(2s);
        // The prompt is decided as the overlay shows, and stands in place of the buttons once they fade in.
        const auto prompts = overlay.GetComponentsInChildren<DuelJourneyMatchEndPrompt>();
        EXPECT_EQ(prompts.size(), 1);
        const std::string text = prompts.front()->ActiveSelf() ? prompts.front()->PromptText->Text() : std::string();
        overlay.Hide();
        return text;
    };
    const std::string boss = Journey().GetBossCharacter().name();
    EXPECT_NE(showEnd().find(boss), std::string::npos);
    EXPECT_EQ(showEnd(), "") << "within 12 hours";
    PassTime(12h + 1min);
    EXPECT_NE(showEnd().find(boss), std::string::npos);
}

// The map that the prompt leads to (as its play button does) goes back to the lobby, as the match is over.
TEST_F(DuelJourneyEventJourney, TheMapThatTheMatchEndPromptOpensGoesBackToTheLobby) {
    UseContent({FeatureGate("e_feature_win_streak_ladder", false)});
    SetVariant(DuelJourneyManager::MatchEndPromptExperiment, 2);
    Start();
    SkipFirstTimeMatches();
    const std::string id = StartBotDuel();
    const auto rewards = FinishDuel(id);
    auto& overlay = AddOverlay<MatchEndOverlay>("UI/MatchEnd/MatchEndOverlay");
    overlay.Display(Duel(id), rewards);
    RunFor(2s);
    WrapErrors(overlay.GoHome(/*toJourney=*/true));
    WaitFor("DuelJourneyView");
    RunFor(2s);
    PressBack();
    WaitFor("LobbyScreenView");
}

TEST_F(DuelJourneyEventJourney, AfterTheJourneyItsRowCountsDownToTheNextOne) {
    Start();
    const EventInstancePtr current = Journey().GetCurDuelJourneyEvent();
    ASSERT_TRUE(current);
    Advance(1);
    TapOn("LobbyScreenView/eventsTabButton");
    const Ref<DuelJourneyEventTabItem> row = [] {
        EXPECT_TRUE(RunUntil([] { return FindView<DuelJourneyEventTabItem>() != nullptr; }, 5s));
        return FindView<DuelJourneyEventTabItem>();
    }();
    EXPECT_EQ(row->Look(), "active");
    // The row turns in the frame in which the journey ends, not at the next second of its countdown.
    PassTime(Seconds((current->EndsOn - GameTime::Now()).TotalSeconds()) - 0.5s);
    RunFor(0.6s);
    EXPECT_EQ(row->Look(), "ended");
    const EventInstancePtr next = Journey().GetNextDuelJourneyEvent();
    ASSERT_TRUE(next);
    EXPECT_NE(VisibleText().find(
                  Loc::alize("dj_next_journey", {{"time", StringUtils::FormatTime(next->TimeRemainingToStart(), 2)}})),
              std::string::npos);
    // The ended journey that the player took part in is still the one on show.
    EXPECT_EQ(Journey().GetEventInstanceId(), current->UniqueId);
}

// The lobby's row of the journey goes once the journey ends while the lobby shows, with no tap.
TEST_F(DuelJourneyEventJourney, TheLobbysRowOfAJourneyThatEndsWhileItShowsGoes) {
    SetVariant("dj_adoption", 1);
    // The journey has a row of the list only where the carousel does not show it.
    UseContent({FeatureGate("e_feature_lobby_carousel", false)});
    Start();
    const EventInstancePtr current = Journey().GetCurDuelJourneyEvent();
    ASSERT_TRUE(current);
    const auto rows = [] {
        return std::ranges::count(FindView<LobbyScrollerView>()->Rows(), LobbyCellType::DuelJourneyEvent,
                                  &LobbyCellData::Kind);
    };
    PassTime(Seconds((current->EndsOn - GameTime::Now()).TotalSeconds()) - 10s);
    ASSERT_TRUE(RunUntil([&] { return rows() == 1; })) << "the running journey's row";

    PassTime(10s);
    RunFor(3s);
    EXPECT_TRUE(IsShowing("LobbyScreenView"));
    EXPECT_EQ(rows(), 0);
}

/// How long after the map is opened its journey ends, in milliseconds.
class DuelJourneyEndingJourney : public DuelJourneyEventJourney, public testing::WithParamInterface<int> {};

// The map leaves when its journey ends, counted down to nothing, also when the end comes while the map still slides in
// and the scene takes no move yet.
TEST_P(DuelJourneyEndingJourney, TheMapGoesBackOnceItsJourneyHasEnded) {
    const Seconds endsAfterOpening = std::chrono::milliseconds(GetParam());
    Start();
    const EventInstancePtr current = Journey().GetCurDuelJourneyEvent();
    ASSERT_TRUE(current);
    Advance(1);
    PassTime(Seconds((current->EndsOn - GameTime::Now()).TotalSeconds()) - endsAfterOpening);
    ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::DuelJourneyScreenViewId);
    const auto timeLeft = [] { return Find("DuelJourneyView/timeLeftText")->GetComponent<TextLabel>()->Text(); };
    ASSERT_TRUE(RunUntil([] { return FindView<DuelJourneyView>() != nullptr; }, 5s));
    EXPECT_NE(timeLeft(), Loc::alize("duel_journey_time_left", {{"time", "00:00:00"}}));

    RunFor(endsAfterOpening + 0.02s);
    EXPECT_EQ(timeLeft(), Loc::alize("duel_journey_time_left", {{"time", "00:00:00"}}));
    EXPECT_TRUE(RunUntil([] { return IsShowing("LobbyScreenView") && !IsShowing("DuelJourneyView"); }, 5s));
}

INSTANTIATE_TEST_SUITE_P(OpenedBeforeTheEnd, DuelJourneyEndingJourney, testing::Values(5000, 100));

TEST_F(DuelJourneyEventJourney, TheBackKeyWhileTheMapStartsAMatchKeepsTheMapBehindIt) {
    Start();
    Advance(1);
    const Ref<DuelJourneyView> map = OpenMap();
    TapOn(BoxOf(*ItemOfLevel(*map, 1)));
    RunFor(0.2s);
    ASSERT_TRUE(IsShowing("LoadingScreen/group")) << "the match is on its way";
    PressBack();
    ASSERT_TRUE(RunUntil([] { return GameScreenView::Active() != nullptr; }, 10s));
    ASSERT_TRUE(WaitForOpenTurn());
    PressBack();
    TapOn("DuelJourneyConceedMatchDialog/conceedButton");
    ASSERT_TRUE(RunUntil([] { return !GameScreenView::Active(); }, 10s));
    EXPECT_TRUE(RunUntil([] { return IsShowing("DuelJourneyView"); }, 5s)) << "the match leads back to the map";
}

TEST_F(DuelJourneyEventJourney, LeavingAJourneyMatchAsksFirstAndTheBackKeyKeepsPlaying) {
    Start();
    Advance(1);
    const Ref<DuelJourneyView> map = OpenMap();
    TapOn(BoxOf(*ItemOfLevel(*map, 1)));
    ASSERT_TRUE(RunUntil([] { return GameScreenView::Active() != nullptr; }, 10s));
    ASSERT_TRUE(WaitForOpenTurn());
    PressBack();
    WaitFor("DuelJourneyConceedMatchDialog");
    // The back key closes the question as its close button does: the match goes on and no heart is lost.
    PressBack();
    ASSERT_TRUE(RunUntil([] { return !IsShowing("DuelJourneyConceedMatchDialog"); }, 5s));
    EXPECT_TRUE(GameScreenView::Active());
    EXPECT_EQ(Run_().lives_left(), 3);

    // Leaving costs the heart for good: a crash a moment later neither gives it back nor the match to play on.
    SaveASecondAgo();
    PressBack();
    WaitFor("DuelJourneyConceedMatchDialog");
    TapOn("DuelJourneyConceedMatchDialog/conceedButton");
    ASSERT_TRUE(RunUntil([] { return !GameScreenView::Active(); }, 10s));
    EXPECT_EQ(Run_().lives_left(), 2);
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Run_().lives_left(), 2);
    EXPECT_EQ(Run_().progress(), 1);
    EXPECT_TRUE(Contains(Record().resolved_matches(), std::string(LocalMatchIds::DuelJourney)));
}

/// The reminders that the phone holds with this large icon.
std::vector<DeviceNotification> RemindersWith(std::string_view icon) {
    std::vector<DeviceNotification> found;
    for (const auto& [id, notification] : StandIn<DesktopNotificationCenter>().Scheduled) {
        if (notification.LargeIcon == icon) {
            found.push_back(notification);
        }
    }
    return found;
}

std::string Lowered(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

/// The reminders of the running journey's end, which show its boss.
std::vector<DeviceNotification> EndingReminders() {
    return RemindersWith(Lowered(ServiceLocator::DuelJourney->GetBossCharacter().bot_icon()));
}

int64_t FireSeconds(const DeviceNotification& notification) {
    return std::chrono::duration_cast<std::chrono::seconds>(notification.FireTime.time_since_epoch()).count();
}

TEST_F(DuelJourneyEventJourney, LeavingTheGameRemindsOfTheJourneysEndOnceItIsUnderWayAndOfTheNextStart) {
    Start();
    EventInstancePtr next;
    const DateTime nextStart = Journey().GetNextDuelJourneyStartTime(next);
    ASSERT_TRUE(next);
    const std::string nextBoss = Lowered(Journey().GetBossCharacter(next.get()).bot_icon());

    Suspend(1min);
    EXPECT_THAT(EndingReminders(), testing::IsEmpty()) << "no level won yet";
    ASSERT_THAT(RemindersWith(nextBoss), testing::SizeIs(1));
    EXPECT_NEAR(FireSeconds(RemindersWith(nextBoss)[0]), ToUnixSeconds(nextStart), 1);

    Advance(1);
    Suspend(1min);
    const auto ending = EndingReminders();
    ASSERT_THAT(ending, testing::SizeIs(1));
    // The journey ends on Sunday at midnight UTC, 19:00 on the device: the reminder comes five hours before.
    EXPECT_NEAR(FireSeconds(ending[0]), ToUnixSeconds(DateTime::Utc(2026, 3, 14, 19)), 1);
    EXPECT_NE(ending[0].Text.find("5"), std::string::npos);
    EXPECT_NE(ending[0].Text.find(Journey().GetBossCharacter().name()), std::string::npos);
}

TEST_F(DuelJourneyEventJourney, AJourneyThatEndsEarlyInTheMorningIsRemindedOfOnTheEveningBefore) {
    // Midnight UTC, when the journey ends, is seven in the morning on this device: too early for a reminder that day.
    UseTimeZone("Asia/Bangkok");
    Start();
    Advance(1);
    Suspend(1min);

    const auto ending = EndingReminders();
    ASSERT_THAT(ending, testing::SizeIs(1));
    EXPECT_NEAR(FireSeconds(ending[0]), ToUnixSeconds(DateTime::Utc(2026, 3, 14, 12)), 1)
        << "19:00 on Saturday on the device";
    EXPECT_NE(ending[0].Text.find("12"), std::string::npos) << ending[0].Text;
}

class DuelJourneyLanguageJourney : public InEachLanguage<DuelJourneyEventJourney> {};

// With one hour left at its reminder, the journey's end is told as one hour, which some languages count apart.
TEST_P(DuelJourneyLanguageJourney, AReminderWithAnHourLeftSaysOneHour) {
    static const std::map<std::string, std::string> OneHour{
        {"en-US", "one hour"}, {"fr", "une heure"}, {"de", "eine Stunde"}, {"es", "queda una hora"}};
    // Midnight UTC, when the journey ends, is ten in the morning on this device: the reminder waits until nine.
    UseTimeZone("Australia/Brisbane");
    Start();
    Advance(1);
    Suspend(1min);

    const auto ending = EndingReminders();
    ASSERT_THAT(ending, testing::SizeIs(1));
    EXPECT_NEAR(FireSeconds(ending[0]), ToUnixSeconds(DateTime::Utc(2026, 3, 14, 23)), 1)
        << "9:00 on Sunday on the device";
    EXPECT_NE(ending[0].Text.find(OneHour.at(GetParam())), std::string::npos) << ending[0].Text;
}

INSTANTIATE_TEST_SUITE_P(Languages, DuelJourneyLanguageJourney, testing::ValuesIn(GameLanguages), LanguageTestName);

// A journey's match that ends after its journey has ended counts for that journey, not for the next one: the next
// journey starts at its first level with every heart.
TEST_F(DuelJourneyEventJourney, AMatchThatEndsAfterItsJourneyCountsForThatJourneyAndNotTheNext) {
    Start();
    const EventInstancePtr current = Journey().GetCurDuelJourneyEvent();
    ASSERT_TRUE(current);
    ASSERT_FALSE(Record().has_duel_journey_local_state()) << "the first match of the journey stores its run";
    ASSERT_TRUE(Await(Journey().BeginDuelsJourneyMatch(-1, false, false)));
    PassTime(Seconds((current->EndsOn - GameTime::Now()).TotalSeconds()) + 5s);
    RunFor(2s);
    const EventInstancePtr next = Journey().GetNextDuelJourneyEvent();
    ASSERT_TRUE(next);

    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        game::MatchGameState state = Record().local_matches().at(LocalMatchIds::DuelJourney).game_state();
        for (int slot = 0; slot < state.board_state().word_slots_size(); ++slot) {
            RecordPlayerTurn(state, {.WordSlotIndex = slot, .TurnScore = won ? 30 : 10, .Word = "cat"});
            SubmitBotTurn(state, {.WordSlotIndex = slot, .TurnScore = won ? 10 : 30, .Word = "cat"});
        }
        Run(MatchLocalSubmitTurnCommand::Create(
            {.MatchId = LocalMatchIds::DuelJourney, .GameState = state, .IsComplete = true}));
        Await(ServiceLocator::ZorbickGameManager->ProcessMatchEnd(
            ServiceLocator::ZorbickGameManager->GetMatch(LocalMatchIds::DuelJourney)));

        ASSERT_EQ(Run_().event_id(), current->UniqueId);
        EXPECT_EQ(Run_().progress(), 1);
        EXPECT_EQ(Run_().lives_left(), Run_().lives_total() - (won ? 0 : 1));
        EXPECT_EQ(Journey().GetState(next->UniqueId, nullptr).progress(), 0);
        EXPECT_EQ(Journey().GetState(next->UniqueId, nullptr).lives_left(), Run_().lives_total());
        if (won) {
            // The ended journey stays on show, so its next level can be begun; that match ends once the next
            // journey has begun, and still counts for the one it was begun in.
            ASSERT_EQ(Journey().GetEventInstanceId(), current->UniqueId);
            ASSERT_TRUE(Await(Journey().BeginDuelsJourneyMatch(-1, false, false)));
            PassTime(Seconds((next->StartsOn - GameTime::Now()).TotalSeconds()) + 5s);
            RunFor(2s);
            ASSERT_EQ(Journey().GetEventInstanceId(), next->UniqueId);
        }
    }
}

// The out-of-lives question can be closed, but a level is not played without a heart: tapping it asks again, and a
// refill then starts it.
TEST_F(DuelJourneyEventJourney, WithNoHeartsLeftTheMapAsksForARefillBeforeAnyLevelStarts) {
    Start();
    Advance(1, 3);
    ASSERT_EQ(Run_().lives_left(), 0);
    const int coins = Coins();
    const Ref<DuelJourneyView> map = OpenMap();
    WaitFor("DuelJourneyOutOfLivesDialog");
    PressBack();
    ASSERT_TRUE(RunUntil([] { return !IsShowing("DuelJourneyOutOfLivesDialog"); }, 5s));

    TapOn(BoxOf(*ItemOfLevel(*map, 1)));
    RunFor(2s);
    EXPECT_FALSE(GameScreenView::Active()) << "a match without a heart";
    WaitFor("DuelJourneyOutOfLivesDialog");
    EXPECT_EQ(Run_().lives_left(), 0);
    EXPECT_TRUE(Contains(Record().resolved_matches(), std::string(LocalMatchIds::DuelJourney)));

    TapOn("DuelJourneyOutOfLivesDialog/coinButton");
    ASSERT_TRUE(RunUntil([] { return GameScreenView::Active() != nullptr; }, 10s));
    EXPECT_EQ(Coins(), coins - 10);
    EXPECT_EQ(Run_().lives_left(), 3);
    EXPECT_EQ(Run_().progress(), 1);
}

class LastDuelJourney : public DuelJourneyEventJourney {
protected:
    LastDuelJourney() : DuelJourneyEventJourney(WithLastJourney()) {}
};

TEST_F(LastDuelJourney, AJourneyWithNoneAfterItEndsWithoutACountdown) {
    Start();
    const EventInstancePtr current = Journey().GetCurDuelJourneyEvent();
    ASSERT_TRUE(current);
    EXPECT_FALSE(Journey().GetNextDuelJourneyEvent());
    Advance(1);
    TapOn("LobbyScreenView/eventsTabButton");
    ASSERT_TRUE(RunUntil([] { return FindView<DuelJourneyEventTabItem>() != nullptr; }, 5s));
    const Ref<DuelJourneyEventTabItem> row = FindView<DuelJourneyEventTabItem>();
    PassTime(Seconds((current->EndsOn - GameTime::Now()).TotalSeconds()) + 5s);
    RunFor(2s);
    EXPECT_EQ(row->Look(), "ended");
    EXPECT_EQ(VisibleText().find(Loc::alize("dj_next_journey", {{"time", ""}}).substr(0, 6)), std::string::npos)
        << "no countdown to a journey that is not coming";
    EXPECT_EQ(Journey().GetNextDuelJourneyStartTime(), DateTime::MinValue());
}

} // namespace
} // namespace glimmer::test
