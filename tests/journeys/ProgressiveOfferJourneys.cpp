#include "support/game/JourneyTest.h"
#include "support/game/Spoken.h"

#include "base/GameTime.h"
#include "base/analytics/Attribution.h"
#include "base/localization/Loc.h"
#include "commands/offers/OfferCommands.h"
#include "common/Culture.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "monetization/iap/IIAPManager.h"
#include "monetization/offers/ProgressiveIapManager.h"
#include "platform/store/DesktopStore.h"
#include "ui/offers/ProgressiveIAPDialog.h"

namespace glimmer::test {
namespace {

std::string Coins(int amount) {
    return fmt::format(R"({{"grantType": "ResourceGrant", "grantSubjectId": "e_resource_coins", "grantAmount": {}}})",
                       amount);
}

class ProgressiveOfferJourney : public JourneyTest {
protected:
    ProgressiveOfferJourney() { KeepFeaturesOff(); }

    /// A window of a day that opened an hour ago, every other day; five steps: free, video, sold, free, sold.
    void Arrange() {
        GivePlayer(R"({"playerStats": {"gamesPlayed": 10}, "flags": {"has_seen_quibbo_new_feature": 1}})");
        const std::int64_t anchor = Sandbox::StartDate.time_since_epoch().count() - 3600;
        UseContent({fmt::format(
            R"({{"entityTemplateId": "e_feature_progressive_iap", "components": {{"progressiveIap": {{
                "startTimestamp": {}, "duration": 86400, "cooldown": 86400, "itemLists": [{{"items": [
                {{"rewards": [{}]}}, {{"isRv": true, "rewards": [{}]}}, {{"iapEtid": "e_iap_progressive_step_1"}},
                {{"rewards": [{}]}}, {{"iapEtid": "e_iap_progressive_step_2"}}]}}]}}}}}})",
            anchor, Coins(50), Coins(20), Coins(5))});
    }
    static int CoinCount() { return Player().GetResourceValue(KnownETs::ResourceTileUpgrade, GameTime::Now()); }
    static int GemCount() { return Player().GetResourceValue(KnownETs::Coins, GameTime::Now()); }
    static int Index() { return Record().progressive_iap_state().index(); }
    /// The claim button of the top row.
    static GameObject& TopButton() {
        WaitFor("ProgressiveIAPDialog/button");
        return *FindAll("ProgressiveIAPDialog/button").front();
    }
    /// The rows that show, from the top, and whether each can be tapped.
    static std::vector<bool> Rows() {
        std::vector<bool> rows;
        for (const Ref<GameObject>& button : FindAll("ProgressiveIAPDialog/button")) {
            if (button->ActiveInHierarchy()) {
                rows.push_back(button->Interactable());
            }
        }
        return rows;
    }
};

TEST_F(ProgressiveOfferJourney, ThePillOpensTheLadderAndEachClaimTakesTheTopStep) {
    Arrange();
    Start();
    const std::int64_t autoPromptTimer = Player().GetTimer(ProgressiveIAPDialog::AutoPromptTimerKey);
    ASSERT_TRUE(IsShowing("progressiveIapButton"));
    TapOn("progressiveIapButton");
    WaitFor("ProgressiveIAPDialog");
    EXPECT_EQ(Rows(), (std::vector<bool>{true, false, false}));

    const int coins = CoinCount();
    DoubleTapOn(TopButton());
    RunFor(3s);
    EXPECT_EQ(Index(), 1);
    EXPECT_EQ(CoinCount(), coins + 50);
    EXPECT_FALSE(IsShowing("ConfirmDialog")); // the second tap of the pair did not go on to the video step

    // The video step: watched, it pays.
    TapOn(TopButton());
    TapOn("ConfirmDialog/confirmButton");
    RunFor(3s);
    EXPECT_EQ(Index(), 2);
    EXPECT_EQ(CoinCount(), coins + 70);
    EXPECT_EQ(Rows(), (std::vector<bool>{true, false, false}));

    // The sold step: bought through the store, its product's goods arrive and the ladder moves on.
    const int gems = GemCount();
    const int spent = Record().lifetime_spend_cents();
    TapOn(TopButton());
    TapOn("StorePurchaseSheet/buyButton");
    RunFor(3s);
    EXPECT_EQ(Index(), 3);
    EXPECT_EQ(GemCount(), gems + 80);
    EXPECT_EQ(Record().lifetime_spend_cents(), spent + 199);
    EXPECT_TRUE(TookRevenue(AdjustEvent::purchase, 1.99));
    EXPECT_EQ(CoinCount(), coins + 70);
    // Two steps are left: the third row is empty.
    EXPECT_EQ(Rows(), (std::vector<bool>{true, false}));
    // Opened from the pill, not by itself: the automatic prompt's timer is left as it was.
    EXPECT_EQ(Player().GetTimer(ProgressiveIAPDialog::AutoPromptTimerKey), autoPromptTimer);
}

