#include "app/Registry.h"
#include "base/GameTime.h"
#include "commands/economy/CollectionLevelManager.h"
#include "commands/economy/ResourceCommands.h"
#include "game/TurnProgressChestManager.h"
#include "game/WinStreakLadderManager.h"
#include "game/rules/MatchTunings.h"
#include "support/Finger.h"
#include "support/game/Grants.h"
#include "support/game/Rewards.h"
#include "support/game/ScriptedStore.h"
#include "support/game/UITest.h"
#include "ui/dialogs/rewards/CelebrationDialogs.h"
#include "ui/dialogs/rewards/ChestDialogs.h"
#include "ui/dialogs/rewards/KeepStreakDialog.h"
#include "ui/dialogs/rewards/LevelUpDialog.h"
#include "ui/matchend/TurnProgressChestView.h"
#include "ui/winstreak/WinStreakLadderDialog.h"

namespace glimmer::test {
namespace {

using KnownETs::Coins;
using Texts = std::vector<std::string>;

class RewardDialogTest : public UITest {
protected:
    RewardDialogTest() {
        // The chest shows its tiles as the tile collection offers them, once a process, as the game does at start-up.
        Registry::InstallFeatures();
        ServiceLocator::WinStreakLadder.Emplace();
        ServiceLocator::CollectionLevelManager.Emplace().Init(Player(), GameTime::Now());
    }

    int Gems() { return Player().GetCoins(GameTime::Now()); }
    void SetGems(int gems) {
        Run(GrantResourceCommand::Create({.ResourceEtid = Coins, .Amount = gems - Gems(), .Source = "test"}));
    }
    game::PlayerStatistics& Statistics() { return *Record().mutable_player_stats(); }

    static Texts TextsOf(std::string_view path) {
        Texts texts;
        for (const Ref<GameObject>& label : FindAll(path)) {
            texts.push_back(label->GetComponent<TextLabel>()->Text());
        }
        return texts;
    }

    static void TapTwiceOn(std::string_view path) {
        RunFor(1s);
        const Vector2 place = WaitFor(path).WorldRect().Center();
        TapAt(place);
        TapAt(place);
    }
};

TEST_F(RewardDialogTest, TheLadderRepeatsItsLastRewardOnEveryFifthWin) {
    const auto targets = [](int from, int to) {
        std::vector<int> found;
        for (const auto& reward : ServiceLocator::WinStreakLadder->GetWinStreakRewards(from, to)) {
            found.push_back(reward.target_win_streak());
        }
        return found;
    };
    EXPECT_EQ(targets(2, 7), (std::vector{2, 3, 5, 7}));
    EXPECT_EQ(targets(12, 25), (std::vector{12, 15, 20, 25}));
    EXPECT_EQ(targets(16, 19), std::vector<int>{});
}

TEST_F(RewardDialogTest, ARungIsPaidOnceHoweverOftenItIsClaimedWhetherOrNotItsPictureLoads) {
    for (const char* picture : {"UI/WinStreakLadder/Reward", "UI/WinStreakLadder/NoSuchReward"}) {
        SCOPED_TRACE(picture);
        UseContent({fmt::format(R"({{"entityTemplateId": "e_feature_win_streak_ladder", "components": {{
            "winStreakLadder": {{"streakRewards": [{{"targetWinStreak": 7, "displayAsset": {{"path": "{}"}},
            "rewards": [{{"grantType": "ResourceGrant", "grantAmount": 15, "grantSubjectId": "e_resource_gems"}}]}}]}}}}}})",
                                picture)});
        Statistics().set_current_win_streak(7);
        const int before = Gems();
        const Task<> ladder = WinStreakLadderDialog::Display(true);
        RunFor(1s);
        EXPECT_EQ(TextsOf("levelText"), (Texts{"8", "7", "6", "5", "4"}));
        EXPECT_FALSE(IsShowing("continueButton"));

        TapTwiceOn("claimButton");
        TapOn("IAPCelebrationDialog/clickCatch");
        TapOn("continueButton");
        Await(ladder);
        EXPECT_EQ(Gems(), before + 15);
        EXPECT_FALSE(ServiceLocator::UI->IsDialogOpen());
        (void)TookError("");
    }
}

