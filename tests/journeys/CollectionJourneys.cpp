#include "base/ServiceLocator.h"
#include "base/analytics/Attribution.h"
#include "commands/economy/RewardCommands.h"
#include "commands/economy/TileCommands.h"
#include "commands/economy/TileRules.h"
#include "common/Containers.h"
#include "content/KnownETs.h"
#include "content/rewards/Grants.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingList.h"
#include "platform/ads/AttributionSdk.h"
#include "support/Labels.h"
#include "support/game/Duels.h"
#include "support/game/JourneyTest.h"
#include "support/game/TileCollection.h"
#include "ui/MainScene.h"
#include "ui/collection/CollectionLevelDialog.h"
#include "ui/collection/TileDisplay.h"
#include "ui/collection/TileEquipDialog.h"
#include "ui/collection/TilesTabSectionCellView.h"
#include "ui/collection/TilesTabSectionTileView.h"
#include "ui/dialogs/rewards/ChestDialogs.h"
#include "ui/dialogs/rewards/LevelUpDialog.h"
#include "ui/framework/UIManager.h"
#include "ui/lobby/LobbyScreenView.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using testing::HasSubstr;

class CollectionJourney : public JourneyTest {
protected:
    CollectionJourney() { KeepFeaturesOff(); }

    void StartCollecting() {
        Start();
        SkipFirstTimeMatches();
        GivePlayer(R"({"playerStats": {"gamesPlayed": 1}})");
        Relaunch();
    }

    static int Rainbow() { return Etid("e_tile_style_rainbow"); }
    static int Balance(std::string_view resource) { return ValueOr(Record().wallet(), Etid(resource)); }
    static std::string TextOf(std::string_view path) { return WaitFor(path).GetComponent<TextLabel>()->Text(); }

    static void ShowRainbow() {
        WrapErrors(TileEquipDialog::Display(Rainbow(), TemplateNamed("e_tile_set_rainbow").components().tile_set()));
        WaitFor("TileEquipDialog");
    }

    /// The section of the tab that shows this text.
    static GameObject& Section(std::string_view name) {
        for (const Ref<GameObject>& section : FindAll("TilesTabSectionCellView")) {
            if (VisibleText(*section).find(name) != std::string::npos) {
                return *section;
            }
        }
        throw std::out_of_range("No such section");
    }

    static void TapFirstStyleOfOrchard() {
        WaitFor("TilesTabContent/scroller").GetComponent<RecyclingList>()->SetScrollPosition(600);
        RunFrames();
        TapOn(*FindAll("container", Section("Orchard")).front());
    }

    static void FinishCelebration() {
        TapOn("TileEquipDialog/confirmButton");
        WaitFor("CollectionLevelDialog");
        RunFor(3s);
    }
};

TEST_F(CollectionJourney, AStyleIsBoughtUpgradedAndSeenInTheNextMatch) {
    StartCollecting();
    const int price = TileStyleOf(Rainbow()).unlock_cost();
    Earn("e_resource_tile_set_rainbow", price + 5);
    Earn("e_resource_coins", 50);
    const int coins = Balance("e_resource_coins");

    OpenTilesTab();
    TapOn(*FindAll("container", Section("Sky")).front());
    TapOn("getButton");
    FinishCelebration();
    EXPECT_EQ(TextOf("CollectionLevelDialog/levelLabel"), "3");
    TapOn("claimButton");
    TapOn("chestOverlay/collectButton");
    EXPECT_TRUE(Record().collection_level_thresholds_uncollected().empty());
    const int chestCoins = Balance("e_resource_coins") - coins;
    PressBack();

    EXPECT_TRUE(IsTileEquipped(Rainbow()));
    TapOn("boostButton");
    FinishCelebration();
    PressBack();
    EXPECT_THAT(TextOf("tileLevel"), HasSubstr("Level 2"));
    EXPECT_EQ(Balance("e_resource_coins"), coins + chestCoins - 50);
    EXPECT_EQ(_stats.Of(StatsAction::tile_unlocked).size(), 1u);
    EXPECT_EQ(_stats.Of(StatsAction::tile_upgraded).at(0).at(StatsProp::level), StatValue(2));
    TapOn("TileEquipDialog/closeButton");

    TapOn(*Find("equipButton", Section("Pond Classics")));
    EXPECT_TRUE(IsTileEquipped(-1));
    TapOn(*Find("equipButton", Section("Sky")));

    WrapErrors(ServiceLocator::ZorbickGameManager->BeginPlayNewMatch(/*forceBotMatch=*/true, "test"));
    const auto tile = WaitFor("LetterAreaController/GameLetter").GetComponent<GameLetter>();
    ASSERT_TRUE(tile->ActiveTileStyle());
    EXPECT_EQ(Find("sprite", *tile)->GetComponent<Image>()->GetSprite().Path(), "UI/Tiles/Rainbow");
}