// A sold step whose payment waits for approval and goes through while the ladder shows moves the ladder up at once:
// the top row is the free step that a tap then takes, where the ladder kept the sold step's row and its price on top.
TEST_F(ProgressiveOfferJourney, AStepBoughtByAnotherPathWhileTheLadderShowsMovesItUp) {
    Arrange();
    Start();
    Run(ClaimNextProgressiveIapRewardsCommand::Create());
    Run(ClaimNextProgressiveIapRewardsCommand::Create());
    ASSERT_EQ(Index(), 2);
    TapOn("progressiveIapButton");
    WaitFor("ProgressiveIAPDialog");
    StandIn<DesktopStore>().ScriptedAnswers = {DesktopStore::Answer::Defer};
    TapOn(TopButton());
    RunFor(2s);
    ASSERT_EQ(Index(), 2);
    ASSERT_TRUE(IsShowing("ProgressiveIAPDialog"));

    const int gems = GemCount();
    StandIn<DesktopStore>().ApproveDeferred();
    RunFor(1s);
    EXPECT_EQ(Index(), 3);
    EXPECT_EQ(GemCount(), gems + 80);
    EXPECT_EQ(Rows(), (std::vector<bool>{true, false}));
    EXPECT_EQ(Find("buttonText", TopButton())->GetComponent<TextLabel>()->Text(), Loc::alize("free"));

    const int coins = CoinCount();
    TapOn(TopButton());
    RunFor(3s);
    EXPECT_EQ(Index(), 4);
    EXPECT_EQ(CoinCount(), coins + 5);
    EXPECT_EQ(StandIn<DesktopStore>().Paid.size(), 1u);
}

class ProgressiveOfferLanguageJourney : public InEachLanguage<ProgressiveOfferJourney> {};

// The pill says whether the next step is free, a video's included, follows each step as it is taken, and leaves once
// the last one is.
TEST_P(ProgressiveOfferLanguageJourney, ThePillTellsAFreeStepFromASoldOneAndLeavesOnceTheLadderIsDone) {
    Arrange();
    Start();
    constexpr const char* Free = "progressivehudbutton_freelabel";
    constexpr const char* Sold = "progressivehudbutton_label";
    for (const char* key : {Free, Free, Sold, Free, Sold}) {
        GameObject& pill = WaitFor("progressiveIapButton");
        EXPECT_EQ(Find("label", pill)->GetComponent<TextLabel>()->Text(), Loc::alize(key)) << Index();
        if (Index() < 3) {
            const std::string moment = fmt::format("progressive-pill-{}", Index());
            Look(moment);
            ExpectRoomy(pill, moment);
        }
        Run(ClaimNextProgressiveIapRewardsCommand::Create());
        RunFrames();
    }
    EXPECT_TRUE(ServiceLocator::ProgressiveIap->IsComplete());
    EXPECT_FALSE(IsShowing("progressiveIapButton"));
}

