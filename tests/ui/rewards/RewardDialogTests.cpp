/*
 * Opens the reward dialogs over a player record prepared for the case, taps through them and
 * compares what they draw with what the wallet then holds. A test writes the record before it
 * calls Display, runs time so that the dialog has settled, reads the labels by path and finally
 * awaits the task that the dialog answers. Payment and drawing are checked apart, because the
 * streak ladder pays as it opens and its claim buttons only present what was paid. The later tests
 * cover chests, the chest meter and the daily cap on gem videos.
 */
#include "app/Registry.h"
#include "base/GameTime.h"
#include "commands/economy/CollectionLevelManager.h"
#include "commands/economy/ResourceCommands.h"
#include "engine/core/Clock.h"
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
#include "ui/matchend/TurnProgressChestOverlay.h"
#include "ui/matchend/TurnProgressChestView.h"
#include "ui/winstreak/WinStreakLadderDialog.h"

#include <gmock/gmock.h>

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
    // Grants the difference through the same command as the game's gems: at 29 gems SetGems(60)
    // grants 31, and a target below the balance makes the amount negative.
    void SetGems(int gems) {
        Run(GrantResourceCommand::Create({.ResourceEtid = Coins, .Amount = gems - Gems(), .Source = "test"}));
    }
    game::PlayerStatistics& Statistics() { return *Record().mutable_player_stats(); }
    /// A streak whose rungs were paid as it reached them, and which a loss has broken.
    void LoseAPaidStreak(int streak) {
        // A lost streak is kept as the previous one, while the current one stays at zero. With
        // paid_through at the same value the ladder finds no rung to pay when it opens, so a test
        // that counts gems sees only the price of buying the streak back.
        Statistics().set_prev_win_streak(streak);
        Statistics().set_games_won(streak);
        Record().mutable_win_streak_ladder()->set_paid_through(streak);
    }

    // The texts come in the order in which FindAll gives the labels, so comparing them also checks
    // the order on screen. Each object that the path matches must carry a TextLabel.
    static Texts TextsOf(std::string_view path) {
        Texts texts;
        for (const Ref<GameObject>& label : FindAll(path)) {
            texts.push_back(label->GetComponent<TextLabel>()->Text());
        }
        return texts;
    }

    int Swaps() { return Player().GetResourceValue(KnownETs::ResourceSwap, GameTime::Now()); }

    /// Each rung of the ladder that has a reward, from the top down: its streak, and whether its reward is "paid", "to
    /// claim" or "ahead".
    static Texts RewardsDrawn() {
        // A rung with none of the three parts has no reward and is left out, which is why the
        // lists below go straight from 5 to 3.
        Texts drawn;
        for (const Ref<GameObject>& rung : FindAll("WinStreakLadderLevelUI")) {
            const std::string level = Find("levelText", *rung)->GetComponent<TextLabel>()->Text();
            if (Find("claimedContainer", *rung)) {
                drawn.push_back(level + " paid");
            } else if (Find("claimButton", *rung)) {
                drawn.push_back(level + " to claim");
            } else if (Find("nonClaimedContainer", *rung)) {
                drawn.push_back(level + " ahead");
            }
        }
        return drawn;
    }

    /// Claims every reward that waits on the ladder, and closes what each claim shows.
    static void ClaimAll() {
        // Each claim opens a celebration that has to be closed before the next button can be
        // tapped. The second that follows lets the ladder settle before the loop looks for another
        // button.
        while (IsShowing("WinStreakLadderDialog/claimButton")) {
            TapOn("WinStreakLadderDialog/claimButton");
            TapOn("IAPCelebrationDialog/clickCatch");
            RunFor(1s);
        }
    }

    /// Closes the ladder, starting from zero after a lost duel.
    static void Leave(const Task<>& ladder, bool won) {
        // The flag must be the one that the ladder was displayed with: after a loss the continue
        // button comes only once the player has chosen to start from zero.
        if (!won) {
            TapOn("startFromZeroButton");
        }
        TapOn("continueButton");
        Await(ladder);
    }

    static void TapTwiceOn(std::string_view path) {
        RunFor(1s);
        // The place is looked up once and both taps go to it, so the second tap is made even if
        // the first has already removed the button. Callers use this to show that a double tap
        // pays or charges only once.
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
    // Both ends of the range count. Past the listed rungs the targets are the multiples of five:
    // 12 to 25 holds 15, 20 and 25 after the rung at 12, and 16 to 19 holds none.
    EXPECT_EQ(targets(2, 7), (std::vector{2, 3, 5, 7}));
    EXPECT_EQ(targets(12, 25), (std::vector{12, 15, 20, 25}));
    EXPECT_EQ(targets(16, 19), std::vector<int>{});
}

