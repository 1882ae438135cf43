#include "base/GameTime.h"
#include "base/PlayerPreferencesManager.h"
#include "commands/economy/ResourceCommands.h"
#include "common/GameFile.h"
#include "common/Json.h"
#include "common/ProtoJson.h"
#include "common/Text.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "engine/core/MainThread.h"
#include "engine/core/Paths.h"
#include "events/ViewEventBus.h"
#include "game/achievements/AchievementsManager.h"
#include "game/matches/GameMatchManager.h"
#include "meta/tutorial/UXScriptManager.h"
#include "monetization/ads/AdMediationManager.h"
#include "services/account/UserAccountManager.h"
#include "services/matches/MatchManager.h"
#include "simulation/Enqueue.h"
#include "support/game/Duels.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"
#include "support/game/Rewards.h"
#include "support/game/SecondPlayer.h"
#include "support/game/Spoken.h"
#include "support/game/StatsRecorder.h"
#include "support/game/Videos.h"
#include "ui/game/dialogs/ExtraLetterPowerupDialog.h"
#include "ui/game/dialogs/HelpDialogs.h"
#include "ui/game/parts/GameSettingsOverlay.h"
#include "ui/game/parts/TurnDialogs.h"
#include "ui/widgets/resources/ResourceWidget.h"

namespace glimmer::test {
namespace {

using testing::HasSubstr;
using testing::Not;

class GameScreenJourney : public JourneyTest {
protected:
    GameScreenJourney() { KeepFeaturesOff(); }

    ~GameScreenJourney() override { GameScreenView::ValidateWords = true; }

    /// Puts the achievement at that score with its first goal's notice seen, so that a point more reaches no goal and
    /// no notice, which would be saved with it.
    void GiveAchievementPoints(int achievement, int score) {
        GivePlayer(fmt::format(R"({{"achievementStates": {{"{}": {{"score": {}, "notifTierIndex": 0}}}}}})",
                               achievement, score));
    }
    static int Points(int achievement) { return AchievementsManager::GetAchievementState(achievement).score(); }

    void StartDuel(int gems = 200) {
        Start();
        (*Record().mutable_wallet())[KnownETs::Coins] = gems;
        (*Record().mutable_wallet())[KnownETs::ResourceSwap] = 0;
        _id = ShowNewBotDuel();
    }

    /// The word's pass gets no answer, and the check of the service's list comes or not.
    void ExpectAnUnansweredTurnToldAndPlayedAgain(bool listComes, const char* told) {
        StartDuel();
        ReachTurnBeforeOpponents();
        const int played = MyTurns();
        const PlayedWord move = FindGoodWord(_id).value();
        StageWord(move.Word);
        Object watcher;
        int submissionsCompleted = 0;
        ServiceLocator::ViewEvents->Subscribe<game::SubmitWordCompletedViewEvent>(&watcher,
                                                                                  [&] { ++submissionsCompleted; });
        Backend().InjectFault("PassTurn", backend::Fault::Fail);
        if (!listComes) {
            Backend().InjectFault("RefreshMatches", backend::Fault::Fail);
        }
        TapOn("placeScoreButton");
        ASSERT_TRUE(RunUntil([] { return IsShowing("AlertDialog"); }, 5s));
        EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), HasSubstr(Loc::alize(told)));
        EXPECT_TRUE(TookError("Failed to load"));
        Backend().ClearFaults();
        TapOn("AlertDialog/okButton");
        ASSERT_TRUE(RunUntil([] { return GameScreen().IsIdle(); }));
        EXPECT_EQ(MyTurns(), played);
        EXPECT_EQ(GameScreen().StagedWord(), move.Word);
        EXPECT_EQ(submissionsCompleted, 0) << "a lesson that waits for the word is still waiting";
        PlaceStagedWord(move.WordSlotIndex);
        EXPECT_EQ(MyTurns(), played + 1);
        EXPECT_TRUE(RunUntil([&] { return submissionsCompleted == 1; }));
    }

    /// A duel's round offers its gift, and its video is watched.
    void TakeTheTurnsGift() {
        SetVariant("turn_reward", 1);
        SetVariant("turn_reward_no_score", 1);
        StartDuel();
        RunFor(16s); // videos are offered from 15 s after the start
        TapOn("turnRewardButton");
        TapOn("ConfirmDialog/confirmButton");
    }

    static int Gems() { return Player().GetCoins(GameTime::Now()); }
    static const game::PlayerTurnState& Turn() { return *GameScreen().TurnState(); }
    int MyTurns() const { return GetNumTurnsForPlayer(DuelState(_id), Player().Id()); }

    static void TapAndSettle(std::string_view path) {
        TapOn(path);
        ASSERT_TRUE(RunUntil([] { return GameScreen().IsIdle(); }));
    }

    static std::vector<float> TilePlaces() {
        std::vector<float> places;
        std::ranges::transform(GameScreen().GameLetters(), std::back_inserter(places),
                               [](const auto& tile) { return std::round(tile->WorldPosition().X); });
        return places;
    }

    static void StageAnyTiles(int count) {
        for (int index = 0; index < count; ++index) {
            TapOn(*GameScreen().GameLetters().at(index));
        }
    }

    /// Ann's duel against Bob, a person, shown from its start; Bob's session moves for him.
    ServiceSession ShowADuelAgainstBob() {
        SwitchTo("bob");
        const int64_t bobsId = Player().Id();
        ServiceSession bobsSession = ServiceLocator::UserAccountManager->Session();
        SwitchTo("ann");
        SkipFirstTimeMatches();
        _id = ChallengePlayer(bobsId);
        ShowDuel(_id);
        return bobsSession;
    }

    /// My first word of a duel against Bob, played; his client, signed in beside the game, is to answer it.
    std::shared_ptr<SocialManager> PlayMyFirstWordAgainstBob() {
        const ServiceSession bobsSession = ShowADuelAgainstBob();
        EXPECT_TRUE(WaitForOpenTurn());
        PlayTurnByTaps();
        WaitFor("notMyTurn");
        return SignInBeside(bobsSession);
    }

    /// Hands the duel over with `state`, through `social`'s client. Answers whether the service took it.
    bool HandOverThrough(SocialManager& social, const game::MatchGameState& state) const {
        return Await(
                   social.Matches()->PassTurn({.MatchId = _id, .SerializedGameState = ToJsonText(ToProtoJson(state))}))
            .Successful;
    }

    void ExpectScoreboardToShowTheMatch() const {
        const auto scoreboard = FindView<GameScoreboard>();
        EXPECT_EQ(scoreboard->GetMyRenderedScoreboard(), RequireMyPlayer(DuelState(_id)).score());
        EXPECT_EQ(scoreboard->GetTheirRenderedScoreboard(), RequireOpponentPlayer(DuelState(_id)).score());
    }

    std::string _id;
};

TEST_F(GameScreenJourney, AWholeDuelIsPlayedWithEachAnswerRevealedOnlyAfterMyOwnWord) {
    StartDuel();
    for (int round = 1; WaitForOpenTurn(); ++round) {
        EXPECT_EQ(VisibleText(*Find("roundLabel")), fmt::format("Round {} of 5\n", round));
        EXPECT_EQ(FindView<GameboardController>()->GetTheirTurnsRendered(), round - 1);
        EXPECT_EQ(TilesOnScreen(), RackOf(_id));
        PlayTurnByTaps();
    }
    EXPECT_EQ(MyTurns(), 5);
    EXPECT_THAT(Record().resolved_matches(), testing::Contains(_id));
    ExpectScoreboardToShowTheMatch();
}

TEST_F(GameScreenJourney, FillingEverySlotEarnsTheBonus) {
    UseDeveloperBuild();
    GameScreenView::ValidateWords = false;
    StartDuel();
    for (int slot = 0; slot < 5 && WaitForOpenTurn(); ++slot) {
        EXPECT_FLOAT_EQ(FindView<GameboardController>()->GetZorbickFillPct(), static_cast<float>(slot) / 5);
        StageAnyTiles(GameScreen().WordSlotLength(slot));
        PlaceStagedWord(slot);
    }
    WaitFor("zorbickBanner");
    EXPECT_FALSE(WaitForOpenTurn());
    EXPECT_TRUE(DidZorbick(DuelState(_id), Player().Id()));
    ExpectScoreboardToShowTheMatch();
}

TEST_F(GameScreenJourney, SwapsKeepTheStagedTilesAndAreFreeTwiceThenDearerUntilTheGemsRunOut) {
    StartDuel(/*gems=*/20);
    StageAnyTiles(2);
    const std::string staged = GameScreen().StagedWord();
    for (const int gemsLeft : {20, 20, 15, 5}) {
        TapOn("swapButton");
        TapAndSettle("swapButton"); // A double tap.
        EXPECT_EQ(Gems(), gemsLeft);
        EXPECT_EQ(TilesOnScreen(), RackOf(_id));
    }
    TapAndSettle("swapButton");
    EXPECT_EQ(Turn().used_swaps(), 4);
    EXPECT_EQ(Gems(), 5);
    EXPECT_EQ(GameScreen().StagedWord(), staged);
}

// The swaps that the player holds are Swaps as chests call them, also on the button that rolls the round, and its badge
// says that they are held rather than what a swap costs.
TEST_F(GameScreenJourney, HeldSwapsAreCountedAsHeldAndCalledSwapsAlsoOnTheButtonThatRolls) {
    SetVariant("roll_button", 1);
    StartDuel();
    (*Record().mutable_wallet())[KnownETs::ResourceSwap] = 3;
    RollIfAsked();
    TapAndSettle("swapButton");
    TapAndSettle("swapButton");
    ASSERT_EQ(SwapButtonLook(), "resource");
    EXPECT_THAT(VisibleText(*Find("swapButton")), HasSubstr("3 Swaps left"));
    TapAndSettle("swapButton");
    EXPECT_EQ(Player().GetResourceValue(KnownETs::ResourceSwap, GameTime::Now()), 2);
    EXPECT_THAT(VisibleText(*Find("swapButton")), HasSubstr("2 Swaps left"));
}