// An expiring reward of the ladder tells its hours as the player's language counts them: one hour, then hours.
TEST_P(ProgressiveOfferLanguageJourney, AnExpiringRewardCountsItsHours) {
    static const std::map<std::string, std::vector<std::string>> Hours{{"en-US", {"2 hours", "1 hour"}},
                                                                       {"fr", {"2 heures", "1 heure"}},
                                                                       {"de", {"2 Std.", "1 Std."}},
                                                                       {"es", {"2 horas", "1 hora"}}};
    GivePlayer(R"({"playerStats": {"gamesPlayed": 10}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    const std::int64_t anchor = Sandbox::StartDate.time_since_epoch().count() - 3600;
    const auto swaps = [](int seconds) {
        return fmt::format(R"({{"grantType": "ExpiringResourceGrant", "grantSubjectId": "e_resource_swap",
            "grantAmount": 2, "expiringSeconds": {}}})",
                           seconds);
    };
    UseContent({fmt::format(
        R"({{"entityTemplateId": "e_feature_progressive_iap", "components": {{"progressiveIap": {{
            "startTimestamp": {}, "duration": 86400, "cooldown": 86400, "itemLists": [{{"items": [
            {{"rewards": [{}, {}]}}, {{"rewards": [{}]}}]}}]}}}}}})",
        anchor, swaps(3600), swaps(7200), Coins(5))});
    Start();
    TapOn("progressiveIapButton");
    WaitFor("ProgressiveIAPDialog/button");
    RunFor(1s);
    std::vector<std::string> shown;
    for (const Ref<GameObject>& label : FindAll("ProgressiveIAPDialog/timeLabel")) {
        if (label->ActiveInHierarchy()) {
            shown.push_back(label->GetComponent<TextLabel>()->Text());
        }
    }
    // The rewards of a step show from its last to its first.
    EXPECT_EQ(shown, Hours.at(GetParam()));
    Look("progressive-offer-expiring-rewards");
}

INSTANTIATE_TEST_SUITE_P(Languages, ProgressiveOfferLanguageJourney, testing::ValuesIn(GameLanguages),
                         LanguageTestName);

TEST_F(ProgressiveOfferJourney, ASoldStepWhoseSheetIsCancelledOrWhoseStoreIsNotThereSaysSoAndStays) {
    Arrange();
    DesktopStore& store = StandIn<DesktopStore>();
    store.InitFailure = StoreInitFailure::PurchasingUnavailable;
    Start();
    EXPECT_TRUE(TookError("Failed to init Android IAP Manager"));
    TapOn("progressiveIapButton");
    TapOn(TopButton());
    RunFor(3s);
    TapOn(TopButton());
    TapOn("ConfirmDialog/confirmButton");
    RunFor(3s);
    ASSERT_EQ(Index(), 2);
    TapOn(TopButton());
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), testing::HasSubstr("The store is still waking up"));
    TapOn("AlertDialog/okButton");
    EXPECT_TRUE(store.Purchases.empty());
    EXPECT_EQ(Index(), 2);

    store.InitFailure.reset();
    Relaunch();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    TapOn("progressiveIapButton");
    store.ScriptedAnswers = {DesktopStore::Answer::Cancel};
    TapOn(TopButton());
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), testing::HasSubstr("Nothing was charged"));
    TapOn("AlertDialog/okButton");
    EXPECT_EQ(Index(), 2);
    EXPECT_TRUE(IsShowing("ProgressiveIAPDialog"));
}

// A ladder that opened before the store answered shows the sold step's price once the store has loaded, where it kept
// saying "Buy".
TEST_F(ProgressiveOfferJourney, TheLadderShowsThePriceOnceALateStoreHasLoaded) {
    SetVariant("iap_init_retry", 1);
    StandIn<DesktopStore>().InitFailure = StoreInitFailure::PurchasingUnavailable;
    Arrange();
    Start();
    Run(ClaimNextProgressiveIapRewardsCommand::Create());
    Run(ClaimNextProgressiveIapRewardsCommand::Create());
    ASSERT_FALSE(ServiceLocator::IapManager->HasCompletedLoading());
    TapOn("progressiveIapButton");
    const auto price = [] { return Find("buttonText", TopButton())->GetComponent<TextLabel>()->Text(); };
    EXPECT_EQ(price(), Loc::alize("buy_button_text"));

    StandIn<DesktopStore>().InitFailure.reset();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    EXPECT_TRUE(TookError("Failed to init Android IAP Manager"));
    RunFrames();
    EXPECT_EQ(price(), "$1.99");
}

