#include "base/GameTime.h"
#include "common/Culture.h"
#include "content/ET.h"
#include "content/KnownETs.h"
#include "engine/ui/TextLabel.h"
#include "meta/pickprize/PickPrizeManager.h"
#include "monetization/ads/AdMediationManager.h"
#include "platform/ads/DesktopAdMediation.h"
#include "support/Finger.h"
#include "support/Stepping.h"
#include "support/game/Duels.h"
#include "support/game/JourneyTest.h"
#include "support/game/Videos.h"
#include "ui/pickprize/PickPrizeView.h"
#include "ui/scratchcard/ScratchCardDialog.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <map>

namespace glimmer::test {
namespace {

using namespace testing;

constexpr int Tickets = KnownETs::ResourceEventTicket;

/// Prizes of coins, one outcome for each amount.
std::string CoinLoot(int first) {
    return fmt::format(R"({{"rolls": [{{"rollCount": 1, "rollType": "Uniform", "outcomes": [
        {{"grants": [{{"grantType": "ResourceGrant", "grantSubjectId": {0}, "grantAmount": {1}}}]}},
        {{"grants": [{{"grantType": "ResourceGrant", "grantSubjectId": {0}, "grantAmount": {2}}}]}},
        {{"grants": [{{"grantType": "ResourceGrant", "grantSubjectId": {0}, "grantAmount": {3}}}]}}]}}]}})",
                       KnownETs::ResourceTileUpgrade, first, first + 1, first + 2);
}

/// A player in the game's experiment, past the first matches, with gems and tickets, on a ladder of four stages whose
/// stages 1 to 3 are always lost the first time.
class PickPrizeJourney : public JourneyTest {
protected:
    PickPrizeJourney() {
        KeepFeaturesOff({"pick_prize"});
        SetVariant("pick_prize", 1);
        GivePlayer(R"({"playerStats": {"gamesPlayed": 20}, "wallet": {"92653": 100, "92657": 100, "92659": 10},
            "flags": {"has_seen_quibbo_new_feature": 1, "has_seen_pick_prize_tutorial": 1}})");
        UseContent({fmt::format(R"({{"entityTemplateId": "e_feature_pick_prize", "components": {{"pickPrize": {{
            "cooldown": 7200, "retryCosts": [{{"value": 0, "cost": 10}}, {{"value": 1, "cost": 25}}],
            "playAgainCosts": [{{"value": 1, "cost": 3}}, {{"value": 9, "cost": 5}}],
            "stages": [
              {{"cards": 3, "minLoseChance": 100, "maxLoseChance": 100, "loot": {}}},
              {{"cards": 3, "minLoseChance": 100, "maxLoseChance": 100, "loot": {}}},
              {{"cards": 3, "minLoseChance": 100, "maxLoseChance": 100, "loot": {}}},
              {{"cards": 3, "jackpot": true, "minLoseChance": 100, "maxLoseChance": 100, "loot": {}}}]}}}}}})",
                                CoinLoot(10), CoinLoot(20), CoinLoot(30), CoinLoot(40))});
    }

    static game::PickPrizeState State() { return ServiceLocator::PickPrize->GetState(); }
    static int GemBalance() { return Player().GetCoins(GameTime::Now()); }
    /// The coins won, over those that the player had.
    static int Coins() { return Player().GetResourceValue(KnownETs::ResourceTileUpgrade, GameTime::Now()) - 100; }
    static std::string StateOf(std::string_view path) {
        GameObject& stateSwitch = WaitFor(path);
        RunFor(1s);
        return stateSwitch.GetComponent<StateSwitch>()->State();
    }

    /// Taps the first card and waits until the board or a dialog is ready for the next step.
    static void PickACard() {
        TapOn(*FindAll("button", *Find("PickPrizeView/buttonContainer")).at(0));
        ASSERT_TRUE(RunUntil([] {
            return !FindView<PickPrizeView>()->IsInputDisabled() || IsShowing("PickPrizeLoseDialog") ||
                   IsShowing("IAPCelebrationDialog");
        }));
        RunFor(1s);
    }

    /// A player whose run is cooling down, with `completedCount` runs of the cycle held, at the landing that the
    /// lobby's entry opens.
    void LandDuringTheCoolDown(int runId, int completedCount) {
        GivePlayer(fmt::format(R"({{"pickPrizeStates": {{"96434": {{"id": {}, "stage": 1, "cooldown": true,
            "completedCount": {}, "cooldownTimestamp": "2099-01-01T00:00:00Z"}}}}}})",
                               runId, completedCount));
        Start();
        SkipFirstTimeMatches();
        RunFor(20s);
        WrapErrors(ServiceLocator::PickPrize->BeginPlay("carousel"));
    }

    static void LandOnBoard() {
        WaitFor("PickPrizeLandingDialog");
        TapOn("PickPrizeLandingDialog/playButton");
        WaitFor("PickPrizeView");
        RunFor(1s);
    }
};

