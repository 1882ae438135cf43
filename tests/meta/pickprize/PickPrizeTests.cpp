/*
 * Plays the pick-a-prize game through its manager and its commands and reads the run back from the
 * player record. A run climbs stage by stage: a pick wins a prize or loses the stage, a retry for
 * gems lifts the loss, and the exit pays the collected prizes and starts the cool-down. Playing
 * again for tickets opens the next run within the same cycle. The manager asks first and the
 * commands check again, so many tests call both. Prizes and reveal cards come from random states
 * kept with the player, which lets a copy repeat them.
 */
#include "meta/pickprize/PickPrizeManager.h"

#include "base/ServiceLocator.h"
#include "commands/pickprize/PickPrizeCommands.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "player/LootTableManager.h"
#include "player/Player.h"
#include "player/RandomManager.h"
#include "support/Stepping.h"
#include "support/game/CommandTest.h"

#include <fmt/format.h>

namespace glimmer {
namespace {

using namespace std::chrono_literals;
using test::Await;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int Game = PickPrizeManager::Etid;
constexpr int Gems = KnownETs::Coins;
constexpr int Tickets = KnownETs::ResourceEventTicket;
constexpr int Comet = 296401;
constexpr int Stardust = 296402;

/// A loot table of gems, one outcome for each amount.
std::string GemLoot(std::initializer_list<int> amounts) {
    std::string outcomes;
    for (const int amount : amounts) {
        outcomes += fmt::format(
            R"({}{{"grants": [{{"grantType": "ResourceGrant", "grantSubjectId": {}, "grantAmount": {}}}]}})",
            outcomes.empty() ? "" : ",", Gems, amount);
    }
    return fmt::format(R"({{"rolls": [{{"rollCount": 1, "rollType": "Uniform", "outcomes": [{}]}}]}})", outcomes);
}

/// Three stages: stage 0 always "loses" by its chances, stage 1 always, stage 2 holds a tile.
class PickPrizeTest : public test::CommandTest {
protected:
    PickPrizeTest() {
        // The wallet starts with 100 gems and 10 tickets, the numbers that the balances in the
        // tests are counted from.
        GivePlayer(R"({"wallet": {"92653": 100, "92659": 10}})");
        // The loot goes in by its index, {0}, so the three stages share one table. A lose chance
        // of 100 at both ends leaves no luck in the outcome: what keeps a stage from being lost is
        // a rule of the game.
        UseGame(fmt::format(R"("stages": [
            {{"cards": 3, "minLoseChance": 100, "maxLoseChance": 100, "loot": {0}}},
            {{"cards": 3, "minLoseChance": 100, "maxLoseChance": 100, "loot": {0}}},
            {{"cards": 4, "tileChance": 100, "loot": {0}}}],
            "cooldown": 3600, "retryCosts": [{{"value": 0, "cost": 10}}, {{"value": 1, "cost": 25}}],
            "playAgainCosts": [{{"value": 1, "cost": 3}}, {{"value": 2, "cost": 5}}], "tileRewards": [{1}])",
                            GemLoot({5, 6, 7, 8}), Comet));
        ServiceLocator::PickPrize.Emplace();
    }

    static void UseGame(const std::string& component) {
        UseContent({fmt::format(
            R"({{"entityTemplateId": "e_feature_pick_prize", "components": {{"pickPrize": {{{}}}}}}})", component)});
    }

    static PickPrizeManager& Manager() { return *ServiceLocator::PickPrize; }
    static game::PickPrizeState State() { return Manager().GetState(); }
    static bool Stored() { return Player().Record().pick_prize_states().contains(Game); }
    // Runs the command for the current stage without the manager, so none of the manager's checks
    // stand before it.
    static void Pick() { Run(PickPrizeCommand::Create({.Etid = Game, .Stage = State().stage()})); }

    /// What these tests call of the player is what the commands call, on the player that they run on.
    const CommandDraws _asACommand{Record()};
};

