#include "base/GameTime.h"
#include "base/analytics/Attribution.h"
#include "common/Culture.h"
#include "common/GameFile.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "engine/core/Paths.h"
#include "engine/ui/TextLabel.h"
#include "game/matches/GameMatchManager.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/iap/IIAPManager.h"
#include "platform/ads/DesktopAdMediation.h"
#include "platform/store/DesktopStore.h"
#include "services/matches/Match.h"
#include "support/Finger.h"
#include "support/game/Duels.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"
#include "support/game/Rewards.h"
#include "ui/interstitials/InterstitialPlanner.h"
#include "ui/prizewheel/AlbumWheelDialog.h"
#include "ui/prizewheel/MatchWheels.h"
#include "ui/prizewheel/PrizeWheelDialog.h"

namespace glimmer::test {
namespace {

using namespace testing;

/// What a prize or a price changed in the wallet, as (resource, amount) in the order of the resources below.
using Change = std::pair<int, int>;

class PrizeWheelJourney : public JourneyTest {
protected:
    PrizeWheelJourney() {
        KeepFeaturesOff({"game_finished_roulette", "prize_wheel_game_won", "roulette_shop"});
        GivePlayer(R"({"playerStats": {"gamesPlayed": 8}, "flags": {"has_seen_quibbo_new_feature": 1},
                       "wallet": {"92653": 500}})");
    }

    static int Balance(int etid) { return Player().GetResourceValue(etid, GameTime::Now()); }
    static std::vector<int> Resources() { return {KnownETs::Coins, Etid("e_resource_coins"), KnownETs::ResourceSwap}; }
    static std::vector<int> Wallet() {
        std::vector<int> balances;
        for (const int etid : Resources()) {
            balances.push_back(Balance(etid));
        }
        return balances;
    }
    /// What changed since `before`.
    static std::vector<Change> ChangesSince(const std::vector<int>& before) {
        std::vector<Change> changes;
        const std::vector<int> now = Wallet();
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (now[i] != before[i]) {
                changes.emplace_back(Resources()[i], now[i] - before[i]);
            }
        }
        return changes;
    }
    static Change PrizeOf(const game::PrizeWheelItem& item) {
        return {item.grant().grant_subject_id(), item.grant().grant_amount()};
    }

    /// Waits for the prize's celebration or chest, and taps through it.
    static void TakePrize() {
        ASSERT_TRUE(RunUntil([] { return IsShowing("IAPCelebrationDialog") || IsShowing("chestOverlay"); }, 20s));
        if (IsShowing("IAPCelebrationDialog")) {
            RunFor(2s);
            TapOn("IAPCelebrationDialog/clickCatch");
        } else {
            for (int tap = 0; tap < 6 && IsShowing("chestOverlay"); ++tap) {
                RunFor(1s);
                TapThroughChest();
            }
        }
        RunFor(1s);
    }

    static void TapThroughChest() {
        const Ref<GameObject> chest = Find("chestOverlay");
        for (const char* name : {"collectButton", "tileContinueButton", "tapToContinueButton", "openButton"}) {
            if (const Ref<GameObject> button = chest ? Find(name, *chest) : nullptr; button && CanTouch(*button)) {
                TapOn(*button);
                return;
            }
        }
    }

    /// Taps the video's stand-in through.
    static void WatchVideo() {
        WaitFor("ConfirmDialog/confirmButton");
        TapOn("ConfirmDialog/confirmButton");
    }

    /// The wedge at the top of the disc as it stands, if one is.
    static const game::PrizeWheelItem* UnderThePointer(const PrizeWheel& wheel) {
        const auto turned = [](float angle) { return std::fmod(std::fmod(angle, 360.0F) + 360.0F, 360.0F); };
        for (std::size_t position = 0; position < wheel.PrizeItems().size(); ++position) {
            const float off =
                std::abs(turned(wheel.DiscRotation()) - turned(wheel.AngleOf(static_cast<int>(position))));
            if (std::min(off, 360.0F - off) < 0.01F) {
                return &wheel.PrizeItems()[position];
            }
        }
        return nullptr;
    }

    /// Pays for a spin with the video's stand-in, and kills the game while the disc turns; then starts it again.
    void KillWhileItSpins(const std::string& dialog, const std::string& button) {
        TapOn(dialog + "/" + button);
        WatchVideo();
        RunFor(1s);
        ASSERT_TRUE(WheelOf(dialog).IsSpinning());
        Kill();
        Start();
        RunFor(1s);
    }

    /// Opens the album wheel from the album tab's free packs, on a player who has seen the event's introduction, once
    /// videos are offered, 15 s after the start.
    void OpenAlbumWheel() {
        GivePlayer(R"({"albumState": {"albumEventStates": {"640001": {"eventIntroPopupSeen": true}}}})");
        Start();
        RunFor(16s);
        TapOn("albumTabButton");
        RunFor(1s);
        TapOn("freePacksButton");
        WaitFor("AlbumCardPackPrizeWheel");
    }

    /// The cards and stars that the album event's packs have brought.
    static int AlbumProgress() {
        const auto& states = Record().album_state().album_event_states();
        const auto found = states.find(640001);
        return found == states.end() ? 0 : found->second.owned_cards_size() + found->second.stars_for_exchange_amount();
    }

    static PrizeWheel& WheelOf(std::string_view dialog) {
        return *WaitFor(dialog).GetComponentInChildren<PrizeWheel>();
    }
};