TEST_F(PickPrizeJourney, RetriesCostTheirStepsAndTheLastStageCollectsEverything) {
    Start();
    SkipFirstTimeMatches();
    EXPECT_EQ(StateOf("PickPrizeLandingDialog/stateSwitch"), "play_first") << "the landing pops up by itself";
    LandOnBoard();
    EXPECT_THAT(_stats.Of(StatsAction::pap_view_ui),
                ElementsAre(Contains(Pair(StatsProp::source, StatValue("auto_popup")))));

    PickACard();
    ASSERT_EQ(State().stage(), 1) << "stage 0 is never lost, whatever its chances";
    std::vector<int> charged;
    for (int stage = 1; stage <= 3; ++stage) {
        PickACard();
        ASSERT_TRUE(IsShowing("PickPrizeLoseDialog")) << "stage " << stage;
        EXPECT_TRUE(State().lost());
        const int before = GemBalance();
        TapOn("PickPrizeLoseDialog/continueButton");
        ASSERT_TRUE(RunUntil([] { return !IsShowing("PickPrizeLoseDialog"); }));
        charged.push_back(before - GemBalance());
        RunFor(1s);
        PickACard();
        EXPECT_EQ(State().stage(), stage + 1) << "a retried stage is not lost again";
    }
    EXPECT_THAT(charged, ElementsAre(10, 25, 25));

    // The fourth stage was the last: its prizes are paid and celebrated at once.
    WaitFor("IAPCelebrationDialog");
    const game::PickPrizeState run = State();
    int coinsWon = 0;
    for (const game::Grant& prize : run.rewards()) {
        coinsWon += prize.grant_amount();
    }
    EXPECT_EQ(run.rewards_size(), 4);
    EXPECT_EQ(Coins(), coinsWon);
    EXPECT_EQ(GemBalance(), 100 - 60);
    EXPECT_TRUE(run.cooldown());
    EXPECT_THAT(_stats.Of(StatsAction::pap_pay_to_continue),
                Each(Contains(Pair(StatsProp::accepted, StatValue(true)))));
    EXPECT_THAT(_stats.Of(StatsAction::pap_exit_game),
                ElementsAre(AllOf(Contains(Pair(StatsProp::result, StatValue("win"))),
                                  Contains(Pair(StatsProp::level, StatValue(4))))));
}