TEST_F(CollectionJourney, TheLadderUnlocksASetAsItClimbsPastIt) {
    StartCollecting();
    Earn("e_resource_collection_level", 4);
    OpenTilesTab();
    EXPECT_THAT(VisibleText(Section("Orchard")), HasSubstr("6"));
    TapFirstStyleOfOrchard();
    EXPECT_FALSE(IsShowing("TileEquipDialog"));

    Earn("e_resource_collection_level", 3);
    WrapErrors(CollectionLevelDialog::Display("collection_increase", 3));
    RunFor(500ms);
    EXPECT_EQ(FindAll("claimButton").size(), 1u);
    RunFor(3s);
    EXPECT_EQ(FindAll("claimButton").size(), 2u);

    // Closing a second ladder closes the first too.
    WrapErrors(CollectionLevelDialog::Display("hud"));
    PressBack();
    RunFor(1s);
    EXPECT_FALSE(IsShowing("CollectionLevelDialog"));
    TapFirstStyleOfOrchard();
    WaitFor("TileEquipDialog");
}

// The ladder is built at the start a hundred levels ahead; a session that climbs past its top finds the rungs that it
// passed on the ladder, waiting to be claimed.
TEST_F(CollectionJourney, ARungPassedAboveTheLadderOfTheStartWaitsOnTheLadder) {
    Start();
    SkipFirstTimeMatches();
    GivePlayer(R"({"playerStats": {"gamesPlayed": 1}, "wallet": {"92654": 451}})");
    Relaunch();
    Earn("e_resource_collection_level", 120);
    WrapErrors(CollectionLevelDialog::Display("hud"));
    RunFor(1s);
    SaveJourneyPicture("collection-ladder-past-its-start");

    Ref<GameObject> rung;
    for (const Ref<GameObject>& cell : FindAll("CollectionLevelDialog/CollectionLevelCellView")) {
        if (Find("levelLabel", *cell)->GetComponent<TextLabel>()->Text() == "570") {
            rung = cell;
        }
    }
    ASSERT_TRUE(rung) << "no rung of level 570 on the ladder";
    TapOn(*Find("claimButton", *rung));
    TapOn("chestOverlay/collectButton");
    RunFor(1s);
    EXPECT_FALSE(Record().collection_level_thresholds_uncollected().contains(570));
}

// The ladder that a style's dialog opens pays chests, and a style that a chest offers opens a dialog of its own over
// the first one.
TEST_F(CollectionJourney, AStyleOfferedByAChestOfTheLadderOpensOverTheStyleThatOpenedTheLadder) {
    SetVariant("tile_meta_chest_02", 1);
    StartCollecting();
    Earn("e_resource_collection_level", 3);
    ShowRainbow();
    TapOn("TileEquipDialog/collectionLevelButton");
    TapOn("claimButton");
    TapOn("chestOverlay/collectButton");
    TapOn(*FindAll("chestOverlay/tileViews/TileStyleCard/container").front());
    WaitFor("dialogCanvas/2/TileEquipDialog");

    // Back leads down the stack again, to the ladder and then to the first style.
    PressBack();
    WaitFor("dialogCanvas/1/LadderView");
    PressBack();
    WaitFor("dialogCanvas/0/TileEquipDialog");

    PressBack();

    // The dialogs of owned styles offer their boost instead.
    Run(BuyOrUpgradeTileCommand::Create({.TileEtid = Rainbow()}));
    ShowRainbow();
    ShowRainbow();
    WaitFor("dialogCanvas/1/TileEquipDialog/boostButton");
}