TEST_F(RewardDialogTest, ALostLadderIsBoughtBackOnceAndOnlyWithEnoughGems) {
    UseShopWithScriptedStore();
    Statistics().set_prev_win_streak(6);
    SetGems(29);
    WrapErrors(WinStreakLadderDialog::Display(false));
    TapOn("keepStreakButton");
    WaitFor("ShopDialog");
    PressBack();
    EXPECT_EQ(Statistics().current_win_streak(), 0);

    SetGems(60);
    TapTwiceOn("keepStreakButton");
    EXPECT_EQ(Gems(), 30);
    EXPECT_EQ(Statistics().current_win_streak(), 6);
}

TEST_F(RewardDialogTest, StartingFromZeroWithdrawsTheOffer) {
    Statistics().set_prev_win_streak(6);
    WrapErrors(WinStreakLadderDialog::Display(false));
    TapOn("startFromZeroButton");
    WaitFor("continueButton");
    EXPECT_EQ(TextsOf("levelText"), (Texts{"4", "3", "2", "1"}));
    EXPECT_FALSE(IsShowing("keepStreakButton"));
}

TEST_F(RewardDialogTest, AStreakIsKeptForItsPriceOrLetGo) {
    Statistics().set_prev_win_streak(6);
    SetGems(40);
    const Task<bool> declined = KeepStreakDialog::Display(6);
    PressBack();
    EXPECT_FALSE(Await(declined));

    const Task<bool> kept = KeepStreakDialog::Display(6);
    TapTwiceOn("buyButton");
    EXPECT_TRUE(Await(kept));
    EXPECT_EQ(Gems(), 20);
    EXPECT_EQ(Statistics().current_win_streak(), 6);
}

TEST_F(RewardDialogTest, TheBackKeyPaysALevelUpOnceAndAnswers) {
    Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::Xp, .Amount = 150, .Source = "test"}));
    const int before = Gems();
    const Task<bool> paid = LevelUpDialog::Display(LevelUpDialog::HasUnseenLevelUp().value());
    RunFor(1s);
    const int promised = std::stoi(TextsOf("amountText").at(0));
    PressBack();
    PressBack();
    EXPECT_TRUE(Await(paid));
    EXPECT_EQ(Gems(), before + promised);
    EXPECT_FALSE(LevelUpDialog::HasUnseenLevelUp());
}

TEST_F(RewardDialogTest, ACelebrationPutsAdFreeTimeAndGemsFirst) {
    WrapErrors(IAPCelebrationDialog::Display({MakeResourceGrant(KnownETs::Xp, 7), MakeGrant(game::CounterGrant, 0, 1),
                                              MakeResourceGrant(Coins, 8), MakeResourceGrant(Coins, 9),
                                              MakeGrant(game::ExtendAdFreeGrant, 0, 180)}));
    RunFor(3s);
    EXPECT_EQ(TextsOf("quantity"), (Texts{"3 hours", "x8", "x7", "x9"}));
}

TEST_F(RewardDialogTest, ASingleTimeRewardIsClaimedOnClosing) {
    UseContent({R"({"entityTemplateId": 900001, "components": {"singleTimeGrant": {"icon": {"path": "UI/Art/Gift"},
        "grants": [{"grantType": "ResourceGrant", "grantAmount": 50, "grantSubjectId": "e_resource_gems"}]}}})"});
    const int before = Gems();
    const Task<> closed = SingleTimeGrantDialog::Display(900001);
    EXPECT_TRUE(TookError("_title") && TookError("_body")) << "a made-up reward has no texts";
    EXPECT_EQ(Gems(), before);
    TapTwiceOn("collectButton");
    Await(closed);
    EXPECT_EQ(Gems(), before + 50);
}

TEST_F(RewardDialogTest, EachKindOfGrantHasItsAmountText) {
    WrapErrors(ChestOpenedDialog::Display(
        {MakeGrant(game::CounterGrant, 0, 1), MakeResourceGrant(Coins, 1200),
         MakeGrant(game::RandomResourceGrant, KnownETs::Xp, 0, R"("minAmount": 5, "maxAmount": 10)"),
         MakeGrant(game::ExtendUnlimitedEnergyGrant, 0, 90),
         MakeGrant(game::DiscountedResourceGrant, KnownETs::Xp, 25, R"("expiringSeconds": 86400)")}));
    RunFor(4s);
    EXPECT_EQ(TextsOf("amountText"), (Texts{"x1,200", "5-10", "1 hour"}));
    EXPECT_EQ(TextsOf("timerContainer/label"), Texts{"1440:00"});
    EXPECT_EQ(TextsOf("discountContainer/label"), Texts{"25%"});
}

