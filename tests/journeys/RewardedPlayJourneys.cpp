#include "app/Registry.h"
#include "base/GameTime.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "commands/admin/AdminCommand.h"
#include "commands/economy/ResourceCommands.h"
#include "common/Text.h"
#include "content/KnownETs.h"
#include "monetization/iap/IIAPManager.h"
#include "platform/Device.h"
#include "platform/store/DesktopStore.h"
#include "simulation/Enqueue.h"
#include "support/Finger.h"
#include "support/Labels.h"
#include "support/game/FakeDevice.h"
#include "support/game/GameScreen.h"
#include "support/game/RewardedPlay.h"
#include "ui/developer/PlayerTools.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/lobby/home/HomeOffers.h"
#include "ui/rewarded/RewardedDialogs.h"
#include "ui/rewarded/RewardedTab.h"
#include "ui/rewarded/RewardedWallet.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using backend::Fault;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::Optional;

// The offers of this game in the programme (config/rewarded.json) and of its content.
constexpr int64_t FirstPurchaseOffer = 9802; // 100 pennies at least, worth $1.00
constexpr int64_t BigPurchaseOffer = 9803;   // 500 pennies at least, worth $5.00
constexpr int64_t DuelsOffer = 9804;         // 1999 coins, at 10 a penny
constexpr int64_t LevelOffer = 9801;         // level 10, worth $0.50
constexpr int64_t FirstBarOffer = 9811;      // the first progressive bar, worth $0.25
constexpr int64_t NextBarOffer = 9812;       // the progressive bars after it, worth $0.50

class RewardedPlayJourney : public RewardedPlayTest {
protected:
    using RewardedPlayTest::RewardedPlayTest;

    /// The first start sets the programme up beside the loading, and remembers that it did.
    void StartInTheProgrammeOnce() {
        StartInTheProgramme();
        ASSERT_TRUE(RunUntil([] { return Record().rewarded_user_ever_init(); }));
    }

    static int Balance() { return RewardedPlayManager::ActiveUser()->USDPenniesBalance(); }

    static void GainExperience(int points) {
        ASSERT_TRUE(Await(Enqueue(GrantResourceCommand::Create(
                              {.ResourceEtid = KnownETs::Xp, .Amount = points, .Source = "test"})))
                        .successful());
    }

    static std::vector<int> Celebrated() {
        std::vector<int> offers;
        for (const auto& [offer, celebrated] : Record().rewarded_offers_celebrated()) {
            if (celebrated) {
                offers.push_back(offer);
            }
        }
        std::ranges::sort(offers);
        return offers;
    }

    /// How many times the service paid for an offer.
    static int64_t PaymentsFor(int64_t offerId) {
        return std::ranges::count(RewardedPlayManager::ActiveUser()->USDPenniesGrantsHistory,
                                  fmt::format("offer_{}", offerId), &USDPenniesGrant::GrantSource);
    }

    /// The bars' events that wait in the save for their showing.
    static int Queued() { return Record().rewarded_progressive_queued_events_size(); }

    static bool Completed(int64_t offerId) {
        const auto* progress = RewardedPlayManager::ActiveUser()->ProgressionOf(1);
        return progress && progress->CompletedOffers.contains(offerId);
    }

    /// Taps through the celebrations of a purchase, and gives the titles that they showed in turn.
    static std::vector<std::string> CelebrationsOf(int usdPennies) {
        const Task<> celebrating = Manager().TryCelebrateIap(usdPennies);
        std::vector<std::string> shown;
        while (RunUntil(
            [&] { return IsShowing("RewardedAppOfferCelebrateDialog/okButton") || celebrating.IsCompleted(); })) {
            if (celebrating.IsCompleted()) {
                break;
            }
            shown.push_back(FindView<RewardedAppOfferCelebrateDialog>()
                                ? VisibleText(*FindView<RewardedAppOfferCelebrateDialog>())
                                : "");
            TapOn("RewardedAppOfferCelebrateDialog/okButton");
            RunFor(1s);
        }
        return shown;
    }

    static void OpenTab() {
        TapOn("RewardedAppHUDButton");
        WaitFor("RewardedAppTabDialog/cashOutButton");
        RunFor(1s);
    }

    /// Orders a choice of the tab's cash-out panel, in the name and to the address kept from the last order, or Ann's.
    static void Order(int choice) {
        TapOn("RewardedAppTabDialog/cashOutButton");
        WaitFor("RewardedAppTabDialog/cashoutContainer");
        TapOn(*FindAll("RewardedAppCashOutProductView").at(choice));
        if (Record().rewarded_app_email().empty()) {
            TypeInto("RewardedAppCashoutDialog/nameInput", "Ann Able");
            TypeInto("RewardedAppCashoutDialog/emailInput01", "ann@example.com");
        }
        TypeInto("RewardedAppCashoutDialog/emailInput02", "ann@example.com");
        TapOn("RewardedAppCashoutDialog/cashoutButton");
    }
};

// A developer clears every experiment override with the overrides tool: the programme's are cleared on its service
// as well as the player's, where an override that the programme held stayed in force after the restart.
TEST_F(RewardedPlayJourney, TheOverridesToolClearsThoseThatTheProgrammeHolds) {
    UseDeveloperBuild();
    StartInTheProgramme();
    ASSERT_TRUE(Await(Manager().DevSetExperimentOverrides({{"progressive_ltv", 1}})));
    ASSERT_TRUE(Manager().IsProgressiveLtv());

    WrapErrors(ExperimentOverridesDialog::Display());
    TapOn(WaitFor("ExperimentOverridesDialog/Clear all"));
    RunFor(0.1s);
    WaitUntilLoaded();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::RewardedPlay && Manager().InitSuccess(); }));
    EXPECT_THAT(RewardedPlayManager::ActiveUser()->ExperimentOverrides, testing::IsEmpty());
    EXPECT_TRUE(Record().experiment_overrides().empty());
}

TEST_F(RewardedPlayJourney, TheProgressiveTabIsAsTallAsItsBarAndItsCashOutPanelAsItsChoices) {
    StartInTheProgrammeOnce();
    ASSERT_TRUE(Await(RewardedPlayManager::DevMarkOfferCompleted(BigPurchaseOffer)));
    ASSERT_TRUE(Await(Manager().DevSetExperimentOverrides({{"progressive_ltv", 1}})));
    OpenTab();
    const Ref<RewardedTabContent> tab = FindView<RewardedTabContent>();
    ASSERT_TRUE(tab);
    EXPECT_FALSE(IsShowing("RewardedAppTabDialog/offersContainer"));
    const auto bottomOf = [](const GameObject& part) { return part.WorldRect().Min.Y; };
    EXPECT_NEAR(bottomOf(*tab), bottomOf(WaitFor("RewardedAppTabDialog/progressiveLtvContainer")), 1)
        << "no room is left empty below the bar";

    TapOn("RewardedAppTabDialog/cashOutButton");
    RunFor(0.5s);
    const GameObject& panel = WaitFor("RewardedAppTabDialog/cashoutContainer");
    const auto choices = FindAll("RewardedAppCashOutProductView");
    ASSERT_EQ(choices.size(), 4);
    EXPECT_GT(bottomOf(*choices.back()), bottomOf(panel)) << "the panel holds its last choice";
    EXPECT_LT(bottomOf(*choices.back()) - bottomOf(panel), 100) << "and ends below it";
    EXPECT_NEAR(bottomOf(*tab), bottomOf(panel), 1);
}