TEST(PickPrizeStepPrice, ReadsTheFirstStepThatCoversTheCount) {
    google::protobuf::RepeatedPtrField<game::PickPrizePlayCost> steps;
    // An empty list has no price at all, which is different from a price of 0.
    EXPECT_EQ(PickPrizeStepPrice(steps, 0), std::nullopt);
    for (const auto [value, cost] : {std::pair{0, 10}, {2, 20}}) {
        game::PickPrizePlayCost& step = *steps.Add();
        step.set_value(value);
        step.set_cost(cost);
    }
    // A count of 1 is above the step for 0 and takes the next one, at 20. Counts past the last
    // step, such as 9, stay at its price.
    for (const auto [count, price] : {std::pair{0, 10}, {1, 20}, {2, 20}, {3, 20}, {9, 20}}) {
        EXPECT_EQ(PickPrizeStepPrice(steps, count), price) << count;
    }
}

TEST_F(PickPrizeTest, AFirstVisitSeesRunOneWithoutStoringIt) {
    // The state read here is a new run made up for the reader. The first pick is what writes it to
    // the record.
    EXPECT_EQ(State().id(), 1);
    EXPECT_EQ(State().stage(), 0);
    EXPECT_FALSE(Stored());
    Pick();
    EXPECT_TRUE(Stored());
    EXPECT_EQ(State().id(), 1);
    EXPECT_EQ(State().stage(), 1);
}

TEST_F(PickPrizeTest, StageZeroNeverLosesALostStageIsRetriedForGemsAndCannotBeLostAgain) {
    Pick();
    ASSERT_EQ(State().stage(), 1) << "stage 0 of a run is never lost";
    Pick();
    EXPECT_TRUE(State().lost());
    EXPECT_EQ(State().stage(), 1);
    EXPECT_EQ(State().last_lost_stage(), 1);

    EXPECT_EQ(Manager().GetRetryCoinCost(), 10);
    // The gems go from 100 to 90 although stage 0 was won, because prizes are not paid before the
    // exit.
    EXPECT_TRUE(Await(Manager().Retry(10)));
    EXPECT_EQ(Player().GetCoins(Now()), 90);
    EXPECT_FALSE(State().lost());
    EXPECT_EQ(State().retry_count(), 1);
    // One retry has been used, so the price now comes from the step for 1.
    EXPECT_EQ(Manager().GetRetryCoinCost(), 25);
    // The stage still has a lose chance of 100. It is won because the last lost stage is the one
    // being played.
    Pick();
    EXPECT_FALSE(State().lost());
    EXPECT_EQ(State().stage(), 2);
}

TEST_F(PickPrizeTest, ARetryThatTheGemsDoNotCoverChangesNothing) {
    Pick();
    Pick();
    // Replaces the gems and leaves the rest of the record, so the lost run is still there to be
    // retried, one gem short.
    GivePlayer(R"({"wallet": {"92653": 9}})");
    EXPECT_FALSE(Await(Manager().Retry(10)));
    EXPECT_TRUE(State().lost());
    EXPECT_EQ(Refusal(PickPrizeRetryCommand::Create({.Etid = Game, .CoinCost = 10})),
              "Player does not have enough coins");
    EXPECT_EQ(Player().GetCoins(Now()), 9);
}