TEST_F(PickPrizeJourney, DecliningForfeitsThePrizesAndTheFirstReplayMayBePaidByVideo) {
    Start();
    SkipFirstTimeMatches();
    LandOnBoard();
    PickACard();
    PickACard();
    ASSERT_TRUE(IsShowing("PickPrizeLoseDialog"));
    TapOn("PickPrizeLoseDialog/declineButton");
    WaitFor("LobbyScreenView");
    RunFor(1s);
    EXPECT_EQ(Coins(), 0) << "the prize of stage 0 is forfeited";
    EXPECT_EQ(GemBalance(), 100);
    EXPECT_TRUE(State().cooldown());
    EXPECT_EQ(State().completed_count(), 1);
    EXPECT_THAT(_stats.Of(StatsAction::pap_pay_to_continue),
                ElementsAre(Contains(Pair(StatsProp::accepted, StatValue(false)))));

    // During the cool-down the lobby's entry opens the landing, which offers a video.
    RunFor(16s); // videos are offered from 15 s after the start
    WrapErrors(ServiceLocator::PickPrize->BeginPlay("carousel"));
    EXPECT_EQ(StateOf("PickPrizeLandingDialog/stateSwitch"), "play_again_rv");
    TapOn("PickPrizeLandingDialog/playAgainRvButton");
    TapOn("ConfirmDialog/confirmButton");
    WaitFor("PickPrizeView");
    RunFor(1s);
    EXPECT_EQ(Player().GetResourceValue(Tickets, GameTime::Now()), 10) << "the video paid for it";
    EXPECT_EQ(State().id(), 2);
    EXPECT_FALSE(State().cooldown());
    EXPECT_THAT(_stats.Of(StatsAction::pap_play), ElementsAre(Contains(Pair(StatsProp::type, StatValue("rv")))));

    // Collecting early pays what the run holds.
    PickACard();
    const int won = State().rewards(0).grant_amount();
    TapOn("PickPrizeView/collectButton");
    TapOn("PickPrizeExitDialog/leaveButton");
    WaitFor("IAPCelebrationDialog");
    EXPECT_EQ(Coins(), won);
    EXPECT_EQ(State().completed_count(), 2);

    // The cycle's next run is sold for tickets, at the price of the runs it has held.
    TapOn("IAPCelebrationDialog/clickCatch");
    WaitFor("LobbyScreenView");
    RunFor(1s);
    WrapErrors(ServiceLocator::PickPrize->BeginPlay("carousel"));
    EXPECT_EQ(StateOf("PickPrizeLandingDialog/stateSwitch"), "play_again");
    TapOn("PickPrizeLandingDialog/playAgainButton");
    WaitFor("PickPrizeView");
    EXPECT_EQ(Player().GetResourceValue(Tickets, GameTime::Now()), 5);
    EXPECT_EQ(State().id(), 3);
    EXPECT_THAT(_stats.Of(StatsAction::pap_play), ElementsAre(Contains(Pair(StatsProp::type, StatValue("rv"))),
                                                              Contains(Pair(StatsProp::type, StatValue("gems")))));
}

// A lost stage bought back with gems is saved as it is paid, before the payment is reported: a crash a moment later
// neither gives the gems back and has the stage lost again nor has it bought back and reported a second time.
TEST_F(PickPrizeJourney, AStageBoughtBackAMomentBeforeACrashStaysBoughtAndIsReportedOnce) {
    Start();
    SkipFirstTimeMatches();
    LandOnBoard();
    PickACard();
    PickACard();
    ASSERT_TRUE(IsShowing("PickPrizeLoseDialog"));
    SaveASecondAgo();
    TapOn("PickPrizeLoseDialog/continueButton");
    ASSERT_TRUE(RunUntil([this] { return !_stats.Of(StatsAction::pap_pay_to_continue).empty(); }));
    KillAMillisecondLater();

    Start();
    RunFor(2s);
    EXPECT_FALSE(State().lost());
    EXPECT_EQ(GemBalance(), 100 - 10);
    EXPECT_FALSE(IsShowing("PickPrizeLoseDialog"));
    EXPECT_THAT(_stats.Of(StatsAction::pap_pay_to_continue), SizeIs(1));
}