// Swaps that come while the screen shows, as a purchase or a reward delivered meanwhile brings them, turn the button
// that asked for gems into one that spends a held swap, and a tap spends one, where the button kept its price and a tap
// paid gems beside the swaps held.
TEST_F(GameScreenJourney, SwapsThatComeWhileTheScreenShowsAreSpentBeforeGems) {
    StartDuel();
    RollIfAsked();
    TapAndSettle("swapButton");
    TapAndSettle("swapButton");
    ASSERT_EQ(SwapButtonLook(), "cost");
    Await(
        Enqueue(GrantResourceCommand::Create({.ResourceEtid = KnownETs::ResourceSwap, .Amount = 2, .Source = "test"})));
    RunFor(1s);
    EXPECT_EQ(SwapButtonLook(), "resource");
    EXPECT_THAT(VisibleText(*Find("swapButton")), HasSubstr("2 Swaps left"));
    TapAndSettle("swapButton");
    EXPECT_EQ(Player().GetResourceValue(KnownETs::ResourceSwap, GameTime::Now()), 1);
    EXPECT_EQ(Gems(), 200);
}

// A rack of three tiles, all staged: there is nothing to swap, and the alert says how to pick the tiles. Nothing is
// paid or counted. (A stage of seven tiles leaves the button unusable instead.)
class NothingToSwap : public GameScreenJourney {
protected:
    void StageTheWholeRack() {
        UseContent({R"({"entityTemplateId": "e_global_tuning", "components": {"globalTuning": {
            "forcedTurnLetters": [{"turnLetters": "cat"}]}}})"});
        StartDuel(/*gems=*/20);
        ASSERT_TRUE(WaitForOpenTurn());
        ASSERT_EQ(GameScreen().GameLetters().size(), 3u);
        StageAnyTiles(3);
        ASSERT_TRUE(RunUntil([] { return GameScreen().IsIdle(); }));
        TapOn("swapButton");
    }
};

TEST_F(NothingToSwap, TheAlertIsDismissedWithOkayAndNothingIsSwapped) {
    StageTheWholeRack();
    const std::string shown = VisibleText(WaitFor("AlertDialog"));
    EXPECT_THAT(shown, HasSubstr("Swap\n"));
    EXPECT_THAT(shown, HasSubstr("Tap or drag letters off of the rack in order to swap them."));
    EXPECT_EQ(VisibleText(*Find("AlertDialog/okButton")), "Okay\n");

    TapOn("AlertDialog/okButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("AlertDialog") && GameScreen().IsIdle(); }));
    EXPECT_EQ(Turn().used_swaps(), 0);
    EXPECT_EQ(Record().player_stats().total_swaps(), 0);
    EXPECT_EQ(Gems(), 20);
    EXPECT_EQ(RackOf(_id), "act");
    EXPECT_EQ(GameScreen().StagedWord().size(), 3u);
}

class NothingToSwapLanguageJourney : public InEachLanguage<NothingToSwap> {};

TEST_P(NothingToSwapLanguageJourney, TheAlertSpeaksTheLanguage) {
    StageTheWholeRack();
    const GameObject& alert = WaitFor("AlertDialog");
    EXPECT_THAT(VisibleText(alert), HasSubstr(Loc::alize("swap_rack_empty")));
    EXPECT_EQ(VisibleText(*Find("AlertDialog/okButton")), Loc::alize("swap_rack_empty_ok") + "\n");
    RunFor(1s);
    Look("nothing-to-swap");
    ExpectRoomy(alert, "nothing-to-swap");
}

INSTANTIATE_TEST_SUITE_P(Languages, NothingToSwapLanguageJourney, testing::ValuesIn(GameLanguages), LanguageTestName);

TEST_F(GameScreenJourney, AVideoPaysForOneSwapWithoutRaisingThePrice) {
    StartDuel();
    RunFor(16s);
    TapAndSettle("swapButton");
    TapAndSettle("swapButton");
    TapOn("swapVideoButton");
    TapAndSettle("ConfirmDialog/confirmButton");
    EXPECT_EQ(Turn().used_swaps(), 3);
    EXPECT_EQ(Gems(), 200);
    EXPECT_FALSE(IsShowing("swapVideoButton"));
    EXPECT_EQ(VisibleText(*Find("swapButton")), "Swap\n5\n");
}

// A round whose tuning names no price offers no paid swap once the free ones are used: the button is of no use, and a
// tap pays and swaps nothing, until a video can pay for one.
TEST_F(GameScreenJourney, WithoutAPriceNoPaidSwapIsOfferedAfterTheFreeOnes) {
    std::string board = GameFile::ReadAllText(Paths::ProjectFolder() / "content/match/zorbick_board_default.json");
    const std::string costs = R"(, "paidSwapCosts": [5, 10, 15])";
    ASSERT_NE(board.find(costs), std::string::npos);
    board.erase(board.find(costs), costs.size());
    UseContent({board});
    StartDuel();
    RollIfAsked();
    TapAndSettle("swapButton");
    TapAndSettle("swapButton");
    EXPECT_EQ(SwapButtonLook(), "none");
    const std::string rack = RackOf(_id);
    TapAndSettle("swapButton");
    EXPECT_EQ(Turn().used_swaps(), 2);
    EXPECT_EQ(RackOf(_id), rack);

    RunFor(16s); // videos are offered from 15 s after the start
    EXPECT_EQ(SwapButtonLook(), "rv_only");
    TapOn("swapButton");
    TapAndSettle("ConfirmDialog/confirmButton");
    EXPECT_EQ(Turn().used_swaps(), 3);
    EXPECT_EQ(Turn().used_rv_swaps(), 1);
    EXPECT_EQ(Gems(), 200);
    EXPECT_EQ(SwapButtonLook(), "none") << "the round's one video swap is used";
}

// The turn of a seventh day goes to attribution once: its mark is kept before the report leaves, so that a crash a
// moment later does not have the next turn report it again.
TEST_F(GameScreenJourney, ATurnOfTheSeventhDayIsReportedOnceThoughACrashFollowsIt) {
    StatsRecorder stats;
    Start();
    *Record().mutable_install_date() = ToTimestamp(GameTime::Now() - std::chrono::hours(8 * 24));
    (*Record().mutable_wallet())[KnownETs::ResourceSwap] = 0;
    _id = ShowNewBotDuel();
    ReachTurnBeforeOpponents();
    SaveASecondAgo();
    StageWord(FindGoodWord(_id).value().Word);
    TapOn("placeScoreButton");
    ASSERT_TRUE(RunUntil([&stats] { return !stats.Of(StatsAction::turn_played_d7).empty(); }, 5s));
    KillAMillisecondLater();

    Start();
    ShowDuel(_id);
    ASSERT_TRUE(WaitForOpenTurn());
    const int played = MyTurns();
    PlayTurnByTaps();
    ASSERT_TRUE(RunUntil([&] { return MyTurns() > played; }, 10s));
    EXPECT_EQ(stats.Of(StatsAction::turn_played_d7).size(), 1u);
}

// The fifteenth swap of the first day goes to attribution once: the swap is kept before the report leaves.
TEST_F(GameScreenJourney, TheFifteenthSwapOfTheFirstDayIsReportedOnceThoughACrashFollowsIt) {
    StatsRecorder stats;
    Start();
    *Record().mutable_install_date() = ToTimestamp(GameTime::Now());
    Record().mutable_player_stats()->set_total_swaps(14);
    (*Record().mutable_wallet())[KnownETs::ResourceSwap] = 0;
    _id = ShowNewBotDuel();
    SaveASecondAgo();
    TapAndSettle("swapButton");
    ASSERT_EQ(stats.Of(StatsAction::d0_swaps_15).size(), 1u);
    KillAMillisecondLater();

    Start();
    ShowDuel(_id);
    ASSERT_TRUE(WaitForOpenTurn());
    TapAndSettle("swapButton");
    EXPECT_EQ(Record().player_stats().total_swaps(), 16);
    EXPECT_EQ(stats.Of(StatsAction::d0_swaps_15).size(), 1u);
}

// The video has been watched: the new rack that it paid for is saved as it is dealt, so a crash a moment later keeps
// it.
TEST_F(GameScreenJourney, ARackPaidByAVideoOutlivesACrashAMomentAfterIt) {
    SetVariant("replay_turn", 1);
    UseDeveloperBuild();
    GameScreenView::ValidateWords = false;
    StartDuel();
    Record().set_dau_count(10);
    RunFor(16s);
    TapAndSettle("swapButton");
    TapAndSettle("swapButton");
    ASSERT_EQ(GameScreen().GetNumFreeSwapsLeft(), 0);
    const std::string before = RackOf(_id);
    StageAnyTiles(2);
    SaveASecondAgo();
    TapOn("placeScoreButton");
    TapOn("ReplayTurnDialog/purchaseButton");
    TapOn("ConfirmDialog/confirmButton");
    KillAMillisecondLater();

    Start();
    EXPECT_NE(RackOf(_id), before);
}

// The video has been watched: its swap is saved as it is made, and what it counts towards the achievements once its
// letters have turned, so a crash a moment later keeps the new letters and the point.
TEST_F(GameScreenJourney, AVideosSwapOutlivesACrashAMomentAfterIt) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 20}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    StartDuel();
    const int achievement = Etid("e_achievement_swaps");
    GiveAchievementPoints(achievement, 5); // past its first goal of 3, and short of its next of 15 by more than a turn
    RunFor(16s);
    TapAndSettle("swapButton");
    TapAndSettle("swapButton");
    SaveASecondAgo();
    const int before = Points(achievement);
    TapOn("swapVideoButton");
    TapAndSettle("ConfirmDialog/confirmButton");
    ASSERT_EQ(Turn().used_rv_swaps(), 1);
    ASSERT_TRUE(RunUntil([&] { return Points(achievement) > before; }));
    const int counted = Points(achievement);
    using Letters = std::map<std::string, int>;
    const Letters letters(Turn().bag_letters().begin(), Turn().bag_letters().end());
    KillAMillisecondLater();

    Start();
    const game::PlayerTurnState& turn = Record().player_turn_states().at(_id);
    EXPECT_EQ(turn.used_rv_swaps(), 1);
    EXPECT_EQ(turn.used_swaps(), 3);
    EXPECT_EQ(Letters(turn.bag_letters().begin(), turn.bag_letters().end()), letters);
    EXPECT_EQ(Points(achievement), counted);
}

