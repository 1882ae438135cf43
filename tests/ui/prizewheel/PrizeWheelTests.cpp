/*
 * Spins a wheel made from a test entity with eight gem wedges and checks where the disc stops and
 * which wedge is paid, then how the dialogs around a wheel word their offers and let the player
 * leave. ShowWheel builds the wheel for the spin tests: it lays out a WheelSpinner with the given
 * settings and sets it up from the entity that the fixture loaded. The expected angles come from
 * the wedge's index at 360 / 8 = 45 degrees each, with five whole turns subtracted for a spin.
 */
#include "content/KnownETs.h"
#include "content/rewards/Grants.h"
#include "engine/core/Paths.h"
#include "support/Finger.h"
#include "support/game/UITest.h"
#include "ui/prizewheel/MatchWheels.h"
#include "ui/prizewheel/PrizeWheel.h"
#include "ui/prizewheel/PrizeWheelDialog.h"

namespace glimmer::test {
namespace {

using namespace testing;

/// Eight wedges of gems in content order: 5, 50, 10, 15, 200, 20, 200, 25.
class PrizeWheelSpinner : public UITest {
protected:
    // 200 stands at index 4 and again at index 6; the jackpot and arrow tests need the pair to
    // tell the first of two equal prizes from the second.
    static constexpr std::array<int, 8> Amounts{5, 50, 10, 15, 200, 20, 200, 25};

    PrizeWheelSpinner() {
        std::string items;
        for (const int amount : Amounts) {
            items += fmt::format(R"({}{{"grant": {{"grantType": "ResourceGrant", "grantSubjectId": "e_resource_gems",
                "grantAmount": {}}}, "itemPrefab": "UI/PrizeWheel/PrizeWheelItem"}})",
                                 items.empty() ? "" : ", ", amount);
        }
        // Eight picks with pickAllInOrder put the items on the wheel in the order of Amounts,
        // which is what lets the tests work out an angle from an index. The number of picks is
        // written out here, so it has to follow any change in the length of Amounts.
        UseContent({fmt::format(R"({{"entityTemplateId": "e_test_wheel", "components": {{"prizeWheel": {{
            "picks": 8, "pickAllInOrder": true, "tables": [{{"items": [{}]}}]}}}}}})",
                                items)});
    }

    // The settings are pasted into the layout text as they are, so they must be valid properties
    // of a WheelSpinner. The returned wheel belongs to the layout and is good only while that
    // layout lives.
    PrizeWheel& ShowWheel(std::string_view settings) {
        GameObject& view = ShowLayout(fmt::format(R"(import "file://{}/assets/UI/PrizeWheel"
            WheelSpinner {{ {} }})",
                                                  Paths::ProjectFolder().string(), settings));
        RunFrames();
        PrizeWheel& wheel = *view.GetComponent<PrizeWheel>();
        wheel.Setup(Etid("e_test_wheel"));
        RunFrames();
        return wheel;
    }

    static int Gems() { return Player().GetCoins(Now()); }
};