// A run bought early with tickets is saved as it is paid, before the purchase is reported: a crash a moment later
// neither gives the tickets back and leaves the board cooling down nor has the run bought and reported again.
TEST_F(PickPrizeJourney, ARunBoughtWithTicketsAMomentBeforeACrashStaysBoughtAndIsReportedOnce) {
    LandDuringTheCoolDown(/*runId=*/2, /*completedCount=*/2);
    ASSERT_EQ(StateOf("PickPrizeLandingDialog/stateSwitch"), "play_again");
    const int tickets = Player().GetResourceValue(Tickets, GameTime::Now());
    SaveASecondAgo();
    TapOn("PickPrizeLandingDialog/playAgainButton");
    ASSERT_TRUE(RunUntil([this] { return !_stats.Of(StatsAction::pap_play).empty(); }));
    const int paid = tickets - Player().GetResourceValue(Tickets, GameTime::Now());
    ASSERT_GT(paid, 0);
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(State().id(), 3);
    EXPECT_FALSE(State().cooldown());
    EXPECT_EQ(Player().GetResourceValue(Tickets, GameTime::Now()), tickets - paid);
    EXPECT_THAT(_stats.Of(StatsAction::pap_play), SizeIs(1));
}

// The video pays for the new run, so the run is saved as it starts: a crash a moment later finds it still there.
TEST_F(PickPrizeJourney, ARunPaidForWithAVideoOutlivesACrashAMomentAfterIt) {
    LandDuringTheCoolDown(/*runId=*/1, /*completedCount=*/1);
    EXPECT_EQ(StateOf("PickPrizeLandingDialog/stateSwitch"), "play_again_rv");
    SaveASecondAgo();
    TapOn("PickPrizeLandingDialog/playAgainRvButton");
    TapOn("ConfirmDialog/confirmButton");
    ASSERT_TRUE(RunUntil([] { return !State().cooldown(); }));
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(State().id(), 2);
    EXPECT_FALSE(State().cooldown());
    EXPECT_EQ(State().completed_count(), 1) << "the cycle's count goes on with it";
}

// A pick is saved as its cards turn over: a crash a moment later keeps the prize and the loss that they showed, and
// the stage is not drawn again.
TEST_F(PickPrizeJourney, CardsTurnedOverAMomentBeforeACrashStayAsTheyFell) {
    Start();
    SkipFirstTimeMatches();
    LandOnBoard();
    SaveASecondAgo();
    PickACard();
    PickACard();
    ASSERT_TRUE(IsShowing("PickPrizeLoseDialog"));
    const game::PickPrizeState shown = State();
    KillAMillisecondLater();

    Start();
    RunFor(2s);
    EXPECT_EQ(State().stage(), 1);
    EXPECT_TRUE(State().lost()) << "the loss is retried or the run left, not drawn again";
    ASSERT_EQ(State().rewards_size(), 1);
    EXPECT_EQ(State().rewards(0).grant_amount(), shown.rewards(0).grant_amount());
}

// A run left is reported once the save holds it as left, with its prizes paid: a crash a moment later neither takes
// them back nor has the run left and reported again.
TEST_F(PickPrizeJourney, ARunCollectedAMomentBeforeACrashStaysPaidAndIsReportedOnce) {
    Start();
    SkipFirstTimeMatches();
    LandOnBoard();
    PickACard();
    const int won = State().rewards(0).grant_amount();
    SaveASecondAgo();
    TapOn("PickPrizeView/collectButton");
    TapOn("PickPrizeExitDialog/leaveButton");
    WaitFor("IAPCelebrationDialog");
    ASSERT_THAT(_stats.Of(StatsAction::pap_exit_game), SizeIs(1));
    KillAMillisecondLater();

    Start();
    RunFor(2s);
    EXPECT_TRUE(State().cooldown());
    EXPECT_EQ(Coins(), won);
    EXPECT_THAT(_stats.Of(StatsAction::pap_exit_game), SizeIs(1));
}