TEST_F(GameScreenJourney, WithVideoSwapsWithoutLimitTheVideoIsOfferedAgainInTheRound) {
    SetVariant("infinite_rv_swaps", 1);
    StartDuel();
    RunFor(16s);
    TapAndSettle("swapButton");
    TapAndSettle("swapButton");
    for (int video = 1; video <= 2; ++video) {
        TapOn("swapVideoButton");
        TapAndSettle("ConfirmDialog/confirmButton");
        EXPECT_EQ(Turn().used_rv_swaps(), video);
    }
    EXPECT_TRUE(IsShowing("swapVideoButton"));
    EXPECT_EQ(Gems(), 200);
}

// Videos without limit show their button before any video is ready: a tap then says so, and changes nothing.
TEST_F(GameScreenJourney, WithVideoSwapsWithoutLimitTheVideoButtonSaysSoWhileNoVideoIsReady) {
    SetVariant("infinite_rv_swaps", 1);
    StartDuel();
    TapAndSettle("swapButton");
    TapAndSettle("swapButton");
    ASSERT_FALSE(ServiceLocator::Ads->IsRewardedVideoAvailable()) << "videos are offered from 15 s after the start";
    const std::string rack = RackOf(_id);
    TapOn("swapVideoButton");
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), HasSubstr(Loc::alize("rv_not_available_body")));
    TapAndSettle("AlertDialog/okButton");
    EXPECT_EQ(Turn().used_rv_swaps(), 0);
    EXPECT_EQ(Turn().used_swaps(), 2);
    EXPECT_EQ(RackOf(_id), rack);
    EXPECT_EQ(Gems(), 200);
    EXPECT_TRUE(GameScreen().IsIdle());
    EXPECT_TRUE(IsShowing("swapVideoButton"));
}

// The swap button follows the videos while the screen shows: a video that loads once the free swaps are used is
// offered beside the price, and its swap is made.
TEST_F(GameScreenJourney, TheVideoSwapIsOfferedOnceAVideoLoadsWhileTheScreenShows) {
    StartDuel();
    TapAndSettle("swapButton");
    TapAndSettle("swapButton");
    ASSERT_NO_FATAL_FAILURE(TakeTheVideoOnceItComes());
    ASSERT_TRUE(RunUntil([] { return GameScreen().IsIdle(); }));
    EXPECT_EQ(Turn().used_rv_swaps(), 1);
    EXPECT_EQ(Gems(), 200);
}

// A video that goes while the screen shows is no longer offered: the swap button keeps only its price.
TEST_F(GameScreenJourney, TheVideoSwapIsNoLongerOfferedOnceItsVideoGoes) {
    StartDuel();
    UseTheMediationsAds();
    TapAndSettle("swapButton");
    TapAndSettle("swapButton");
    ASSERT_TRUE(RunUntil([] { return IsShowing("swapVideoButton"); }));
    ASSERT_EQ(SwapButtonLook(), "rv");

    TakeTheVideosBack();
    RunFor(0.5s);
    EXPECT_FALSE(ServiceLocator::Ads->IsRewardedVideoAvailable());
    EXPECT_FALSE(IsShowing("swapVideoButton"));
    EXPECT_EQ(SwapButtonLook(), "cost") << "the price alone";
    const int gems = Gems();
    TapAndSettle("swapButton");
    EXPECT_EQ(Gems(), gems - 5) << "a tap pays the price";
}

TEST_F(GameScreenJourney, TheRollDealsTheTrayAndAnExtraLetterIsShuffledAndRecalledWithTheRest) {
    SetVariant("roll_button", 1);
    SetVariant("extra_letter_power_up", 1);
    SetVariant("extra_letter_x_matches_free", 1);
    StartDuel();
    EXPECT_FALSE(GameScreen().GameLetters()[0]->ActiveInHierarchy());
    EXPECT_FALSE(IsShowing("shuffleButton"));
    TapAndSettle("swapButton");
    EXPECT_EQ(Turn().used_swaps(), 0);

    TapOn("extraLetterButton");
    RunFor(1s);
    ASSERT_EQ(GameScreen().GameLetters().size(), 8);
    EXPECT_EQ(TilesOnScreen(), RackOf(_id));
    const std::vector<float> places = TilePlaces();
    const Ref<GameLetter> first = GameScreen().GameLetters().front();

    TapAndSettle("shuffleButton");
    RunFor(0.3s);
    EXPECT_NE(std::round(first->WorldPosition().X), places.front());
    StageAnyTiles(3);
    TapAndSettle("shuffleButton");
    RunFor(0.5s);
    EXPECT_EQ(GameScreen().StagedWord(), "");
    EXPECT_THAT(TilePlaces(), testing::UnorderedElementsAreArray(places));
}

// Under the offer after the roll, the roll of a match's first round opens the extra letter's offer by itself, and no
// later roll does.
TEST_F(GameScreenJourney, OnlyTheFirstRoundsRollOpensTheExtraLettersOffer) {
    SetVariant("roll_button", 1);
    SetVariant("extra_letter_power_up", 2);
    StartDuel();
    TapAndSettle("swapButton");
    WaitFor("ExtraLetterPowerupDialog");
    PressBack();
    ASSERT_TRUE(RunUntil([] { return !IsShowing("ExtraLetterPowerupDialog") && GameScreen().IsIdle(); }));
    EXPECT_FALSE(Turn().extra_letter_activated());
    EXPECT_EQ(Gems(), 200);

    SkipTurnByTaps();
    ASSERT_TRUE(WaitForOpenTurn());
    ASSERT_EQ(GameScreen().GetRoundNumber(), 2);
    TapAndSettle("swapButton");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("ExtraLetterPowerupDialog"));
    EXPECT_TRUE(Turn().rolled_by_round().contains(Turn().round_index())) << "the second round was rolled";
}

TEST_F(GameScreenJourney, OnlyAWordIsOfferedAndOnlyToSlotsThatItFits) {
    StartDuel();
    const PlayedWord move = FindGoodWord(_id).value();
    StageWord(move.Word);
    EXPECT_EQ(FindAll("placeScoreButton").size(), 8 - std::max<std::size_t>(move.Word.size(), 3));
    RunFor(1s);
    EXPECT_FALSE(IsShowing("verdictPill"));
    TapOn("shuffleButton");
    StageWord(TilesOnScreen());
    EXPECT_FALSE(IsShowing("placeScoreButton"));
    EXPECT_FALSE(IsShowing("verdictPill")) << "while the word may still be spelt on";
    RunFor(1s);
    EXPECT_EQ(VisibleText(WaitFor("verdictPill")), "Not in our word list\n");
    TapOn(*GameScreen().GameLetters().front());
    EXPECT_FALSE(IsShowing("verdictPill"));
}

// A lesson lifts the board above the dialogs, where its squares can be tapped again under the help they opened.
TEST_F(GameScreenJourney, ABonusSquareExplainsItselfOnceWhileALessonShowsTheBoard) {
    StartDuel();
    ASSERT_TRUE(WaitForOpenTurn());
    UseContent({R"({"entityTemplateId": "e_lesson_board", "tags": ["UXScript"], "components": {"uxscript": {
        "seriesId": "main", "forceToHome": false, "contexts": [{"context": "FtueBotGameContext"}],
        "states": [{"actions": [{"highlightElements": [{"name": "Gameboard"}],
                                 "tutorialOverlay": {"bodyText": {"sheet": "FTUE", "key": "duel_meter"},
                                                     "overlayType": "TopCenter"},
                                 "viewEvent": {"events": [{"eventName": "WordSubmitted"}]}}]}]}}})"});
    ServiceLocator::UXScripts->Init();
    ASSERT_TRUE(Tutorial::LookForAndStartScripts(game::FtueBotGameContext));
    RunFor(1s);
    const auto cells = FindAll("highlightStage/board/mySide/myRows/cells/container");
    const auto bonus = std::ranges::find_if(cells, [](const Ref<GameObject>& cell) {
        const std::string text = VisibleText(*cell);
        return text.starts_with("DL") || text.starts_with("TL") || text.starts_with("DW") || text.starts_with("TW");
    });
    ASSERT_NE(bonus, cells.end());
    const std::string lesson = "every square";
    EXPECT_THAT(VisibleText(), HasSubstr(lesson));
    TapOn(**bonus);
    RunFor(1s);
    EXPECT_THAT(VisibleText(), Not(HasSubstr(lesson))) << "the lesson's words, above the dialogs, stand aside for it";
    TapAt((*bonus)->WorldRect().Center());
    RunFor(1s);
    EXPECT_EQ(FindAll("BonusTilesHelpDialog").size(), 1u);
    TapOn("BonusTilesHelpDialog/okButton");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("BonusTilesHelpDialog")) << "none waited behind it";
    EXPECT_THAT(VisibleText(), HasSubstr(lesson));
}