TEST_F(PrizeWheelSpinner, ASpinTurnsClockwiseWholeTurnsOntoTheWonWedgeAndPaysItOnceWhenItStops) {
    PrizeWheel& wheel = ShowWheel("spinDuration: 4; spinRotations: 5");
    const int gems = Gems();
    std::vector<std::string> picked;
    wheel.OnGrantPicked = [&](const game::Grant& grant, const std::string&) {
        picked.push_back(std::to_string(grant.grant_amount()));
    };

    // The subject and amount fix the outcome, so the angle can be known in advance: 15 gems is the
    // wedge at index 3, and 3 × 45 = 135 degrees.
    const Task<std::optional<game::PrizeWheelItem>> spin = wheel.Spin(KnownETs::Coins, 15);
    EXPECT_TRUE(wheel.IsSpinning());
    EXPECT_THAT(picked, ElementsAre("15")) << "told before the wheel stops";
    EXPECT_FALSE(Await(wheel.Spin())) << "a second spin while one runs does nothing";
    RunFor(2s);
    EXPECT_EQ(Gems(), gems) << "nothing is paid while the wheel turns";
    EXPECT_LT(wheel.DiscRotation(), 0);

    const std::optional<game::PrizeWheelItem> won = Await(spin);
    ASSERT_TRUE(won);
    EXPECT_EQ(won->grant().grant_amount(), 15);
    // Eight wedges, five turns, the fourth wedge: 135 - 1800 degrees.
    EXPECT_FLOAT_EQ(wheel.DiscRotation(), -1665);
    EXPECT_FALSE(wheel.IsSpinning());
    RunFrames(2);
    EXPECT_EQ(Gems(), gems + 15);
    EXPECT_THAT(_sounds, Contains("Prize Wheel_01"));

    // The next spin starts from where the disc rests, read as 0 to 360 degrees, and never takes the short way.
    const Task<std::optional<game::PrizeWheelItem>> next = wheel.Spin(KnownETs::Coins, 5);
    // The resting angle of -1665 reads as 135 once 1800 is added. The wedge at index 0 is the
    // target, so the disc runs from 135 down to 0 - 1800 and is still above zero after the first
    // frames.
    RunFrames();
    EXPECT_GT(wheel.DiscRotation(), 0) << "it starts at 135 degrees";
    Await(next);
    EXPECT_FLOAT_EQ(wheel.DiscRotation(), -1800);
    RunFrames(2);
    EXPECT_EQ(Gems(), gems + 20);
}

TEST_F(PrizeWheelSpinner, AWheelThatMovesItsJackpotFirstPaysTheWedgeThatTheCommandChose) {
    PrizeWheel& wheel = ShowWheel("spinDuration: 2; makeJackpotFirst: true; skipAutoGrant: true");
    // The first of the two largest gem prizes moves to the top; the rest stay.
    std::vector<int> amounts;
    for (const game::PrizeWheelItem& item : wheel.PrizeItems()) {
        amounts.push_back(item.grant().grant_amount());
    }
    EXPECT_THAT(amounts, ElementsAre(200, 50, 10, 15, 5, 20, 200, 25));

    const int gems = Gems();
    // The command picks the 5 gems at its own slot 0, which this wheel shows at slot 4.
    const std::optional<game::PrizeWheelItem> won = Await(wheel.Spin(KnownETs::Coins, 5));
    ASSERT_TRUE(won);
    EXPECT_EQ(won->grant().grant_amount(), 5);
    // Slot 4 lies at 4 × 45 = 180 degrees. The settings name no number of turns here, so the 1800
    // shows that the wheel makes five by default.
    EXPECT_FLOAT_EQ(wheel.DiscRotation(), 180 - 1800);
    RunFrames(2);
    EXPECT_EQ(Gems(), gems) << "this wheel leaves the paying to its dialog";
}

TEST_F(PrizeWheelSpinner, AnOffsetTurnsTheLayoutAndAGrantIsShownWhereASpinWouldStop) {
    PrizeWheel& wheel = ShowWheel("rotationItemOffset: 2");
    // The offset is counted in wedges: index 0 moves on by 2 × 45 = 90 degrees.
    EXPECT_FLOAT_EQ(wheel.AngleOf(0), 90);
    // The first 200 is at index 4, and the offset of 2 makes that place 6 of 8, which is 270
    // degrees. The wedge at index 6 would have given 360.
    wheel.SetArrowOnGrant(MakeResourceGrant(KnownETs::Coins, 200));
    EXPECT_FLOAT_EQ(wheel.DiscRotation(), 360.0F * 6 / 8) << "the first of the two wedges that carry it";
    wheel.SetArrowOnGrant(MakeResourceGrant(KnownETs::Coins, 7));
    EXPECT_FLOAT_EQ(wheel.DiscRotation(), 270) << "a grant that no wedge carries changes nothing";
    // The two failures are told apart: no grant at all gives "none", and a grant that no wedge
    // carries gives "unknown".
    EXPECT_EQ(wheel.GetItemIdWithGrant(nullptr), "none");
    const game::Grant missing = MakeResourceGrant(KnownETs::Coins, 7);
    EXPECT_EQ(wheel.GetItemIdWithGrant(&missing), "unknown");
}