TEST_F(PickPrizeJourney, ARunLeftAfterItsLastPickIsCollectedOnTheNextVisit) {
    // As when the game was closed during the last pick's animations: every stage won, nothing collected.
    GivePlayer(fmt::format(R"({{"flags": {{"PickPrizeLandingDialog_flag": 1}}, "pickPrizeStates": {{"96434": {{"id": 1,
        "stage": 4, "rewards": [{{"grantType": "ResourceGrant", "grantSubjectId": {}, "grantAmount": 7}}]}}}}}})",
                           KnownETs::ResourceTileUpgrade));
    Start();
    SkipFirstTimeMatches();
    WrapErrors(ServiceLocator::PickPrize->BeginPlay("carousel"));
    WaitFor("IAPCelebrationDialog");
    EXPECT_EQ(Coins(), 7);
    EXPECT_TRUE(State().cooldown());
}

// Before the first win the board offers only the way back, which ends nothing: the run is still there, unpaid and
// not cooling down, and the lobby's entry leads straight back to it.
TEST_F(PickPrizeJourney, ABoardLeftBeforeItsFirstWinKeepsItsRun) {
    Start();
    SkipFirstTimeMatches();
    LandOnBoard();
    EXPECT_TRUE(IsShowing("PickPrizeView/backButton"));
    EXPECT_TRUE(IsShowing("PickPrizeView/introText"));
    EXPECT_FALSE(IsShowing("PickPrizeView/collectButton"));

    PressBack();
    WaitFor("LobbyScreenView");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("PickPrizeExitDialog"));
    EXPECT_EQ(State().id(), 1);
    EXPECT_EQ(State().stage(), 0);
    EXPECT_FALSE(State().cooldown());
    EXPECT_TRUE(_stats.Of(StatsAction::pap_exit_game).empty());

    WrapErrors(ServiceLocator::PickPrize->BeginPlay("carousel"));
    WaitFor("PickPrizeView");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("PickPrizeLandingDialog"));
    EXPECT_EQ(State().id(), 1);
}

// On a jackpot stage the back key does nothing, so that a player does not leave the jackpot by a slip; the collect
// button still asks. The prizes won so far stand one to a kind, with their amounts added up.
TEST_F(PickPrizeJourney, OnAJackpotStageOnlyTheCollectButtonLeavesAndThePrizesAddUpByKind) {
    GivePlayer(fmt::format(R"({{"flags": {{"PickPrizeLandingDialog_flag": 1}}, "pickPrizeStates": {{"96434": {{"id": 1,
        "stage": 3, "rewards": [{{"grantType": "ResourceGrant", "grantSubjectId": {0}, "grantAmount": 10}},
                                {{"grantType": "ResourceGrant", "grantSubjectId": {1}, "grantAmount": 5}},
                                {{"grantType": "ResourceGrant", "grantSubjectId": {0}, "grantAmount": 21}}]}}}}}})",
                           KnownETs::ResourceTileUpgrade, KnownETs::Coins));
    Start();
    SkipFirstTimeMatches();
    WrapErrors(ServiceLocator::PickPrize->BeginPlay("carousel"));
    WaitFor("PickPrizeView");
    RunFor(1s);
    std::vector<std::string> amounts;
    for (const Ref<GameObject>& label : FindAll("PickPrizeView/rewardListScrollRect/rewardAmount")) {
        amounts.push_back(label->GetComponent<TextLabel>()->Text());
    }
    EXPECT_THAT(amounts, ElementsAre(FormatTimes(31), FormatTimes(5)));

    PressBack();
    RunFor(1s);
    EXPECT_TRUE(IsShowing("PickPrizeView"));
    EXPECT_FALSE(IsShowing("PickPrizeExitDialog"));
    TapOn("PickPrizeView/collectButton");
    WaitFor("PickPrizeExitDialog");
    EXPECT_FALSE(State().cooldown());
}

