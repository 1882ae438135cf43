#include "base/GameTime.h"
#include "base/analytics/Attribution.h"
#include "commands/economy/ResourceCommands.h"
#include "content/KnownETs.h"
#include "content/rewards/Grants.h"
#include "monetization/piggybank/PiggyBankCommands.h"
#include "monetization/piggybank/PiggyBankManager.h"
#include "platform/store/DesktopStore.h"
#include "services/matches/Match.h"
#include "support/Finger.h"
#include "support/game/Duels.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"
#include "support/game/Rewards.h"
#include "support/game/Spoken.h"
#include "ui/matchend/MatchEndOverlay.h"
#include "ui/piggybank/PiggyBankDialogs.h"

namespace glimmer::test {
namespace {

using namespace testing;

class PiggyBankJourney : public JourneyTest {
protected:
    PiggyBankJourney() {
        KeepFeaturesOff({"piggy_bank"});
        SetVariant("piggy_bank", 1);
        // The daily tasks' pill would take the bank's place on the home tab.
        UseContent({R"({"entityTemplateId": "e_feature_daily_tasks", "components": {"feature": {"requirements":
            {"unlock": [{"requirementType": "Unachieveable"}]}}}})"});
        GivePlayer(R"({"playerStats": {"gamesPlayed": 20}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    }

    static std::string TextOf(std::string_view path) { return WaitFor(path).GetComponent<TextLabel>()->Text(); }
    static int Amount() { return Record().piggy_bank_state().amount(); }
    static int Gems() { return Player().GetCoins(GameTime::Now()); }

    /// Wins a duel, as the opponent gives up, and shows its end.
    static MatchEndOverlay& WinAndShowTheEnd() {
        const MatchPtr match = WinByConcession();
        // What the resolution of a won match shows; the overlay pays none of it.
        game::ResolvedMatchCommandResult rewards;
        *rewards.add_rewards() = MakeResourceGrant(KnownETs::ResourceTileUpgrade, 20);
        auto& overlay = AddOverlay<MatchEndOverlay>("UI/MatchEnd/MatchEndOverlay");
        overlay.Display(match, rewards);
        return overlay;
    }

    /// Wins a duel and collects its rewards on the match end.
    static void WinAndCollect() {
        MatchEndOverlay& overlay = WinAndShowTheEnd();
        TapOn("collectButton");
        ASSERT_TRUE(RunUntil([] { return IsShowing("piggyBankCelebration"); }));
        ASSERT_TRUE(RunUntil([] { return !IsShowing("piggyBankContainer") && IsShowing("rematchButton"); }));
        overlay.Hide();
    }

    std::vector<std::string> Celebrations() {
        std::vector<std::string> full;
        for (const StatsProperties& properties : _stats.Of(StatsAction::piggy_filling)) {
            full.push_back(GetAnalyticsValueString(properties.at(StatsProp::full)));
        }
        return full;
    }
};

TEST_F(PiggyBankJourney, EachWinDropsAFillUntilTheBankIsFullAndTheViewsStopAtItsCapacity) {
    Start();
    SkipFirstTimeMatches();
    // The first showing does not wait for the bank to be purchasable.
    ASSERT_TRUE(RunUntil([] { return IsShowing("PiggyBankDialog"); }));
    EXPECT_EQ(Record().flags().at(PiggyBankDialog::SeenFlag), 1);
    EXPECT_THAT(_stats.Of(StatsAction::piggy_view_ui),
                ElementsAre(Contains(Pair(StatsProp::trigger, StatValue("auto_popup")))));
    TapOn("PiggyBankDialog/closeButton");

    WinAndCollect();
    EXPECT_EQ(Amount(), 15);
    EXPECT_EQ(TextOf("piggyBankHudButton/coinAmountText"), "15");

    Run(FillPiggyBankCommand::Create({.Amount = 280})); // 295: below the capacity of 300
    WinAndCollect();
    WinAndCollect();
    EXPECT_EQ(Amount(), 325);
    EXPECT_THAT(Celebrations(), ElementsAre("True", "True", "False"));
    EXPECT_TRUE(IsShowing("piggyBankHudButton/fullBadge"));
    EXPECT_EQ(PiggyBankManager::PayoutGrant()->grant_amount(), 300);
}

// A level-up opens over the buttons, which are up once it closes and the bank fills.
TEST_F(PiggyBankJourney, AWinThatLevelsUpFillsTheBankClearOfTheButtonsAlreadyUp) {
    GivePlayer(R"({"flags": {"PiggyBankDialog_Seen": 1}})");
    Start();
    SkipFirstTimeMatches();
    const MatchPtr match = WinByConcession();
    Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::Xp, .Amount = 150, .Source = "test"}));
    game::ResolvedMatchCommandResult rewards;
    *rewards.add_rewards() = MakeResourceGrant(KnownETs::Xp, 40);
    AddOverlay<MatchEndOverlay>("UI/MatchEnd/MatchEndOverlay").Display(match, rewards);
    TapOn("collectButton");
    TapOn("LevelUpDialog/collectButton");
    ASSERT_TRUE(RunUntil([] { return IsShowing("piggyBankCelebration") && IsShowing("rematchButton"); }));

    const Rect pig = WaitFor("piggyBankCelebration/pig").WorldRect();
    const auto overlaps = [](const Rect& one, const Rect& other) {
        return one.Min.X < other.Max().X && other.Min.X < one.Max().X && one.Min.Y < other.Max().Y &&
               other.Min.Y < one.Max().Y;
    };
    for (const char* button :
         {"buttonsContainer", "dailyGoalsContainer", "bestWordContainer", "MatchEndOverlay/coinWidget"}) {
        if (IsShowing(button)) {
            EXPECT_FALSE(overlaps(pig, WaitFor(button).WorldRect())) << button;
        }
    }
    EXPECT_TRUE(Find("MatchEndOverlay")->WorldRect().Contains(pig.Center()));
}

