#include "app/MainGame.h"
#include "base/GameTime.h"
#include "commands/racemode/RaceModeCommands.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "engine/scene/Prefab.h"
#include "game/bots/BotManager.h"
#include "game/matches/GameMatchManager.h"
#include "game/racemode/RaceModeManager.h"
#include "game/rules/Scoring.h"
#include "game/rules/TurnRules.h"
#include "services/social/SocialManager.h"
#include "support/game/Duels.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"
#include "support/game/Rewards.h"
#include "ui/framework/UIManager.h"
#include "ui/game/GameScreenView.h"
#include "ui/interstitials/InterstitialPlanner.h"
#include "ui/racemode/RaceModeDialogs.h"
#include "ui/racemode/RaceModeViews.h"

namespace glimmer::test {
namespace {

using testing::Each;
using testing::ElementsAre;
using RoundState = RaceModeRules::RoundState;

/// Race mode unlocked, with a first tier that a few turns win and a second that no match reaches.
std::string TwoTiers(int firstGoal) {
    return R"({"entityTemplateId": "e_feature_race_mode", "components": {"feature": {"requirements": {"unlock": []}},
        "raceMode": {"configs": [{"id": "pond",
        "roundDuration": 172800, "tiers": [
          {"goal": )" +
           std::to_string(firstGoal) + R"(, "botScoreRange": 10, "playerWinChance": 100, "rewards": [
            {"grantType": "ResourceGrant", "grantAmount": 15, "grantSubjectId": "e_resource_gems"},
            {"grantType": "ResourceGrant", "grantAmount": 40, "grantSubjectId": "e_resource_coins"}]},
          {"goal": 50000, "botScoreRange": 100, "playerWinChance": 100, "rewards": [
            {"grantType": "ResourceGrant", "grantAmount": 60, "grantSubjectId": "e_resource_gems"}]}]}]}}})";
}

/// Taps whatever leads on from an opened chest.
void GetPastChest() {
    const Ref<GameObject> chest = Find("chestOverlay");
    for (const char* name : {"collectButton", "tileContinueButton", "tapToContinueButton", "openButton"}) {
        if (const Ref<GameObject> button = Find(name, *chest); button && CanTouch(*button)) {
            TapOn(*button);
            return;
        }
    }
}