// The landing's video button, tapped before any video is ready, says so and buys no run.
TEST_F(PickPrizeJourney, AReplayByVideoWithNoVideoToShowSaysSoAndStays) {
    GivePlayer(R"({"pickPrizeStates": {"96434": {"id": 1, "stage": 1, "cooldown": true, "completedCount": 1,
        "cooldownTimestamp": "2099-01-01T00:00:00Z"}}})");
    Start();
    WrapErrors(ServiceLocator::PickPrize->BeginPlay("carousel"));
    EXPECT_EQ(StateOf("PickPrizeLandingDialog/stateSwitch"), "play_again_rv");
    TapBeforeAnyVideo(WaitFor("PickPrizeLandingDialog/playAgainRvButton"));
    EXPECT_TRUE(State().cooldown());
    EXPECT_EQ(State().id(), 1);
    EXPECT_TRUE(_stats.Of(StatsAction::pap_play).empty());
}

/// The scratch card, from the developer's hub.
class ScratchCardJourney : public JourneyTest {
protected:
    /// Opens a card on a player past the first matches.
    ScratchCardDialog& OpenCard() {
        Start();
        SkipFirstTimeMatches();
        RunFor(20s);
        WrapErrors(ScratchCardDialog::Display(KnownETs::FeatureScratchCard));
        WaitFor("ScratchCardDialog");
        RunFor(1s);
        return *FindView<ScratchCardDialog>();
    }
    /// What the player holds of the resource of each of the card's prizes.
    static std::map<int, int> Holdings() {
        std::map<int, int> held;
        for (const game::ScratchCardReward& reward :
             ET::Get(KnownETs::FeatureScratchCard)->components().scratch_card().rewards()) {
            held[reward.grant().grant_subject_id()] =
                Player().GetResourceValue(reward.grant().grant_subject_id(), GameTime::Now());
        }
        return held;
    }
    /// What the player holds of the prize's resource.
    int Held() const { return Player().GetResourceValue(_prize.grant_subject_id(), GameTime::Now()); }
    /// Pays for the card with the video's stand-in, waits until it can be scratched, and keeps the prize that the
    /// claim drew.
    void WatchAndClaim(ScratchCardDialog& card) {
        TapOn("ScratchCardDialog/claimButton");
        TapOn("ConfirmDialog/confirmButton");
        ASSERT_TRUE(RunUntil([&] { return card.Surface().InputEnabled(); }));
        ASSERT_TRUE(card.WinningReward());
        _prize = card.WinningReward()->grant();
    }

    game::Grant _prize;
};

TEST_F(ScratchCardJourney, TheCardCompletesAtItsThresholdAndPaysOnce) {
    ScratchCardDialog& card = OpenCard();
    const std::map<int, int> before = Holdings();
    EXPECT_FALSE(card.WinningReward()) << "the claim draws the prize";
    EXPECT_THAT(card.Cells(), IsEmpty());

    const Rect area = card.Surface().WorldRect();
    Drag({{area.Min.X + 20, area.Min.Y + 20}, {area.Min.X + area.Size.X - 20, area.Min.Y + area.Size.Y - 20}});
    EXPECT_EQ(card.Surface().ErasedFraction(), 0.f) << "nothing scratches before the video";

    WatchAndClaim(card);
    ASSERT_EQ(card.WinningPrizeItems().size(), 3u);
    ASSERT_EQ(card.Cells().size(), 9u);
    const int after = Held();
    EXPECT_EQ(after, before.at(_prize.grant_subject_id()) + _prize.grant_amount());
    card.OnScratchingProgress(0.979f);
    RunFor(3s);
    EXPECT_TRUE(IsShowing("ScratchCardDialog")) << "0.979 is not enough";
    EXPECT_FALSE(card.WinningPrizeItems().front()->IsWinning());
    card.OnScratchingProgress(0.98f);
    card.OnScratchingProgress(1.f);
    RunFor(1s);
    EXPECT_TRUE(card.WinningPrizeItems().front()->IsWinning());
    ASSERT_TRUE(RunUntil([] { return !IsShowing("ScratchCardDialog"); }, 10s));
    EXPECT_EQ(Held(), after) << "completing pays nothing more";
}