TEST_F(ProgressiveOfferJourney, TheDialogClosesWhenTheWindowEndsAndTheNextWindowStartsAtTheFirstStep) {
    Arrange();
    Start();
    TapOn("progressiveIapButton");
    WaitFor("ProgressiveIAPDialog");
    TapOn(TopButton());
    RunFor(3s);
    ASSERT_EQ(Index(), 1);

    Jump(23h);
    RunFor(1s);
    EXPECT_FALSE(IsShowing("ProgressiveIAPDialog"));
    EXPECT_FALSE(ServiceLocator::ProgressiveIap->IsActive());
    EXPECT_FALSE(IsShowing("progressiveIapButton"));

    Relaunch(24h);
    EXPECT_TRUE(ServiceLocator::ProgressiveIap->IsActive());
    EXPECT_EQ(ServiceLocator::ProgressiveIap->GetState().index(), 0);
    TapOn("progressiveIapButton");
    WaitFor("ProgressiveIAPDialog");
    EXPECT_EQ(Rows(), (std::vector<bool>{true, false, false}));
}

TEST_F(ProgressiveOfferJourney, AVideoStepWatchedAMomentBeforeACrashStaysPaid) {
    Arrange();
    Start();
    TapOn("progressiveIapButton");
    WaitFor("ProgressiveIAPDialog");
    const int coins = CoinCount();
    TapOn(TopButton());
    RunFor(3s);
    ASSERT_EQ(Index(), 1);
    SaveASecondAgo();

    TapOn(TopButton());
    TapOn("ConfirmDialog/confirmButton");
    RunFor(3s);
    ASSERT_EQ(Index(), 2);
    ASSERT_EQ(CoinCount(), coins + 70);
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Index(), 2) << "the next step is the sold one, not the video again";
    EXPECT_EQ(CoinCount(), coins + 70);
}

// A claim shows what it gave: each reward rises out of the top row and fades, one after another.
TEST_F(ProgressiveOfferJourney, AClaimShowsItsRewardsRisingOutOfTheLadder) {
    Arrange();
    Start();
    TapOn("progressiveIapButton");
    TapOn(TopButton());
    RunFor(0.6s);
    const Ref<GameObject> flight = Find("ProgressiveIAPDialog/claimedRewardItemContainers");
    ASSERT_TRUE(flight);
    EXPECT_EQ(VisibleText(*flight), FormatTimes(50) + "\n") << "one reward, in the first of the slots";
    const Ref<ProgressiveIAPRewardItem> reward = flight->GetComponentInChildren<ProgressiveIAPRewardItem>();
    EXPECT_FLOAT_EQ(reward->Alpha(), 1);
    RunFor(3s);
    EXPECT_FLOAT_EQ(reward->Alpha(), 0) << "it has risen out of sight";
    ASSERT_EQ(Index(), 1);
}

// The test control replays the top step's claim, its rewards rising out of the ladder, and takes nothing: the
// ladder stands as before, at the same step, with nothing granted.
TEST_F(ProgressiveOfferJourney, TheTestControlPlaysAClaimWithoutClaiming) {
    Arrange();
    Start();
    TapOn("progressiveIapButton");
    WaitFor("ProgressiveIAPDialog/button");
    const int coins = CoinCount();
    WaitFor("ProgressiveIAPDialog").GetComponent<ProgressiveIAPDialog>()->OnTestClicked();
    RunFor(0.6s);
    const Ref<GameObject> flight = Find("ProgressiveIAPDialog/claimedRewardItemContainers");
    ASSERT_TRUE(flight);
    EXPECT_EQ(VisibleText(*flight), FormatTimes(50) + "\n");
    RunFor(3s);
    EXPECT_EQ(Index(), 0);
    EXPECT_EQ(CoinCount(), coins);
    EXPECT_EQ(Rows(), (std::vector<bool>{true, false, false}));
    TapOn(TopButton());
    ASSERT_TRUE(RunUntil([] { return Index() == 1; }));
    EXPECT_EQ(CoinCount(), coins + 50) << "the top step is still the one to take";
}