TEST_F(PiggyBankJourney, TheBankPromptsAgainOnlyOnceItCanBeBoughtAndItsReminderIsDue) {
    GivePlayer(R"({"flags": {"PiggyBankDialog_Seen": 1}})");
    Start();
    SkipFirstTimeMatches();
    EXPECT_FALSE(PiggyBankDialog::ShouldAutoShow());
    Run(FillPiggyBankCommand::Create({.Amount = 150}));
    EXPECT_TRUE(PiggyBankDialog::ShouldAutoShow());

    WrapErrors(PiggyBankDialog::Display("carousel"));
    RunFor(1s);
    EXPECT_FALSE(PiggyBankDialog::ShouldAutoShow()) << "opening it restarts the reminder's wait";
    TapOn("PiggyBankDialog/closeButton");
    PassTime(86'400s);
    EXPECT_TRUE(PiggyBankDialog::ShouldAutoShow());
}

TEST_F(PiggyBankJourney, ABoughtBankPaysAtMostItsCapacityAndTheBanksGrowByTiersOfThree) {
    GivePlayer(R"({"flags": {"PiggyBankDialog_Seen": 1}})");
    Start();
    SkipFirstTimeMatches();
    DesktopStore& store = StandIn<DesktopStore>();
    Run(FillPiggyBankCommand::Create({.Amount = 315}));
    const int gems = Gems();

    TapOn("piggyBankHudButton/button");
    DoubleTapOn("PiggyBankDialog/purchaseButton"); // an impatient finger pays once
    TapOn("StorePurchaseSheet/buyButton");
    TapOn("IAPCelebrationDialog/clickCatch");
    TapOn("PiggyBankPurchasedDialog/okButton"); // the next bank is of tier 2
    EXPECT_EQ(store.Purchases.size(), 1u);
    EXPECT_EQ(Gems(), gems + 300);
    EXPECT_FALSE(Record().has_piggy_bank_state());
    EXPECT_EQ(Player().GetCounterValue(PiggyBankManager::PurchaseCounter), 1);
    EXPECT_FALSE(IsShowing("PiggyBankDialog"));

    // A cancelled purchase changes nothing.
    Run(FillPiggyBankCommand::Create({.Amount = 260}));
    store.ScriptedAnswers = {DesktopStore::Answer::Cancel};
    EXPECT_FALSE(Await(ServiceLocator::PiggyBank->Purchase()).Successful);
    EXPECT_EQ(Record().piggy_bank_state().amount(), 260);
    EXPECT_EQ(PiggyBankManager::GetTier(), 2);

    std::vector<int> tiers;
    for (int purchase = 0; purchase < 3; ++purchase) {
        Run(FillPiggyBankCommand::Create({.Amount = 800}));
        store.ScriptedAnswers = {DesktopStore::Answer::Succeed};
        EXPECT_TRUE(Await(ServiceLocator::PiggyBank->Purchase()).Successful);
        tiers.push_back(PiggyBankManager::GetTier());
    }
    EXPECT_THAT(tiers, ElementsAre(3, 1, 2));
    // Tier 2 paid 500 and tier 3 800, each its capacity, then tier 1 300.
    EXPECT_EQ(Gems(), gems + 300 + 500 + 800 + 300);
    EXPECT_TRUE(TookRevenue(AdjustEvent::purchase));
}

TEST_F(PiggyBankJourney, ACancelledSheetOrAStoreThatIsNotThereIsSaidSoAndTheBankStaysFull) {
    GivePlayer(R"({"flags": {"PiggyBankDialog_Seen": 1}})");
    DesktopStore& store = StandIn<DesktopStore>();
    store.InitFailure = StoreInitFailure::PurchasingUnavailable;
    Start();
    SkipFirstTimeMatches();
    EXPECT_TRUE(TookError("Failed to init Android IAP Manager"));
    Run(FillPiggyBankCommand::Create({.Amount = 315}));

    TapOn("piggyBankHudButton/button");
    TapOn("PiggyBankDialog/purchaseButton");
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), HasSubstr("The store is still waking up"));
    TapOn("AlertDialog/okButton");
    EXPECT_TRUE(store.Purchases.empty());

    // Once the store is there, a sheet that the player cancels is answered as the shop answers it.
    store.InitFailure.reset();
    Relaunch();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    TapOn("piggyBankHudButton/button");
    store.ScriptedAnswers = {DesktopStore::Answer::Cancel};
    TapOn("PiggyBankDialog/purchaseButton");
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), HasSubstr("Nothing was charged"));
    TapOn("AlertDialog/okButton");
    EXPECT_TRUE(IsShowing("PiggyBankDialog"));
    EXPECT_EQ(Record().piggy_bank_state().amount(), 315);
    EXPECT_EQ(PiggyBankManager::GetTier(), 1);
}