TEST_F(RewardDialogTest, AChestOpensOnceByItselfAndTheBackKeyLeavesIt) {
    const Task<> collected = ChestOverlayDialog::Display("gold", SomeRewards());
    TapOn("collectButton");
    Await(collected);
    EXPECT_EQ(std::ranges::count(_sounds, "ChestOpen"), 1);

    const Task<> left = ChestOverlayDialog::Display("gold", SomeRewards());
    PressBack();
    Await(left);
    RunFor(5s);
    EXPECT_EQ(std::ranges::count(_sounds, "ChestOpen"), 1);
}

TEST_F(RewardDialogTest, AChestThatHoldsATicketSaysUnderItsRewardsWhatATicketIsFor) {
    const Task<> withTicket = ChestOverlayDialog::Display(
        "silver", {MakeResourceGrant(Coins, 6), MakeResourceGrant(KnownETs::ResourceEventTicket, 1)});
    RunFor(4s);
    EXPECT_TRUE(IsShowing("rewardNoteLabel"));
    EXPECT_EQ(TextsOf("rewardNoteLabel"), Texts{"Ticket: Your way into an event game."});
    // One ticket is named in the singular, six gems in the plural.
    EXPECT_THAT(TextsOf("nameLabel"), testing::IsSupersetOf({"Gems", "Ticket"}));
    TapOn("collectButton");
    Await(withTicket);

    const Task<> without = ChestOverlayDialog::Display("silver", {MakeResourceGrant(Coins, 6)});
    RunFor(4s);
    EXPECT_FALSE(IsShowing("rewardNoteLabel"));
    TapOn("collectButton");
    Await(without);
}

TEST_F(RewardDialogTest, TheChestOpensItsCardsOnlyOnTheTapThatContinuesThem) {
    const auto opened = [this] { return std::ranges::count(_sounds, "ChestOpen"); };

    // Reward lines and tile parts, collected at once: the parts come in without the chest opening again, as the
    // opening sound tells.
    const Task<> collected = ChestOverlayDialog::Display(
        "gold", {MakeResourceGrant(Coins, 25), MakeGrant(game::TilePartGrant, KnownETs::RainbowTile, 2)});
    RunFor(4s);
    EXPECT_EQ(opened(), 1);
    TapOn("collectButton");
    RunFor(0.5s);
    EXPECT_TRUE(IsShowing("tileParts"));
    Await(collected);
    EXPECT_EQ(opened(), 1);

    // In the cosmetics variant the tap that continues from the reward lines opens the cards, parts or none.
    SetVariant("cosmetics_v2", 1);
    const Task<> continued = ChestOverlayDialog::Display("gold", {MakeResourceGrant(Coins, 25)});
    RunFor(4s);
    EXPECT_EQ(opened(), 2);
    TapOn("tapToContinueButton");
    EXPECT_EQ(opened(), 3);
    Await(continued);
}

TEST_F(RewardDialogTest, TheMeterCarriesTheSurplusAndCountsDownAfterTheLastChest) {
    auto& meter = AddOverlay<TurnProgressChestView>("UI/MatchEnd/ChestMeter");
    game::TurnProgressChestState& state = *Record().mutable_turn_progress_chest_state();
    state.set_current_day_index(TurnProgressChestManager::GetCurrentDailyIndex(GameTime::NowLocal()));
    state.set_current_threshold(150);
    state.set_current_progress(162);
    *state.add_current_rewards() = MakeResourceGrant(Coins, 1);
    meter.Render();
    EXPECT_EQ(TextsOf("progressText"), Texts{"12/400"});

    state.set_current_chest_index(2);
    meter.Render();
    EXPECT_TRUE(meter.IsShowingTimer());

    PassTime(24h);
    RunFor(1s);
    EXPECT_EQ(TextsOf("progressText"), Texts{"0/150"});
}

TEST_F(RewardDialogTest, GemVideosAreCappedForTheDay) {
    for (int video = 0; video < Player().Tuning().rv_gem_daily_cap(); ++video) {
        EXPECT_FALSE(IsGemRvCapped());
        Run(IncrementRvGemCommand::Create());
    }
    EXPECT_TRUE(IsGemRvCapped());
    PassTime(24h);
    Run(IncrementRvGemCommand::Create());
    EXPECT_EQ(Record().rv_gem_times(), 1);
}

} // namespace
} // namespace glimmer::test