TEST_F(RewardDialogTest, ARungIsPaidOnceHoweverOftenItIsClaimedWhetherOrNotItsPictureLoads) {
    // The second path names a picture that does not exist; the claim and the payment must run the
    // same without it.
    for (const char* picture : {"UI/WinStreakLadder/Reward", "UI/WinStreakLadder/NoSuchReward"}) {
        SCOPED_TRACE(picture);
        UseContent({fmt::format(R"({{"entityTemplateId": "e_feature_win_streak_ladder", "components": {{
            "winStreakLadder": {{"streakRewards": [{{"targetWinStreak": 7, "displayAsset": {{"path": "{}"}},
            "rewards": [{{"grantType": "ResourceGrant", "grantAmount": 15, "grantSubjectId": "e_resource_gems"}}]}}]}}}}}})",
                                picture)});
        Statistics().set_current_win_streak(7);
        // Forgets what the turn before recorded as paid; otherwise the rung at 7 would count as
        // paid in the second turn and bring no gems.
        Record().mutable_win_streak_ladder()->Clear();
        const int before = Gems();
        const Task<> ladder = WinStreakLadderDialog::Display(true);
        RunFor(1s);
        // Five rungs are drawn, from one above the streak of 7 down to three below it.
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

// The shipped ladder pays 5 gems at a streak of 2 and a swap at 3, and nothing at 4.
TEST_F(RewardDialogTest, TheLadderPaysEveryRungThatTheStreakReachedOnceAndDrawsPaidOnlyWhatWasPaid) {
    // Record is JSON laid over a cleared player, and Won is passed to Display. Gems and Swaps are
    // what opening the ladder has to add, before any claim is tapped, and Drawn is how the rungs
    // with rewards look at that moment.
    struct Case {
        const char* Why;
        const char* Record;
        bool Won;
        int Gems;
        int Swaps;
        Texts Drawn;
    };
    // paidThrough is the highest rung already paid, so at a streak of 3 a value of 1 leaves 5 gems
    // and a swap due, and 2 leaves the swap. It holds only for the streak that began at
    // streakStart games won. With 7 wins and a streak of 2 the streak began at 7 - 2 = 5, not 2,
    // so rung 2 is due again. With 5 wins and a streak of 4 it began at 1, which matches, and
    // nothing is due.
    const Case cases[] = {
        {"a newcomer's streak of 3 from before the ladder opened",
         R"({"playerStats": {"currentWinStreak": 3,
            "gamesWon": 3}})",
         true,
         5,
         1,
         {"5 ahead", "3 to claim", "2 to claim"}},
        {"the ladder of the second win did not come",
         R"({"playerStats": {"currentWinStreak": 3, "gamesWon": 3},
            "winStreakLadder": {"paidThrough": 1}})",
         true,
         5,
         1,
         {"5 ahead", "3 to claim", "2 to claim"}},
        {"the second win's rung was paid",
         R"({"playerStats": {"currentWinStreak": 3, "gamesWon": 3},
            "winStreakLadder": {"paidThrough": 2}})",
         true,
         0,
         1,
         {"5 ahead", "3 to claim", "2 paid"}},
        {"a lost streak whose last win's ladder did not come",
         R"({"playerStats": {"prevWinStreak": 3,
            "gamesWon": 3}, "winStreakLadder": {"paidThrough": 2}})",
         false,
         0,
         1,
         {"5 ahead", "3 to claim", "2 paid"}},
        {"a lost streak, paid in full",
         R"({"playerStats": {"prevWinStreak": 3, "gamesWon": 3},
            "winStreakLadder": {"paidThrough": 3}})",
         false,
         0,
         0,
         {"5 ahead", "3 paid", "2 paid"}},
        {"a streak that began again after one that was paid",
         R"({"playerStats": {"currentWinStreak": 2,
            "gamesWon": 7}, "winStreakLadder": {"streakStart": 2, "paidThrough": 3}})",
         true,
         5,
         0,
         {"5 ahead", "3 ahead", "2 to claim"}},
        {"a streak bought back, which has had its rungs",
         R"({"playerStats": {"currentWinStreak": 4,
            "prevWinStreak": 2, "gamesWon": 5}, "winStreakLadder": {"streakStart": 1, "paidThrough": 3}})",
         true,
         0,
         0,
         {"5 ahead", "3 paid", "2 paid"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Why);
        Record().clear_player_stats();
        Record().clear_win_streak_ladder();
        // Creates the message empty but present. Left absent, the save would be read as one from
        // before the ladder kept its payments, whose rungs below the streak count as paid, and the
        // first case would not get its 5 gems.
        Record().mutable_win_streak_ladder();
        GivePlayer(test.Record);
        const int gems = Gems();
        const int swaps = Swaps();
        const Task<> ladder = WinStreakLadderDialog::Display(test.Won);
        RunFor(1s);
        EXPECT_EQ(RewardsDrawn(), test.Drawn);
        // The rewards are in the wallet already, although their rungs are still drawn as waiting
        // to be claimed.
        EXPECT_EQ(Gems(), gems + test.Gems);
        EXPECT_EQ(Swaps(), swaps + test.Swaps);
        // When something was paid neither way out is offered yet; when nothing was paid one of
        // them shows at once, continue after a win or keep after a loss.
        EXPECT_EQ(IsShowing("continueButton") || IsShowing("keepStreakButton"), test.Gems + test.Swaps == 0)
            << "the ladder is left only once what it paid has been shown";

        ClaimAll();
        Leave(ladder, test.Won);
        // Shown again, it pays nothing more and draws the rungs paid.
        const Task<> again = WinStreakLadderDialog::Display(test.Won);
        RunFor(1s);
        // The second showing should differ only in the claimed rungs: "3 to claim" becomes "3
        // paid", while "5 ahead" stays as it is.
        Texts paid = test.Drawn;
        for (std::string& rung : paid) {
            if (const auto claim = rung.find(" to claim"); claim != std::string::npos) {
                rung.replace(claim, std::string::npos, " paid");
            }
        }
        EXPECT_EQ(RewardsDrawn(), paid);
        EXPECT_EQ(Gems(), gems + test.Gems);
        EXPECT_EQ(Swaps(), swaps + test.Swaps);
        Leave(again, test.Won);
    }
}