// The board screen is not the only guard: each command refuses what would pay or continue a run for nothing.
TEST_F(PickPrizeTest, ACommandRefusesToPayALeftRunAgainOrToContinueALostOneForFree) {
    Pick();
    const int won = State().rewards(0).grant_amount();
    Pick();
    ASSERT_TRUE(State().lost());
    EXPECT_THAT(Refusal(PickPrizeCommand::Create({.Etid = Game, .Stage = 1})), testing::HasSubstr("was lost"));
    // Refusal really runs the command. When nothing is refused, the 10 gems are spent and the loss
    // is lifted, and the next pick depends on that.
    EXPECT_THAT(Refusal(PickPrizeRetryCommand::Create({.Etid = Game, .CoinCost = 10})), testing::IsEmpty())
        << "the retry is the way on";
    Pick();
    EXPECT_THAT(Refusal(PickPrizeRetryCommand::Create({.Etid = Game, .CoinCost = 10})),
                testing::HasSubstr("is not lost"));
    EXPECT_FALSE(Await(Manager().Retry(25))) << "the manager asks nothing that would be refused";
    // The 100 gems at the start, less the retry, plus the prizes of stages 0 and 1. The prizes
    // differ with the draw, so they are read from the run.
    const int paid = 100 - 10 + won + State().rewards(1).grant_amount();

    Run(PickPrizeExitCommand::Create({.Etid = Game}));
    EXPECT_EQ(Player().GetCoins(Now()), paid);
    EXPECT_THAT(Refusal(PickPrizeExitCommand::Create({.Etid = Game})), testing::HasSubstr("left already"));
    EXPECT_THAT(Refusal(PickPrizeCommand::Create({.Etid = Game, .Stage = State().stage()})),
                testing::HasSubstr("has ended"));
    // On a run that was left, the manager's exit and pick end quietly. The balance and the count
    // of completed runs below show that neither reached the player.
    Await(Manager().Exit());
    EXPECT_TRUE(Await(Manager().PickNextReward()).empty());
    EXPECT_EQ(Player().GetCoins(Now()), paid) << "the prizes were paid once";
    EXPECT_EQ(State().completed_count(), 1);
}

TEST_F(PickPrizeTest, WithoutPriceListsNothingIsGivenAway) {
    UseGame(R"("retryCosts": [], "playAgainCosts": [])");
    GivePlayer(R"({"pickPrizeStates": {"96434": {"id": 1, "stage": 0, "lost": true, "cooldown": false}}})");
    // The price is asked for and handed straight back, as a caller would do. Even then an empty
    // list must refuse and not count as free.
    EXPECT_FALSE(Await(Manager().Retry(Manager().GetRetryCoinCost())));
    EXPECT_TRUE(State().lost());
    EXPECT_FALSE(Await(Manager().PlayAgain(Manager().GetPlayAgainCoinCost())));
    EXPECT_EQ(State().id(), 1);
    EXPECT_TRUE(TookError("no retry costs"));
    EXPECT_TRUE(TookError("no play-again costs"));
}

TEST_F(PickPrizeTest, ALostRunForfeitsItsPrizesAndStartsTheCoolDown) {
    Pick();
    Pick();
    const DateTime exited = Now();
    Await(Manager().Exit());
    EXPECT_EQ(Player().GetCoins(Now()), 100) << "nothing was paid";
    EXPECT_TRUE(State().cooldown());
    EXPECT_EQ(State().completed_count(), 1);
    // The cool-down counts from the moment of the exit, so the clock is read before it.
    EXPECT_EQ(ToDateTime(State().cooldown_timestamp()), exited + TimeSpan::FromSeconds(3600));
    EXPECT_THAT(_stats.Of(StatsAction::pap_exit_game),
                ElementsAre(testing::AllOf(testing::Contains(testing::Pair(StatsProp::level, StatValue(1))),
                                           testing::Contains(testing::Pair(StatsProp::result, StatValue("lose"))))));
}