// Its words would lie over the dialog, but a lesson that waits for its continue button needs them in reach.
TEST_F(GameScreenJourney, ALessonThatLeadsOnByItsButtonKeepsItOverADialogOpenedAfterIt) {
    StartDuel();
    ASSERT_TRUE(WaitForOpenTurn());
    UseContent({R"({"entityTemplateId": "e_lesson_buttons", "tags": ["UXScript"], "components": {"uxscript": {
        "seriesId": "main", "forceToHome": false, "contexts": [{"context": "FtueBotGameContext"}],
        "states": [{"actions": [{"showUnderlay": true, "highlightElements": [{"name": "TurnButtons"}],
                                 "tutorialOverlay": {"bodyText": {"sheet": "FTUE", "key": "solo_stuck"},
                                                     "overlayType": "Center", "showContinueButton": true},
                                 "viewEvent": {"events": [{"eventName": "ButtonClicked",
                                                           "eventCriteria": "TutorialContinue"}]}}]}]}}})"});
    ServiceLocator::UXScripts->Init();
    ASSERT_TRUE(Tutorial::LookForAndStartScripts(game::FtueBotGameContext));
    RunFor(1s);
    WrapErrors(BonusTilesHelpDialog::Display());
    RunFor(1s);
    ASSERT_TRUE(IsShowing("BonusTilesHelpDialog"));
    TapOn("TutorialOverlay/continueButton");
    EXPECT_TRUE(RunUntil([] { return !Tutorial::IsScriptActive(); }));
}

TEST_F(GameScreenJourney, TheRoundsIntroShowsTheRoundBesideItsNeighboursAndNoTileCutOff) {
    StartDuel();
    PlayTurnByTaps();
    const GameObject& row = WaitFor("roundStart/roundTiles");
    RunFor(1s); // Past its slide to the new round.
    const auto shown = std::ranges::count_if(
        row.Children(), [](const Ref<GameObject>& tile) { return tile->ActiveSelf() && tile->Alpha() > 0; });
    EXPECT_EQ(shown, 3);
}

// Tiles are staged in the order tapped: one sent back leaves the others in their order, and taken again it comes after
// them, though the place that it left on the stage is free.
TEST_F(GameScreenJourney, TappedTilesAreStagedInTheOrderTappedAndOneTakenBackComesLast) {
    StartDuel();
    const auto& tiles = GameScreen().GameLetters();
    const auto letter = [&tiles](int index) { return tiles.at(index)->Letter(); };
    StageAnyTiles(3);
    ASSERT_EQ(GameScreen().StagedWord(), letter(0) + letter(1) + letter(2));
    TapOn(*tiles.at(0));
    RunFor(0.5s);
    EXPECT_EQ(GameScreen().StagedWord(), letter(1) + letter(2));
    TapOn(*tiles.at(0));
    TapOn(*tiles.at(3));
    RunFor(0.5s);
    EXPECT_EQ(GameScreen().StagedWord(), letter(1) + letter(2) + letter(0) + letter(3));
}

TEST_F(GameScreenJourney, AWordIsDraggedOntoTheStageBackwardsAndPutInOrderByDrags) {
    StartDuel();
    RunFor(1s);
    const PlayedWord move = FindGoodWord(_id).value();
    const Vector2 stage = WaitFor("stageArea").WorldPosition();
    const auto dragTo = [](const GameLetter& tile, Vector2 place) {
        Drag({tile.WorldPosition(), place});
        RunFor(0.4s);
    };

    std::vector<Ref<GameLetter>> dragged;
    std::string backwards;
    for (const std::string& letter : SplitLetters(move.Word)) {
        dragged.push_back(&TrayTile(letter));
        dragTo(*dragged.back(), stage - Vector2{440, 0});
        backwards.insert(0, letter);
    }
    EXPECT_EQ(GameScreen().StagedWord(), backwards);

    for (const Ref<GameLetter>& tile : dragged) {
        dragTo(*tile, stage + Vector2{440, 0});
    }
    ASSERT_EQ(GameScreen().StagedWord(), move.Word);
    PlaceStagedWord(move.WordSlotIndex);
    EXPECT_THAT(DuelState(_id).turns(),
                testing::Contains(testing::Property(&game::MatchGameStateTurn::word, move.Word)));
}

TEST_F(GameScreenJourney, TheTurnThatFillsTheChestOpensItBeforePlayGoesOn) {
    UseContent({FirstTurnFillsTheChest});
    GivePlayer(R"({"playerStats": {"gamesPlayed": 1}})");
    StartDuel();
    PlayTurnByTaps();
    WaitFor("chestOverlay");
    EXPECT_FALSE(Record().turn_progress_chest_state().current_rewards().empty());
    RunFor(10s);
    EXPECT_FALSE(GameScreen().IsLetterAreaActive());

    ASSERT_TRUE(WaitForOpenTurn());
    EXPECT_FALSE(IsShowing("chestOverlay"));
    EXPECT_THAT(VisibleText(*Find("TurnProgressChestView")), HasSubstr("5,000"));
}

// What the chest counts towards the achievements is saved as it is scored, not left to the next timed save while the
// chest opens: the turn that filled the chest paid it and was saved, and a kill then must not lose the point that
// nothing will count again.
TEST_F(GameScreenJourney, AChestsPointTowardsTheAchievementsOutlivesAKillWhileItOpens) {
    UseContent({FirstTurnFillsTheChest});
    GivePlayer(R"({"playerStats": {"gamesPlayed": 20}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    StartDuel();
    const int achievement = Etid("e_achievement_score_chests");
    GiveAchievementPoints(achievement, 2); // past its first goal of 1, short of its next of 10
    PlayTurnByTaps();
    WaitFor("chestOverlay");
    ASSERT_TRUE(RunUntil([&] { return Points(achievement) == 3; }));
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Points(achievement), 3);
}

TEST_F(GameScreenJourney, TheBackKeyClosesTheOptionsThenLeavesButNeverDuringASwap) {
    StartDuel();
    TapOn("swapButton");
    PressBack();
    RunFor(3s);
    TapOn("GameScreenView/settingsButton");
    WaitFor("GameSettingsOverlay");
    PressBack();
    RunFor(1s);
    EXPECT_FALSE(IsShowing("GameSettingsOverlay"));
    EXPECT_TRUE(IsShowing("GameScreenView"));

    PressBack();
    WaitFor("LobbyScreenView");
    EXPECT_TRUE(RunUntil([] { return !IsShowing("GameScreenView"); }));
}

// Leaving a duel counts where it was left: its round, and the free swaps left, which are none once more swaps were used
// than were free.
TEST_F(GameScreenJourney, LeavingADuelCountsItsRoundAndNoFreeSwapsLeftOnceMoreWereUsed) {
    StartDuel();
    const int free = GameScreen().GetNumFreeSwapsLeft();
    ASSERT_GT(free, 0);
    for (int swap = 0; swap <= free; ++swap) {
        TapAndSettle("swapButton");
    }
    ASSERT_EQ(Turn().used_swaps(), free + 1);
    PressBack();
    WaitFor("LobbyScreenView");
    const std::vector<StatsProperties>& left = _stats.Of(StatsAction::turn_back);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(GetAnalyticsValueString(left[0].at(StatsProp::free_swaps_left)), "0");
    EXPECT_EQ(GetAnalyticsValueString(left[0].at(StatsProp::round)), "1");
}

// The board of a finished duel is left at once, and the leaving is not counted as a turn left.
TEST_F(GameScreenJourney, TheBoardOfAFinishedDuelIsLeftAtOnceAndUncounted) {
    StartDuel();
    PlayTurnByTaps();
    ASSERT_TRUE(WaitForOpenTurn());
    TapOn("GameScreenView/settingsButton");
    TapOn("GameSettingsOverlay/resignButton");
    TapOn("ConfirmDialog/confirmButton");
    TapOn("MatchEndOverlay/viewBoardButton");
    RunFor(1s);
    PressBack();
    WaitFor("LobbyScreenView");
    EXPECT_FALSE(IsShowing("ConfirmDialog"));
    EXPECT_TRUE(_stats.Of(StatsAction::turn_back).empty());
}

// Going back while a duel of the waiting list opens once left no screen at all: the game screen's departure finished
// after it had been called back.
TEST_F(GameScreenJourney, LeavingAsADuelOfTheWaitingListOpensEndsOnThatDuelAndNeverOnNothing) {
    UseContent({SlowBots});
    Start();
    SkipFirstTimeMatches();
    _id = StartBotDuel();
    ShowDuel(_id);
    ReachTurnBeforeOpponents();
    PlayTurnByTaps();
    WaitFor("notMyTurn");
    RunFor(0.5s);
    for (const Seconds beforeBack : {0.05s, 0.2s, 0.3s}) {
        TapOn("notMyTurn/scrollerItemTemplate");
        RunFor(beforeBack);
        PressBack();
        RunFor(3s);
        ASSERT_TRUE(IsShowing("GameScreenView"))
            << "going back " << std::lround(beforeBack.count() * 1000) << " ms after the tap";
        EXPECT_FALSE(IsShowing("LobbyScreenView"));
        EXPECT_NE(GameScreen().CurrentMatch()->UniqueId, _id);
        _id = GameScreen().CurrentMatch()->UniqueId;
        ReachTurnBeforeOpponents();
        PlayTurnByTaps();
        WaitFor("notMyTurn");
        RunFor(0.5s);
    }
}

TEST_F(GameScreenJourney, ATurnThatTheServiceRefusesCanBePlayedAgain) {
    StartDuel();
    ReachTurnBeforeOpponents();
    const int played = MyTurns();
    const PlayedWord move = FindGoodWord(_id).value();
    StageWord(move.Word);
    Backend().InjectFault("PassTurn", backend::Fault::Refuse, 1);
    TapAndSettle("placeScoreButton");
    EXPECT_EQ(MyTurns(), played);
    EXPECT_EQ(GameScreen().StagedWord(), move.Word);
    PlaceStagedWord(move.WordSlotIndex);
    EXPECT_EQ(MyTurns(), played + 1);
}