TEST_F(PrizeWheelSpinner, TheTwoLargestGemPrizesAreFoundEarlierFirstAmongEquals) {
    // A negative amount stands for a prize in another currency, so -500 becomes 500 of the score
    // currency. It is the largest number in its list and must still be passed over.
    const auto items = [](std::vector<int> amounts) {
        std::vector<game::PrizeWheelItem> list;
        for (const int amount : amounts) {
            game::PrizeWheelItem item;
            *item.mutable_grant() =
                MakeResourceGrant(amount < 0 ? KnownETs::ScoreCurrency : KnownETs::Coins, std::abs(amount));
            list.push_back(item);
        }
        return list;
    };
    struct Case {
        std::vector<int> Amounts;
        std::pair<int, int> Expected;
    };
    // The pair holds the index of the best gem prize and then of the second best, with -1 where
    // there is none. In the first list 50 stands at 2 and 5, and the earlier index leads; a single
    // prize of 30 leaves the second place at -1.
    for (const auto& [amounts, expected] : std::vector<Case>{
             {{5, 10, 50, 10, 20, 50}, {2, 5}},
             {{-500, 20, 10}, {1, 2}}, // coins of another kind are no gem prize
             {{30}, {0, -1}},
             {{-10}, {-1, -1}},
         }) {
        EXPECT_EQ(GameWonPrizeWheel::FindBestRewardIndexes(items(amounts)), expected) << amounts.size();
    }
}

// Without a video or an ad ready, the wheel offers its claim for gems only, and its text says so.
TEST_F(PrizeWheelSpinner, WithoutAnAdTheWonGameWheelAsksGemsForItsClaim) {
    WrapErrors(GameWonPrizeWheel::DisplayGameWon());
    EXPECT_EQ(WaitFor("GameWonPrizeWheel/bodyLabel").GetComponent<TextLabel>()->Text(),
              "You won! Spin for free, then claim your prize for 10 gems, or try again.");
}

// The ordinary layout shows the high-value wheel too, when such a video is ready: its warning names no deluxe spin.
TEST_F(PrizeWheelSpinner, OnlyTheHighValueWheelAsksBeforeItIsLeftUnspunAndItsWarningFitsEitherLayout) {
    Task<bool> plain = PrizeWheelDialog::Display(KnownETs::DefaultPrizeWheel, /*shouldShowAbandonWarning=*/false,
                                                 /*infinite=*/false, /*deluxe=*/false, /*iap=*/false,
                                                 /*isShopWheel=*/false);
    TapOn("PrizeWheelDialog/closeButton");
    EXPECT_FALSE(IsShowing("ConfirmDialog"));
    EXPECT_FALSE(Await(plain));

    Task<bool> highValue = PrizeWheelDialog::Display(KnownETs::FeaturePrizeWheel, /*shouldShowAbandonWarning=*/true,
                                                     /*infinite=*/false, /*deluxe=*/false, /*iap=*/false,
                                                     /*isShopWheel=*/false);
    TapOn("PrizeWheelDialog/closeButton");
    const std::string warning = VisibleText(WaitFor("ConfirmDialog/bodyText"));
    EXPECT_THAT(warning, HasSubstr("won't wait for you"));
    EXPECT_THAT(warning, Not(HasSubstr("deluxe")));
    // Cancelling closes only the question, and the dialog's task stays open. The second close
    // therefore asks again, and confirming that one completes the task with false.
    TapOn("ConfirmDialog/cancelButton");
    RunFrames();
    EXPECT_TRUE(IsShowing("PrizeWheelDialog")) << "staying keeps the wheel to spin";
    TapOn("PrizeWheelDialog/closeButton");
    TapOn("ConfirmDialog/confirmButton");
    EXPECT_FALSE(Await(highValue));
}

} // namespace
} // namespace glimmer::test