TEST_F(PickPrizeTest, AWonRunPaysAtTheExitAndAPlayAgainKeepsTheCycle) {
    Pick();
    const int won = State().rewards(0).grant_amount();
    Await(Manager().Exit());
    EXPECT_EQ(Player().GetCoins(Now()), 100 + won);
    const game::PickPrizeState first = State();

    PassTime(600s);
    // One completed run selects the step for 1, which costs 3 of the 10 tickets.
    EXPECT_EQ(Manager().GetPlayAgainCoinCost(), 3);
    EXPECT_TRUE(Await(Manager().PlayAgain(3)));
    EXPECT_EQ(Player().GetResourceValue(Tickets, Now()), 7);
    EXPECT_EQ(State().id(), 2);
    EXPECT_FALSE(State().cooldown());
    EXPECT_EQ(State().completed_count(), 1);
    Pick();
    Await(Manager().Exit());
    EXPECT_EQ(State().completed_count(), 2);
    // The second exit comes 600 seconds after the first. A cool-down started anew would end that
    // much later, and playing again could put off the free run without end.
    EXPECT_EQ(ToDateTime(State().cooldown_timestamp()), ToDateTime(first.cooldown_timestamp()))
        << "the cycle ends when its first run said";
    EXPECT_EQ(Manager().GetPlayAgainCoinCost(), 5);

    // Seven tickets are left, too few for 50, and the run stays as it was.
    EXPECT_FALSE(Await(Manager().PlayAgain(50)));
    EXPECT_EQ(State().id(), 2);

    // The cool-down had 3000 seconds left, so it is over now. The count of completed runs starts
    // again at 0, which also takes the play-again price back to the beginning.
    PassTime(3600s);
    EXPECT_EQ(State().id(), 3) << "once the cool-down has passed a fresh run is ready";
    EXPECT_EQ(State().completed_count(), 0);
    EXPECT_EQ(Player().Record().pick_prize_states().at(Game).id(), 2) << "and is not stored before its first pick";
}

TEST_F(PickPrizeTest, APlayAgainThatTheTicketsNoLongerCoverStartsNoRunAndTakesNoTicket) {
    Pick();
    Await(Manager().Exit());
    GivePlayer(R"({"wallet": {"92659": 2}})");

    // Sent without the manager, as if the tickets had been spent between its check and the
    // command.
    Run(PickPrizePlayAgainCommand::Create({.Etid = Game, .TicketCost = 3}));

    EXPECT_EQ(Player().GetResourceValue(Tickets, Now()), 2);
    EXPECT_EQ(State().id(), 1) << "the left run stays";
    EXPECT_TRUE(State().cooldown());
    GivePlayer(R"({"wallet": {"92659": 3}})");
    EXPECT_TRUE(Await(Manager().PlayAgain(3)));
    EXPECT_EQ(Player().GetResourceValue(Tickets, Now()), 0);
    EXPECT_EQ(State().id(), 2);
}

TEST_F(PickPrizeTest, AFreePlayAgainSpendsNoTickets) {
    Pick();
    Await(Manager().Exit());
    Run(PickPrizePlayAgainCommand::Create({.Etid = Game, .TicketCost = 0}));
    EXPECT_EQ(Player().GetResourceValue(Tickets, Now()), 10);
    EXPECT_EQ(State().id(), 2);
}

TEST_F(PickPrizeTest, ATileStageGivesAnUnownedStyleAndThenTheLoot) {
    EXPECT_EQ(Manager().GetTileReward(2), Comet);
    // Zero stands for no tile, here because the stage has no tile chance.
    EXPECT_EQ(Manager().GetTileReward(0), 0);
    // Puts the run straight onto the tile stage, which spares the test two picks, a loss and a
    // retry.
    GivePlayer(R"({"pickPrizeStates": {"96434": {"id": 1, "stage": 2}}})");
    Pick();
    EXPECT_EQ(State().rewards(0).grant_type(), game::TileStyleGrant);
    EXPECT_EQ(State().rewards(0).grant_subject_id(), Comet);

    // A new run at the same stage, now with the one style of the list owned. The pick has no style
    // left to give and falls back to the gems.
    GivePlayer(fmt::format(
        R"({{"cosmeticsState": {{"tileStates": {{"{}": {{"level": 1}}}}}}, "pickPrizeStates": {{"96434": {{"id": 2, "stage": 2}}}}}})",
        Comet));
    EXPECT_EQ(Manager().GetTileReward(2), 0) << "every style of the list is owned";
    Pick();
    EXPECT_EQ(State().rewards(0).grant_subject_id(), Gems);
}