// No answer came: the word stays staged, and the player is told why. Only a list of matches that came and shows no such
// turn says that the word was not played; without it, nobody can tell yet.
TEST_F(GameScreenJourney, ATurnThatReachedNobodyIsToldSoAndCanBePlayedAgain) {
    ExpectAnUnansweredTurnToldAndPlayedAgain(/*listComes=*/true, "turn_unanswered_body");
}

TEST_F(GameScreenJourney, ATurnWhoseAnswerAndListBothFailedIsToldThatNobodyCanTellYet) {
    ExpectAnUnansweredTurnToldAndPlayedAgain(/*listComes=*/false, "turn_unknown_body");
}

TEST_F(GameScreenJourney, ATurnThatTheServiceTookWithoutSayingSoIsNotPlayedTwice) {
    UseContent({SlowBots});
    StartDuel();
    ReachTurnBeforeOpponents();
    const int played = MyTurns();
    StageWord(FindGoodWord(_id).value().Word);
    Backend().InjectFault("PassTurn", backend::Fault::LoseAnswer);
    TapAndSettle("placeScoreButton");
    Backend().ClearFaults();
    _sandbox.TakeErrors("Failed to load");
    // Every answer was lost, and the service's list tells that it has the turn: it shows as played at once.
    EXPECT_EQ(GameScreen().StagedWord(), "");
    EXPECT_EQ(MyTurns(), played + 1);

    WaitFor("notMyTurn");
    EXPECT_FALSE(GameScreen().IsLetterAreaActive());
    ASSERT_TRUE(WaitForOpenTurn());
    EXPECT_EQ(FindView<GameboardController>()->GetMyTurnsRendered(), played + 1);
    EXPECT_EQ(TilesOnScreen(), RackOf(_id));
    PlayDuelByTaps();
    ExpectScoreboardToShowTheMatch();
}

// The service took the word after the game had given up waiting for it: its answer, when it comes, shows the word as
// played on the board, which then offers no second word for the same turn, and books it once.
TEST_F(GameScreenJourney, AWordTakenAfterTheWaitShowsAsPlayedWhenItsAnswerComes) {
    UseContent({SlowBots});
    StartDuel();
    ReachTurnBeforeOpponents();
    const int played = MyTurns();
    const int booked = Record().turns_completed();
    StageWord(FindGoodWord(_id).value().Word);
    const int asked = Backend().RequestCount("PassTurn");
    Backend().InjectFault("PassTurn", backend::Fault::HoldAnswer);
    const auto held = [&] { return Backend().RequestCount("PassTurn") - asked; };
    TapWithoutAFrame(*Find("placeScoreButton"));
    RunFramesUntilHeld(held);
    ASSERT_EQ(held(), 1);
    // Frames that wait for every answer but the held one, past the game's guard time and well within the request's own.
    RunFramesWhileHeld(16s, held);
    ASSERT_TRUE(IsShowing("AlertDialog"));
    EXPECT_TRUE(TookError("Pass turn timed out"));
    TapWithoutAFrame(*Find("AlertDialog/okButton"));
    RunFramesWhileHeld(1s, held);
    ASSERT_TRUE(GameScreen().IsIdle());
    ASSERT_TRUE(PendingIo::Any()) << "the held answer is still on its way";

    Backend().ClearFaults();
    ASSERT_TRUE(RunUntil([] { return IsShowing("notMyTurn"); }, 3s));
    EXPECT_EQ(MyTurns(), played + 1);
    EXPECT_FALSE(GameScreen().IsLetterAreaActive());
    EXPECT_EQ(GameScreen().StagedWord(), "");
    EXPECT_EQ(Record().turns_completed(), booked + 1);
}

// While the round has a free swap, the new rack is that swap; once they are used, it costs gems, and what it sends
// back stays away, as it does from a swap for gems; while the player holds swaps, it is one of them.
TEST_F(GameScreenJourney, AShortWordBringsTheOfferOfANewRackThatIsFreeWhileASwapIs) {
    SetVariant("replay_turn", 1);
    SetVariant("gem_swap_repeat", 1);
    UseDeveloperBuild();
    GameScreenView::ValidateWords = false;
    StartDuel();
    ASSERT_EQ(GameScreen().GetNumFreeSwapsLeft(), 2);
    StageAnyTiles(2);
    TapOn("placeScoreButton");
    EXPECT_THAT(VisibleText(WaitFor("ReplayTurnDialog/purchaseButton")), HasSubstr("Free"));
    TapAndSettle("ReplayTurnDialog/purchaseButton");
    EXPECT_EQ(Gems(), 200);
    EXPECT_EQ(Turn().used_swaps(), 1);
    EXPECT_EQ(MyTurns(), 0);
    EXPECT_EQ(TilesOnScreen(), RackOf(_id));

    TapAndSettle("swapButton");
    ASSERT_EQ(GameScreen().GetNumFreeSwapsLeft(), 0);
    const std::string sentBack = TilesOnScreen();
    StageAnyTiles(2);
    TapOn("placeScoreButton");
    EXPECT_THAT(VisibleText(WaitFor("ReplayTurnDialog/purchaseButton")), HasSubstr("15"));
    TapAndSettle("ReplayTurnDialog/purchaseButton");
    EXPECT_EQ(Gems(), 185);
    EXPECT_EQ(Turn().used_swaps(), 2) << "a bought rack is no swap of the round";
    EXPECT_EQ(TilesOnScreen(), RackOf(_id));
    for (const char letter : TilesOnScreen()) {
        EXPECT_EQ(sentBack.find(letter), std::string::npos) << letter << " came back from " << sentBack;
    }

    // A swap that the player holds goes before any gems, and the offer names it.
    const auto held = [] { return Player().GetResourceValue(KnownETs::ResourceSwap, GameTime::Now()); };
    Await(
        Enqueue(GrantResourceCommand::Create({.ResourceEtid = KnownETs::ResourceSwap, .Amount = 2, .Source = "test"})));
    StageAnyTiles(2);
    TapOn("placeScoreButton");
    const std::string offered = VisibleText(WaitFor("ReplayTurnDialog/purchaseButton"));
    EXPECT_THAT(offered, HasSubstr("1 "));
    EXPECT_THAT(offered, Not(HasSubstr("15")));
    TapAndSettle("ReplayTurnDialog/purchaseButton");
    EXPECT_EQ(Gems(), 185);
    EXPECT_EQ(held(), 1);
    EXPECT_EQ(MyTurns(), 0);
    EXPECT_EQ(TilesOnScreen(), RackOf(_id));

    StageAnyTiles(2);
    TapOn("placeScoreButton");
    TapOn("ReplayTurnDialog/declineButton");
    ASSERT_TRUE(WaitForOpenTurn());
    EXPECT_EQ(MyTurns(), 1);
    EXPECT_FALSE(IsShowing("meter"));
}

// A new rack is bought with a video only by a player who has never paid, once their active days are past the tuning's;
// until then, and for a player who has paid, it costs gems.
TEST_F(GameScreenJourney, ANewRackCostsAVideoOnlyPastTheActiveDaysOfAPlayerWhoNeverPaid) {
    Start();
    const game::ZorbickReplayTurnTuning& tuning = Player().Tuning().zorbick_replay_turn_tuning(0);
    const int days = tuning.rv_unlock_days_non_payers();
    const std::string price = std::to_string(tuning.diamond_cost());
    struct Case {
        int ActiveDays;
        int SpentCents;
        bool PaysWithVideo;
    };
    for (const Case& given : {Case{days, 0, false}, Case{days + 1, 0, true}, Case{days + 1, 99, false}}) {
        SCOPED_TRACE(fmt::format("active days {}, spent {} cents", given.ActiveDays, given.SpentCents));
        Record().set_dau_count(given.ActiveDays);
        Record().set_lifetime_spend_cents(given.SpentCents);
        const Task<ReplayTurnPayment> offer = ReplayTurnDialog::Display({.ZorbickFillPct = 0.4f});
        const std::string button = VisibleText(WaitFor("ReplayTurnDialog/purchaseButton"));
        EXPECT_EQ(button.find(price) == std::string::npos, given.PaysWithVideo) << button;
        TapOn("ReplayTurnDialog/declineButton");
        ASSERT_TRUE(RunUntil([&] { return offer.IsCompleted(); }));
    }
}

// The opponent's dot follows them while the board shows, with nothing else drawn meanwhile: a bot is about for a while
// after its move, and then it is not.
TEST_F(GameScreenJourney, TheOpponentsOnlineDotFollowsThemWhileTheBoardShows) {
    StartDuel();
    PlayTurnByTaps();
    ASSERT_TRUE(WaitForOpenTurn());
    const auto online = [] { return FindView<GameScoreboard>()->Get<bool>("theyAreOnline"); };
    ASSERT_TRUE(online()) << "the bot has just moved";
    RunFor(5min);
    EXPECT_FALSE(online());
}

TEST_F(GameScreenJourney, TheTurnsGiftIsPaidOnce) {
    SetVariant("turn_reward", 1);
    SetVariant("turn_reward_no_score", 1);
    StartDuel();
    RunFor(16s);
    TapOn("turnRewardButton");
    TapAndSettle("ConfirmDialog/confirmButton");
    EXPECT_THAT(Gems(), testing::AnyOf(205, 220));
    EXPECT_FALSE(IsShowing("turnRewardButton"));
}

// The round's gift, tapped before any video is ready, says so, tries no video and leaves the gift to take, where it
// said that the video had not finished.
TEST_F(GameScreenJourney, TheTurnsGiftWithNoVideoToShowSaysSoAndStaysOffered) {
    SetVariant("turn_reward", 1);
    SetVariant("turn_reward_no_score", 1);
    StatsRecorder stats;
    StartDuel();
    const int gems = Gems();
    TapBeforeAnyVideo(WaitFor("turnRewardButton"));
    EXPECT_EQ(Gems(), gems);
    EXPECT_FALSE(Turn().claimed_turn_reward());
    EXPECT_TRUE(stats.Of(StatsAction::rewarded_attempt_to_show).empty());
}