/// Of the cash-out panel's choices: two gift cards, the card of one's choice and the donation.
constexpr int CardOfOnesChoice = 2;

TEST_F(RewardedPlayJourney, A499CentPurchaseCelebratesTheFirstPurchaseOfferOnly) {
    StartInTheProgrammeOnce();
    const std::vector<std::string> shown = CelebrationsOf(499);

    ASSERT_EQ(shown.size(), 1);
    EXPECT_THAT(shown[0], HasSubstr("Make your first purchase"));
    EXPECT_THAT(shown[0], HasSubstr("$1.00"));
    EXPECT_THAT(Celebrated(), ElementsAre(FirstPurchaseOffer));
    EXPECT_TRUE(Completed(FirstPurchaseOffer));
    EXPECT_FALSE(Completed(BigPurchaseOffer));
    EXPECT_EQ(Balance(), 100);
    EXPECT_EQ(_stats.Of(StatsAction::gp_claim_milestone).size(), 1);

    // The same purchase again finds its offer celebrated.
    EXPECT_TRUE(CelebrationsOf(499).empty());
    EXPECT_EQ(Balance(), 100);
}

TEST_F(RewardedPlayJourney, A500CentPurchaseCelebratesBothPurchaseOffersInContentOrder) {
    StartInTheProgrammeOnce();
    const std::vector<std::string> shown = CelebrationsOf(500);

    ASSERT_EQ(shown.size(), 2);
    EXPECT_THAT(shown[0], HasSubstr("Make your first purchase"));
    EXPECT_THAT(shown[1], HasSubstr("Make a $5 purchase"));
    EXPECT_THAT(Celebrated(), ElementsAre(FirstPurchaseOffer, BigPurchaseOffer));
    EXPECT_EQ(Balance(), 100 + 500);
}

/// Players in the programme who buy the $4.99 pack of gems.
class RewardedPurchaseJourney : public RewardedPlayJourney {
protected:
    static constexpr int SmallGems = 600001;

    static Task<PurchaseResult> BuySmallGems(DesktopStore::Answer answer) {
        EXPECT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
        StandIn<DesktopStore>().ScriptedAnswers = {answer};
        return ServiceLocator::IapManager->PurchaseConsumable(
            *ServiceLocator::IapManager->GetPurchaseableItem(SmallGems), "shop");
    }

    static int OwedCelebrations() {
        return static_cast<int>(std::ranges::count_if(Record().pending_deeds(), [](const game::PendingDeed& deed) {
            return deed.subject().starts_with("PurchaseCelebration");
        }));
    }

    /// Starts again, and taps through the one celebration that the start owes.
    void StartAndSeeTheFirstPurchaseCelebrated() {
        Start();
        WaitFor("RewardedAppOfferCelebrateDialog/okButton");
        EXPECT_THAT(VisibleText(*FindView<RewardedAppOfferCelebrateDialog>()), HasSubstr("Make your first purchase"));
        TapOn("RewardedAppOfferCelebrateDialog/okButton");
        ASSERT_TRUE(RunUntil([] { return OwedCelebrations() == 0; }));
        EXPECT_THAT(Celebrated(), ElementsAre(FirstPurchaseOffer));
        EXPECT_EQ(Balance(), 100);
    }
};

TEST_F(RewardedPurchaseJourney, APurchaseThatTheStoreDeliversAtTheNextStartCelebratesItsOffer) {
    StartInTheProgrammeOnce();
    WrapErrors(BuySmallGems(DesktopStore::Answer::Lose));
    RunFor(1s);
    ASSERT_EQ(StandIn<DesktopStore>().Open().size(), 1);
    Kill();

    StartAndSeeTheFirstPurchaseCelebrated();
    EXPECT_TRUE(StandIn<DesktopStore>().Open().empty());
}

TEST_F(RewardedPurchaseJourney, PurchasesBookedAMillisecondBeforeAKillCelebrateTheirOfferOnceAtTheNextStart) {
    StartInTheProgrammeOnce();
    // The programme does not hear of the purchases before the kill. The second owes nothing that the first does not.
    Backend().InjectFault("Action=DirectCompleteOffer", Fault::Fail, 8);
    ASSERT_TRUE(Await(BuySmallGems(DesktopStore::Answer::Succeed)).Successful);
    ASSERT_TRUE(Await(BuySmallGems(DesktopStore::Answer::Succeed)).Successful);
    EXPECT_EQ(OwedCelebrations(), 1);
    KillAMillisecondLater();
    Backend().ClearFaults();

    StartAndSeeTheFirstPurchaseCelebrated();
    EXPECT_EQ(Player().GetCounterValue("purchased_e_iap_gems_small"), 2);
}

TEST_F(RewardedPurchaseJourney, APurchaseWhoseCompletionTheProgrammeLeftUnansweredIsCelebratedAtTheNextStart) {
    StartInTheProgrammeOnce();
    Backend().InjectFault("Action=DirectCompleteOffer", Fault::Fail, 4);
    ASSERT_TRUE(Await(BuySmallGems(DesktopStore::Answer::Succeed)).Successful);
    RunFor(30s);
    EXPECT_TRUE(TookError("after 3 attempts"));
    EXPECT_EQ(Balance(), 0);
    EXPECT_EQ(OwedCelebrations(), 1) << "kept for the next attempt";
    Backend().ClearFaults();
    Quit();

    StartAndSeeTheFirstPurchaseCelebrated();
}

TEST_F(RewardedPlayJourney, ALevelCelebratesItsOfferOnceEvenWhenAskedTwiceAtOnce) {
    StartInTheProgrammeOnce();
    const Task<> first = Manager().TryCelebrateLevelUp(10);
    const Task<> second = Manager().TryCelebrateLevelUp(10);
    WaitFor("RewardedAppOfferCelebrateDialog/okButton");
    EXPECT_THAT(VisibleText(*FindView<RewardedAppOfferCelebrateDialog>()), HasSubstr("Reach level 10"));
    TapOn("RewardedAppOfferCelebrateDialog/okButton");
    ASSERT_TRUE(RunUntil([&] { return first.IsCompleted() && second.IsCompleted(); }));
    RunFor(1s);
    EXPECT_FALSE(IsShowing("RewardedAppOfferCelebrateDialog"));
    EXPECT_THAT(Celebrated(), ElementsAre(LevelOffer));
    EXPECT_EQ(Balance(), 50);
    EXPECT_EQ(_stats.Of(StatsAction::gp_claim_milestone).size(), 1);
}

