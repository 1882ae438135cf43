#include "commands/prizewheel/PrizeWheelCommands.h"

#include "content/KnownETs.h"
#include "player/RandomManager.h"
#include "support/game/CommandTest.h"

namespace glimmer {
namespace {

using namespace testing;

/// A wheel of 5, 10 and 25 gems in a drawn order, the 10 marked for a first spin when asked, each as likely as the
/// others unless `chances` says otherwise.
class SpinPrizeWheel : public test::CommandTest {
protected:
    static void UseWheel(bool firstSpin, std::string_view chances = "0, 0, 0") {
        std::vector<std::string> chance;
        for (const auto part : std::views::split(chances, std::string_view(", "))) {
            chance.emplace_back(part.begin(), part.end());
        }
        const auto item = [](int amount, const std::string& chance, bool first) {
            return fmt::format(R"({{"grant": {{"grantType": "ResourceGrant", "grantSubjectId": "e_resource_gems",
                "grantAmount": {}}}, "chance": {}, "firstSpinReward": {}}})",
                               amount, chance, first);
        };
        UseContent(
            {fmt::format(R"({{"entityTemplateId": "e_test_wheel", "components": {{"prizeWheel": {{
            "picks": 3, "tables": [{{"items": [{}, {}, {}]}}]}}}}}})",
                         item(5, chance[0], false), item(10, chance[1], firstSpin), item(25, chance[2], false))});
    }

    /// The gems that the spins landed on, from their model events.
    static std::vector<int> Spin(SpinPrizeWheelCommand::Args args, int spins = 1) {
        args.PrizeWheelEtid = Etid("e_test_wheel");
        std::vector<int> won;
        for (int spin = 0; spin < spins; ++spin) {
            const CommandResult result = Run(SpinPrizeWheelCommand::Create(args));
            for (const game::ModelEvent& event : result.model_events()) {
                if (event.has_prize_wheel_reward_granted()) {
                    EXPECT_THAT(event.prize_wheel_reward_granted().prizes(), SizeIs(3));
                    const auto& granted = event.prize_wheel_reward_granted();
                    won.push_back(granted.prizes(granted.prize_index()).grant().grant_amount());
                }
            }
        }
        return won;
    }

    static int Gems() { return Player().GetCoins(Now()); }

    /// What these tests call of the player is what the commands call, on the player that they run on.
    const CommandDraws _asACommand{Record()};
};

TEST_F(SpinPrizeWheel, AForcedPrizeBeatsTheFirstSpinRewardWhichBeatsChance) {
    UseWheel(/*firstSpin=*/true);
    const int gems = Gems();
    EXPECT_THAT(Spin({.ForcePrizeEtid = KnownETs::Coins, .ForcePrizeAmount = 25}), ElementsAre(25));
    EXPECT_THAT(Spin({}, 20), Each(10));
    // A forced prize that the wheel lacks leaves the first-spin reward.
    EXPECT_THAT(Spin({.ForcePrizeEtid = KnownETs::Coins, .ForcePrizeAmount = 7}), ElementsAre(10));
    EXPECT_EQ(Gems(), gems) << "the spin only names the prize; the wheel's dialog pays it";

    UseWheel(/*firstSpin=*/false);
    EXPECT_THAT(Spin({.ForcePrizeEtid = KnownETs::Coins, .ForcePrizeAmount = 7}, 60), Contains(5));
    EXPECT_THAT(Spin({}, 60), AllOf(Contains(5), Contains(10), Contains(25)));
}

TEST_F(SpinPrizeWheel, APrizeToAvoidIsDrawnAgainButOnlyThatPrizeAndNeverWithoutEnd) {
    UseWheel(/*firstSpin=*/false);
    EXPECT_THAT(Spin({.AvoidPrizeEtid = KnownETs::Coins, .AvoidQty = 10}, 60),
                AllOf(Contains(5), Contains(25), Not(Contains(10))));
    // The same gems in another amount may win.
    EXPECT_THAT(Spin({.AvoidPrizeEtid = KnownETs::Coins, .AvoidQty = 11}, 60), Contains(10));

    // Only the avoided prize can win: the last of the hundred draws stands.
    UseWheel(/*firstSpin=*/false, "0, 1, 0");
    const auto before = Record().rng_state().at(RandomManager::DefaultRandomNameState);
    EXPECT_THAT(Spin({.AvoidPrizeEtid = KnownETs::Coins, .AvoidQty = 10}), ElementsAre(10));
    game::Player copy = Record();
    (*copy.mutable_rng_state())[RandomManager::DefaultRandomNameState] = before;
    RandomManager hundred(copy);
    const CommandDraws onTheCopy(copy);
    for (int draw = 0; draw < 100; ++draw) {
        hundred.RollRaw(RandomManager::DefaultRandomNameState);
    }
    EXPECT_EQ(copy.rng_state().at(RandomManager::DefaultRandomNameState),
              Record().rng_state().at(RandomManager::DefaultRandomNameState));
}

TEST_F(SpinPrizeWheel, AWheelWithoutPrizesRaisesNothingAndATemplateWithoutAWheelIsRefused) {
    UseContent({R"({"entityTemplateId": "e_test_wheel", "components": {"prizeWheel": {"picks": 3}}})"});
    EXPECT_THAT(Spin({}), IsEmpty());
    EXPECT_TRUE(TookError("Prize wheel"));

    EXPECT_THAT(Refusal(SpinPrizeWheelCommand::Create({.PrizeWheelEtid = KnownETs::Coins})),
                HasSubstr("no prize wheel"));
    EXPECT_TRUE(TookError("no prize wheel"));
}

} // namespace
} // namespace glimmer