// The gift is the player's as soon as the video has paid it, and the counter counts it in as its gem lands.
TEST_F(GameScreenJourney, TheTurnsGiftIsBookedAsTheVideoPaysItAndCountedInAsItsGemLands) {
    TakeTheTurnsGift();
    ASSERT_TRUE(RunUntil([] { return Gems() > 200; }, 10s));
    EXPECT_TRUE(Turn().claimed_turn_reward());
    const auto counter = [] {
        return Find("GameScreenView/coinWidget")->GetComponent<ResourceWidget>()->CurrentRenderedAmount();
    };
    RunFor(0.5s);
    EXPECT_EQ(counter(), 200) << "the gem is on its way";
    ASSERT_TRUE(RunUntil([] { return GameScreen().IsIdle(); }));
    RunFor(1s);
    EXPECT_EQ(counter(), Gems());
}

// The gift's gems and the mark that the round's gift is taken are kept together: a save that lands as the gems arrive,
// and a crash a moment later, leave neither the gems without the mark, which would offer the gift again, nor the
// reverse.
TEST_F(GameScreenJourney, TheTurnsGiftAndItsClaimAreKeptTogether) {
    TakeTheTurnsGift();
    ASSERT_TRUE(RunUntil([] { return Gems() > 200; }, 10s));
    SaveASecondAgo();
    KillAMillisecondLater();

    Start();
    EXPECT_THAT(Gems(), testing::AnyOf(205, 220));
    EXPECT_TRUE(Record().player_turn_states().at(_id).claimed_turn_reward());
}

// The video has been watched: its gift is saved as it is paid, so a crash a moment later keeps it, and keeps it taken.
TEST_F(GameScreenJourney, TheTurnsGiftOutlivesACrashAMomentAfterItIsPaid) {
    SetVariant("turn_reward", 1);
    SetVariant("turn_reward_no_score", 1);
    StartDuel();
    RunFor(16s); // videos are offered from 15 s after the start
    TapOn("turnRewardButton");
    SaveASecondAgo();
    TapOn("ConfirmDialog/confirmButton");
    ASSERT_TRUE(RunUntil([] { return Gems() > 200; }, 10s));
    KillAMillisecondLater();

    Start();
    EXPECT_THAT(Gems(), testing::AnyOf(205, 220));
    EXPECT_TRUE(Record().player_turn_states().at(_id).claimed_turn_reward());
}

// A video button that would spend a Skip-It in place of its video says so, and follows the tickets as they come and
// go: the turn's gift, then the swap's video.
TEST_F(GameScreenJourney, AVideoButtonSaysWhileItWouldSpendATicketAndTheTapSpendsItInPlaceOfTheVideo) {
    UseContent({FeatureGate("e_feature_skip_its", true)});
    SetVariant("turn_reward", 1);
    SetVariant("turn_reward_no_score", 1);
    GivePlayer(R"({"flags": {"SkipItIntroDialog_Seen": 1}})");
    Start();
    (*Record().mutable_wallet())[KnownETs::Coins] = 200;
    (*Record().mutable_wallet())[KnownETs::ResourceSwap] = 0;
    (*Record().mutable_wallet())[KnownETs::ResourceSkipIts] = 1;
    _id = ShowNewBotDuel();
    RunFor(16s);
    const auto tickets = [] { return Player().GetResourceValue(KnownETs::ResourceSkipIts, GameTime::Now()); };
    const auto videos = [] { return Player().GetFlag(Player::Flag_WatchedRV); };
    const int videosBefore = videos();

    EXPECT_THAT(VisibleText(*Find("turnRewardButton")), HasSubstr("−1 Skip-It"));
    EXPECT_EQ(Find("turnRewardPay")->Get<std::string>("icon"), "UI/Icons/Resource/SkipItsIcon");
    TapAndSettle("turnRewardButton");
    EXPECT_FALSE(IsShowing("ConfirmDialog")) << "no video stands in for the ticket";
    EXPECT_THAT(Gems(), testing::AnyOf(205, 220));
    EXPECT_EQ(tickets(), 0);

    TapAndSettle("swapButton");
    TapAndSettle("swapButton");
    EXPECT_EQ(VisibleText(*Find("swapVideoButton")), "Free\n") << "with no ticket left, it offers the video";
    EXPECT_EQ(Find("swapVideoButton")->Get<std::string>("glyph"), "smart_display");
    Await(Enqueue(
        GrantResourceCommand::Create({.ResourceEtid = KnownETs::ResourceSkipIts, .Amount = 1, .Source = "test"})));
    EXPECT_EQ(VisibleText(*Find("swapVideoButton")), "−1 Skip-It\n") << "a ticket granted shows at once";
    const int gems = Gems();
    TapAndSettle("swapVideoButton");
    EXPECT_FALSE(IsShowing("ConfirmDialog"));
    EXPECT_EQ(Turn().used_rv_swaps(), 1);
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(tickets(), 0);
    EXPECT_EQ(videos(), videosBefore) << "no video was started";
}

TEST_F(GameScreenJourney, ADoubleTapNeverPaysChargesOrSubmitsTwice) {
    SetVariant("turn_reward", 1);
    SetVariant("turn_reward_no_score", 1);
    SetVariant("extra_letter_power_up", 1);
    SetVariant("extra_letter_x_matches_free", 1);
    StartDuel();
    Record().mutable_player_stats()->set_games_started(Player().Tuning().extra_letter_num_matches_free() + 1);
    RunFor(16s);
    DoubleTapOn("turnRewardButton");
    DoubleTapOn("ConfirmDialog/confirmButton");
    ASSERT_TRUE(RunUntil([] { return GameScreen().IsIdle(); }));
    const int rewarded = Gems();
    EXPECT_THAT(rewarded, testing::AnyOf(205, 220));

    DoubleTapOn("extraLetterButton");
    DoubleTapOn("ExtraLetterPowerupDialog/buyButton");
    RunFor(1s);
    EXPECT_EQ(Gems(), rewarded - ExtraLetterPowerupDialog::GetExtraLetterCost());
    EXPECT_EQ(GameScreen().GameLetters().size(), 8);

    const std::optional<PlayedWord> move = FindGoodWord(_id);
    ASSERT_TRUE(move);
    const int turnsBefore = Record().turns_completed();
    StageWord(move->Word);
    DoubleTapOn(*Find("placeScoreButton", *FindView<GameboardController>()->MyWordSlots[move->WordSlotIndex]));
    ASSERT_TRUE(RunUntil([] { return GameScreen().StagedWord().empty() && GameScreen().IsIdle(); }));
    RunFor(2s);
    EXPECT_EQ(MyTurns(), 1);
    EXPECT_EQ(Record().turns_completed(), turnsBefore + 1);
}

TEST_F(GameScreenJourney, SkippingLeadsToTheNextRoundAndResigningToALoss) {
    StartDuel();
    SkipTurnByTaps();
    ASSERT_TRUE(WaitForOpenTurn());
    EXPECT_EQ(GameScreen().GetRoundNumber(), 2);

    TapOn("GameScreenView/settingsButton");
    TapOn("musicSwitch");
    EXPECT_EQ(ServiceLocator::Preferences->MusicVolume(), 0);
    TapOn("resignButton");
    EXPECT_THAT(VisibleText(WaitFor("ConfirmDialog")), HasSubstr("counts as a loss"));
    TapOn("ConfirmDialog/confirmButton");
    WaitFor("matchEnd");
    EXPECT_EQ(Duel(_id)->ConcededBy, Player().Id());
}

// A duel that I have not played a word of yet is called off rather than given up: it is asked as such, and leaves for
// the list with no end to show and no loss counted.
TEST_F(GameScreenJourney, CallingOffBeforeMyFirstWordLeavesForTheListWithNoEndAndNoLoss) {
    StartDuel();
    ASSERT_TRUE(WaitForOpenTurn());
    ASSERT_EQ(MyTurns(), 0);
    const int lost = Record().player_stats().games_lost();

    TapOn("GameScreenView/settingsButton");
    TapOn("resignButton");
    const std::string question = VisibleText(WaitFor("ConfirmDialog"));
    EXPECT_THAT(question, HasSubstr(Loc::alize("cancel_confirm_header")));
    EXPECT_THAT(question, HasSubstr(Loc::alize(LocalizationSheet::Embedded, "no")));
    TapOn("ConfirmDialog/confirmButton");
    WaitFor("LobbyScreenView");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("matchEnd"));
    EXPECT_TRUE(Duel(_id)->WasCancelled());
    EXPECT_EQ(Duel(_id)->ConcededBy, Player().Id());
    EXPECT_EQ(Record().player_stats().games_lost(), lost);
}

// A duel given up ends with every word of it on the board, the other side's word of the round that I never played too:
// the board counts what the end counts.
TEST_F(GameScreenJourney, ResigningShowsTheWordThatTheOtherSidePlayedAhead) {
    StartDuel();
    PlayTurnByTaps();
    ASSERT_TRUE(WaitForOpenTurn());
    ASSERT_GT(GetNumTurnsForPlayer(DuelState(_id), Duel(_id)->OpponentId()), MyTurns()) << "the bot plays ahead";
    TapOn("GameScreenView/settingsButton");
    TapOn("resignButton");
    TapOn("ConfirmDialog/confirmButton");
    WaitFor("matchEnd");
    RunFor(3s);
    ExpectScoreboardToShowTheMatch();
    EXPECT_EQ(FindView<GameboardController>()->GetTheirTurnsRendered(),
              GetNumTurnsForPlayer(DuelState(_id), Duel(_id)->OpponentId()));
}