/// A player in the programme one level short of its level offer's, with ten points of experience to go.
class RewardedLevelJourney : public RewardedPlayJourney {
protected:
    RewardedLevelJourney() {
        GivePlayer(R"({"levelState": {"92699": {"levelIndex": 8, "seenLevelIndex": 8, "xpInLevel": 190}}})");
    }

    /// Starts with the programme's set-up refused, and reaches the level of its level offer. The progressive bars,
    /// which the programme turns on for a new player, would take the place of the level offers, and are kept off.
    void ReachTheOffersLevelUnanswered() {
        UseContent({R"({"entityTemplateId": "e_feature_rewarded_app", "components": {"rewardedApp": {
            "progressiveLtvFeatureRequirements": [{"requirementType": "Unachieveable"}]}}})"});
        InjectFault("/Rewarded", Fault::Refuse);
        Start();
        RunFor(20s);
        ASSERT_FALSE(Manager().InitSuccess());
        GainExperience(10);
        ASSERT_EQ(Player().PlayerLevel(), 10);
    }

    /// Taps through the level offer's celebration and sees it paid.
    static void CelebrateTheLevelOffer() {
        WaitFor("RewardedAppOfferCelebrateDialog/okButton");
        EXPECT_THAT(VisibleText(*FindView<RewardedAppOfferCelebrateDialog>()), HasSubstr("Reach level 10"));
        TapOn("RewardedAppOfferCelebrateDialog/okButton");
        ASSERT_TRUE(RunUntil([] { return Balance() == 50; }));
        EXPECT_THAT(Celebrated(), ElementsAre(LevelOffer));
    }
};

TEST_F(RewardedLevelJourney, ReachingTheLevelOfAnOfferCelebratesAndPaysIt) {
    StartInTheProgrammeOnce();
    ASSERT_EQ(Player().PlayerLevel(), 9);
    GainExperience(10);
    ASSERT_EQ(Player().PlayerLevel(), 10);
    CelebrateTheLevelOffer();

    // The next level has no offer.
    GainExperience(220);
    ASSERT_EQ(Player().PlayerLevel(), 11);
    RunFor(2s);
    EXPECT_FALSE(IsShowing("RewardedAppOfferCelebrateDialog"));
    EXPECT_EQ(Balance(), 50);
}

TEST_F(RewardedLevelJourney, AGainThatClimbsPastTheLevelOfAnOfferCelebratesItOnTheWay) {
    StartInTheProgrammeOnce();
    GainExperience(10 + 220);
    ASSERT_EQ(Player().PlayerLevel(), 11);
    CelebrateTheLevelOffer();
}

// A level reached while the programme has not been set up waits for the set-up's answer: the level's offer is then
// celebrated and paid, once, where the level was never looked at again. The first set-up is refused, and the one that
// the turn of the day brings answers; a stepped frame never begins while an answer is held.
TEST_F(RewardedLevelJourney, ALevelReachedBeforeTheProgrammeAnsweredIsCelebratedOnceItAnswers) {
    ASSERT_NO_FATAL_FAILURE(ReachTheOffersLevelUnanswered());
    RunFor(2s);
    EXPECT_FALSE(IsShowing("RewardedAppOfferCelebrateDialog")) << "nothing to look at yet";

    ClearFaults();
    const DateTime tomorrow = GameTime::Now().Date().AddDays(1).AddHours(12);
    PassTime(Seconds((tomorrow - GameTime::Now()).TotalSeconds()));
    ASSERT_TRUE(RunUntil([] { return Manager().InitSuccess(); }, 60s));
    CelebrateTheLevelOffer();
    RunFor(2s);
    EXPECT_FALSE(IsShowing("RewardedAppOfferCelebrateDialog")) << "once";
    EXPECT_EQ(Balance(), 50);
}

// A level reached before the programme answered waits in the save too: after a crash, the set-up of a later start
// looks at it, where each start took the levels that the player held as looked at.
TEST_F(RewardedLevelJourney, ALevelReachedBeforeACrashIsCelebratedWhenALaterSetUpAnswers) {
    ASSERT_NO_FATAL_FAILURE(ReachTheOffersLevelUnanswered());
    RunFor(11s);
    KillAMillisecondLater();

    ClearFaults();
    Start();
    ASSERT_EQ(Player().PlayerLevel(), 10);
    ASSERT_TRUE(RunUntil([] { return Manager().InitSuccess(); }, 60s));
    CelebrateTheLevelOffer();
}

TEST_F(RewardedPlayJourney, UnderLtvPayoutsNothingIsCelebrated) {
    StartInTheProgrammeOnce();
    ASSERT_TRUE(Await(Manager().DevSetExperimentOverrides({{"ltv_based_payouts", 1}})));
    EXPECT_TRUE(CelebrationsOf(500).empty());
    EXPECT_FALSE(Await(Manager().ForceCompleteAndCelebrateOffer({.OfferId = LevelOffer})));
    EXPECT_TRUE(Celebrated().empty());
    EXPECT_EQ(Balance(), 0);
}

// A programme that did not answer at the start is asked again when the day turns, as a start the next day would be:
// the game left open overnight then has its button and its tab.
TEST_F(RewardedPlayJourney, AProgrammeThatMissedTheStartIsSetUpWhenTheDayTurns) {
    InjectFault("/Rewarded", Fault::Refuse);
    Start();
    RunFor(20s);
    ASSERT_FALSE(Manager().InitSuccess());
    EXPECT_FALSE(IsShowing("RewardedAppHUDButton"));

    ClearFaults();
    const DateTime tomorrow = GameTime::Now().Date().AddDays(1).AddHours(12);
    PassTime(Seconds((tomorrow - GameTime::Now()).TotalSeconds()));
    ASSERT_TRUE(RunUntil([] { return Manager().InitSuccess(); }, 60s));
    ASSERT_TRUE(RunUntil([] { return Record().rewarded_user_ever_init(); }));
    OpenTab();
    EXPECT_THAT(VisibleText(*FindView<RewardedAppTabDialog>()), HasSubstr("Your balance\n💵\n$0.00\n"));
}