class RaceModeJourney : public JourneyTest {
protected:
    explicit RaceModeJourney(int firstGoal = 40) {
        KeepFeaturesOff({"feature_race_mode"});
        UseContent({TwoTiers(firstGoal)});
        GivePlayer(R"({"playerStats": {"gamesPlayed": 20}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    }

    static const game::RaceModeState& Race() { return Record().race_mode_state(); }
    static RoundState Round() { return ServiceLocator::RaceMode->Race().GetRoundState(); }
    static int Balance(int etid) { return Player().GetResourceValue(etid, GameTime::Now()); }
    static std::string TextOf(std::string_view path) { return WaitFor(path).GetComponent<TextLabel>()->Text(); }
    static std::string HudState() { return WaitFor("raceModeHudButton/stateSwitch").Get<std::string>("current"); }

    // A match widget over the HUD, set up for a round that rose from the previous score to the score.
    RaceModeMatchWidget& AMatchWidget(int previousScore, int score) {
        Start();
        SkipFirstTimeMatches();
        Run(RaceModeManager::StartRoundCommand());
        Record().mutable_race_mode_state()->set_prev_score(previousScore);
        Record().mutable_race_mode_state()->set_score(score);
        RaceModeMatchWidget& widget = *Prefab::Load("UI/RaceMode/RaceModeMatchWidget")
                                           .Instantiate<RaceModeMatchWidget>(ServiceLocator::UI->HUDCanvas());
        widget.Setup();
        return widget;
    }
};

TEST_F(RaceModeJourney, ARaceIsJoinedRunAndWonAndItsClaimLeadsToTheNextTier) {
    Start();
    SkipFirstTimeMatches();
    EXPECT_EQ(HudState(), "start");
    TapOn("raceModeHudButton/button");
    EXPECT_EQ(TextOf("RaceModeStartDialog/bodyLabel"), "Be the first to score 40 points!");
    EXPECT_EQ(TextOf("RaceModeStartDialog/prize/rewardAmtLabel"), "×15");
    EXPECT_EQ(TextOf("RaceModeStartDialog/prize/rewardMoreLabel"), "plus 40 Coins") << "the prize names all it pays";
    TapOn("RaceModeStartDialog/joinButton");

    // The race starts now, against four of the service's bots, and shows its start for two seconds.
    ASSERT_TRUE(RunUntil([] { return IsShowing("RaceModeDialog/startingBanner"); }));
    EXPECT_FALSE(IsShowing("RaceModeStartDialog"));
    EXPECT_EQ(ToDateTime(Race().ends_at()) - ToDateTime(Race().started_at()), TimeSpan::FromSeconds(172800));
    EXPECT_EQ(Race().bot_ids_size(), 4);
    const std::vector<std::int64_t>& bots = ServiceLocator::Social->Bots()->BotPlayerIds();
    EXPECT_THAT(Race().bot_ids(), Each(testing::AnyOfArray(bots)));
    EXPECT_TRUE(Race().should_player_win());
    RunFor(1.8s);
    EXPECT_TRUE(IsShowing("RaceModeDialog/startingBanner"));
    RunFor(0.4s);
    EXPECT_FALSE(IsShowing("RaceModeDialog/startingBanner"));
    EXPECT_TRUE(IsShowing("RaceModeDialog/playButton"));
    EXPECT_EQ(TextOf("RaceModeDialog/prize/timerLabel"), "1d 23h");
    PassTime(3600s);
    RunFrames(2);
    EXPECT_EQ(TextOf("RaceModeDialog/prize/timerLabel"), "1d 22h") << "the countdown follows the clock";
    TapOn("RaceModeDialog/closeButton");
    EXPECT_EQ(HudState(), "active");

    // Each submitted turn adds its score; the bots, who may not win this race, stay below the goal.
    const std::string id = StartBotDuel();
    int scored = 0;
    while (Round() == RoundState::Active && PlayMyTurn(id)) {
        scored = RequireMyPlayer(DuelState(id)).score();
        EXPECT_EQ(Race().score(), scored);
        WaitForMyTurn(id);
    }
    ASSERT_EQ(Round(), RoundState::OverWon);
    EXPECT_GE(Race().score(), 40);
    EXPECT_THAT(Race().last_bot_scores(), Each(testing::Lt(40)));
    RunFor(1s);
    EXPECT_EQ(HudState(), "won");

    // The won race opens on its prize; the claim pays the tier once and the next tier's invitation follows.
    const int gems = Balance(KnownETs::Coins);
    const int coins = Balance(KnownETs::ResourceTileUpgrade);
    TapOn("raceModeHudButton/button");
    EXPECT_FALSE(IsShowing("RaceModeStartDialog"));
    EXPECT_EQ(TextOf("RaceModeDialog/bodyLabel"), "You reached the goal first. Your prize is waiting!");
    EXPECT_EQ(TextOf("RaceModeDialog/prize/rewardMoreLabel"), "plus 40 Coins");
    DoubleTapOn("RaceModeDialog/claimButton");
    WaitFor("IAPCelebrationDialog");
    EXPECT_EQ(Balance(KnownETs::Coins), gems + 15);
    EXPECT_EQ(Balance(KnownETs::ResourceTileUpgrade), coins + 40);
    EXPECT_EQ(Race().tier_index(), 1);
    EXPECT_FALSE(Race().has_started_at());
    TapOn("IAPCelebrationDialog/clickCatch");
    ASSERT_TRUE(RunUntil([] { return IsShowing("RaceModeStartDialog"); }));
    EXPECT_EQ(TextOf("RaceModeStartDialog/bodyLabel"), "Be the first to score 50,000 points!");
    EXPECT_EQ(TextOf("RaceModeStartDialog/prize/rewardAmtLabel"), "×60");
    EXPECT_FALSE(IsShowing("RaceModeStartDialog/prize/rewardMoreLabel")) << "a single reward needs no more";
    TapOn("RaceModeStartDialog/closeButton");
    EXPECT_EQ(Balance(KnownETs::Coins), gems + 15) << "paid once";
    EXPECT_EQ(HudState(), "start");
}

// The claim is saved before its prize shows: a crash a moment later keeps the prize and the next tier.
TEST_F(RaceModeJourney, AClaimedPrizeOutlivesACrashAMomentAfterItShows) {
    Start();
    SkipFirstTimeMatches();
    Run(RaceModeManager::StartRoundCommand());
    Record().mutable_race_mode_state()->set_score(40);
    ASSERT_EQ(Round(), RoundState::OverWon);
    const int gems = Balance(KnownETs::Coins);
    TapOn("raceModeHudButton/button");
    SaveASecondAgo();
    TapOn("RaceModeDialog/claimButton");
    WaitFor("IAPCelebrationDialog");
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Balance(KnownETs::Coins), gems + 15);
    EXPECT_EQ(Race().tier_index(), 1);
    EXPECT_EQ(Round(), RoundState::NotStarted);
}

// The running race's track is marked in fifths of its goal. Its play button, with no match where it is my turn,
// begins a new one against a bot; tapped again, it brings back that match, where it is my turn, rather than another.
TEST_F(RaceModeJourney, TheRacesTrackCountsToItsGoalInFifthsAndPlayTakesTheMatchWhereItIsMyTurn) {
    Start();
    SkipFirstTimeMatches();
    const auto openTheRace = [] {
        TapOn("raceModeHudButton/button");
        ASSERT_TRUE(RunUntil([] { return IsShowing("RaceModeDialog/playButton"); }));
    };
    TapOn("raceModeHudButton/button");
    TapOn("RaceModeStartDialog/joinButton");
    ASSERT_TRUE(RunUntil([] { return IsShowing("RaceModeDialog/playButton"); }));
    std::vector<std::string> track;
    for (int point = 0; point < 6; ++point) {
        track.push_back(TextOf(fmt::format("RaceModeDialog/point{}", point)));
    }
    EXPECT_THAT(track, ElementsAre("0", "8", "16", "24", "32", "40"));
    ASSERT_EQ(ServiceLocator::Matches->AllMatches().size(), 0u);

    const auto play = [] {
        TapOn("RaceModeDialog/playButton");
        return RunUntil([] { return GameScreenView::Active() && GameScreen().CurrentMatch(); });
    };
    ASSERT_TRUE(play());
    RunFor(2s);
    EXPECT_FALSE(IsShowing("RaceModeDialog"));
    ASSERT_EQ(ServiceLocator::Matches->AllMatches().size(), 1u);
    const auto& [begun, match] = *ServiceLocator::Matches->AllMatches().begin();
    EXPECT_TRUE(match->IsBotMatch);
    EXPECT_EQ(GameScreen().CurrentMatch()->UniqueId, begun);

    TapOn("GameScreenView/backButton");
    WaitFor("LobbyScreenView");
    openTheRace();
    ASSERT_TRUE(play());
    RunFor(2s);
    EXPECT_EQ(GameScreen().CurrentMatch()->UniqueId, begun);
    EXPECT_EQ(ServiceLocator::Matches->AllMatches().size(), 1u) << "no second match";
}

class RaceModeScreenJourney : public RaceModeJourney {
protected:
    explicit RaceModeScreenJourney(int firstGoal = 50000) : RaceModeJourney(firstGoal) {}
    ~RaceModeScreenJourney() override { GameScreenView::ValidateWords = true; }