TEST_F(PrizeWheelJourney, AfterADuelTheFinishedGameWheelPaysTheScriptedPrizesInTurnForAVideoEach) {
    SetVariant("game_finished_roulette", 2);
    // A first-spin reward on the wheel does not beat the scripted, forced prizes.
    std::string wheel =
        GameFile::ReadAllText(Paths::ProjectFolder() / "content/prizewheel/prize_wheel_game_finished.json");
    const std::string coins = R"("itemId": "resource_coins_150")";
    ASSERT_NE(wheel.find(coins), std::string::npos);
    wheel.replace(wheel.find(coins), coins.size(), std::string(coins) + R"(, "firstSpinReward": true)");
    UseContent({FeatureGate("e_feature_win_streak_ladder", false), FeatureGate("e_feature_keep_streak", false), wheel});
    Start();
    RunFor(16s); // videos are offered from 15 s after the start
    const auto& table =
        Player().RequireEntityTemplate(KnownETs::PrizeWheelGameFinished).components().prize_wheel().tables(0).items();
    ASSERT_TRUE(table[6].first_spin_reward());

    ShowNewBotDuel();
    for (int round = 0; round < 400 && !IsShowing("GameFinishedPrizeWheelDialog"); ++round) {
        const MatchPtr match = GameScreen().CurrentMatch();
        if (IsShowing("chestOverlay")) {
            TapThroughChest();
        } else if (GameScreen().IsLetterAreaActive() && GameScreen().IsIdle()) {
            PlayTurnByTaps();
        } else if (match && GameScreen().IsIdle() && match->IsBotMatch && match->IsInProgress() &&
                   !match->IsLocalPlayersTurn()) {
            WaitForMyTurn(match->UniqueId);
        }
        RunFor(0.25s);
    }
    ASSERT_TRUE(IsShowing("GameFinishedPrizeWheelDialog")) << "the wheel comes before the match's result";
    EXPECT_FALSE(IsShowing("matchEnd"));
    EXPECT_EQ(Player().GetCounterValue("game_finished_pw_seen"), 1);
    RunFor(1s);
    SavePicture("/tmp/prize-wheel-journey/game-finished-after-duel.png");

    std::vector<std::vector<Change>> prizes;
    std::vector<int> before = Wallet();
    DoubleTapOn("GameFinishedPrizeWheelDialog/spinButton"); // an impatient finger gets one video and one spin
    WatchVideo();
    RunFor(2s);
    EXPECT_FALSE(IsShowing("ConfirmDialog"));
    EXPECT_EQ(ChangesSince(before), std::vector<Change>()) << "nothing is paid while the wheel turns";
    SavePicture("/tmp/prize-wheel-journey/game-finished-spinning.png");
    TakePrize();
    prizes.push_back(ChangesSince(before));
    ASSERT_TRUE(RunUntil([] { return IsShowing("matchEnd"); }, 20s)) << "the result follows the wheel";

    for (int spin = 1; spin < 5; ++spin) {
        before = Wallet();
        const Task<bool> paid = GameFinishedPrizeWheelDialog::DisplayGameFinished();
        TapOn("GameFinishedPrizeWheelDialog/spinButton");
        WatchVideo();
        TakePrize();
        EXPECT_TRUE(Await(paid));
        prizes.push_back(ChangesSince(before));
    }
    std::vector<std::vector<Change>> expected;
    for (const int index : {0, 7, 3, 5, 4}) {
        expected.push_back({PrizeOf(table[index])});
    }
    EXPECT_EQ(prizes, expected);
    EXPECT_EQ(Player().GetCounterValue("game_finished_pw_spins"), 5);
    std::vector<int> rewards;
    for (const StatsProperties& spin : _stats.Of(StatsAction::game_finished_roulette_spin)) {
        rewards.push_back(std::get<int32_t>(spin.at(StatsProp::reward).Value()));
    }
    EXPECT_THAT(rewards, ElementsAre(0, 7, 3, 5, 4));

    // A wheel left without a video pays nothing and says so.
    before = Wallet();
    const Task<bool> declined = GameFinishedPrizeWheelDialog::DisplayGameFinished();
    TapOn("GameFinishedPrizeWheelDialog/closeButton");
    EXPECT_FALSE(Await(declined));
    EXPECT_EQ(ChangesSince(before), std::vector<Change>());
}

// Each showing of the finished-game wheel is numbered once: one that a crash follows a moment later keeps its number,
// and the next showing takes the next.
TEST_F(PrizeWheelJourney, TheFinishedGameWheelShownAMomentBeforeACrashIsNumberedOnce) {
    SetVariant("game_finished_roulette", 2);
    Start();
    SaveASecondAgo();
    WrapErrors(GameFinishedPrizeWheelDialog::DisplayGameFinished());
    WaitFor("GameFinishedPrizeWheelDialog");
    KillAMillisecondLater();

    Start();
    WrapErrors(GameFinishedPrizeWheelDialog::DisplayGameFinished());
    WaitFor("GameFinishedPrizeWheelDialog");
    std::vector<int> numbers;
    for (const StatsProperties& view : _stats.Of(StatsAction::game_finished_roulette_view)) {
        numbers.push_back(std::get<int32_t>(view.at(StatsProp::trigger).Value()));
    }
    EXPECT_THAT(numbers, ElementsAre(1, 2));
    EXPECT_EQ(Player().GetCounterValue("game_finished_pw_seen"), 2);
}