// A tab without offers to list says so, rather than leaving the player under a heading with nothing below it.
TEST_F(RewardedPlayJourney, ATabWithoutOffersSaysThatThereAreNoneForNow) {
    StartInTheProgrammeOnce();
    OpenTab();
    EXPECT_THAT(VisibleText(*FindView<RewardedAppTabDialog>()), HasSubstr("Win 5 duels"));
    EXPECT_FALSE(IsShowing("RewardedAppTabDialog/offersEmpty"));
    // A row tells a developer the advertising id that the programme knows the device by.
    ASSERT_FALSE(Device::Current().AdvertisingId().empty());
    EXPECT_EQ(FindView<RewardedTabContentOfferCellView>()->GetTestAdvertisingId(), Device::Current().AdvertisingId());
    PressBack();
    ASSERT_TRUE(RunUntil([] { return !IsShowing("RewardedAppTabDialog"); }));

    // The payouts that follow what a player is worth to the game list no offers.
    ASSERT_TRUE(Await(Manager().DevSetExperimentOverrides({{"ltv_based_payouts", 1}, {"progressive_ltv", 0}})));
    OpenTab();
    EXPECT_EQ(VisibleText(WaitFor("RewardedAppTabDialog/offersEmpty")), "No offers right now. Check back soon!\n");
    EXPECT_THAT(VisibleText(*FindView<RewardedAppTabDialog>()), Not(HasSubstr("Win 5 duels")));
}

TEST_F(RewardedPlayJourney, AFullBarShowsItsNoticeThenPaysAndTheQueueEmpties) {
    StartInTheProgrammeOnce();
    // The bars' offers are the programme's only in its progressive variant.
    ASSERT_TRUE(Await(Manager().DevSetExperimentOverrides({{"progressive_ltv", 1}})));
    ASSERT_TRUE(Manager().IsProgressiveLtv());
    game::ModelEvent step;
    step.mutable_rewarded_progressive_ltv_incremented()->set_progress_fill_before(0.5f);
    step.mutable_rewarded_progressive_ltv_incremented()->set_progress_fill_now(1.0f);
    step.mutable_rewarded_progressive_ltv_incremented()->set_reward_usd_pennies(25);
    game::ModelEvent full;
    full.mutable_rewarded_progressive_ltv_completed()->set_offer_completed(FirstBarOffer);
    full.mutable_rewarded_progressive_ltv_completed()->set_reward_usd_pennies(25);
    full.mutable_rewarded_progressive_ltv_completed()->set_next_reward_usd_pennies(50);
    *Record().add_rewarded_progressive_queued_events() = step;
    *Record().add_rewarded_progressive_queued_events() = full;

    const Task<> flush = Manager().FlushRewardedProgressiveQueuedEvents();
    WaitFor("RewardedProgressiveLtvNotificationDialog/notifContainer");
    WaitFor("RewardedProgressiveLtvRewardDialog/claimButton");
    EXPECT_FALSE(IsShowing("RewardedProgressiveLtvNotificationDialog/notifContainer"));
    EXPECT_EQ(Balance(), 25);
    TapOn("RewardedProgressiveLtvRewardDialog/claimButton");
    TapOn("RewardedProgressiveLtvRewardDialog/doneButton");
    ASSERT_TRUE(RunUntil([&] { return flush.IsCompleted(); }));
    EXPECT_EQ(Record().rewarded_progressive_queued_events_size(), 0);
    // A bar's completion is not a celebrated offer.
    EXPECT_TRUE(Celebrated().empty());
}

/// A player in the programme's progressive variant whose first bar is one played turn short of full.
class RewardedBarByTurnsJourney : public RewardedPlayJourney {
protected:
    void StartWithTheBarNearlyFull() {
        StartInTheProgrammeOnce();
        ASSERT_TRUE(Await(Manager().DevSetExperimentOverrides({{"progressive_ltv", 1}})));
        ASSERT_TRUE(
            Await(Enqueue(AdminCommand::DevAction({.Name = "IncrementRewardedProgressiveLtvBar"}))).successful());
        ASSERT_EQ(Record().rewarded_progressive_ltv_bar_segment_index(), 7);
        ASSERT_EQ(Queued(), 0);
    }

    /// Plays the turn that fills the bar; the game shows nothing of it.
    static void FillTheBarInAGame() {
        ShowNewBotDuel();
        PlayTurnByTaps();
        ASSERT_EQ(Queued(), 2) << "the last segment's notice and the full bar";
        RunFor(3s);
        EXPECT_FALSE(IsShowing("RewardedProgressiveLtvNotificationDialog"));
        EXPECT_FALSE(IsShowing("RewardedProgressiveLtvRewardDialog"));
        EXPECT_EQ(Balance(), 0);
    }

    /// Back in the lobby, the notice, then the reward, whose amount it gives.
    static std::string ReturnToTheReward() {
        WaitForOpenTurn();
        TapOn("GameScreenView/backButton");
        WaitFor("RewardedProgressiveLtvNotificationDialog/notifContainer");
        return Trim(VisibleText(WaitFor("RewardedProgressiveLtvRewardDialog/currentRewardText")));
    }

    /// Claims the reward that shows and checks that the bar was paid once and leaves nothing for the next return.
    void ClaimTheOnlyReward() {
        TapOn("RewardedProgressiveLtvRewardDialog/claimButton");
        TapOn("RewardedProgressiveLtvRewardDialog/doneButton");
        ASSERT_TRUE(RunUntil([] { return Queued() == 0; }));
        EXPECT_EQ(PaymentsFor(FirstBarOffer), 1);
        EXPECT_EQ(Balance(), 25);
        ExpectNoBarAtTheNextReturn();
    }

    /// In a game, where nothing of the bar shows.
    static void ExpectTheGameLeftAlone() {
        ASSERT_TRUE(WaitForOpenTurn());
        PlayTurnByTaps();
        RunFor(5s);
        EXPECT_TRUE(GameScreenView::Active());
        EXPECT_FALSE(IsShowing("RewardedProgressiveLtvNotificationDialog"));
        EXPECT_FALSE(IsShowing("RewardedProgressiveLtvRewardDialog"));
        EXPECT_EQ(Queued(), 2) << "kept for the next showing";
    }

    void KillAMillisecondAfterTheClaim(bool passEnded) {
        StartWithTheBarNearlyFull();
        FillTheBarInAGame();
        ASSERT_EQ(ReturnToTheReward(), "$0.25");
        SaveASecondAgo();
        TapOn("RewardedProgressiveLtvRewardDialog/claimButton");
        if (passEnded) {
            TapOn("RewardedProgressiveLtvRewardDialog/doneButton");
            ASSERT_TRUE(RunUntil([] { return Queued() == 0; }));
        }
        KillAMillisecondLater();

        Start();
        ASSERT_TRUE(RunUntil([] { return ServiceLocator::RewardedPlay && Manager().InitSuccess(); }));
        EXPECT_EQ(Queued(), 0) << "the notice and the full bar left the queue as the reward showed";
        RunFor(5s);
        EXPECT_FALSE(IsShowing("RewardedProgressiveLtvNotificationDialog"));
        EXPECT_FALSE(IsShowing("RewardedProgressiveLtvRewardDialog"));
        EXPECT_EQ(PaymentsFor(FirstBarOffer), 1);
        EXPECT_EQ(Balance(), 25);
        ExpectNoBarAtTheNextReturn();
    }