// The service decides whether a match is over: a resignation or a calling off that it refuses leaves the match open
// and playable, says why, and books no end; once it is taken, the end is booked once.
class ResignationJourney : public GameScreenJourney {
protected:
    static void Resign() {
        TapOn("GameScreenView/settingsButton");
        TapOn("resignButton");
        TapOn("ConfirmDialog/confirmButton");
    }

    /// The service answers the resignation so, and the screen says that the match goes on.
    void ResignAndHearThatTheMatchGoesOn(backend::Fault fault, std::string_view errorLine) {
        Backend().InjectFault("ConcedeMatch", fault);
        Resign();
        EXPECT_EQ(VisibleText(WaitFor("AlertDialog/bodyText")), Loc::alize("concede_failed_body") + "\n");
        EXPECT_TRUE(TookError(errorLine));
        Backend().ClearFaults();
        TapOn("AlertDialog/okButton");
        ASSERT_TRUE(RunUntil([] { return GameScreen().IsIdle(); }));
        EXPECT_FALSE(IsShowing("matchEnd"));
        EXPECT_THAT(Record().resolved_matches(), Not(testing::Contains(_id)));
    }

    void ResignAndSeeTheEndBookedOnce() {
        Resign();
        WaitFor("matchEnd");
        EXPECT_EQ(Duel(_id)->ConcededBy, Player().Id());
        EXPECT_EQ(std::ranges::count(Record().resolved_matches(), _id), 1);
    }
};

class RefusedResignationJourney : public ResignationJourney, public testing::WithParamInterface<bool> {};

TEST_P(RefusedResignationJourney, LeavesTheMatchToPlayAndBooksNoEnd) {
    StartDuel();
    if (GetParam()) {
        PlayTurnByTaps();
    }
    ASSERT_TRUE(WaitForOpenTurn());
    const int played = MyTurns();
    ASSERT_NO_FATAL_FAILURE(ResignAndHearThatTheMatchGoesOn(backend::Fault::Refuse, "Failed to parse my state"));
    EXPECT_TRUE(Duel(_id)->IsInProgress());
    EXPECT_FALSE(Duel(_id)->Conceded);
    EXPECT_TRUE(Record().player_turn_states().contains(_id));
    Await(ServiceLocator::Matches->Service().RefreshMatches(/*cleanMissingMatches=*/false));
    EXPECT_TRUE(Duel(_id)->IsInProgress()) << "the service holds it open too";

    PlayTurnByTaps();
    EXPECT_EQ(MyTurns(), played + 1);
    ASSERT_TRUE(WaitForOpenTurn());
    ResignAndSeeTheEndBookedOnce();
}

INSTANTIATE_TEST_SUITE_P(, RefusedResignationJourney, testing::Bool(),
                         [](const auto& info) { return info.param ? "Resigned" : "CalledOff"; });

// A resignation that the service carried out but whose answer was lost ends the match as the service's list tells,
// once; with the list out of reach too, the match goes on until the resignation is tried again.
TEST_F(ResignationJourney, WhoseAnswerWasLostEndsTheMatchOnceAsTheServiceTells) {
    StartDuel();
    PlayTurnByTaps();
    ASSERT_TRUE(WaitForOpenTurn());
    Backend().InjectFault("ConcedeMatch", backend::Fault::LoseAnswer);
    ResignAndSeeTheEndBookedOnce();
    EXPECT_FALSE(IsShowing("AlertDialog"));
    EXPECT_TRUE(TookError("Failed to load"));
}

TEST_F(ResignationJourney, WhoseAnswerAndListWereLostEndsTheMatchOnceWhenTriedAgain) {
    StartDuel();
    PlayTurnByTaps();
    ASSERT_TRUE(WaitForOpenTurn());
    Backend().InjectFault("RefreshMatches", backend::Fault::Fail);
    ASSERT_NO_FATAL_FAILURE(ResignAndHearThatTheMatchGoesOn(backend::Fault::LoseAnswer, "Failed to load"));
    ResignAndSeeTheEndBookedOnce();
}

// The same resignation left where the screen said that the match goes on: the service's list, heard after the player
// has left the game, has the loss booked once, where it waited for the game to be opened again.
TEST_F(ResignationJourney, WhoseAnswerAndListWereLostIsBookedOnceByTheNextListAfterLeaving) {
    StartDuel();
    PlayTurnByTaps();
    ASSERT_TRUE(WaitForOpenTurn());
    const int lost = Record().player_stats().games_lost();
    Backend().InjectFault("RefreshMatches", backend::Fault::Fail);
    ASSERT_NO_FATAL_FAILURE(ResignAndHearThatTheMatchGoesOn(backend::Fault::LoseAnswer, "Failed to load"));
    PressBack();
    WaitFor("LobbyScreenView");
    ASSERT_TRUE(Await(ServiceLocator::Matches->Service().RefreshMatches(/*cleanMissingMatches=*/false)));
    EXPECT_TRUE(RunUntil([&] { return std::ranges::count(Record().resolved_matches(), _id) == 1; }));
    EXPECT_EQ(Record().player_stats().games_lost(), lost + 1);
    Await(ServiceLocator::Matches->Service().RefreshMatches(/*cleanMissingMatches=*/false));
    ShowDuel(_id);
    WaitFor("matchEnd");
    EXPECT_EQ(std::ranges::count(Record().resolved_matches(), _id), 1);
    EXPECT_EQ(Record().player_stats().games_lost(), lost + 1);
}

// A resignation that the service took ends the match on the device too, though a crash came a moment after it.
TEST_F(ResignationJourney, TakenAMomentBeforeACrashIsBookedOnce) {
    StartDuel();
    PlayTurnByTaps();
    ASSERT_TRUE(WaitForOpenTurn());
    SaveASecondAgo();
    Resign();
    WaitFor("matchEnd");
    KillAMillisecondLater();
    Start();
    ASSERT_TRUE(Duel(_id)->IsComplete());
    EXPECT_EQ(Duel(_id)->ConcededBy, Player().Id());
    EXPECT_EQ(std::ranges::count(Record().resolved_matches(), _id), 1);
    EXPECT_FALSE(Record().player_turn_states().contains(_id));
}

TEST_F(GameScreenJourney, TheClockStopsWhileAwayCanBeBoughtBackAndOtherwiseSkipsTheTurn) {
    SetVariant("roll_button", 1);
    SetVariant("turn_timer", 1);
    StartDuel();
    const auto secondsLeft = [] { return std::stoi(VisibleText(*Find("turnTimeLeft"))); };
    TapAndSettle("swapButton");
    RunFor(20s);
    Suspend(100s);
    RunFor(1s);
    EXPECT_NEAR(secondsLeft(), 69, 2);

    Jump(70s);
    TapAndSettle("TurnTimerRanOutDialog/gemsButton");
    RunFor(1s);
    EXPECT_NEAR(secondsLeft(), 89, 1);
    EXPECT_EQ(Gems(), 195);

    Jump(90s);
    TapOn("TurnTimerRanOutDialog/skipButton");
    ASSERT_TRUE(WaitForOpenTurn());
    EXPECT_EQ(GameScreen().GetRoundNumber(), 2);
}

// The time that a run-out turn offers reads as its number of seconds takes it.
TEST_F(GameScreenJourney, TheTimeOfferedForARunOutTurnAgreesWithItsSeconds) {
    UseContent({R"({"entityTemplateId": "e_global_tuning", "components": {"globalTuning": {"turnTimerSeconds": 1}}})"});
    SetVariant("roll_button", 1);
    SetVariant("turn_timer", 1);
    StartDuel();
    TapAndSettle("swapButton");
    Jump(2s);
    EXPECT_EQ(VisibleText(WaitFor("TurnTimerRanOutDialog/bonusText")), "+1 second\n");
}

// Time bought when a turn ran out is saved as it is paid: a crash a moment later neither asks for the video again nor
// keeps the gems without the time.
TEST_F(GameScreenJourney, TimeBoughtForATurnOutlivesACrashAMomentAfterItIsPaid) {
    for (const bool withVideo : {true, false}) {
        SCOPED_TRACE(withVideo ? "video" : "gems");
        SetVariant("roll_button", 1);
        SetVariant("turn_timer", 1);
        StartDuel();
        RunFor(16s); // videos are offered from 15 s after the start
        TapAndSettle("swapButton");
        Jump(95s);
        WaitFor("TurnTimerRanOutDialog");
        SaveASecondAgo();
        if (withVideo) {
            TapOn("TurnTimerRanOutDialog/videoButton");
            TapOn("ConfirmDialog/confirmButton");
        } else {
            TapOn("TurnTimerRanOutDialog/gemsButton");
        }
        ASSERT_TRUE(RunUntil([] { return !IsShowing("TurnTimerRanOutDialog"); }));
        KillAMillisecondLater();

        Start();
        ShowDuel(_id);
        RunFor(1s);
        EXPECT_FALSE(IsShowing("TurnTimerRanOutDialog"));
        EXPECT_NEAR(std::stoi(VisibleText(*Find("turnTimeLeft"))), 89, 2);
        EXPECT_EQ(Gems(), withVideo ? 200 : 195);
        Quit();
    }
}

// Gems paid after a quiet spell, when the next change is written at once and by itself, are followed in the same frame
// by the time that they buy, which is saved at once: a crash a moment after the tap keeps both.
TEST_F(GameScreenJourney, TimeBoughtWithGemsAfterAQuietSpellIsKeptWithItsPriceThroughACrash) {
    SetVariant("roll_button", 1);
    SetVariant("turn_timer", 1);
    StartDuel();
    TapAndSettle("swapButton");
    Jump(95s);
    GameObject& gems = WaitFor("TurnTimerRanOutDialog/gemsButton");
    LetTheTimedSaveFallDue();
    TapWithoutAFrame(gems);
    KillAMillisecondLater();

    Start();
    ShowDuel(_id);
    RunFor(1s);
    EXPECT_EQ(Gems(), 195);
    EXPECT_FALSE(IsShowing("TurnTimerRanOutDialog")) << "the time was bought";
    EXPECT_NEAR(std::stoi(VisibleText(*Find("turnTimeLeft"))), 89, 2);
}