TEST_F(PrizeWheelJourney, TheWonGameWheelLandsOnItsLargestGemPrizesAndPaysOnlyOnAClaim) {
    SetVariant("prize_wheel_game_won", 1);
    Start();
    ASSERT_TRUE(GameWonPrizeWheel::ShouldShow());

    const std::vector<int> before = Wallet();
    const Task<bool> answer = GameWonPrizeWheel::DisplayGameWon();
    GameWonPrizeWheel& dialog = *WaitFor("GameWonPrizeWheel").GetComponent<GameWonPrizeWheel>();
    EXPECT_EQ(WaitFor("GameWonPrizeWheel/bodyLabel").GetComponent<TextLabel>()->Text(),
              "You won! Spin for free, then claim your prize for a video, or try again.")
        << "the wheel says that its prize is not free, and offers only what its buttons do";
    EXPECT_FALSE(IsShowing("GameWonPrizeWheel/closeButton")) << "the close button waits three seconds";
    RunFor(4s);
    EXPECT_TRUE(IsShowing("GameWonPrizeWheel/closeButton"));
    SavePicture("/tmp/prize-wheel-journey/game-won-default.png");

    DoubleTapOn("GameWonPrizeWheel/freeSpinButton");
    RunFor(7s);
    PrizeWheel& wheel = dialog.Wheel();
    const auto& items = wheel.PrizeItems();
    const auto [largest, second] = GameWonPrizeWheel::FindBestRewardIndexes(items);
    EXPECT_EQ(ChangesSince(before), std::vector<Change>()) << "a spin only shows a prize";
    EXPECT_FLOAT_EQ(std::fmod(wheel.DiscRotation() + 3600, 360), wheel.AngleOf(largest));
    EXPECT_EQ(items[static_cast<std::size_t>(largest)].grant().grant_amount(), 40);
    RunFor(10s); // by now videos are ready
    EXPECT_TRUE(IsShowing("GameWonPrizeWheel/rvClaimButton"));
    EXPECT_FALSE(IsShowing("GameWonPrizeWheel/coinClaimButton"));
    SavePicture("/tmp/prize-wheel-journey/game-won-claim.png");

    // The second spin, paid with gems as the gem button does when no video is ready, lands on the second largest.
    Await(dialog.BeginSpinWheel(/*free=*/false, /*coins=*/true));
    EXPECT_EQ(ChangesSince(before), (std::vector<Change>{{KnownETs::Coins, -10}})) << "the second spin costs 10 gems";
    EXPECT_FLOAT_EQ(std::fmod(wheel.DiscRotation() + 3600, 360), wheel.AngleOf(second));

    DoubleTapOn("GameWonPrizeWheel/rvClaimButton");
    WatchVideo();
    TakePrize();
    EXPECT_TRUE(Await(answer));
    EXPECT_EQ(ChangesSince(before), (std::vector<Change>{{KnownETs::Coins, -10 + 15}}))
        << "one payment of 10 and the second largest prize, once";
    EXPECT_EQ(Player().GetFlag("game_finished_pw_claimed"), 1);
    EXPECT_EQ(Player().GetCounterValue("game_won_pw_spin"), 2);

    // A free spin followed by closing pays nothing, and leaves the answer false.
    const std::vector<int> later = Wallet();
    const Task<bool> again = GameWonPrizeWheel::DisplayGameWon();
    WaitFor("GameWonPrizeWheel");
    RunFor(4s);
    TapOn("GameWonPrizeWheel/freeSpinButton");
    RunFor(8s);
    TapOn("GameWonPrizeWheel/closeButton");
    EXPECT_FALSE(Await(again));
    EXPECT_EQ(ChangesSince(later), std::vector<Change>());
}

// A free spin's prize is paid for by the claim's video, and saved as it is granted: a crash a moment later keeps it.
TEST_F(PrizeWheelJourney, APrizeClaimedForAVideoOutlivesACrashAMomentAfterIt) {
    SetVariant("prize_wheel_game_won", 1);
    Start();
    RunFor(16s); // videos are offered from 15 s after the start
    const std::vector<int> before = Wallet();
    WrapErrors(GameWonPrizeWheel::DisplayGameWon());
    GameWonPrizeWheel& dialog = *WaitFor("GameWonPrizeWheel").GetComponent<GameWonPrizeWheel>();
    RunFor(4s);
    Await(dialog.BeginSpinWheel(/*free=*/true, /*coins=*/false));
    SaveASecondAgo();
    TapOn("GameWonPrizeWheel/rvClaimButton");
    WatchVideo();
    ASSERT_TRUE(RunUntil([] { return IsShowing("IAPCelebrationDialog"); }, 20s));
    ASSERT_EQ(ChangesSince(before), (std::vector<Change>{{KnownETs::Coins, 40}}));
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(ChangesSince(before), (std::vector<Change>{{KnownETs::Coins, 40}}));
}