    /// A return from a game after which the lobby shows no bar.
    static void ExpectNoBarAtTheNextReturn() {
        ShowNewBotDuel();
        TapOn("GameScreenView/backButton");
        ASSERT_TRUE(RunUntil([] { return IsShowing("LobbyScreenView"); }));
        RunFor(5s);
        EXPECT_FALSE(IsShowing("RewardedProgressiveLtvNotificationDialog"));
        EXPECT_FALSE(IsShowing("RewardedProgressiveLtvRewardDialog"));
    }
};

TEST_F(RewardedBarByTurnsJourney, TheTurnThatFillsABarHasItShownAndPaidAtTheReturnToTheLobby) {
    StartWithTheBarNearlyFull();
    FillTheBarInAGame();
    EXPECT_EQ(ReturnToTheReward(), "$0.25");
    EXPECT_EQ(Balance(), 25) << "the bar's offer is completed before its reward shows";
    TapOn("RewardedProgressiveLtvRewardDialog/claimButton");
    TapOn("RewardedProgressiveLtvRewardDialog/doneButton");
    ASSERT_TRUE(RunUntil([] { return Queued() == 0; }));
    EXPECT_EQ(PaymentsFor(FirstBarOffer), 1);
    EXPECT_TRUE(Completed(FirstBarOffer));
    EXPECT_EQ(Record().rewarded_progressive_ltv_bar_index(), 1) << "the next bar fills from here";
    ExpectNoBarAtTheNextReturn();
    EXPECT_EQ(Balance(), 25);
}

// A kill a moment after the reward was claimed, or after its pass ended, neither pays the bar again nor shows its
// reward again.
TEST_F(RewardedBarByTurnsJourney, AKillAMillisecondAfterTheClaimNeitherPaysNorShowsTheRewardAgain) {
    KillAMillisecondAfterTheClaim(/*passEnded=*/false);
}

TEST_F(RewardedBarByTurnsJourney, AKillAMillisecondAfterThePassEndedShowsNothingAgain) {
    KillAMillisecondAfterTheClaim(/*passEnded=*/true);
}

// The lobby asks the service to complete the bar and stays free meanwhile: a player who goes on into a game plays there
// undisturbed, and the bar that the service paid in the meantime shows its reward at the next return, paid once.
TEST_F(RewardedBarByTurnsJourney, ABarWhoseCompletionIsAnsweredOnceThePlayerIsInAGameShowsAtTheNextReturn) {
    StartWithTheBarNearlyFull();
    FillTheBarInAGame();
    ASSERT_TRUE(WaitForOpenTurn());
    GoHomeAndOnWhileHeld("Action=DirectCompleteOffer");
    ASSERT_TRUE(RunUntil([] { return Completed(FirstBarOffer); })) << "the answer came while the player played";
    EXPECT_EQ(Balance(), 25);
    ExpectTheGameLeftAlone();

    ASSERT_TRUE(WaitForOpenTurn());
    TapOn("GameScreenView/backButton");
    EXPECT_EQ(Trim(VisibleText(WaitFor("RewardedProgressiveLtvRewardDialog/currentRewardText"))), "$0.25");
    ClaimTheOnlyReward();
}

// A completion that is never answered holds nothing: the lobby takes taps at once, the request's time-out and retries
// end the pass unseen, and the bar, which the service may have paid, shows once at the next return.
TEST_F(RewardedBarByTurnsJourney, ACompletionThatIsNeverAnsweredLeavesTheLobbyFreeAndTheBarForTheNextReturn) {
    StartWithTheBarNearlyFull();
    FillTheBarInAGame();
    const std::string Completion = "Action=DirectCompleteOffer";
    // The first attempt is carried out and its answer never comes; the retries do not arrive.
    Backend().InjectFault(Completion, Fault::HoldAnswer, 1);
    Backend().InjectFault(Completion, Fault::Fail);
    const int asked = Backend().RequestCount(Completion);
    const auto held = [&] { return std::min(Backend().RequestCount(Completion) - asked, 1); };
    ASSERT_TRUE(WaitForOpenTurn());
    TapWithoutAFrame(*Find("GameScreenView/backButton"));
    RunFramesWhileHeld(10s, held);
    ASSERT_EQ(held(), 1) << "the lobby asks the service";
    EXPECT_TRUE(CanTouch(*Find("HomeTabContent/newGameButton")));
    EXPECT_FALSE(IsShowing("LoadingScreen/group"));
    TapWithoutAFrame(*Find("HomeTabContent/newGameButton"));
    RunFramesWhileHeld(3s, held);
    ASSERT_TRUE(GameScreenView::Active());

    ASSERT_TRUE(RunUntil([&] { return Backend().RequestCount(Completion) - asked == 4; }, 300s));
    RunFor(1s);
    EXPECT_TRUE(TookError("after 3 attempts"));
    ExpectTheGameLeftAlone();
    EXPECT_FALSE(Completed(FirstBarOffer)) << "the game has not heard";

    Backend().ClearFaults();
    ASSERT_TRUE(WaitForOpenTurn());
    TapOn("GameScreenView/backButton");
    EXPECT_EQ(Trim(VisibleText(WaitFor("RewardedProgressiveLtvRewardDialog/currentRewardText"))), "$0.25");
    ClaimTheOnlyReward();
}