// The chest that a rung of the ladder opens shows what is kept: a crash a moment after it opens neither offers the rung
// again nor pays it twice.
TEST_F(CollectionJourney, TheChestOfARungIsKeptThroughAKillAsItOpens) {
    SetVariant("tile_meta_chest_02", 1);
    StartCollecting();
    Earn("e_resource_collection_level", 3);
    ShowRainbow();
    TapOn("TileEquipDialog/collectionLevelButton");
    const int rainbows = Balance("e_resource_tile_set_rainbow");
    SaveASecondAgo();
    TapOn("claimButton");
    WaitFor("chestOverlay/collectButton");
    const int paid = Balance("e_resource_tile_set_rainbow") - rainbows;
    ASSERT_GT(paid, 0);
    KillAMillisecondLater();

    Start();
    EXPECT_FALSE(Record().collection_level_thresholds_uncollected().contains(3)) << "not offered again";
    EXPECT_EQ(Balance("e_resource_tile_set_rainbow") - rainbows, paid) << "paid once";
}

// The chest's tile panel keeps the rainbow tile for last, and measures the balance against the tiles that it shows.
TEST_F(CollectionJourney, TheChestsTilePanelMeasuresTheBalanceAgainstATileThatItShows) {
    SetVariant("tile_meta_chest_02", 1);
    StartCollecting();
    const std::vector rewards{MakeResourceGrant(Etid("e_resource_tile_set_rainbow"), 20)};
    Run(RewardGrantsCommand::Create({.Rewards = rewards, .GrantContextType = GrantContextType::ShopChest}));
    WrapErrors(ChestOverlayDialog::Display("wood", rewards));
    TapOn("collectButton");
    WaitFor("tileContinueButton");
    const int cheapestShown = std::min(TileStyleOf(Etid("e_tile_style_cloud")).unlock_cost(),
                                       TileStyleOf(Etid("e_tile_style_sunset")).unlock_cost());
    ASSERT_LT(TileStyleOf(Rainbow()).unlock_cost(), 20);
    ASSERT_GT(cheapestShown, 20);
    EXPECT_EQ(FindAll("chestOverlay/tileViews/TileStyleCard").size(), 2u);
    EXPECT_EQ(TextOf("tileCurrencyProgressLabel"), fmt::format("20/{}", cheapestShown));
    EXPECT_THAT(TextOf("tileHeaderLabel"), HasSubstr("Collect more"));
}

TEST_F(CollectionJourney, ExperienceFromTheLadderIsPaidOnceAndTheBadgeCountsDown) {
    StartCollecting();
    Earn("e_resource_collection_level", 9);
    Run(ClaimCollectionLevelCommand::Create({.CollectionLevel = 3}));
    Run(ClaimCollectionLevelCommand::Create({.CollectionLevel = 6}));
    const int xp = Balance("e_resource_xp");
    OpenTilesTab();
    EXPECT_TRUE(IsShowing("collectionLevelButton/badgeContainer"));

    TapOn("collectionLevelButton");
    GameObject& claim = WaitFor("claimButton");
    TapOn(claim);
    TapAt(claim.WorldPosition());
    RunFor(2s);
    EXPECT_EQ(Balance("e_resource_xp"), xp + 50);
    EXPECT_FALSE(IsShowing("collectionLevelButton/badgeContainer"));
}

// The level that the ladder's experience shows is reported once: a crash a moment after its dialog has closed leaves
// it seen, for no later reward to show and report again.
TEST_F(CollectionJourney, ALevelShownByTheLadderIsReportedOnceThoughACrashFollows) {
    const auto reported = [] {
        return std::ranges::count(StandIn<DesktopAttribution>().Events, std::string(AdjustEvent::xp_level_any),
                                  &AttributionSdk::Event::Token);
    };
    StartCollecting();
    Earn("e_resource_collection_level", 9);
    Run(ClaimCollectionLevelCommand::Create({.CollectionLevel = 3}));
    Run(ClaimCollectionLevelCommand::Create({.CollectionLevel = 6}));
    Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::Xp, .Amount = 150, .Source = "test"}));
    ASSERT_TRUE(LevelUpDialog::HasUnseenLevelUp());
    OpenTilesTab();
    TapOn("collectionLevelButton");
    SaveASecondAgo();
    TapOn(WaitFor("claimButton"));
    TapOn("LevelUpDialog/collectButton");
    ASSERT_TRUE(RunUntil([&] { return reported() == 1; }, 5s));
    KillAMillisecondLater();

    Start();
    EXPECT_FALSE(LevelUpDialog::HasUnseenLevelUp());
    RunFor(2s);
    EXPECT_EQ(reported(), 1);
}