TEST_F(RewardDialogTest, RungsBelowTheLaddersViewThatWereNeverPaidArePaidAndShownBeforeItsOwn) {
    UseContent({R"({"entityTemplateId": "e_feature_win_streak_ladder", "components": {"winStreakLadder": {
        "streakRewards": [
            {"targetWinStreak": 1, "displayAsset": {"path": "UI/WinStreakLadder/Reward"},
             "rewards": [{"grantType": "ResourceGrant", "grantAmount": 2, "grantSubjectId": "e_resource_gems"}]},
            {"targetWinStreak": 6, "displayAsset": {"path": "UI/WinStreakLadder/Reward"},
             "rewards": [{"grantType": "ResourceGrant", "grantAmount": 4, "grantSubjectId": "e_resource_gems"}]}]}}})"});
    // At a streak of 6 the view reaches from 7 down to 3, so the rung at 1 is not drawn and has no
    // claim button. Its 2 gems are presented by a celebration of their own, ahead of the 4 gems of
    // rung 6.
    Statistics().set_current_win_streak(6);
    Statistics().set_games_won(6);
    const int before = Gems();
    const Task<> ladder = WinStreakLadderDialog::Display(true);
    RunFor(1s);
    // Both rungs are paid on opening, 2 + 4 = 6, and the same total at the end shows that the
    // claims add nothing.
    EXPECT_EQ(Gems(), before + 6);
    EXPECT_EQ(TextsOf("IAPCelebrationDialog/quantity"), Texts{"×2"});
    TapOn("IAPCelebrationDialog/clickCatch");
    RunFor(1s);
    EXPECT_EQ(RewardsDrawn(), Texts{"6 to claim"});
    TapOn("WinStreakLadderDialog/claimButton");
    RunFor(1s);
    EXPECT_EQ(TextsOf("IAPCelebrationDialog/quantity"), Texts{"×4"});
    TapOn("IAPCelebrationDialog/clickCatch");
    TapOn("continueButton");
    Await(ladder);
    EXPECT_EQ(Gems(), before + 6);
}