/// A player whose last turns filled the first progressive bar and then the second, in the programme's progressive
/// variant. The queue is in the save, as the turns leave it until a flush has shown it.
class RewardedBarsJourney : public RewardedPlayJourney {
protected:
    RewardedBarsJourney() {
        // The lobby shows the bars by itself on its next showing; the tests of the flush drive it themselves.
        Registry::InstallFeatures();
        _lobbysPass = HomeAutoDialogs.Withdraw(LobbysPass);
        GivePlayer(R"({"rewardedProgressiveQueuedEvents": [
            {"rewardedProgressiveLtvIncremented":
                {"progressFillBefore": 0.875, "progressFillNow": 1, "rewardUsdPennies": 25}},
            {"rewardedProgressiveLtvCompleted":
                {"offerCompleted": "9811", "rewardUsdPennies": 25, "nextRewardUsdPennies": 50}},
            {"rewardedProgressiveLtvIncremented":
                {"progressFillBefore": 0.75, "progressFillNow": 1, "rewardUsdPennies": 50}},
            {"rewardedProgressiveLtvCompleted":
                {"offerCompleted": "9812", "rewardUsdPennies": 50, "nextRewardUsdPennies": 50}}]})");
    }

    void StartWithTheBars() {
        StartInTheProgrammeOnce();
        ASSERT_TRUE(Await(Manager().DevSetExperimentOverrides({{"progressive_ltv", 1}})));
        ASSERT_TRUE(Manager().IsProgressiveLtv());
    }

    /// Flushes the queue, claiming each bar's reward, and gives the rewards that the dialogs showed in turn. Stops at
    /// the first reward shown when `claim` is false.
    static std::vector<std::string> FlushShowing(bool claim = true) {
        const Task<> flush = Manager().FlushRewardedProgressiveQueuedEvents();
        std::vector<std::string> shown;
        while (RunUntil([&] {
                   return IsShowing("RewardedProgressiveLtvRewardDialog/claimButton") || flush.IsCompleted();
               }) &&
               !flush.IsCompleted()) {
            shown.push_back(Trim(VisibleText(WaitFor("RewardedProgressiveLtvRewardDialog/currentRewardText"))));
            if (!claim) {
                break;
            }
            TapOn("RewardedProgressiveLtvRewardDialog/claimButton");
            TapOn("RewardedProgressiveLtvRewardDialog/doneButton");
            RunFor(1s);
        }
        return shown;
    }

    ~RewardedBarsJourney() override { LetTheLobbyShowTheBars(); }

    void LetTheLobbyShowTheBars() {
        if (_lobbysPass) {
            HomeAutoDialogs.Offer(LobbysPass, *std::exchange(_lobbysPass, std::nullopt));
        }
    }

private:
    static constexpr std::string_view LobbysPass = "RewardedBars";
    std::optional<HomeAutoDialog> _lobbysPass;
};

TEST_F(RewardedBarsJourney, TheLobbyShowsAndPaysTheBarsThatTurnsFilled) {
    LetTheLobbyShowTheBars();
    StartWithTheBars();
    std::vector<std::string> shown;
    // The wallet of each reward, before and after its claim: the bars' completions all reached the service before the
    // first reward showed, and each reward counts only its own bar in.
    std::vector<std::string> wallets;
    const auto wallet = [] {
        const std::string shown = Trim(VisibleText(WaitFor("RewardedProgressiveLtvRewardDialog/walletWidget")));
        return shown.substr(shown.rfind('\n') + 1);
    };
    // Each step leaves the queue as it shows, so the last reward shows once the queue is empty.
    while (RunUntil([] { return IsShowing("RewardedProgressiveLtvRewardDialog/claimButton"); }, 10s)) {
        shown.push_back(Trim(VisibleText(WaitFor("RewardedProgressiveLtvRewardDialog/currentRewardText"))));
        RunFor(1s);
        SaveJourneyPicture(fmt::format("lobby-bar-{}", shown.size()));
        wallets.push_back(wallet());
        TapOn("RewardedProgressiveLtvRewardDialog/claimButton");
        RunFor(1s);
        wallets.push_back(wallet());
        TapOn("RewardedProgressiveLtvRewardDialog/doneButton");
        RunFor(1s);
    }
    EXPECT_THAT(shown, ElementsAre("$0.25", "$0.50"));
    EXPECT_THAT(wallets, ElementsAre("$0.00", "$0.25", "$0.25", "$0.75"));
    EXPECT_EQ(PaymentsFor(FirstBarOffer), 1);
    EXPECT_EQ(PaymentsFor(NextBarOffer), 1);
    EXPECT_EQ(Balance(), 25 + 50);

    EXPECT_TRUE(Completed(FirstBarOffer));
    EXPECT_TRUE(Completed(NextBarOffer));

    // With the queue empty, the next return shows no bar again.
    ShowNewBotDuel();
    TapOn("GameScreenView/backButton");
    ASSERT_TRUE(RunUntil([] { return IsShowing("LobbyScreenView"); }));
    RunFor(3s);
    EXPECT_FALSE(IsShowing("RewardedProgressiveLtvRewardDialog"));
    EXPECT_FALSE(IsShowing("RewardedProgressiveLtvNotificationDialog"));
}

TEST_F(RewardedBarsJourney, ABarPaidAMomentBeforeAKillIsSettledAtTheNextStartAndTheNextBarPays) {
    StartWithTheBars();
    ASSERT_THAT(FlushShowing(/*claim=*/false), ElementsAre("$0.25"));
    ASSERT_EQ(Balance(), 25 + 50) << "both bars' completions reached the service before the first reward showed";
    KillAMillisecondLater();

    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::RewardedPlay && Manager().InitSuccess(); }));
    ASSERT_EQ(Queued(), 2) << "the first bar and its notice left the queue as its reward showed";
    EXPECT_THAT(FlushShowing(), ElementsAre("$0.50"));
    EXPECT_EQ(Queued(), 0);
    EXPECT_TRUE(Completed(NextBarOffer));
    EXPECT_EQ(PaymentsFor(FirstBarOffer), 1);
    EXPECT_EQ(PaymentsFor(NextBarOffer), 1);
    EXPECT_EQ(Balance(), 25 + 50);
}

TEST_F(RewardedBarsJourney, ABarWhoseAnswersWereLostShowsOnceWhenTheServiceAnswersThatItIsCompleteAlready) {
    StartWithTheBars();
    // The service completes the first bar, and the answers to the request and to each of its retries are lost.
    Backend().InjectFault("Action=DirectCompleteOffer", Fault::LoseAnswer, 4);
    EXPECT_TRUE(FlushShowing().empty());
    EXPECT_TRUE(TookError("after 3 attempts"));
    ASSERT_EQ(Queued(), 3) << "a completion that was not answered stops the flush after the notice before it";
    ASSERT_FALSE(Completed(FirstBarOffer)) << "the game has not heard that it counted";

    // The next flush sends the completion anew, and the service answers that it is complete already: the reward that
    // it paid shows now, once.
    EXPECT_THAT(FlushShowing(), ElementsAre("$0.25", "$0.50"));
    EXPECT_EQ(Queued(), 0);
    EXPECT_EQ(PaymentsFor(FirstBarOffer), 1);
    EXPECT_EQ(PaymentsFor(NextBarOffer), 1);
    EXPECT_EQ(Balance(), 25 + 50);
}