    /// Places any word in the slot, and waits for the race's header, past a progress chest that the turn may open.
    static bool ThePlacedWordShowsTheHeader(int slot, Seconds within = 60s) {
        PlaceAnyWord(slot);
        return RunUntil(
            [] {
                if (IsShowing("chestOverlay")) {
                    GetPastChest();
                }
                return IsShowing("raceModeContainer");
            },
            within);
    }

    /// Any tiles make a word here; a joker is given a letter first.
    static void PlaceAnyWord(int slot) {
        int staged = 0;
        for (const Ref<GameLetter>& tile : std::vector(GameScreen().GameLetters())) {
            if (staged == GameScreen().WordSlotLength(slot)) {
                break;
            }
            TapOn(*tile);
            if (tile->IsJoker()) {
                WaitFor("JokerSelectionOverlay");
                TapOn("JokerSelectionOverlay/e");
            }
            ++staged;
        }
        ASSERT_EQ(staged, GameScreen().WordSlotLength(slot));
        PlaceStagedWord(slot);
    }
};

TEST_F(RaceModeScreenJourney, TheHeaderShowsTheRaceAfterEachTurnAndTheBonusCountsForThePlayer) {
    UseDeveloperBuild();
    GameScreenView::ValidateWords = false;
    Start();
    Run(RaceModeManager::StartRoundCommand());
    const std::string id = ShowNewBotDuel();
    std::vector<int> shownAfter;
    for (int slot = 0; slot < 5 && WaitForOpenTurn(); ++slot) {
        // The turn that fills the progress chest opens it first.
        ASSERT_TRUE(ThePlacedWordShowsTheHeader(slot)) << "after turn " << slot + 1;
        EXPECT_EQ(Race().score(), RequireMyPlayer(DuelState(id)).score());
        EXPECT_EQ(TextOf("raceModeView/scoreIncrease"), std::to_string(Race().score() - Race().prev_score()));
        shownAfter.push_back(Race().score());
        ASSERT_TRUE(RunUntil([] { return !IsShowing("raceModeContainer"); }));
    }
    ASSERT_EQ(shownAfter.size(), 5u);
    EXPECT_TRUE(std::ranges::is_sorted(shownAfter));
    // Filling every slot earns the bonus on the last turn, and the race counts it with that turn.
    const game::MatchGameState duel = DuelState(id);
    ASSERT_TRUE(DidZorbick(duel, Player().Id()));
    EXPECT_EQ(Race().score(), RequireMyPlayer(duel).score());
    int turns = 0;
    for (const auto& turn : duel.turns()) {
        turns += turn.player_id() == Player().Id() ? turn.score() : 0;
    }
    EXPECT_EQ(Race().score() - turns, GetZorbickBonusAmount(duel));
}

class RaceDecidedJourney : public RaceModeScreenJourney {
protected:
    RaceDecidedJourney() : RaceModeScreenJourney(/*firstGoal=*/1) {}
};

// The turn that decides the race shows its header once more, and the save keeps that it did as it shows: after a crash
// a moment later the decided race's header does not come back with the next turn.
TEST_F(RaceDecidedJourney, TheDecidedRacesHeaderShowsOnceThoughACrashFollows) {
    UseDeveloperBuild();
    GameScreenView::ValidateWords = false;
    Start();
    Run(RaceModeManager::StartRoundCommand());
    const std::string id = ShowNewBotDuel();
    ASSERT_TRUE(WaitForOpenTurn());
    SaveASecondAgo();
    ASSERT_TRUE(ThePlacedWordShowsTheHeader(0));
    ASSERT_EQ(Round(), RoundState::OverWon);
    KillAMillisecondLater();

    Start();
    ASSERT_EQ(Round(), RoundState::OverWon);
    ShowDuel(id);
    ASSERT_TRUE(WaitForOpenTurn());
    EXPECT_FALSE(ThePlacedWordShowsTheHeader(1, /*within=*/15s));
}

// A restart (after an hour away, say) takes the screen with the header that was rising on it.
TEST_F(RaceModeScreenJourney, ARestartWhileTheHeaderRisesTakesItAlong) {
    UseDeveloperBuild();
    GameScreenView::ValidateWords = false;
    Start();
    Run(RaceModeManager::StartRoundCommand());
    ShowNewBotDuel();
    ASSERT_TRUE(WaitForOpenTurn());
    ASSERT_NO_FATAL_FAILURE(PlaceAnyWord(0));
    ASSERT_TRUE(RunUntil([] { return IsShowing("raceModeContainer"); }));
    MainGame::Instance->Restart();
    WaitUntilLoaded();
    RunFor(3s);
    EXPECT_FALSE(IsShowing("raceModeContainer"));
}

/// The race's card for the lobby's carousel, on its own over the lobby.
class RaceModeCardJourney : public RaceModeJourney {
protected:
    RaceModeCarouselItem& AddCard() {
        RaceModeCarouselItem& card = *Prefab::Load("UI/RaceMode/RaceModeCarouselItem")
                                          .Instantiate<RaceModeCarouselItem>(ServiceLocator::UI->HUDCanvas());
        RunFrames();
        return card;
    }
    static std::string Look(const GameObject& card) { return Find("stateSwitch", card)->Get<std::string>("current"); }
    static std::string Text(std::string_view name, const GameObject& card) {
        return Find(name, card)->GetComponent<TextLabel>()->Text();
    }
    static bool Shows(std::string_view name, const GameObject& card) { return Find(name, card) != nullptr; }