// A won match's end, once shown, does not show again: the fill that its collection drops is saved as the bank
// celebrates it, so that a crash a moment later does not take it back.
TEST_F(PiggyBankJourney, AWinsFillOutlivesACrashAMomentAfterTheBankCelebratesIt) {
    GivePlayer(R"({"flags": {"PiggyBankDialog_Seen": 1}})");
    Start();
    SkipFirstTimeMatches();
    WinAndShowTheEnd();
    SaveASecondAgo();

    TapOn("collectButton");
    ASSERT_TRUE(RunUntil([] { return IsShowing("piggyBankCelebration"); }));
    EXPECT_EQ(Amount(), 15);
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Amount(), 15);
}

// Nor is it lost by a player who leaves the game while the end still waits for its rewards to be collected.
TEST_F(PiggyBankJourney, AWinsFillIsKeptByAPlayerWhoLeavesBeforeCollectingTheRewards) {
    GivePlayer(R"({"flags": {"PiggyBankDialog_Seen": 1}})");
    Start();
    SkipFirstTimeMatches();
    SaveASecondAgo();
    WinAndShowTheEnd();
    ASSERT_TRUE(RunUntil([] { return IsShowing("collectButton"); }));
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Amount(), 15);
}

TEST_F(PiggyBankJourney, ABankBoughtJustBeforeAKillPaysAtTheNextStartWhatTheLivePurchasePays) {
    GivePlayer(R"({"flags": {"PiggyBankDialog_Seen": 1}})");
    Start();
    SkipFirstTimeMatches();
    DesktopStore& store = StandIn<DesktopStore>();
    Run(FillPiggyBankCommand::Create({.Amount = 315}));
    const int gems = Gems();
    // Long enough for the bank to be saved.
    RunFor(11s);

    TapOn("piggyBankHudButton/button");
    store.ScriptedAnswers = {DesktopStore::Answer::Lose};
    TapOn("PiggyBankDialog/purchaseButton");
    ASSERT_TRUE(RunUntil([&store] { return !store.Open().empty(); }));
    RunFor(1ms);
    Kill();

    Start();
    ASSERT_TRUE(RunUntil([&store] { return store.Open().empty(); }));
    // As the live purchase: the bank's gems up to its capacity, the next tier, an empty bank, the spend.
    EXPECT_EQ(Gems(), gems + 300);
    EXPECT_EQ(Player().GetCounterValue(PiggyBankManager::PurchaseCounter), 1);
    EXPECT_FALSE(Record().has_piggy_bank_state());
    EXPECT_EQ(Record().lifetime_spend_cents(), 299);
}