TEST_F(RewardedBarsJourney, ABarRefusedForAnotherReasonOrNotDeliveredStopsTheFlushAndKeepsTheQueueFromThatBar) {
    StartWithTheBars();
    for (const Fault fault : {Fault::Refuse, Fault::Fail}) {
        SCOPED_TRACE(static_cast<int>(fault));
        Backend().InjectFault("Action=DirectCompleteOffer", fault);
        EXPECT_TRUE(FlushShowing().empty());
        Backend().ClearFaults();
        EXPECT_EQ(Queued(), 3) << "the first notice showed, and went";
        EXPECT_EQ(Balance(), 0);
    }
    EXPECT_TRUE(TookError("after 3 attempts")) << "the lost connection was tried four times";
    EXPECT_THAT(FlushShowing(), ElementsAre("$0.25", "$0.50"));
    EXPECT_EQ(Queued(), 0);
    EXPECT_EQ(Balance(), 25 + 50);
}

// A pass cut short after the first bar's reward leaves the queue from the next notice on: the next pass shows what the
// first did not, and neither the first notice nor the first reward again.
TEST_F(RewardedBarsJourney, APassCutShortShowsOnlyWhatItDidNotShowAtTheNextPass) {
    StartWithTheBars();
    int asked = 0;
    const Task<> cut =
        Manager().ShowProgressiveLtvPass(Await(Manager().FindProgressiveLtvPass()), [&asked] { return ++asked <= 2; });
    TapOn(WaitFor("RewardedProgressiveLtvRewardDialog/claimButton"));
    TapOn("RewardedProgressiveLtvRewardDialog/doneButton");
    ASSERT_TRUE(RunUntil([&] { return cut.IsCompleted(); }));
    ASSERT_EQ(asked, 3);
    EXPECT_EQ(Queued(), 2);

    const RewardedPlayManager::ProgressiveLtvPass next = Await(Manager().FindProgressiveLtvPass());
    ASSERT_EQ(next.Steps.size(), 2u);
    ASSERT_TRUE(next.Steps[0].Notice);
    EXPECT_EQ(next.Steps[0].Notice->progress_fill_before(), 0.75f) << "the second bar's notice";
    EXPECT_EQ(next.Steps[1].OfferId, NextBarOffer);
    EXPECT_THAT(FlushShowing(), ElementsAre("$0.50"));
    EXPECT_EQ(Queued(), 0);
    EXPECT_EQ(PaymentsFor(FirstBarOffer), 1);
    EXPECT_EQ(Balance(), 25 + 50);
}

// The last bar repeats with its offer, which the service pays once: two fills of it show one reward, and a later fill
// shows none, nor waits.
TEST_F(RewardedBarsJourney, TheLastBarsOfferIsPaidAndShownOnceHoweverOftenItFills) {
    StartWithTheBars();
    const auto fillTheLastBar = [] {
        game::ModelEvent full;
        full.mutable_rewarded_progressive_ltv_completed()->set_offer_completed(NextBarOffer);
        full.mutable_rewarded_progressive_ltv_completed()->set_reward_usd_pennies(50);
        full.mutable_rewarded_progressive_ltv_completed()->set_next_reward_usd_pennies(50);
        *Record().add_rewarded_progressive_queued_events() = full;
    };
    Record().clear_rewarded_progressive_queued_events();
    fillTheLastBar();
    fillTheLastBar();
    EXPECT_THAT(FlushShowing(), ElementsAre("$0.50"));
    EXPECT_EQ(Queued(), 0);

    fillTheLastBar();
    EXPECT_TRUE(FlushShowing().empty());
    EXPECT_EQ(Queued(), 0);
    EXPECT_EQ(PaymentsFor(NextBarOffer), 1);
    EXPECT_EQ(Balance(), 50);
}

TEST_F(RewardedPlayJourney, ACashOutBelowTheMinimumIsRefusedWithTheMinimumInDollars) {
    StartInTheProgrammeOnce();
    OpenTab();
    TapOn("RewardedAppTabDialog/cashOutButton");
    WaitFor("AlertDialog/okButton");
    EXPECT_THAT(VisibleText(*FindView<AlertDialog>()), HasSubstr("Must have at least $5.00 to check out."));
    TapOn("AlertDialog/okButton");
    EXPECT_FALSE(IsShowing("RewardedAppTabDialog/cashoutContainer"));
}

TEST_F(RewardedPlayJourney, AFailedOrderSaysWhetherTheServiceRefusedItOrCouldNotBeReached) {
    StartInTheProgrammeOnce();
    ASSERT_TRUE(Await(RewardedPlayManager::DevMarkOfferCompleted(DuelsOffer)));
    ASSERT_TRUE(Await(RewardedPlayManager::DevMarkOfferCompleted(BigPurchaseOffer)));
    ASSERT_EQ(Balance(), 699);
    OpenTab();
    struct Failure {
        Fault What;
        const char* Told;
    };
    for (const auto& [fault, told] : {Failure{Fault::Fail, "couldn't reach the rewards service"},
                                      Failure{Fault::Refuse, "turned this cash-out down (code 1000)"}}) {
        SCOPED_TRACE(told);
        Backend().InjectFault("Action=Withdraw", fault);
        Order(CardOfOnesChoice);
        WaitFor("AlertDialog/okButton");
        EXPECT_THAT(VisibleText(*FindView<AlertDialog>()), HasSubstr(told));
        TapOn("AlertDialog/okButton");
        ASSERT_TRUE(RunUntil([] { return !IsShowing("RewardedAppCashoutDialog"); }));
        Backend().ClearFaults();
        EXPECT_EQ(Balance(), 699);
    }
    EXPECT_TRUE(TookError("after 3 attempts")) << "the lost connection was tried four times";
    EXPECT_EQ(_stats.Of(StatsAction::cashout_failed).size(), 2);
    EXPECT_TRUE(_stats.Of(StatsAction::cashout_completed).empty());
}

// The programme is asked in the device's language, which is also the game's at a first start.
// The tab follows the programme while it shows: an offer's qualification timer appears as soon as the service has
// tracked the offer, counts down, and says that the offer has expired once its time is up, where the timer waited for
// the tab to be opened again and then stood still.
TEST_F(RewardedPlayJourney, AnOffersTimerAppearsAsItIsTrackedAndRunsOutWhileTheTabShows) {
    StartInTheProgrammeOnce();
    OpenTab();
    // What the row of the duels' offer shows; its timer and its expiry show only with something to say.
    const auto duels = [](std::string_view part) -> std::optional<std::string> {
        for (const Ref<GameObject>& row : FindAll("RewardedTabContentOfferCellView")) {
            const Ref<GameObject> title = Find("offerTitle", *row);
            if (title && title->GetComponent<TextLabel>()->Text() == "Win 5 duels") {
                const Ref<GameObject> shown = Find(part, *row);
                return shown ? std::optional(VisibleText(*shown)) : std::nullopt;
            }
        }
        throw std::runtime_error("no row of the duels' offer");
    };
    EXPECT_THAT(duels("offerTimerText"), Optional(HasSubstr("to qualify")))
        << "the offer's timer appears once the service has tracked it";
    EXPECT_EQ(duels("expiredState"), std::nullopt);

    PassTime(Seconds(3 * 24 * 3600 + 60));
    RunFor(2s);
    EXPECT_EQ(duels("expiredState"), "Expired\n") << "the three days of the duels' offer are up";
    EXPECT_EQ(duels("offerTimerText"), std::nullopt);
}