    /// The player on `score`, the bots below, in a race started now.
    static void Racing(int score) {
        Run(RaceModeManager::StartRoundCommand());
        game::RaceModeState& race = *Record().mutable_race_mode_state();
        race.set_score(score);
        race.clear_last_bot_scores();
        for (const int bot : {1, 2, 3, 4}) {
            race.add_last_bot_scores(bot);
        }
    }
};

TEST_F(RaceModeCardJourney, TheCardFollowsTheRaceFromItsInvitationToItsPrizeAndTheNextTier) {
    Start();
    SkipFirstTimeMatches();
    RaceModeCarouselItem& card = AddCard();
    EXPECT_EQ(Look(card), "start");
    EXPECT_EQ(Text("rankLabel", card), "---");
    EXPECT_EQ(Text("scoreLabel", card), "---");
    EXPECT_FALSE(Shows("claimButton", card));
    EXPECT_FALSE(Shows("playButton", card));
    EXPECT_EQ(Find("presentationStateSwitch", card)->Get<std::string>("current"), "pond");
    // Before a race a tap invites to it, as the home tab's button does.
    TapOn(*Find("card", card));
    ASSERT_TRUE(RunUntil([] { return IsShowing("RaceModeStartDialog"); }));
    EXPECT_FALSE(IsShowing("RaceModeDialog"));
    TapOn("RaceModeStartDialog/closeButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("RaceModeStartDialog"); }));

    // Leading a running race: first place, its score and the time left.
    Racing(30);
    card.Setup();
    EXPECT_EQ(Look(card), "active");
    EXPECT_EQ(Text("rankLabel", card), "# 1");
    EXPECT_EQ(Text("scoreLabel", card), "30");
    EXPECT_EQ(Text("timerLabel", card), "2d");
    EXPECT_FALSE(Shows("claimButton", card));

    // Won: the prize waits on the claim button.
    Record().mutable_race_mode_state()->set_score(45);
    card.Setup();
    EXPECT_EQ(Look(card), "over_firstplace");
    EXPECT_EQ(Text("rankLabel", card), "# 1");
    EXPECT_EQ(Text("scoreLabel", card), "45");
    EXPECT_TRUE(Shows("claimButton", card));
    EXPECT_FALSE(Shows("playButton", card));
    TapOn(*Find("card", card));
    ASSERT_TRUE(RunUntil([] { return IsShowing("RaceModeDialog/claimButton"); }));
    TapOn("RaceModeDialog/closeButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("RaceModeDialog"); }));

    // The claim, wherever it was made, shows on the card at once: the next tier's invitation.
    Run(RaceModeClaimRewardsCommand::Create());
    EXPECT_EQ(Race().tier_index(), 1);
    EXPECT_EQ(Look(card), "start");
    EXPECT_EQ(Text("rankLabel", card), "---");
    EXPECT_FALSE(Shows("claimButton", card));
}

// A race started on another path shows on the card, and the bots race on while it shows: a bot that overtakes the
// player takes their place on the card, and a turn that takes the lead back shows as the first place again, with its
// score, without the card being set up again.
TEST_F(RaceModeCardJourney, ThePlaceFollowsTheBotsWhileTheCardShows) {
    Start();
    SkipFirstTimeMatches();
    RaceModeCarouselItem& card = AddCard();
    EXPECT_EQ(Look(card), "start");
    Racing(10);
    RunFor(1s);
    EXPECT_EQ(Look(card), "active");
    EXPECT_EQ(Text("rankLabel", card), "# 1");
    game::RaceModeState& race = *Record().mutable_race_mode_state();
    race.set_last_bot_scores(2, 25);
    race.set_last_bot_scores(0, 12);
    RunFor(1s);
    EXPECT_EQ(Look(card), "active");
    EXPECT_EQ(Text("rankLabel", card), "# 3");
    EXPECT_EQ(Text("scoreLabel", card), "10");
    race.set_score(30);
    RunFor(1s);
    EXPECT_EQ(Text("rankLabel", card), "# 1");
    EXPECT_EQ(Text("scoreLabel", card), "30");
}

// Half an hour before its end a race that the player has not won is the bots': the card shows it lost from then on,
// as the home tab's button does, rather than count down the last half hour of a race that cannot be won.
TEST_F(RaceModeCardJourney, TheCountdownTurnsIntoTheLostRaceTheFrameTheBotsWinIt) {
    Start();
    SkipFirstTimeMatches();
    Racing(10);
    RaceModeCarouselItem& card = AddCard();
    EXPECT_EQ(Look(card), "active");
    const DateTime botsWin = ServiceLocator::RaceMode->Race().GetBotWinsAt();
    PassTime(Seconds((botsWin - GameTime::Now()).TotalSeconds()) - 2s);
    RunFrames();
    EXPECT_EQ(Look(card), "active");
    EXPECT_THAT(Text("timerLabel", card), testing::StartsWith("30m ")) << "the time left to the race's end";
    PassTime(3s);
    RunFrames();
    EXPECT_EQ(Round(), RoundState::OverLost);
    EXPECT_EQ(Look(card), "over_lost");
    EXPECT_FALSE(Shows("claimButton", card));
}

// The race dialog's countdown does not go on for a race that is lost: it shows how the race ended.
TEST_F(RaceModeJourney, ARaceLostWhileItsDialogShowsShowsItsEnd) {
    Start();
    SkipFirstTimeMatches();
    Run(RaceModeManager::StartRoundCommand());
    const Task<> open = ServiceLocator::RaceMode->OpenDialog(false);
    WaitFor("RaceModeDialog/timerLabel");
    // The bots take a race that the player has not won half an hour before its end.
    PassTime(172800s - 30min + 1s);
    RunFrames(2);
    EXPECT_EQ(Round(), RoundState::OverLost);
    ASSERT_TRUE(RunUntil([] { return IsShowing("RaceModeStartDialog"); }));
    EXPECT_FALSE(IsShowing("RaceModeDialog"));
    EXPECT_EQ(Find("RaceModeStartDialog/stateSwitch")->Get<std::string>("current"), "lost");
    TapOn("RaceModeStartDialog/closeButton");
    EXPECT_TRUE(RunUntil([&] { return open.IsCompleted(); }));
}

/// A race whose goal no bot comes near in a day, so that time moves every bot.
class RaceModeBotsJourney : public RaceModeJourney {
protected:
    RaceModeBotsJourney() : RaceModeJourney(/*firstGoal=*/50000) {}
};

// The bots that the race's dialog shows have moved by a deed of the player, saved as the dialog opens: after a crash a
// millisecond later the save holds the bots as the dialog showed them, where they moved in place, by a draw of the
// dialog's own, and were lost.
TEST_F(RaceModeBotsJourney, TheBotsThatTheDialogShowsAreKeptThoughACrashFollows) {
    Start();
    SkipFirstTimeMatches();
    Run(RaceModeManager::StartRoundCommand());
    PassTime(2h);
    RunFrames();
    ASSERT_THAT(Race().last_bot_scores(), testing::IsEmpty()) << "nothing has moved the bots yet";
    SaveASecondAgo();
    WrapErrors(ServiceLocator::RaceMode->OpenDialog(false));
    WaitFor("RaceModeDialog/playButton");
    const std::vector<int> shown(Race().last_bot_scores().begin(), Race().last_bot_scores().end());
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_THAT(shown, Each(testing::Gt(0))) << "two hours moved every bot";
    KillAMillisecondLater();

    Start();
    EXPECT_THAT(Race().last_bot_scores(), testing::ElementsAreArray(shown));
}

// A save whose race holds a score for more bots than it names shows the others as bots without a picture.
TEST_F(RaceModeJourney, ALostRaceWithMoreScoresThanBotsShowsEachScore) {
    Start();
    SkipFirstTimeMatches();
    Run(RaceModeManager::StartRoundCommand());
    PassTime(172800s - 30min + 1s);
    RunFrames(2);
    ASSERT_EQ(Round(), RoundState::OverLost);
    game::RaceModeState& race = *Record().mutable_race_mode_state();
    const int bots = race.bot_ids_size();
    ASSERT_GE(bots, 3);
    race.mutable_last_bot_scores()->Resize(bots, 7);
    race.mutable_bot_ids()->Truncate(1);
    WrapErrors(ServiceLocator::RaceMode->OpenDialog(false));
    WaitFor("RaceModeStartDialog");
    RunFor(1s);
    EXPECT_EQ(Find("RaceModeStartDialog/stateSwitch")->Get<std::string>("current"), "lost");
    int shown = 0;
    for (const Ref<RaceModePlayerBalloon>& balloon :
         WaitFor("RaceModeStartDialog").GetComponentsInChildren<RaceModePlayerBalloon>()) {
        shown += balloon->ActiveInHierarchy() ? 1 : 0;
    }
    EXPECT_EQ(shown, bots + 1) << "each bot's score and the player's";
}

TEST_F(RaceModeJourney, TheTutorialIsSeenOnceShownAndShowsTheRacesOwnLook) {
    Start();
    SkipFirstTimeMatches();
    EXPECT_FALSE(RaceModeTutorialDialog::HasSeen());
    const Task<> shown = RaceModeTutorialDialog::Display();
    WaitFor("RaceModeTutorialDialog");
    RunFrames();
    EXPECT_TRUE(RaceModeTutorialDialog::HasSeen());
    EXPECT_EQ(Find("RaceModeTutorialDialog/presentationStateSwitch")->Get<std::string>("current"), "pond");
    TapOn("RaceModeTutorialDialog/okButton");
    EXPECT_TRUE(RunUntil([&] { return shown.IsCompleted(); }));
}

class RaceModeWidgetJourney : public RaceModeJourney {
protected:
    RaceModeWidgetJourney() : RaceModeJourney(/*firstGoal=*/3) {}
};

TEST_F(RaceModeWidgetJourney, TheMatchWidgetShowsAGoalOfThreeAsThreeDotsAndRisesToTheScoreNow) {
    RaceModeMatchWidget& widget = AMatchWidget(1, 3);
    widget.Setup(); // a second set-up makes the dots afresh, not three more
    RunFrames();
    const auto text = [&](std::string_view name) { return Find(name, widget)->GetComponent<TextLabel>()->Text(); };
    const auto look = [&] { return Find("stateSwitch", widget)->Get<std::string>("current"); };
    EXPECT_EQ(look(), "default");
    EXPECT_EQ(text("scoreText"), "1");
    EXPECT_EQ(text("goalLabel"), "3");
    std::vector<bool> filled;
    for (const Ref<GameObject>& dot : Find("dotContainer", widget)->Children()) {
        if (dot->ActiveSelf()) {
            filled.push_back(dot->Get<bool>("filled"));
        }
    }
    EXPECT_THAT(filled, ElementsAre(true, true, false));

    const Task<> rising = widget.Animate();
    RunFrames();
    EXPECT_EQ(text("scoreText"), "3");
    EXPECT_EQ(look(), "default") << "complete once the bar has risen";
    ASSERT_TRUE(RunUntil([&] { return rising.IsCompleted(); }, 2s));
    EXPECT_EQ(look(), "complete");
}

class RaceModeOfALargeGoalJourney : public RaceModeJourney {
protected:
    RaceModeOfALargeGoalJourney() : RaceModeJourney(/*firstGoal=*/1500) {}
};

// A goal as large as the game's own gives as many dots, and they all stand in their row across the widget; the mark of
// a reached goal stands clear of the figures.
TEST_F(RaceModeOfALargeGoalJourney, TheMatchWidgetsDotsStayInTheirRowAndItsMarkClearOfTheFigures) {
    RaceModeMatchWidget& widget = AMatchWidget(1400, 1500);
    RunFrames();
    const Rect row = Find("dotContainer", widget)->WorldRect();
    const Rect whole = widget.WorldRect();
    int dots = 0;
    for (const Ref<GameObject>& dot : Find("dotContainer", widget)->Children()) {
        if (dot->ActiveSelf()) {
            ++dots;
            const Rect at = dot->WorldRect();
            ASSERT_GE(at.Min.X, row.Min.X - 0.5F) << "dot " << dots;
            ASSERT_LE(at.Max().X, row.Max().X + 0.5F) << "dot " << dots;
            ASSERT_GE(at.Min.Y, whole.Min.Y) << "dot " << dots;
        }
    }
    EXPECT_EQ(dots, 1500);

    const Task<> rising = widget.Animate();
    ASSERT_TRUE(RunUntil([&] { return rising.IsCompleted(); }, 2s));
    RunFrames();
    const Rect mark = Find("completeBadge", widget)->WorldRect();
    for (const char* figure : {"scoreText", "goalLabel"}) {
        const Rect at = Find(figure, widget)->WorldRect();
        const bool apart = mark.Max().X <= at.Min.X || at.Max().X <= mark.Min.X || mark.Max().Y <= at.Min.Y ||
                           at.Max().Y <= mark.Min.Y;
        EXPECT_TRUE(apart) << figure;
    }
}

class RaceModeOfOnePointJourney : public RaceModeJourney {
protected:
    RaceModeOfOnePointJourney() : RaceModeJourney(/*firstGoal=*/1) {}
};

TEST_F(RaceModeOfOnePointJourney, AGoalOfOnePointIsWrittenInTheSingularOnTheInvitationAndInTheRace) {
    Start();
    SkipFirstTimeMatches();
    TapOn("raceModeHudButton/button");
    EXPECT_EQ(TextOf("RaceModeStartDialog/bodyLabel"), "Be the first to score 1 point!");
    TapOn("RaceModeStartDialog/joinButton");
    ASSERT_TRUE(RunUntil([] { return IsShowing("RaceModeDialog/playButton"); }));
    EXPECT_EQ(TextOf("RaceModeDialog/bodyLabel"), "Be the first to score 1 point!");
}

TEST_F(RaceModeJourney, TheInvitationOpensByItselfOnlyAfterAMatchAndThenRestsForADay) {
    Start();
    SkipFirstTimeMatches();
    Player::MatchFinishedInSession = false;
    EXPECT_FALSE(RaceModeStartDialog::ShouldAutoShow());
    EXPECT_FALSE(InterstitialPlanner::Candidate("RaceMode", "lobby_auto_pop"));
    Player::MatchFinishedInSession = true;
    const InterstitialChoice choice = InterstitialPlanner::Candidate("RaceMode", "lobby_auto_pop");
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->EntityTemplateId, KnownETs::FeatureRaceMode);

    WrapErrors(InterstitialPlanner::Display(*choice, /*record=*/true));
    TapOn("RaceModeStartDialog/closeButton");
    EXPECT_FALSE(Record().has_race_mode_state() && Record().race_mode_state().has_started_at());
    EXPECT_FALSE(RaceModeStartDialog::ShouldAutoShow()) << "declined: a day's rest";
    PassTime(23h);
    EXPECT_FALSE(RaceModeStartDialog::ShouldAutoShow());
    PassTime(1h);
    EXPECT_TRUE(RaceModeStartDialog::ShouldAutoShow());
}

} // namespace
} // namespace glimmer::test