// Coins paid for a spin or a claim after a quiet spell, when the charge is written at once and by itself, are followed
// in the same frame by the spin's saved prize or the claim's saved payment: a kill a moment later keeps the coins
// with what they bought, and the next start pays the spin's prize.
TEST_F(PrizeWheelJourney, CoinsPaidAfterAQuietSpellAreKeptWithTheSpinOrTheClaimThatTheyBuy) {
    SetVariant("prize_wheel_game_won", 1);
    Start();
    RunFor(16s); // videos are offered from 15 s after the start
    const auto open = [] {
        WrapErrors(GameWonPrizeWheel::DisplayGameWon());
        GameWonPrizeWheel* dialog = WaitFor("GameWonPrizeWheel").GetComponent<GameWonPrizeWheel>().Get();
        RunFor(4s);
        return dialog;
    };
    const auto coinsOf = [](const game::Grant& grant) {
        return grant.grant_subject_id() == KnownETs::Coins ? grant.grant_amount() : 0;
    };
    std::vector<int> before = Wallet();
    GameWonPrizeWheel* dialog = open();
    LetTheTimedSaveFallDue();
    WrapErrors(dialog->BeginSpinWheel(/*free=*/false, /*coins=*/true));
    ASSERT_TRUE(Record().has_unclaimed_prize_wheel_prize());
    const int won = coinsOf(Record().unclaimed_prize_wheel_prize().grant());
    KillAMillisecondLater();

    Start();
    RunFor(1s);
    EXPECT_EQ(ChangesSince(before), (std::vector<Change>{{KnownETs::Coins, -10 + won}}));

    RunFor(16s);
    before = Wallet();
    dialog = open();
    Await(dialog->BeginSpinWheel(/*free=*/true, /*coins=*/false));
    LetTheTimedSaveFallDue();
    WrapErrors(dialog->BeginClaim(/*coins=*/true));
    const std::vector<Change> paid = ChangesSince(before);
    ASSERT_FALSE(paid.empty());
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(ChangesSince(before), paid);
    EXPECT_EQ(Player().GetFlag(GameWonPrizeWheel::ClaimedFlag), 1);
}

// The wheel's largest gems are gems alone: they come as gems, not in a chest that the shop sells with other goods.
TEST_F(PrizeWheelJourney, TheWonGameWheelsLargestGemsAreCelebratedAsGems) {
    SetVariant("prize_wheel_game_won", 1);
    Start();
    const std::vector<int> before = Wallet();
    const Task<bool> answer = GameWonPrizeWheel::DisplayGameWon();
    GameWonPrizeWheel& dialog = *WaitFor("GameWonPrizeWheel").GetComponent<GameWonPrizeWheel>();
    RunFor(4s);
    Await(dialog.BeginSpinWheel(/*free=*/true, /*coins=*/false));
    const Task<> claim = dialog.BeginClaim(/*coins=*/true);
    ASSERT_TRUE(RunUntil([] { return IsShowing("IAPCelebrationDialog") || IsShowing("chestOverlay"); }, 20s));
    EXPECT_FALSE(IsShowing("chestOverlay"));
    EXPECT_THAT(VisibleText(WaitFor("IAPCelebrationDialog")), HasSubstr("40"));
    TakePrize();
    Await(claim);
    EXPECT_TRUE(Await(answer));
    EXPECT_EQ(ChangesSince(before), (std::vector<Change>{{KnownETs::Coins, -10 + 40}}));
}