// A save from before the ladder kept what it paid: that ladder paid each rung as the won duel that reached it opened
// it, so the rungs below the streak count as paid, and the win that it has not seen pays its own.
TEST_F(RewardDialogTest, AnOldSavesLadderPaysOnlyTheWinItHasNotSeen) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        // Cleared and not created again: the absent message is what marks an old save.
        Record().clear_win_streak_ladder();
        Statistics().set_games_won(3);
        // A won duel leaves the streak in the current field and a lost one moves it to the
        // previous field, so each turn fills one and zeroes the other.
        Statistics().set_current_win_streak(won ? 3 : 0);
        Statistics().set_prev_win_streak(won ? 0 : 3);
        const int gems = Gems();
        const int swaps = Swaps();
        const Task<> ladder = WinStreakLadderDialog::Display(won);
        RunFor(1s);
        EXPECT_EQ(RewardsDrawn(), (Texts{"5 ahead", won ? "3 to claim" : "3 paid", "2 paid"}));
        // Rung 2 would bring 5 gems, so an unchanged balance shows that it counted as paid. Rung 3
        // brings its swap only after the win.
        EXPECT_EQ(Gems(), gems);
        EXPECT_EQ(Swaps(), swaps + (won ? 1 : 0));
        ClaimAll();
        Leave(ladder, won);
        // Either way the record is brought up to the present form, with everything through 3
        // marked as paid.
        EXPECT_EQ(Record().win_streak_ladder().paid_through(), 3);
    }
}

TEST_F(RewardDialogTest, ALostLadderIsBoughtBackOnceAndOnlyWithEnoughGems) {
    UseShopWithScriptedStore();
    LoseAPaidStreak(6);
    // Buying back costs 30 here, so 29 is one gem short: the button leads to the shop and the
    // streak stays lost.
    SetGems(29);
    WrapErrors(WinStreakLadderDialog::Display(false));
    TapOn("keepStreakButton");
    WaitFor("ShopDialog");
    PressBack();
    EXPECT_EQ(Statistics().current_win_streak(), 0);

    // 60 gems would pay the price twice, so a balance of 30 after the double tap proves a single
    // charge.
    SetGems(60);
    TapTwiceOn("keepStreakButton");
    EXPECT_EQ(Gems(), 30);
    EXPECT_EQ(Statistics().current_win_streak(), 6);
}

TEST_F(RewardDialogTest, StartingFromZeroWithdrawsTheOffer) {
    LoseAPaidStreak(6);
    WrapErrors(WinStreakLadderDialog::Display(false));
    TapOn("startFromZeroButton");
    WaitFor("continueButton");
    // The ladder is drawn afresh for a streak of zero, so its view ends at rung 1 and has four
    // rungs where the others have five.
    EXPECT_EQ(TextsOf("levelText"), (Texts{"4", "3", "2", "1"}));
    EXPECT_FALSE(IsShowing("keepStreakButton"));
}

TEST_F(RewardDialogTest, AStreakIsKeptForItsPriceOrLetGo) {
    Statistics().set_prev_win_streak(6);
    // Enough for two purchases at this dialog's price of 20, so the double tap below would leave 0
    // if it charged twice. Declining first must cost nothing, or the final 20 would not come out
    // either.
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
    // The experience has to be enough for a level, since value() throws when no level-up is
    // waiting.
    Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::Xp, .Amount = 150, .Source = "test"}));
    const int before = Gems();
    const Task<bool> paid = LevelUpDialog::Display(LevelUpDialog::HasUnseenLevelUp().value());
    RunFor(1s);
    // The promise is read from the screen, so the test holds for whatever the level pays. The
    // first label must be a plain number, as stoi cannot read a text that starts with a sign such
    // as ×.
    const int promised = std::stoi(TextsOf("amountText").at(0));
    PressBack();
    // The second press comes while the dialog is being left and must not pay the level again.
    PressBack();
    EXPECT_TRUE(Await(paid));
    EXPECT_EQ(Gems(), before + promised);
    EXPECT_FALSE(LevelUpDialog::HasUnseenLevelUp());
}