TEST_F(RewardedPlayJourney, OnAGermanPhoneTheTabShowsTheOffersAndGiftCardsInGerman) {
    FakeDevice::Install("de_DE");
    StartInTheProgrammeOnce();
    ASSERT_EQ(ServiceLocator::Preferences->Locale(), "de");
    ASSERT_TRUE(Await(RewardedPlayManager::DevMarkOfferCompleted(BigPurchaseOffer)));
    OpenTab();
    const std::string tab = VisibleText(*FindView<RewardedAppTabDialog>());
    for (const char* offer :
         {"Erreiche Level 10", "Tätige deinen ersten Kauf", "Tätige einen Kauf über 5\u00A0€", "Gewinne 5 Duelle"}) {
        EXPECT_THAT(tab, HasSubstr(offer));
    }
    EXPECT_THAT(tab, Not(HasSubstr("Win 5 duels")));
    TapOn("RewardedAppTabDialog/cashOutButton");
    const std::string choices = VisibleText(WaitFor("RewardedAppTabDialog/cashoutContainer"));
    EXPECT_THAT(choices, HasSubstr("Büchergutschein"));
    EXPECT_THAT(choices, HasSubstr("Kaffeegutschein"));
    EXPECT_THAT(choices, Not(HasSubstr("Voucher")));
}

TEST_F(RewardedPlayJourney, AGoodOrderShowsTheEarlierBalanceAndTheTabTheNewOne) {
    StartInTheProgrammeOnce();
    ASSERT_TRUE(Await(RewardedPlayManager::DevMarkOfferCompleted(DuelsOffer)));
    ASSERT_TRUE(Await(RewardedPlayManager::DevMarkOfferCompleted(BigPurchaseOffer)));
    EXPECT_EQ(Balance(), 199 + 500);

    OpenTab();
    const std::string tab = VisibleText(*FindView<RewardedAppTabDialog>());
    // The duels offer: 1999 coins at 10 a penny.
    EXPECT_THAT(tab, HasSubstr("Win 5 duels"));
    EXPECT_THAT(tab, HasSubstr("$1.99"));
    EXPECT_THAT(tab, HasSubstr("$6.99"));

    TapOn("RewardedAppTabDialog/cashOutButton");
    WaitFor("RewardedAppTabDialog/cashoutContainer");
    const auto choices = FindAll("RewardedAppCashOutProductView");
    ASSERT_EQ(choices.size(), 4);
    TapOn(*choices[CardOfOnesChoice]);
    WaitFor("RewardedAppCashoutDialog/cashoutButton");

    TypeInto("RewardedAppCashoutDialog/nameInput", "Ann Able");
    TypeInto("RewardedAppCashoutDialog/emailInput01", "ann@example.com");
    TypeInto("RewardedAppCashoutDialog/emailInput02", "ann@example.co");
    TapOn("RewardedAppCashoutDialog/cashoutButton");
    EXPECT_THAT(VisibleText(*FindView<RewardedAppCashoutDialog>()), HasSubstr("Email does not match"));
    EXPECT_EQ(Balance(), 699);

    TypeInto("RewardedAppCashoutDialog/emailInput02", "m");
    // A second tap while the order runs starts nothing more.
    DoubleTapOn("RewardedAppCashoutDialog/cashoutButton");
    WaitFor("RewardedAppCashoutSuccessDialog/okButton");
    EXPECT_THAT(VisibleText(*FindView<RewardedAppCashoutSuccessDialog>()), HasSubstr("$6.99"));
    TapOn("RewardedAppCashoutSuccessDialog/okButton");

    ASSERT_TRUE(RunUntil([] { return !IsShowing("RewardedAppCashoutDialog"); }));
    RunFor(2s);
    EXPECT_EQ(Balance(), 0);
    // Nothing proves a developer's completions either, so the order waits for approval.
    EXPECT_EQ(RewardedPlayManager::ActiveUser()->PendingOrderRecords.size(), 1);
    EXPECT_EQ(RewardedPlayManager::ActiveUser()->PendingOrderRecords.at(0).USDPenniesGrant, 699);
    EXPECT_EQ(Record().rewarded_app_email(), "ann@example.com");
    EXPECT_EQ(Record().rewarded_app_name(), "Ann Able");
    EXPECT_EQ(_stats.Of(StatsAction::cashout_completed).size(), 1);
    EXPECT_TRUE(_stats.Of(StatsAction::cashout_failed).empty());
    // The tab heard of the order, closed its panel and shows the new balance.
    EXPECT_FALSE(IsShowing("RewardedAppTabDialog/cashoutContainer"));
    const std::string after = VisibleText(*FindView<RewardedAppTabDialog>());
    EXPECT_THAT(after, HasSubstr("$0.00"));
    EXPECT_THAT(after, Not(HasSubstr("$6.99")));
}

/// A backend that takes one gift card a day from each player.
class RewardedPlayWithOneOrderADay : public RewardedPlayJourney {
protected:
    RewardedPlayWithOneOrderADay() : RewardedPlayJourney(OrdersADay(1)) {}
};

TEST_F(RewardedPlayWithOneOrderADay, ASecondOrderOfTheDayIsTurnedDownForItsLimitAndTakesNothing) {
    StartInTheProgrammeOnce();
    ASSERT_TRUE(Await(RewardedPlayManager::DevMarkOfferCompleted(FirstPurchaseOffer)));
    const auto first = Await(Manager().Withdraw("ann@example.com", "Ann Able", "CAMPAIGN-DONATE", std::nullopt));
    ASSERT_TRUE(first.Successful);
    ASSERT_TRUE(Await(RewardedPlayManager::DevMarkOfferCompleted(DuelsOffer)));
    ASSERT_TRUE(Await(RewardedPlayManager::DevMarkOfferCompleted(BigPurchaseOffer)));

    OpenTab();
    Order(CardOfOnesChoice);
    WaitFor("AlertDialog/okButton");
    EXPECT_THAT(VisibleText(*FindView<AlertDialog>()), HasSubstr("turned this cash-out down (code 1009)"));
    TapOn("AlertDialog/okButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("RewardedAppCashoutDialog"); }));
    EXPECT_EQ(Balance(), 699);
    EXPECT_EQ(RewardedPlayManager::ActiveUser()->PendingOrderRecords.size(), 1);
    EXPECT_EQ(_stats.Of(StatsAction::cashout_failed).size(), 1);
}

} // namespace
} // namespace glimmer::test