// The game may be ended while a paid spin turns: its prize was saved with the spin and is paid at the next start, once.
TEST_F(PrizeWheelJourney, APaidSpinThatAKillInterruptsIsPaidOnceAtTheNextStart) {
    SetVariant("game_finished_roulette", 2);
    SetVariant("prize_wheel_game_won", 1);
    Start();
    RunFor(16s); // videos are offered from 15 s after the start
    const auto& table =
        Player().RequireEntityTemplate(KnownETs::PrizeWheelGameFinished).components().prize_wheel().tables(0).items();
    const Change scripted = PrizeOf(table[0]);

    std::vector<int> before = Wallet();
    WrapErrors(GameFinishedPrizeWheelDialog::DisplayGameFinished());
    TapOn("GameFinishedPrizeWheelDialog/spinButton");
    WatchVideo();
    RunFor(1s);
    ASSERT_TRUE(WheelOf("GameFinishedPrizeWheelDialog").IsSpinning());
    Kill();
    Start();
    RunFor(1s);
    EXPECT_EQ(ChangesSince(before), std::vector<Change>{scripted}) << "the video's spin is paid at the next start";
    EXPECT_EQ(Player().GetCounterValue("game_finished_pw_spins"), 1)
        << "and counted, so the next spin takes the next prize";
    Relaunch();
    EXPECT_EQ(ChangesSince(before), std::vector<Change>{scripted}) << "and only once";

    // The won-game wheel: a free spin saves nothing, a spin paid with gems does, and a claim pays it once.
    RunFor(16s);
    before = Wallet();
    WrapErrors(GameWonPrizeWheel::DisplayGameWon());
    GameWonPrizeWheel* dialog = WaitFor("GameWonPrizeWheel").GetComponent<GameWonPrizeWheel>().Get();
    RunFor(4s);
    Await(dialog->BeginSpinWheel(/*free=*/true, /*coins=*/false));
    Kill();
    Start();
    EXPECT_EQ(ChangesSince(before), std::vector<Change>()) << "a free spin is only paid by a claim";

    RunFor(16s);
    WrapErrors(GameWonPrizeWheel::DisplayGameWon());
    dialog = WaitFor("GameWonPrizeWheel").GetComponent<GameWonPrizeWheel>().Get();
    RunFor(4s);
    Await(dialog->BeginSpinWheel(/*free=*/false, /*coins=*/true));
    const game::Grant won = Player().Record().unclaimed_prize_wheel_prize().grant();
    Kill();
    Start();
    RunFor(1s);
    EXPECT_EQ(ChangesSince(before),
              (std::vector<Change>{
                  {KnownETs::Coins, -10 + (won.grant_subject_id() == KnownETs::Coins ? won.grant_amount() : 0)}}));
    EXPECT_FALSE(Player().Record().has_unclaimed_prize_wheel_prize());
    EXPECT_EQ(Player().GetFlag(GameWonPrizeWheel::ClaimedFlag), 1)
        << "a prize paid at the start counts as claimed: the largest prizes are not forced again for every kill";

    // A paid spin that the player leaves unclaimed is given up, as the wheel says.
    before = Wallet();
    WrapErrors(GameWonPrizeWheel::DisplayGameWon());
    dialog = WaitFor("GameWonPrizeWheel").GetComponent<GameWonPrizeWheel>().Get();
    RunFor(4s);
    Await(dialog->BeginSpinWheel(/*free=*/false, /*coins=*/true));
    TapOn("GameWonPrizeWheel/closeButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("GameWonPrizeWheel"); }));
    Relaunch();
    EXPECT_EQ(ChangesSince(before), (std::vector<Change>{{KnownETs::Coins, -10}}));
}

// The won-game wheel's spins and its claim move its forced prizes on, in the saves of the spin and of the claim's
// prize: a crash a moment after either does not have the largest prize forced again.
TEST_F(PrizeWheelJourney, TheWonGameWheelsSpinAndClaimAMomentBeforeACrashMoveItsForcedPrizesOn) {
    SetVariant("prize_wheel_game_won", 1);
    Start();
    const auto open = [] {
        WrapErrors(GameWonPrizeWheel::DisplayGameWon());
        GameWonPrizeWheel* dialog = WaitFor("GameWonPrizeWheel").GetComponent<GameWonPrizeWheel>().Get();
        RunFor(4s);
        return dialog;
    };
    SaveASecondAgo();
    Await(open()->BeginSpinWheel(/*free=*/true, /*coins=*/false));
    KillAMillisecondLater();
    Start();
    EXPECT_EQ(Player().GetCounterValue(GameWonPrizeWheel::SpinCounter), 1) << "the free spin";

    GameWonPrizeWheel* dialog = open();
    Await(dialog->BeginSpinWheel(/*free=*/true, /*coins=*/false));
    SaveASecondAgo();
    const std::vector<int> before = Wallet();
    WrapErrors(dialog->BeginClaim(/*coins=*/true));
    ASSERT_TRUE(RunUntil([] { return IsShowing("IAPCelebrationDialog") || IsShowing("ChestOverlayDialog"); }, 10s));
    const std::vector<Change> paid = ChangesSince(before);
    KillAMillisecondLater();
    Start();
    EXPECT_EQ(Player().GetFlag(GameWonPrizeWheel::ClaimedFlag), 1) << "the claim ends the forced prizes";
    EXPECT_EQ(ChangesSince(before), paid) << "and its prize stays paid, once";
    EXPECT_EQ(Player().GetCounterValue(GameWonPrizeWheel::SpinCounter), 2);
}

TEST_F(PrizeWheelJourney, UnderTheEndlessWheelSpinsCostTwentyAndEveryTenthGivesTheTopGemPrize) {
    SetVariant("roulette_v2", 1);
    Start();
    const std::vector<int> before = Wallet();
    const Task<bool> answer = PrizeWheelDialog::Display(/*isShopWheel=*/false);
    InfinitePrizeWheelDialog& dialog = *WaitFor("InfinitePrizeWheelDialog").GetComponent<InfinitePrizeWheelDialog>();
    EXPECT_EQ(WaitFor("InfinitePrizeWheelDialog/bodyLabel").GetComponent<TextLabel>()->Text(),
              "Spin for free, then claim your prize for a video, or spin again.");
    PrizeWheel& wheel = dialog.Wheel();
    const auto prizeUnderPointer = [&] {
        const float angle = std::fmod(wheel.DiscRotation() + 3600, 360);
        for (std::size_t position = 0; position < wheel.PrizeItems().size(); ++position) {
            if (std::abs(wheel.AngleOf(static_cast<int>(position)) - angle) < 0.01) {
                return PrizeOf(wheel.PrizeItems()[position]);
            }
        }
        return Change{};
    };

    DoubleTapOn("InfinitePrizeWheelDialog/freeSpinButton");
    RunFor(7s);
    std::vector<Change> landed{prizeUnderPointer()};
    // Spins paid with gems, as the gem buttons do when no video is ready.
    for (int spin = 2; spin <= 10; ++spin) {
        Await(dialog.BeginSpinWheel(/*free=*/false, /*coins=*/true));
        landed.push_back(prizeUnderPointer());
    }
    EXPECT_EQ(dialog.Spins(), 10);
    EXPECT_EQ(ChangesSince(before), (std::vector<Change>{{KnownETs::Coins, -9 * 20}}));
    int highest = 0;
    for (const game::PrizeWheelItem& item : wheel.PrizeItems()) {
        if (item.grant().grant_subject_id() == KnownETs::Coins) {
            highest = std::max(highest, item.grant().grant_amount());
        }
    }
    EXPECT_EQ(landed.back(), (Change{KnownETs::Coins, highest})) << "the tenth spin gives the largest gem prize";
    for (std::size_t spin = 1; spin + 1 < landed.size(); ++spin) {
        EXPECT_NE(landed[spin], landed[spin - 1]) << "a spin does not land on the prize before it: " << spin;
    }
    SavePicture("/tmp/prize-wheel-journey/endless-claim.png");

    const Task<> claim = dialog.BeginClaim(/*coins=*/true);
    TakePrize();
    Await(claim);
    EXPECT_TRUE(Await(answer));
    EXPECT_EQ(ChangesSince(before), (std::vector<Change>{{KnownETs::Coins, -10 * 20 + highest}}));
}

// The endless wheel follows the videos while it shows: one that loads after the wheel opened is offered in place of
// the gems, and its claim is paid by the video, where the wheel kept asking for gems.
TEST_F(PrizeWheelJourney, TheEndlessWheelOffersAVideoThatLoadsWhileItShows) {
    SetVariant("roulette_v2", 1);
    // Before videos are offered, and with no interstitial in their place.
    const AdErrorInfo noFill{.Code = AdErrorInfo::NoFill};
    StandIn<DesktopAdMediation>().LoadErrors = {{"android-interstitial", noFill},
                                                {"android-interstitial-high", noFill}};
    Start();
    const std::vector<int> before = Wallet();
    const Task<bool> answer = PrizeWheelDialog::Display(/*isShopWheel=*/false);
    WaitFor("InfinitePrizeWheelDialog");
    ASSERT_FALSE(ServiceLocator::Ads->IsRewardedVideoAvailable());
    TapOn("InfinitePrizeWheelDialog/freeSpinButton");
    RunFor(7s);
    ASSERT_TRUE(IsShowing("InfinitePrizeWheelDialog/coinClaimButton"));
    ASSERT_FALSE(IsShowing("InfinitePrizeWheelDialog/rvClaimButton"));

    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }, 30s));
    RunFor(1s);
    EXPECT_FALSE(IsShowing("InfinitePrizeWheelDialog/coinClaimButton"));
    EXPECT_EQ(WaitFor("InfinitePrizeWheelDialog/bodyLabel").GetComponent<TextLabel>()->Text(),
              "Spin for free, then claim your prize for a video, or spin again.");
    const game::PrizeWheelItem* prize = UnderThePointer(WheelOf("InfinitePrizeWheelDialog"));
    ASSERT_TRUE(prize);
    const Change won = PrizeOf(*prize);
    TapOn("InfinitePrizeWheelDialog/rvClaimButton");
    WatchVideo();
    TakePrize();
    EXPECT_TRUE(Await(answer));
    const int gemsWon = won.first == KnownETs::Coins ? won.second : 0;
    EXPECT_EQ(Balance(KnownETs::Coins) - before[0], gemsWon) << "the video paid the claim, not gems";
    EXPECT_TRUE(TookError("Failed to load interstitial ad"));
}