// The gems lead the rewards and fly to the counter before the dialog answers; without gems it answers as soon as the
// level is acknowledged.
TEST_F(RewardDialogTest, ALevelUpShowsItsGemsFirstAndWaitsOnlyForGemsThatFly) {
    using KnownETs::ResourceEventTicket, KnownETs::ResourceSwap;
    Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::Xp, .Amount = 150, .Source = "test"}));
    const int config = LevelUpDialog::HasUnseenLevelUp().value();
    // Makes the level that was already reached unseen again by setting the seen index one below
    // it, and replaces its rewards with the given ones. The level state must exist by then,
    // because at() does not create it; the experience granted above sees to that.
    const auto queue = [&](const std::vector<game::Grant>& grants) {
        game::LevelState& state = Record().mutable_level_state()->at(config);
        state.set_seen_level_index(state.level_index() - 1);
        state.mutable_unseen_grants()->Clear();
        for (const game::Grant& grant : grants) {
            *state.add_unseen_grants() = grant;
        }
    };
    const auto secondsToAnswer = [&] {
        const Task<bool> paid = LevelUpDialog::Display(config);
        WaitFor("LevelUpDialog/collectButton");
        // Lets the opening finish, so that the time measured from the tap holds only what follows
        // the tap.
        RunFor(1s);
        const Texts amounts = TextsOf("LevelUpDialog/amountText");
        const double tapped = Clock::Time();
        // A tap that runs no frame of its own, so that no frame goes by before the wait begins.
        TapWithoutAFrame(WaitFor("LevelUpDialog/collectButton"));
        EXPECT_TRUE(RunUntil([&] { return paid.IsCompleted(); }));
        EXPECT_TRUE(Await(paid));
        return std::pair{amounts, Clock::Time() - tapped};
    };

    queue(
        {MakeResourceGrant(ResourceEventTicket, 2), MakeResourceGrant(Coins, 100), MakeResourceGrant(ResourceSwap, 3)});
    const int gems = Gems();
    const auto [withGems, flight] = secondsToAnswer();
    // The gems were queued second and are drawn first; the tickets and swaps keep their order
    // behind them.
    EXPECT_EQ(withGems, (Texts{"100", "2", "3"}));
    EXPECT_EQ(Gems(), gems + 100);
    // The two bounds lie apart on purpose of the comparison: at least half a second while gems
    // fly, under a quarter when there are none.
    EXPECT_GE(flight, 0.5);

    queue({MakeResourceGrant(ResourceEventTicket, 2), MakeResourceGrant(ResourceSwap, 3)});
    const auto [withoutGems, answer] = secondsToAnswer();
    EXPECT_EQ(withoutGems, (Texts{"2", "3"}));
    EXPECT_LT(answer, 0.25);
}

TEST_F(RewardDialogTest, ACelebrationPutsAdFreeTimeAndGemsFirst) {
    WrapErrors(IAPCelebrationDialog::Display({MakeResourceGrant(KnownETs::Xp, 7), MakeGrant(game::CounterGrant, 0, 1),
                                              MakeResourceGrant(Coins, 8), MakeResourceGrant(Coins, 9),
                                              MakeGrant(game::ExtendAdFreeGrant, 0, 180)}));
    RunFor(3s);
    // The 180 minutes without ads lead as "3 hours", followed by the first gem grant. Only that
    // one moves up: the 9 gems stay behind the experience, in the order given. The counter grant
    // has no quantity to show.
    EXPECT_EQ(TextsOf("quantity"), (Texts{"3 hours", "×8", "×7", "×9"}));
}