TEST_F(PickPrizeTest, TileStagesShareTheListInOrderAndTheDrawFollowsTheRunId) {
    UseGame(
        fmt::format(R"("stages": [{{"cards": 3, "tileChance": 10}}, {{"cards": 3}}, {{"cards": 3, "tileChance": 10}},
        {{"cards": 3, "tileChance": 10}}], "tileRewards": [{}, {}])",
                    Comet, Stardust));
    const std::map<int, int> tiles = Manager().GetStageTileEtids(false);
    // Stages 0, 2 and 3 can hold a tile. The two styles go to the earlier stages, and stage 3 is
    // left without.
    ASSERT_EQ(tiles.size(), 2u) << "two styles for three tile stages";
    EXPECT_TRUE(tiles.contains(0) && tiles.contains(2));
    EXPECT_NE(tiles.at(0), tiles.at(2));
    EXPECT_EQ(Manager().GetStageTileEtids(false), tiles) << "the same run draws the same";
}

TEST_F(PickPrizeTest, TheRevealListFillsTheStageAndStopsWhenTheLootRunsOut) {
    // Stage 1 was lost before, so this pick is sure to win and the first card holds a prize.
    GivePlayer(R"({"pickPrizeStates": {"96434": {"id": 1, "stage": 1, "lastLostStage": 1}}})");
    const PickPrizeReveal reveal = Await(Manager().PickNextReward());
    ASSERT_EQ(reveal.size(), 3u);
    ASSERT_TRUE(reveal[0]);
    // The three cards are the prize, one filler with another amount and one losing card without a
    // grant.
    EXPECT_EQ(std::ranges::count_if(reveal, [](const auto& card) { return !card.has_value(); }), 1)
        << "one losing card, as the stage can be lost";
    for (const std::optional<game::Grant>& other : reveal | std::views::drop(1)) {
        EXPECT_TRUE(!other || other->grant_amount() != reveal[0]->grant_amount()) << "the fillers avoid the prize";
    }

    // Two distinct prizes for five cards: the fillers stop, with a warning, instead of drawing forever.
    UseGame(fmt::format(R"("stages": [{{"cards": 5, "loot": {}}}])", GemLoot({5, 6})));
    GivePlayer(R"({"pickPrizeStates": {"96434": {"id": 1, "stage": 0}}})");
    EXPECT_EQ(Await(Manager().PickNextReward()).size(), 2u);
}

// The pick turns the stage's other cards over in its own command: a copy of the player that runs the same pick, as the
// cloud's does, goes on drawing what the device draws.
TEST_F(PickPrizeTest, ACopyOfThePlayerThatRunsTheSamePickGoesOnDrawingAlike) {
    GivePlayer(R"({"pickPrizeStates": {"96434": {"id": 1, "stage": 1, "lastLostStage": 1}}})");
    const game::Player saved = Record();
    // Draws once from each of the two random states. Equal numbers mean that both players have
    // used up the same number of draws.
    const auto next = [] {
        return std::pair(Player().Random().RollRaw(RandomManager::DefaultRandomNameState),
                         Player().Random().RollRaw(LootTableManager::LootTableRNGState));
    };
    // Three cards show that the pick drew more than its prize. Without those extra draws the
    // comparison would prove little.
    ASSERT_EQ(Await(Manager().PickNextReward()).size(), 3u);
    const auto device = next();

    // Puts the record back to before the pick, random states included, which also undoes the draws
    // made by next().
    Record() = saved;
    Run(PickPrizeCommand::Create({.Etid = Game, .Stage = 1}));
    EXPECT_EQ(next(), device) << "the cards turned over are drawn by the pick";
}

TEST_F(PickPrizeTest, APickPastTheLastStageIsRefusedAndNotSent) {
    // The game has stages 0 to 2, so stage 3 means that the last one has been won.
    GivePlayer(R"({"pickPrizeStates": {"96434": {"id": 1, "stage": 3}}})");
    EXPECT_TRUE(Manager().IsComplete());
    EXPECT_THAT(Await(Manager().PickNextReward()), IsEmpty());
    EXPECT_TRUE(TookError("has no stage 3"));
    EXPECT_EQ(Refusal(PickPrizeCommand::Create({.Etid = Game, .Stage = 3})), "Pick-a-prize has no stage 3");
}

} // namespace
} // namespace glimmer