TEST_F(PrizeWheelJourney, AnUnspunWheelLeadsToTheStoreWheelWhoseBoughtSpinCountsAsASpin) {
    SetVariant("iap_prize_wheel", 1);
    Start();
    RunFor(16s);
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    const std::vector<int> before = Wallet();
    const Task<bool> offer = PrizeWheelDialog::BeginDisplay();
    WaitFor("PrizeWheelDialog");
    SavePicture("/tmp/prize-wheel-journey/standard.png");
    TapOn("PrizeWheelDialog/closeButton");
    RunFor(1s);
    if (IsShowing("ConfirmDialog")) {
        TapOn("ConfirmDialog/confirmButton"); // the high-CPM wheel asks before it is left
    }

    WaitFor("IapPrizeWheelDialog");
    RunFor(1s);
    SavePicture("/tmp/prize-wheel-journey/iap.png");
    EXPECT_EQ(WheelOf("IapPrizeWheelDialog").PrizeWheelEtid(), KnownETs::PrizeWheelIapNonPayer);
    EXPECT_FALSE(IapPrizeWheelDialog::CanShow()) << "showing it stamps its two hours";
    EXPECT_EQ(VisibleText(WaitFor("IapPrizeWheelDialog/buySpinButton")), "$0.99\n");
    const PrizeWheel& wheel = WheelOf("IapPrizeWheelDialog"); // the dialog stays until the prize is taken
    DoubleTapOn("IapPrizeWheelDialog/buySpinButton");
    WaitFor("StorePurchaseSheet");
    EXPECT_THAT(VisibleText(WaitFor("StorePurchaseSheet")), HasSubstr("$0.99")) << "the store asks the price shown";
    TapOn("StorePurchaseSheet/buyButton");
    ASSERT_TRUE(RunUntil([] { return IsShowing("IAPCelebrationDialog"); }, 20s));
    const game::PrizeWheelItem* const under = UnderThePointer(wheel);
    ASSERT_TRUE(under) << "the disc stops on a wedge";
    const Change won = PrizeOf(*under);
    EXPECT_THAT(VisibleText(WaitFor("IAPCelebrationDialog")), HasSubstr(FormatGrouped(won.second)));
    TakePrize();
    EXPECT_TRUE(Await(offer)) << "a bought spin is a spin";
    EXPECT_TRUE(TookRevenue(AdjustEvent::purchase));
    EXPECT_EQ(ChangesSince(before), std::vector<Change>{won}) << "the wedge under the pointer is paid, once";
    EXPECT_EQ(Record().lifetime_spend_cents(), 99) << "the spin was charged its price, once";

    PassTime(2h + 1min);
    EXPECT_TRUE(IapPrizeWheelDialog::CanShow());
}