// A style bought or boosted is saved as it is paid, before the purchase is reported: a crash a moment after the report
// neither gives the price back and takes the style away nor has it bought and reported again.
TEST_F(CollectionJourney, AStyleBoughtOrBoostedAMomentBeforeACrashStaysBoughtAndIsReportedOnce) {
    StartCollecting();
    const std::string_view setCurrency = "e_resource_tile_set_rainbow";
    const int price = TileStyleOf(Rainbow()).unlock_cost();
    Earn(setCurrency, price + 5);
    Earn("e_resource_coins", 50);
    const int coins = Balance("e_resource_coins");
    const struct {
        const char* button;
        StatsAction report;
        int level;
        int setCurrencyLeft;
    } steps[] = {{"getButton", StatsAction::tile_unlocked, 1, 5}, {"boostButton", StatsAction::tile_upgraded, 2, 0}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.button);
        ShowRainbow();
        SaveASecondAgo();
        TapOn(step.button);
        ASSERT_TRUE(RunUntil([&] { return _stats.Of(step.report).size() == 1; }, 5s));
        KillAMillisecondLater();

        Start();
        EXPECT_EQ(OwnedTileLevel(Player(), Rainbow()), step.level);
        EXPECT_EQ(Balance(setCurrency), step.setCurrencyLeft);
        EXPECT_EQ(_stats.Of(step.report).size(), 1u);
    }
    EXPECT_EQ(Balance("e_resource_coins"), coins - 50);
}

// A style put on is saved before the profile that the other players see is told of it: a crash a moment later neither
// takes it off again nor leaves them seeing a style that the player no longer wears.
TEST_F(CollectionJourney, AStylePutOnAMomentBeforeACrashStaysOn) {
    StartCollecting();
    Earn("e_resource_tile_set_rainbow", TileStyleOf(Rainbow()).unlock_cost());
    Run(BuyOrUpgradeTileCommand::Create({.TileEtid = Rainbow()}));
    ASSERT_FALSE(IsTileEquipped(Rainbow()));
    OpenTilesTab();
    SaveASecondAgo();
    TapOn(*Find("equipButton", Section("Sky")));
    ASSERT_TRUE(RunUntil([] { return IsTileEquipped(Rainbow()); }));
    KillAMillisecondLater();

    Start();
    EXPECT_TRUE(IsTileEquipped(Rainbow()));
}

// A style bought is worn from the same save: a crash while its celebration has only begun leaves it bought and on.
TEST_F(CollectionJourney, AStyleBoughtAMomentBeforeACrashIsWornAfterIt) {
    StartCollecting();
    Earn("e_resource_tile_set_rainbow", TileStyleOf(Rainbow()).unlock_cost());
    ShowRainbow();
    SaveASecondAgo();
    TapOn("getButton");
    ASSERT_TRUE(RunUntil([] { return OwnedTileLevel(Player(), Rainbow()).has_value(); }));
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(OwnedTileLevel(Player(), Rainbow()), 1);
    EXPECT_TRUE(IsTileEquipped(Rainbow()));
}

TEST_F(CollectionJourney, WhatCannotBeAffordedIsNotBought) {
    StartCollecting();
    ShowRainbow();
    TapOn("getButton");
    WaitFor("TileOutOfResourceDialog");
    EXPECT_FALSE(OwnedTileLevel(Player(), Rainbow()));
}