// The turn's clock warns from its last ten seconds on: at ten, and not at eleven.
TEST_F(GameScreenJourney, ATimedTurnWarnsFromItsLastTenSeconds) {
    SetVariant("roll_button", 1);
    SetVariant("turn_timer", 1);
    StartDuel();
    TapAndSettle("swapButton");
    const auto secondsLeft = [] { return std::stoi(VisibleText(*Find("turnTimeLeft"))); };
    const auto warns = [] { return Find("GameScreenView/turnTimer")->Get<bool>("runningOut"); };
    Jump(Seconds(secondsLeft() - 13));
    std::set<int> seen;
    while (secondsLeft() >= 9) {
        seen.insert(secondsLeft());
        EXPECT_EQ(warns(), secondsLeft() <= 10) << secondsLeft();
        RunFor(0.25s);
    }
    EXPECT_TRUE(seen.contains(10) && seen.contains(11));
}

TEST_F(GameScreenJourney, ATimedTurnHasItsWholeTimeFromTheRollHoweverLongTheBoardWasLookedAtBefore) {
    SetVariant("roll_button", 1);
    SetVariant("turn_timer", 1);
    StartDuel();
    const auto secondsLeft = [] { return std::stoi(VisibleText(*Find("turnTimeLeft"))); };
    for (const Seconds lookedAt : {30s, 95s}) {
        RunFor(lookedAt);
        TapAndSettle("swapButton");
        RunFor(1s);
        EXPECT_FALSE(IsShowing("TurnTimerRanOutDialog")) << lookedAt.count();
        EXPECT_NEAR(secondsLeft(), 89, 1) << lookedAt.count();
        SkipTurnByTaps();
        ASSERT_TRUE(WaitForOpenTurn());
    }
}

TEST_F(GameScreenJourney, TheRackIsTheSameAfterQuittingAndAfterAnotherScreen) {
    StartDuel();
    TapAndSettle("swapButton");
    const std::string tiles = TilesOnScreen();
    Relaunch();
    ShowDuel(_id);
    ASSERT_TRUE(WaitForOpenTurn());
    EXPECT_EQ(TilesOnScreen(), tiles);
    EXPECT_EQ(GameScreen().GetNumFreeSwapsLeft(), 1);

    GameScreenView& screen = GameScreen();
    Await(screen.Hide({}));
    Await(screen.Show({}, {.Back = true}));
    ASSERT_TRUE(WaitForOpenTurn());
    EXPECT_EQ(TilesOnScreen(), tiles);
}

TEST_F(GameScreenJourney, LeavingInTheMiddleOfTheIntroOpensNoTurn) {
    Start();
    SkipFirstTimeMatches();
    ShowDuel(StartBotDuel());
    WaitFor("roundStart");
    GameScreenView& screen = GameScreen();
    screen.BackForce();
    RunFor(4s);
    EXPECT_FALSE(screen.IsLetterAreaActive());
}

TEST_F(GameScreenJourney, TheOpponentsMoveArrivesLiveAndTheirResignationEndsTheMatch) {
    UseContent({SlowBots});
    StartDuel();
    ReachTurnBeforeOpponents();
    PlayTurnByTaps();
    WaitFor("notMyTurn");
    WaitForMyTurn(_id);
    ASSERT_TRUE(RunUntil([] { return !FindView<GameboardController>()->IsShowingMyBoard(); }));
    ASSERT_TRUE(WaitForOpenTurn());
    EXPECT_FALSE(IsShowing("notMyTurn"));

    Await(
        ServiceLocator::Matches->ConcedeMatch(Duel(_id), /*isEarlyConcede=*/false, /*concededByCurrentPlayer=*/false));
    ServiceLocator::Matches->OnMatchUpdated.Raise(Duel(_id));
    WaitFor("matchEnd");
    EXPECT_THAT(Record().resolved_matches(), testing::Contains(_id));
}

TEST_F(GameScreenJourney, APersonsMoveAndResignationArriveOverTheSocket) {
    const auto bob = PlayMyFirstWordAgainstBob();
    const int64_t bobsId = Duel(_id)->OpponentId();
    game::MatchGameState state = DuelState(_id);
    for (const int round : {1, 2}) {
        game::MatchGameStateTurn& turn = *state.add_turns();
        turn.set_player_id(bobsId);
        turn.set_round_number(round);
        turn.set_word_slot_index(round);
        turn.set_word("hop");
        turn.set_score(10 * round);
    }
    ASSERT_TRUE(HandOverThrough(*bob, state));
    ASSERT_TRUE(PumpUntil([&] { return Duel(_id)->IsLocalPlayersTurn(); }));
    ASSERT_TRUE(WaitForOpenTurn());
    const auto& theirRows = FindView<GameboardController>()->TheirWordSlots;
    const auto showsHop = [](const auto& row) {
        const auto tiles = row->template GetComponentsInChildren<GameLetter>();
        return std::ranges::any_of(tiles, [](const auto& tile) { return tile->Letter() == "h"; });
    };
    EXPECT_TRUE(showsHop(theirRows[1]));
    EXPECT_FALSE(showsHop(theirRows[2])) << "his second word stays hidden until mine is played";
    EXPECT_EQ(FindView<GameScoreboard>()->GetTheirRenderedScoreboard(), 10);

    ASSERT_TRUE(Await(bob->Matches()->ConcedeMatch({.MatchId = _id})).Successful);
    ASSERT_TRUE(PumpUntil([&] { return Duel(_id)->IsComplete(); }));
    WaitFor("matchEnd");
    EXPECT_EQ(Record().player_stats().current_win_streak(), 1);
}

// A round that the other side passes is told by their name, and counts as their turn of it: the next round opens for
// me.
TEST_F(GameScreenJourney, APassOfTheOtherSideIsToldByTheirNameAndTheNextRoundOpens) {
    const auto bob = PlayMyFirstWordAgainstBob();
    const int64_t bobsId = Duel(_id)->OpponentId();
    game::MatchGameState state = DuelState(_id);
    if (!GetPlayer(state, bobsId)) {
        state.add_players()->set_player_id(bobsId);
    }
    game::MatchGameStateTurn& pass = *state.add_turns();
    pass.set_player_id(bobsId);
    pass.set_round_number(1);
    pass.set_skipped_turn(true);
    ASSERT_TRUE(HandOverThrough(*bob, state));
    EXPECT_THAT(VisibleText(WaitFor("skippedBanner")),
                HasSubstr(Loc::alize("turn_passed", {{"screenName", Duel(_id)->OpponentDisplayName()}})));
    ASSERT_TRUE(WaitForOpenTurn());

    EXPECT_EQ(FindView<GameboardController>()->GetTheirTurnsRendered(), 1);
    EXPECT_EQ(VisibleText(*Find("roundLabel")), "Round 2 of 5\n");
    EXPECT_EQ(FindView<GameScoreboard>()->GetTheirRenderedScoreboard(), 0);
    EXPECT_FALSE(IsShowing("notMyTurn"));
}

// The options offer what the match allows: skipping only on my turn, resigning until the match is over and neither
// once it is. Music turned down elsewhere counts as on, and turned on again it plays at full volume.
TEST_F(GameScreenJourney, TheOptionsOfferSkippingOnlyOnMyTurnAndNothingOnceTheMatchIsOver) {
    const ServiceSession bobsSession = ShowADuelAgainstBob();
    ServiceLocator::Preferences->SetMusicVolume(0.3f);
    ASSERT_TRUE(WaitForOpenTurn());
    using Offered = std::pair<bool, bool>; // skip, resign
    const auto offered = [] {
        return Offered{IsShowing("GameSettingsOverlay/skipButton"), IsShowing("GameSettingsOverlay/resignButton")};
    };
    const auto musicShowsOn = [] { return Find("GameSettingsOverlay/musicSwitch")->Get<bool>("on"); };

    TapOn("GameScreenView/settingsButton");
    WaitFor("GameSettingsOverlay");
    EXPECT_EQ(offered(), Offered(true, true)) << "my turn";
    EXPECT_TRUE(musicShowsOn());
    TapOn("GameSettingsOverlay/musicSwitch");
    EXPECT_EQ(ServiceLocator::Preferences->MusicVolume(), 0);
    EXPECT_FALSE(musicShowsOn());
    TapOn("GameSettingsOverlay/musicSwitch");
    EXPECT_EQ(ServiceLocator::Preferences->MusicVolume(), 1);
    EXPECT_TRUE(musicShowsOn());
    TapOn("GameSettingsOverlay/closeButton");

    PlayTurnByTaps();
    WaitFor("notMyTurn");
    TapOn("GameScreenView/settingsButton");
    WaitFor("GameSettingsOverlay");
    EXPECT_EQ(offered(), Offered(false, true)) << "their turn";
    TapOn("GameSettingsOverlay/closeButton");

    const auto bob = SignInBeside(bobsSession);
    ASSERT_TRUE(Await(bob->Matches()->ConcedeMatch({.MatchId = _id})).Successful);
    ASSERT_TRUE(PumpUntil([&] { return Duel(_id)->IsComplete(); }));
    WaitFor("matchEnd");
    const Ref<GameSettingsOverlay> overlay = GameScreen().GetComponentInChildren<GameSettingsOverlay>();
    ASSERT_TRUE(overlay);
    overlay->Display(GameScreen());
    EXPECT_EQ(offered(), Offered(false, false)) << "the match is over";
}

} // namespace
} // namespace glimmer::test