TEST_F(RewardDialogTest, ASingleTimeRewardShowsTheWalletWhileItShowsAndIsClaimedOnClosing) {
    UseContent({R"({"entityTemplateId": 900001, "components": {"singleTimeGrant": {"icon": {"path": "UI/Art/Gift"},
        "grants": [{"grantType": "ResourceGrant", "grantAmount": 50, "grantSubjectId": "e_resource_gems"}]}}})"});
    SetGems(20);
    const Task<> closed = SingleTimeGrantDialog::Display(900001);
    EXPECT_TRUE(TookError("_title") && TookError("_body")) << "a made-up reward has no texts";
    WaitFor("coinHudLabel");
    EXPECT_EQ(TextsOf("coinHudLabel"), Texts{"20"});
    // Gems that arrive by another way while it shows, a purchase delivered again for one.
    SetGems(1234);
    // The label has to follow the wallet while the dialog is open, not keep the 20 it started
    // with. The balance itself is still without the reward, which is paid only on closing.
    EXPECT_EQ(TextsOf("coinHudLabel"), Texts{"1,234"});
    EXPECT_EQ(Gems(), 1234);
    TapTwiceOn("collectButton");
    Await(closed);
    EXPECT_EQ(Gems(), 1234 + 50);
}

TEST_F(RewardDialogTest, EachKindOfGrantHasItsAmountText) {
    WrapErrors(ChestOpenedDialog::Display(
        {MakeGrant(game::CounterGrant, 0, 1), MakeResourceGrant(Coins, 1200),
         MakeGrant(game::RandomResourceGrant, KnownETs::Xp, 0, R"("minAmount": 5, "maxAmount": 10)"),
         MakeGrant(game::ExtendUnlimitedEnergyGrant, 0, 90),
         MakeGrant(game::DiscountedResourceGrant, KnownETs::Xp, 25, R"("expiringSeconds": 86400)")}));
    RunFor(4s);
    // The counter grant shows no amount, and the fixed gems get a sign and a thousands separator.
    // The random grant shows its range, and 90 minutes are cut to whole hours.
    EXPECT_EQ(TextsOf("amountText"), (Texts{"×1,200", "5-10", "1 hour"}));
    // 86400 seconds are shown as minutes and seconds: 86400 / 60 = 1440.
    EXPECT_EQ(TextsOf("timerContainer/label"), Texts{"1440:00"});
    EXPECT_EQ(TextsOf("discountContainer/label"), Texts{"25%"});
}

TEST_F(RewardDialogTest, AChestOpensOnceByItselfAndTheBackKeyLeavesIt) {
    const Task<> collected = ChestOverlayDialog::Display("gold", SomeRewards());
    TapOn("collectButton");
    Await(collected);
    // The opening is counted by its sound, which the fixture collects over the whole test.
    EXPECT_EQ(std::ranges::count(_sounds, "ChestOpen"), 1);

    const Task<> left = ChestOverlayDialog::Display("gold", SomeRewards());
    PressBack();
    Await(left);
    // Five seconds give a chest that was left time to open by itself after all; the count of 1 is
    // still that of the first chest.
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

    // The same chest without a ticket, to show that the note depends on the rewards and not on the
    // kind of chest.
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
    // The sounds add up through the test: one from the first chest and one from this chest opening
    // by itself. The tap then makes it three, although this chest holds no tile parts.
    EXPECT_EQ(opened(), 2);
    TapOn("tapToContinueButton");
    EXPECT_EQ(opened(), 3);
    Await(continued);
}

TEST_F(RewardDialogTest, TheMeterCarriesTheSurplusAndCountsDownAfterTheLastChest) {
    auto& meter = AddOverlay<TurnProgressChestView>("UI/MatchEnd/ChestMeter");
    game::TurnProgressChestState& state = *Record().mutable_turn_progress_chest_state();
    // The state must carry today's index to count as today's. The end of this test shows what
    // happens otherwise: on a new day the meter starts again at 0/150.
    state.set_current_day_index(TurnProgressChestManager::GetCurrentDailyIndex(GameTime::NowLocal()));
    state.set_current_threshold(150);
    state.set_current_progress(162);
    *state.add_current_rewards() = MakeResourceGrant(Coins, 1);
    meter.Render();
    // 162 of 150 fills the first chest, and the surplus of 162 - 150 = 12 is drawn against the
    // next goal of 400.
    EXPECT_EQ(TextsOf("progressText"), Texts{"12/400"});

    // Index 2 lies past the day's last chest, so the meter has no goal left and shows the time
    // until the next day.
    state.set_current_chest_index(2);
    meter.Render();
    EXPECT_TRUE(meter.IsShowingTimer());

    // The last hour says only that the next chest comes soon; midnight brings the new day's first chest.
    const auto countdown = [] { return Find("timerSwitch")->GetComponent<StateSwitch>()->State(); };
    const DateTime midnight = GameTime::NowLocal().Date().AddDays(1);
    // Moves the clock to half an hour before local midnight, whatever the time was at the start.
    // The day of the meter is the player's local one, so the sum uses NowLocal throughout.
    PassTime(Seconds((midnight - GameTime::NowLocal()).TotalSeconds()) - 30min);
    RunFor(1s);
    EXPECT_TRUE(meter.IsShowingTimer());
    EXPECT_EQ(countdown(), "soon");

    PassTime(30min);
    RunFor(1s);
    EXPECT_FALSE(meter.IsShowingTimer());
    EXPECT_EQ(TextsOf("progressText"), Texts{"0/150"});
}