// With the store not loaded, the bought spin says so, where its button did nothing; the wheel stays for another try.
TEST_F(PrizeWheelJourney, TheStoreWheelSaysSoWhileTheStoreIsNotThere) {
    SetVariant("iap_prize_wheel", 1);
    StandIn<DesktopStore>().InitFailure = StoreInitFailure::PurchasingUnavailable;
    Start();
    EXPECT_TRUE(TookError("Failed to init Android IAP Manager"));
    ASSERT_FALSE(ServiceLocator::IapManager->HasCompletedLoading());
    const std::vector<int> before = Wallet();
    const Task<bool> offer =
        PrizeWheelDialog::Display(IapPrizeWheelDialog::WheelEt(), /*shouldShowAbandonWarning=*/false,
                                  /*infinite=*/false, /*deluxe=*/false, /*iap=*/true,
                                  /*isShopWheel=*/false);
    TapOn("IapPrizeWheelDialog/buySpinButton");
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), HasSubstr("The store is still waking up"));
    TapOn("AlertDialog/okButton");
    RunFor(1s);
    EXPECT_TRUE(IsShowing("IapPrizeWheelDialog/buySpinButton"));
    EXPECT_FALSE(offer.IsCompleted());
    EXPECT_EQ(ChangesSince(before), std::vector<Change>());
}

TEST_F(PrizeWheelJourney, ThePlannerOffersTheStandardWheelForAVideoAndItsSpinPaysOnce) {
    SetVariant("default_rv_roulette", 1);
    Start();
    EXPECT_FALSE(InterstitialPlanner::Candidate("RVWheel", "level_auto")) << "no video is ready yet";
    RunFor(130s); // the wheel's pacing waits two minutes after the start
    const InterstitialChoice choice = InterstitialPlanner::Candidate("RVWheel", "level_auto");
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->EntityTemplateId, KnownETs::FeaturePrizeWheel);

    const std::vector<int> before = Wallet();
    const Task<bool> shown = InterstitialPlanner::Display(*choice, /*record=*/true);
    WaitFor("PrizeWheelDialog");
    DoubleTapOn("PrizeWheelDialog/videoSpinButton");
    WatchVideo();
    RunFor(3s);
    EXPECT_FALSE(IsShowing("ConfirmDialog")) << "one tap, one video";
    TakePrize();
    EXPECT_TRUE(Await(shown));
    const std::vector<Change> changes = ChangesSince(before);
    ASSERT_THAT(changes, SizeIs(1)) << "the wheel pays its prize once, when it stops";
    EXPECT_GT(changes[0].second, 0);
    EXPECT_FALSE(IsShowing("PrizeWheelDialog"));
}

// The video pays for the spin, so its prize is saved before the disc turns and granted with the save at once: a kill
// while it turns pays it at the next start, one a moment after it stops keeps it, and neither pays it twice.
TEST_F(PrizeWheelJourney, AVideoSpinIsPaidOnceWhetherAKillInterruptsItOrFollowsIt) {
    Start();
    RunFor(16s); // videos are offered from 15 s after the start
    std::vector<int> before = Wallet();
    // The shop's wheel, which rests once it has been spun.
    WrapErrors(PrizeWheelDialog::Display(/*isShopWheel=*/true));
    ASSERT_NO_FATAL_FAILURE(KillWhileItSpins("PrizeWheelDialog", "videoSpinButton"));
    const std::vector<Change> kept = ChangesSince(before);
    ASSERT_THAT(kept, SizeIs(1)) << "the spin is paid at the next start";
    EXPECT_GT(kept[0].second, 0);
    EXPECT_TRUE(Record().has_last_shop_roulette_rv()) << "and the shop's wheel rests from it";
    Relaunch();
    EXPECT_EQ(ChangesSince(before), kept) << "and only once";

    RunFor(16s);
    before = Wallet();
    const Task<bool> shown = PrizeWheelDialog::Display(KnownETs::DefaultPrizeWheel, false, false, false, false, false);
    SaveASecondAgo();
    TapOn("PrizeWheelDialog/videoSpinButton");
    WatchVideo();
    ASSERT_TRUE(RunUntil([] { return !WheelOf("PrizeWheelDialog").IsSpinning(); }, 20s));
    const std::vector<Change> paid = ChangesSince(before);
    ASSERT_THAT(paid, SizeIs(1));
    KillAMillisecondLater();
    Start();
    RunFor(1s);
    EXPECT_EQ(ChangesSince(before), paid);
    EXPECT_FALSE(Record().has_unclaimed_prize_wheel_prize());
}

// A player who holds a Skip-It is told on the spin that it spends one, and the spin spends it in place of the video.
TEST_F(PrizeWheelJourney, ASpinThatSpendsATicketSaysSoAndShowsNoVideo) {
    UseContent({FeatureGate("e_feature_skip_its", true)});
    GivePlayer(R"({"flags": {"SkipItIntroDialog_Seen": 1}, "wallet": {"98035": 1}})");
    Start();
    const std::vector<int> before = Wallet();
    const Task<bool> shown = PrizeWheelDialog::Display(KnownETs::DefaultPrizeWheel, false, false, false, false, false);
    EXPECT_EQ(VisibleText(WaitFor("PrizeWheelDialog/videoSpinButton")), "Spin\n−1 Skip-It\n");
    EXPECT_THAT(VisibleText(*Find("PrizeWheelDialog")), HasSubstr("no video needed"));
    TapOn("PrizeWheelDialog/videoSpinButton");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("ConfirmDialog")) << "the ticket stands in for the video";
    TakePrize();
    EXPECT_TRUE(Await(shown));
    EXPECT_EQ(Balance(KnownETs::ResourceSkipIts), 0);
    EXPECT_THAT(ChangesSince(before), SizeIs(1));
}