// Under a second dialog of the same style that upgraded it, the first follows: it offers the next step at its price,
// and a tap on a step that is out of reach asks for more rather than buying.
TEST_F(CollectionJourney, ADialogUnderAnotherThatUpgradedItsStyleOffersTheNextStepAtItsPrice) {
    StartCollecting();
    Earn("e_resource_tile_set_rainbow", TileStyleOf(Rainbow()).unlock_cost() + 5);
    Earn("e_resource_coins", 50);
    Run(BuyOrUpgradeTileCommand::Create({.TileEtid = Rainbow()}));
    ShowRainbow();
    ShowRainbow();
    EXPECT_EQ(TextOf("dialogCanvas/0/TileEquipDialog/boostCostLabelSet"), "5");

    TapOn("dialogCanvas/1/TileEquipDialog/boostButton");
    FinishCelebration();
    PressBack();
    PressBack();
    RunFor(1s);
    EXPECT_EQ(OwnedTileLevel(Player(), Rainbow()), 2);
    EXPECT_EQ(TextOf("dialogCanvas/0/TileEquipDialog/boostCostLabelSet"), "10");
    EXPECT_THAT(TextOf("dialogCanvas/0/TileEquipDialog/tileLevel"), HasSubstr("Level 2"));
    TapOn("dialogCanvas/0/TileEquipDialog/boostButton");
    WaitFor("TileOutOfResourceDialog");
    EXPECT_EQ(OwnedTileLevel(Player(), Rainbow()), 2);
}

TEST_F(CollectionJourney, LeavingInTheMiddleOfTheCelebrationStillEquipsTheStyle) {
    StartCollecting();
    Earn("e_resource_tile_set_rainbow", 100);
    ShowRainbow();
    TapOn("getButton");
    PressBack();
    RunFor(5s);
    EXPECT_TRUE(IsTileEquipped(Rainbow()));
    EXPECT_FALSE(ServiceLocator::UI->IsDialogOpen());
}

TEST_F(CollectionJourney, NoUpgradeIsOfferedBeyondTheStylesOwnSteps) {
    UseContent({R"({"entityTemplateId": "e_tile_style_rainbow",
                    "components": {"tileStyle": {"unlockCost": 0, "upgradeLevels": [{}]}}})"});
    StartCollecting();
    for (const bool isOffered : {true, false}) {
        Run(BuyOrUpgradeTileCommand::Create({.TileEtid = Rainbow()}));
        ShowRainbow();
        EXPECT_EQ(IsShowing("boostButton"), isOffered);
        PressBack();
        RunFor(1s);
    }
}

TEST_F(CollectionJourney, StylesThatComeInPartsCannotBeBought) {
    SetVariant("cosmetics_v2", 1);
    StartCollecting();
    (*Record().mutable_cosmetics_state()->mutable_tile_parts_by_tile_etid())[Rainbow()] = 4;
    ShowRainbow();
    EXPECT_FALSE(IsShowing("getButton"));
    EXPECT_THAT(VisibleText(WaitFor("partsContainer")), HasSubstr("4/5\nJust one more"));
}

// A style of a locked set that the player owns shows as owned, but keeps hidden what the style shows only to those
// whose set is open; one that the player does not own is locked, dimmed and takes no tap.
TEST_F(CollectionJourney, AStyleOfALockedSetShowsWhetherItIsOwnedButNotWhatTheLockHides) {
    StartCollecting();
    (*Record().mutable_cosmetics_state()->mutable_tile_states())[Etid("e_tile_style_strawberry")].set_level(1);
    OpenTilesTab();
    WaitFor("TilesTabContent/scroller").GetComponent<RecyclingList>()->SetScrollPosition(600);
    RunFrames();
    const auto cards = FindAll("TilesTabSectionTileView", Section("Orchard"));
    ASSERT_GE(cards.size(), 2u);
    GameObject& owned = *cards.at(0);
    GameObject& other = *cards.at(1);
    EXPECT_FALSE(Find("lockIcon", owned));
    EXPECT_TRUE(Find("equipButton", owned));
    EXPECT_EQ(Find("tile", owned)->Alpha(), 1);
    EXPECT_FALSE(Find("tile/upgrades", owned)) << "hidden while the set is locked";

    EXPECT_TRUE(Find("lockIcon", other));
    EXPECT_EQ(Find("tile", other)->Alpha(), 0.5f);
    TapOn(*Find("container", other));
    RunFor(1s);
    EXPECT_FALSE(IsShowing("TileEquipDialog"));
}