TEST_F(RewardDialogTest, AChestFilledUnderAVariantWithMoreChestsOpensAsTheLastOneThatIsLeft) {
    UseContent({R"({"entityTemplateId": "e_turn_progress_chest_default", "components": {"turnProgressChest":
        {"tuning": [{"goal": 10, "chestType": "wood"}, {"goal": 20, "chestType": "silver"}]}}})"});
    auto& overlay = AddOverlay<TurnProgressChestOverlay>("UI/Rewards/ChestOverlay");
    game::TurnProgressChestState& state = *Record().mutable_turn_progress_chest_state();
    state.set_current_day_index(TurnProgressChestManager::GetCurrentDailyIndex(GameTime::NowLocal()));
    // The tuning has chests 0 and 1 only, so the saved index points past its end and the goal of
    // 30 matches neither. The overlay falls back to the last chest, which is silver.
    state.set_current_chest_index(2);
    state.set_current_threshold(30);
    state.set_current_progress(30);
    *state.add_current_rewards() = MakeResourceGrant(Coins, 4);
    const Task<> shown = overlay.DisplayTurnProgress();
    RunFor(1s);
    EXPECT_TRUE(IsShowing("openButton")) << "the chest that the turn paid shows";
    EXPECT_EQ(Find("chestSwitch")->GetComponent<StateSwitch>()->State(), "silver");
    // Nobody taps the chest open here; hiding the overlay is what completes the task awaited next.
    overlay.Hide();
    Await(shown);
}

TEST_F(RewardDialogTest, GemVideosAreCappedForTheDay) {
    // The cap is read from the player's tuning. It must not be reported before any of the allowed
    // videos, and must be reported right after the last of them.
    for (int video = 0; video < Player().Tuning().rv_gem_daily_cap(); ++video) {
        EXPECT_FALSE(IsGemRvCapped());
        Run(IncrementRvGemCommand::Create());
    }
    EXPECT_TRUE(IsGemRvCapped());
    PassTime(24h);
    // A day later the count starts over with this video, so the record holds 1 and not the cap
    // plus one.
    Run(IncrementRvGemCommand::Create());
    EXPECT_EQ(Record().rv_gem_times(), 1);
}

TEST_F(RewardDialogTest, TheGemVideoCapEndsAtMidnightUtcWhereverThePlayerIs) {
    UseTimeZone("America/Los_Angeles");
    const DateTime now = GameTime::Now();
    // Sets the clock to 60 seconds before midnight UTC, worked out from Now and not from NowLocal,
    // so the videos below are counted at the very end of the UTC day.
    PassTime(Seconds((now.Date().AddDays(1) - now).TotalSeconds()) - 60s);
    for (int video = 0; video < Player().Tuning().rv_gem_daily_cap(); ++video) {
        Run(IncrementRvGemCommand::Create());
    }
    EXPECT_TRUE(IsGemRvCapped());
    // 59 seconds leave one second of the old day, and the cap still holds. The 2 seconds after
    // that end one second into the new day, so the pair of checks closes in on midnight from both
    // sides.
    PassTime(59s);
    EXPECT_TRUE(IsGemRvCapped());
    PassTime(2s);
    EXPECT_FALSE(IsGemRvCapped()) << "the day's count ended at midnight UTC, the afternoon in Los Angeles";
    Run(IncrementRvGemCommand::Create());
    EXPECT_EQ(Record().rv_gem_times(), 1);
}

} // namespace
} // namespace glimmer::test
