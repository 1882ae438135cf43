/*
 * Tests the two decisions behind a scratch card: which reward wins and how the cells are filled
 * around it. Rewards are handled by their index in the card, so the display is a list of indices
 * and the winner is one index. Layouts are compared exactly, chances by the share of wins over
 * many draws.
 */
#include "meta/scratchcard/ScratchCards.h"

#include "content/KnownETs.h"
#include "player/RandomManager.h"
#include "support/game/Grants.h"
#include "support/game/PlayerTest.h"

#include <fmt/format.h>

namespace glimmer {
namespace {

using testing::Each;
using testing::Eq;

/// A card of `count` rewards of gems, one to twelve, with these chances and 0 for the rest.
game::ScratchCardComponent Card(int count, std::vector<float> chances = {}) {
    // Each reward has its own amount, index plus one, so no two are equal. Chances missing from
    // the list become 0, which marks a reward without one.
    game::ScratchCardComponent card;
    for (int index = 0; index < count; ++index) {
        game::ScratchCardReward& reward = *card.add_rewards();
        *reward.mutable_grant() = test::MakeGrant(game::ResourceGrant, KnownETs::Coins, index + 1);
        reward.set_chance(static_cast<std::size_t>(index) < chances.size() ? chances[index] : 0);
    }
    return card;
}

class ScratchCardsTest : public test::PlayerTest {
protected:
    /// What these tests call of the player is what the commands call, on the player that they run on.
    const CommandDraws _asACommand{Record()};
};

TEST_F(ScratchCardsTest, TheWinnerFillsThreeCellsAnotherTwoAndTheRestOneEachUpToNine) {
    // Five rewards fill 3 + 2 + 3 = 8 cells and six fill 3 + 2 + 4 = 9. Twelve would need 15, so
    // the limit leaves six of them out.
    for (const auto [rewards, cells] : {std::pair{1, 3}, {2, 5}, {5, 8}, {6, 9}, {12, 9}}) {
        SCOPED_TRACE(fmt::format("{} rewards", rewards));
        const game::ScratchCardComponent card = Card(rewards);
        const int winner = rewards - 1;
        const std::vector<int> shown = ScratchCards::GetScratchCardRewardsDisplay(card, winner);
        ASSERT_EQ(static_cast<int>(shown.size()), cells);
        EXPECT_EQ(std::ranges::count(shown, winner), 3);
        // A single reward has no other to pair with and leaves three cells, too few for the
        // positions read here.
        if (rewards > 1) {
            EXPECT_THAT(std::vector(shown.begin() + 3, shown.begin() + 5), Each(Eq(shown[3])));
            EXPECT_NE(shown[3], winner);
        }
        for (int reward = 0; reward < rewards; ++reward) {
            EXPECT_LE(std::ranges::count(shown, reward), reward == winner ? 3 : 2);
        }
    }
}

TEST_F(ScratchCardsTest, AnEqualRecordBesideTheWinnerIsAnotherReward) {
    // The copy equals the winner in content, so a comparison by value would find no second reward.
    // Comparison by index still gives it two cells.
    game::ScratchCardComponent card = Card(1);
    *card.add_rewards() = card.rewards(0);
    EXPECT_EQ(ScratchCards::GetScratchCardRewardsDisplay(card, 0), (std::vector{0, 0, 0, 1, 1}));
}

TEST_F(ScratchCardsTest, ChancesBelowOneLeaveTheRestToTheRewardsWithout) {
    struct Case {
        int Rewards;
        std::vector<float> Chances;
        std::vector<double> Expected;
    };
    // With 0.2 and 0.2 the third reward gets the missing 0.6. Chances of 2 and 2 are scaled down
    // to halves. With 0.3 and 0.3 no reward is without a chance, and the missing 0.4 goes to the
    // first: 0.7.
    for (const auto& [rewards, chances, expected] : std::vector<Case>{
             {2, {0.5f, 0.5f}, {0.5, 0.5}},
             {3, {0.2f, 0.2f}, {0.2, 0.2, 0.6}},
             {2, {2, 2}, {0.5, 0.5}},
             {2, {0.3f, 0.3f}, {0.7, 0.3}},
         }) {
        const game::ScratchCardComponent card = Card(rewards, chances);
        std::vector<int> wins(static_cast<std::size_t>(rewards));
        constexpr int Draws = 4000;
        for (int draw = 0; draw < Draws; ++draw) {
            ++wins.at(static_cast<std::size_t>(*ScratchCards::ChooseWinningPrize(Player(), card)));
        }
        for (std::size_t index = 0; index < wins.size(); ++index) {
            // Over 4000 draws a share strays by about 0.008 at most as its standard deviation, so
            // 0.03 leaves ample room.
            EXPECT_NEAR(wins[index] / double{Draws}, expected[index], 0.03) << rewards << " rewards, #" << index;
        }
    }
}

TEST_F(ScratchCardsTest, ACardWithoutRewardsHasNoPrize) {
    EXPECT_EQ(ScratchCards::ChooseWinningPrize(Player(), Card(0)), std::nullopt);
    EXPECT_TRUE(TookError("without rewards"));
}

} // namespace
} // namespace glimmer