// A claim moves the ladder up: the step next in line unlocks, the rows below slide into the places above and the step
// after them grows in at the bottom; then the ladder stands where it stood, one step on.
TEST_F(ProgressiveOfferJourney, AClaimMovesTheLadderUpAStep) {
    Arrange();
    Start();
    TapOn("progressiveIapButton");
    WaitFor("ProgressiveIAPDialog");
    const std::vector<Ref<GameObject>> rows = FindAll("ProgressiveIAPDialog/ProgressiveIAPListItem");
    ASSERT_EQ(rows.size(), 3U);
    const float step = rows[0]->LocalPosition().Y - rows[1]->LocalPosition().Y;
    ASSERT_GT(step, 0);
    const auto firstReward = [](const GameObject& row) {
        return Find("leftRewardItem/amountText", row)->GetComponent<TextLabel>()->Text();
    };

    TapOn(TopButton());
    RunFor(2.2s);
    EXPECT_FLOAT_EQ(rows[1]->AnchoredPosition().Y, step);
    EXPECT_FLOAT_EQ(rows[2]->AnchoredPosition().Y, step);
    EXPECT_FLOAT_EQ(rows[0]->AnchoredPosition().Y, -2 * step) << "the claimed row comes back at the bottom";
    EXPECT_FLOAT_EQ(rows[0]->Scale(), 1);
    EXPECT_EQ(firstReward(*rows[0]), FormatTimes(5)) << "as the fourth step";
    EXPECT_FALSE(Find("lockTop", *rows[1])) << "the step next in line has come open";

    RunFor(1s);
    for (const Ref<GameObject>& row : rows) {
        EXPECT_FLOAT_EQ(row->AnchoredPosition().Y, 0);
    }
    EXPECT_EQ(firstReward(*rows[0]), FormatTimes(20));
    EXPECT_EQ(Rows(), (std::vector<bool>{true, false, false}));
    const Ref<GameObject> lock = Find("lockTop", *rows[1]);
    ASSERT_TRUE(lock) << "the row below the top is locked again";
    EXPECT_FLOAT_EQ(lock->Alpha(), 1);
}

// A box stands for what it holds: a tap shows the contents for a few seconds, a second tap meanwhile changes nothing,
// and they fade out by themselves.
TEST_F(ProgressiveOfferJourney, ABoxShowsItsContentsForAFewSecondsWhenTapped) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 10}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    const std::int64_t anchor = Sandbox::StartDate.time_since_epoch().count() - 3600;
    UseContent({fmt::format(
        R"({{"entityTemplateId": "e_feature_progressive_iap", "components": {{"progressiveIap": {{
            "startTimestamp": {}, "duration": 86400, "cooldown": 86400, "itemLists": [{{"items": [
            {{"displayAsset": {{"path": "UI/Icons/Resource/ChestIcon"}}, "rewards": [{}, {}]}},
            {{"rewards": [{}]}}]}}]}}}}}})",
        anchor, Coins(50), Coins(20), Coins(5))});
    Start();
    TapOn("progressiveIapButton");
    WaitFor("ProgressiveIAPDialog");
    GameObject& box = *FindAll("ProgressiveIAPDialog/boxRewardButton").front();
    EXPECT_FALSE(IsShowing("ProgressiveIAPDialog/boxRewardContainer"));
    TapOn(box);
    RunFor(2s);
    const Ref<GameObject> contents = Find("ProgressiveIAPDialog/boxRewardContainer");
    ASSERT_TRUE(contents);
    EXPECT_EQ(VisibleText(*contents), FormatTimes(20) + "\n" + FormatTimes(50) + "\n")
        << "last first, as the rows show them";
    TapOn(box);
    RunFor(0.5s);
    EXPECT_TRUE(IsShowing("ProgressiveIAPDialog/boxRewardContainer"));
    RunFor(2s);
    EXPECT_FALSE(IsShowing("ProgressiveIAPDialog/boxRewardContainer"));

    // Claimed, the box's goods fly as any step's do.
    TapOn(TopButton());
    RunFor(0.8s);
    EXPECT_EQ(VisibleText(*Find("ProgressiveIAPDialog/claimedRewardItemContainers")),
              FormatTimes(50) + "\n" + FormatTimes(20) + "\n");
}

} // namespace
} // namespace glimmer::test