// The video pays for the prize, so the claim is saved as it is made: a crash a moment later keeps it.
TEST_F(ScratchCardJourney, APrizeClaimedForAVideoOutlivesACrashAMomentAfterIt) {
    ScratchCardDialog& card = OpenCard();
    const std::map<int, int> before = Holdings();
    SaveASecondAgo();
    WatchAndClaim(card);
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Held(), before.at(_prize.grant_subject_id()) + _prize.grant_amount());
}

// A video that breaks off says so, pays for nothing, and leaves the card to be paid for again.
TEST_F(ScratchCardJourney, AVideoThatBreaksOffSaysSoAndTheCardWaits) {
    ScratchCardDialog& card = OpenCard();
    const std::map<int, int> before = Holdings();
    // The phone's own ads, one of which fails as it shows.
    UseTheMediationsAds();
    StandIn<DesktopAdMediation>().DisplayError = AdErrorInfo{.Code = -1, .Message = "The ad broke off"};
    ASSERT_TRUE(ServiceLocator::Ads->IsRewardedVideoAvailable());
    TapOn("ScratchCardDialog/claimButton");
    EXPECT_EQ(VisibleText(WaitFor("AlertDialog/bodyText")), "The video didn't finish. Please try again in a moment.\n");
    TapOn("AlertDialog/okButton");
    EXPECT_FALSE(card.Surface().InputEnabled());
    EXPECT_TRUE(IsShowing("ScratchCardDialog/claimButton"));
    EXPECT_EQ(Holdings(), before);
    EXPECT_FALSE(card.WinningReward());
    EXPECT_TRUE(TookError("The ad broke off"));
}

// A phone's video may pay a moment after its screen has gone: a back key pressed as the game comes back neither closes
// the card under the video nor leaves the video watched for nothing.
TEST_F(ScratchCardJourney, ABackKeyAsTheVideoEndsLeavesTheCardToPayForIt) {
    ScratchCardDialog& card = OpenCard();
    const std::map<int, int> before = Holdings();
    UseTheMediationsAds();
    StandIn<DesktopAdMediation>().ShowsPlaceholders = false;
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }));
    TapOn("ScratchCardDialog/claimButton");
    EndTheVideoPressingBackAsItPays();

    ASSERT_TRUE(RunUntil([&] { return card.Surface().InputEnabled(); }));
    EXPECT_TRUE(IsShowing("ScratchCardDialog"));
    ASSERT_TRUE(card.WinningReward());
    _prize = card.WinningReward()->grant();
    EXPECT_EQ(Held(), before.at(_prize.grant_subject_id()) + _prize.grant_amount());
    PressBack();
    EXPECT_TRUE(IsShowing("ScratchCardDialog")) << "a claimed card closes only by being scratched";
    EXPECT_TRUE(TookError("Rewarded video closed"));
    EXPECT_TRUE(TookError("Rewarded video completed"));
}

// A card whose claim is tapped before any video is ready says so, draws nothing, and waits to be paid for.
TEST_F(ScratchCardJourney, AClaimWithNoVideoToShowSaysSoAndTheCardWaits) {
    Start();
    WrapErrors(ScratchCardDialog::Display(KnownETs::FeatureScratchCard));
    WaitFor("ScratchCardDialog");
    ScratchCardDialog& card = *FindView<ScratchCardDialog>();
    const std::map<int, int> before = Holdings();
    TapBeforeAnyVideo(WaitFor("ScratchCardDialog/claimButton"));
    EXPECT_FALSE(card.WinningReward());
    EXPECT_EQ(Holdings(), before);
}

} // namespace
} // namespace glimmer::test