// The price of a style is on a button while the player can pay it, and on a plain plate while they cannot.
TEST_F(CollectionJourney, AStylesPriceShowsWhetherItCanBePaid) {
    StartCollecting();
    for (const bool canPay : {false, true}) {
        if (canPay) {
            Earn("e_resource_tile_set_rainbow", TileStyleOf(Rainbow()).unlock_cost());
            LobbyScreenView::Active()->OnHomeButtonClicked();
            RunFor(1s);
        }
        OpenTilesTab();
        const GameObject& card = *FindAll("TilesTabSectionTileView", Section("Sky")).front();
        EXPECT_EQ(VisibleText(*Find("costContainer", card)), "10\n");
        EXPECT_EQ(Find("buyButton", card) != nullptr, canPay);
        EXPECT_EQ(Find("costContainer2", card) != nullptr, !canPay);
    }
}

// Parts that have just come show the count as it stood before them, then the new count at once while the bar fills up.
TEST_F(CollectionJourney, NewPartsAreCountedAtOnceAndFilledInAfterwards) {
    UseContent({R"({"entityTemplateId": "e_tile_style_rainbow", "components": {"tileStyle": {"numTileParts": 10}}})"});
    SetVariant("cosmetics_v2", 1);
    StartCollecting();
    (*Record().mutable_cosmetics_state()->mutable_tile_parts_by_tile_etid())[Rainbow()] = 7;
    const Ref<TilesTabSectionTileView> view =
        Prefab::Load("UI/Collection/TileStyleCard")
            .Instantiate<TilesTabSectionTileView>(ServiceLocator::UI->HUDCanvas());
    view->SetupForTilePartAnim(3, Rainbow(), TemplateNamed("e_tile_set_rainbow"));
    const auto fill = [] { return WaitFor("partsSlider").Get<float>("fraction"); };
    EXPECT_EQ(TextOf("partsLabel"), "4/10");
    EXPECT_FLOAT_EQ(fill(), 0.4f);

    const Task<> filling = view->AnimateTilePartsIncrease(2);
    RunFrames();
    EXPECT_EQ(TextOf("partsLabel"), "7/10");
    RunFor(1s);
    EXPECT_GT(fill(), 0.4f);
    EXPECT_LT(fill(), 0.7f);
    ASSERT_TRUE(RunUntil([&] { return filling.IsCompleted(); }, 3s));
    EXPECT_FLOAT_EQ(fill(), 0.7f);
    EXPECT_EQ(TextOf("partsLabel"), "7/10");
}

// The notice of new tiles is marked seen as it opens, so that a player who closes it at once is not shown it again.
TEST_F(CollectionJourney, TheNewTilesAreAnnouncedOnceThoughTheNoticeIsClosedAtOnce) {
    UseContent(
        {R"({"entityTemplateId": "e_feature_new_tiles_dialog", "components": {"feature": {"requirements": null}}})"});
    Start();
    SkipFirstTimeMatches();
    WaitFor("NewTilesDialog");
    PressBack();
    ASSERT_TRUE(RunUntil([] { return !IsShowing("NewTilesDialog"); }));
    EXPECT_EQ(Player().GetFlag("has_seen_new_tiles"), 1);

    Relaunch();
    RunFor(5s);
    EXPECT_TRUE(IsShowing("LobbyScreenView"));
    EXPECT_FALSE(IsShowing("NewTilesDialog"));
}

TEST_F(CollectionJourney, TheStatisticsFollowFromTheRecord) {
    StartCollecting();
    GivePlayer(R"({"playerStats": {"gamesPlayed": 8, "gamesWon": 4, "gamesLost": 2, "numZorbicks": 1,
                                   "bestTurnWord": "bär"}})");
    ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::PlayerStatsScreenViewId);
    EXPECT_EQ(WaitFor("gamesTied").Get<std::string>("value"), "2");
    EXPECT_EQ(WaitFor("gameTiedFill").Get<float>("fill"), 0.75f);
    EXPECT_EQ(WaitFor("zorbickRate").Get<std::string>("value"), "12%");
    EXPECT_EQ(FindAll("bestTurnLetters/GameLetter").size(), 3u);
    EXPECT_EQ(WaitFor("tripleWordFill").Get<float>("fill"), 0);
}

} // namespace
} // namespace glimmer::test