class PiggyBankLanguageJourney : public InEachLanguage<PiggyBankJourney> {};

// A duel won on its board, as the opponent gives up: its rewards, the bank that celebrates the fill as they are
// collected, and the buttons that follow.
TEST_P(PiggyBankLanguageJourney, AWonDuelsEndCelebratesTheFillAndLeavesItsButtons) {
    GivePlayer(R"({"flags": {"PiggyBankDialog_Seen": 1}})");
    Start();
    SkipFirstTimeMatches();
    const std::string id = ShowNewBotDuel();
    ASSERT_TRUE(WaitForOpenTurn());
    PlayTurnByTaps();
    ASSERT_TRUE(WaitForOpenTurn());
    const MatchPtr match = Duel(id);
    match->Conceded = true;
    match->ConcededBy = match->OpponentId();
    game::ResolvedMatchCommandResult rewards;
    *rewards.add_rewards() = MakeResourceGrant(KnownETs::ResourceTileUpgrade, 20);
    auto& overlay = AddOverlay<MatchEndOverlay>("UI/MatchEnd/MatchEndOverlay");
    overlay.Display(match, rewards);
    WaitFor("collectButton");
    RunFor(2s);
    Look("won-duel-rewards");
    ExpectRoomy(WaitFor("MatchEndOverlay"), "won-duel-rewards");

    TapOn("collectButton");
    ASSERT_TRUE(RunUntil([] { return IsShowing("piggyBankCelebration"); }));
    // The fill's gems on their way into the bank.
    RunFor(0.2s);
    Look("won-duel-piggy-bank");
    ExpectRoomy(WaitFor("MatchEndOverlay"), "won-duel-piggy-bank");
    EXPECT_EQ(Amount(), 15);
    EXPECT_EQ(TextOf("piggyBankCelebration/amountLabel"), "+" + FormatGrouped(Amount()));

    ASSERT_TRUE(RunUntil([] { return !IsShowing("piggyBankContainer") && IsShowing("rematchButton"); }));
    RunFor(1s);
    Look("won-duel-buttons");
    ExpectRoomy(WaitFor("MatchEndOverlay"), "won-duel-buttons");
    EXPECT_EQ(Amount(), 15);
}

INSTANTIATE_TEST_SUITE_P(Languages, PiggyBankLanguageJourney, testing::ValuesIn(GameLanguages), LanguageTestName);

} // namespace
} // namespace glimmer::test