// The album wheel's spin, paid for with a video, keeps its prize while the disc turns: a kill then pays it at the next
// start, once.
TEST_F(PrizeWheelJourney, TheAlbumWheelsVideoSpinThatAKillInterruptsIsPaidOnceAtTheNextStart) {
    OpenAlbumWheel();
    const std::vector<int> before = Wallet();
    const int progressBefore = AlbumProgress();
    const DateTime spun = GameTime::Now();
    ASSERT_NO_FATAL_FAILURE(KillWhileItSpins("AlbumCardPackPrizeWheel", "spinButton"));
    const auto& state = Record().album_state().album_event_states().at(640001);
    EXPECT_NEAR(ToUnixSeconds(ToDateTime(state.next_album_pack_wheel_spin_available_time())),
                ToUnixSeconds(spun.AddHours(2)), 30)
        << "the paid spin rests the wheel, so that a kill cannot spin it again at once";
    // Gems or coins, or a pack, whose cards are opened.
    const std::vector<Change> paid = ChangesSince(before);
    const int progress = AlbumProgress();
    EXPECT_EQ(paid.size() + (progress > progressBefore ? 1 : 0), 1u) << "the spin is paid at the next start";
    Relaunch();
    EXPECT_EQ(ChangesSince(before), paid) << "and only once";
    EXPECT_EQ(AlbumProgress(), progress);
}

// A spin that no video or interstitial can pay for yet says so, and the wheel waits for the next tap.
TEST_F(PrizeWheelJourney, ASpinWithoutAVideoToShowSaysThatThereIsNoneYet) {
    // Before videos are offered, and with no interstitial to show in their place.
    const AdErrorInfo noFill{.Code = AdErrorInfo::NoFill};
    StandIn<DesktopAdMediation>().LoadErrors = {{"android-interstitial", noFill},
                                                {"android-interstitial-high", noFill}};
    GivePlayer(R"({"albumState": {"albumEventStates": {"640001": {"eventIntroPopupSeen": true}}}})");
    Start();
    RunFor(2s);
    WrapErrors(AlbumCardPackPrizeWheel::DisplayAlbumCardPackPrizeWheel());
    PrizeWheel& wheel = WheelOf("AlbumCardPackPrizeWheel");
    ASSERT_FALSE(ServiceLocator::Ads->IsRewardedVideoAvailable() || ServiceLocator::Ads->IsInterstitialReady());
    TapOn("AlbumCardPackPrizeWheel/spinButton");
    EXPECT_EQ(VisibleText(WaitFor("AlertDialog/bodyText")),
              "There is no video right now. Please try again in a moment.\n");
    EXPECT_FALSE(wheel.IsSpinning());
    TapOn("AlertDialog/okButton");
    EXPECT_TRUE(IsShowing("AlbumCardPackPrizeWheel/spinButton")) << "the spin waits for the next tap";
    EXPECT_TRUE(TookError("Failed to load interstitial ad"));
}

TEST_F(PrizeWheelJourney, TheAlbumWheelPaysOneSpinForAVideoAndThenRestsTwoHoursWithTheDialogOpen) {
    OpenAlbumWheel();
    SavePicture("/tmp/prize-wheel-journey/album.png");
    const std::vector<int> before = Wallet();
    const int progressBefore = AlbumProgress();

    DoubleTapOn("AlbumCardPackPrizeWheel/spinButton");
    WatchVideo();
    RunFor(2s);
    EXPECT_FALSE(IsShowing("ConfirmDialog")) << "one tap, one video";
    EXPECT_FALSE(IsShowing("AlbumCardPackPrizeWheel/closeButton")) << "no way out while it spins";
    const DateTime spun = GameTime::Now();
    // The prize is a pack, opened card by card, or gems or coins, celebrated.
    for (int step = 0; step < 20 && !IsShowing("AlbumCardPackPrizeWheel/cooldownCounter"); ++step) {
        RunFor(1s);
        if (IsShowing("IAPCelebrationDialog/clickCatch")) {
            TapOn("IAPCelebrationDialog/clickCatch");
        } else if (IsShowing("CardPackDialog/continueButton")) {
            TapOn("CardPackDialog/continueButton");
        } else if (IsShowing("CardPackDialog/cardPack")) {
            TapOn("CardPackDialog/cardPack");
        }
    }
    ASSERT_TRUE(IsShowing("AlbumCardPackPrizeWheel/cooldownCounter")) << "the wheel stays open and rests";
    EXPECT_TRUE(ChangesSince(before).size() == 1 || AlbumProgress() > progressBefore)
        << "a prize, gems or coins or a pack";
    const auto& state = Record().album_state().album_event_states().at(640001);
    EXPECT_NEAR(ToUnixSeconds(ToDateTime(state.next_album_pack_wheel_spin_available_time())),
                ToUnixSeconds(spun.AddHours(2)), 30);
    EXPECT_FALSE(IsShowing("AlbumCardPackPrizeWheel/spinButton"));
    EXPECT_TRUE(IsShowing("AlbumCardPackPrizeWheel/closeButton"));
    EXPECT_THAT(VisibleText(WaitFor("AlbumCardPackPrizeWheel/cooldownCounter")), HasSubstr("Spin available in: 1h"));
    SavePicture("/tmp/prize-wheel-journey/album-resting.png");

    PassTime(2h);
    RunFor(1s);
    EXPECT_TRUE(IsShowing("AlbumCardPackPrizeWheel/spinButton")) << "the spin returns without reopening";
    EXPECT_FALSE(IsShowing("AlbumCardPackPrizeWheel/cooldownCounter"));
}

} // namespace
} // namespace glimmer::test
