#include "base/GameState.h"
#include "commands/account/FlagCommands.h"
#include "support/game/CommandTest.h"
#include "support/game/TestSimulation.h"

namespace glimmer {
namespace {

using StatsTest = test::CommandTest;
using testing::ElementsAre;

static_assert(!std::is_convertible_v<size_t, StatValue> && !std::is_convertible_v<game::RequirementType, StatValue>,
              "A value that cannot be sent must not compile");

TEST_F(StatsTest, NamesKeepTheirSpellingAndPlace) {
    EXPECT_EQ(ToString(static_cast<StatsAction>(100)), "application_start");
    EXPECT_EQ(ToString(static_cast<StatsProp>(96)), "source");
    EXPECT_EQ(ToString(StatsProp::template_), "template");
}

TEST_F(StatsTest, TheLastValueOfAKeyWinsAndIsLogged) {
    Stats::Count(StatsAction::turn_swap, {{StatsProp::round, 1.5}, {StatsProp::rv, "no"}, {StatsProp::round, 3}});
    EXPECT_THAT(_stats.Of(StatsAction::turn_swap),
                ElementsAre(StatsProperties{{StatsProp::round, 3}, {StatsProp::rv, std::string("no")}}));
    EXPECT_TRUE(TookError("Property: round already exists in dict with value: 1.5 - overwriting with new value 3"));
}

TEST_F(StatsTest, CountsOnceInAPlayersLife) {
    Stats::CountOnce(StatsAction::win_streak_3);
    Restart();
    Stats::CountOnce(StatsAction::win_streak_3);
    EXPECT_EQ(_stats.Of(StatsAction::win_streak_3).size(), 1);
    EXPECT_EQ(Player().GetFlag("win_streak_3"), 1);
}

// What is counted once is kept, and saved, before it is sent: a crash a moment after it went out does not send it
// again.
TEST_F(StatsTest, WhatIsCountedOnceIsSavedBeforeItIsSent) {
    Run(DummyCommand::Create()); // The first change after the start is written at once,
    Run(DummyCommand::Create());
    Simulation().ForceSave(); // and this one a moment ago, so that time brings no save soon.
    Stats::CountOnce(StatsAction::view_end_of_league_sequence);
    ASSERT_EQ(_stats.Of(StatsAction::view_end_of_league_sequence).size(), 1);

    test::StartSimulation(PlayerId, _cloud); // The crash: what was not written is gone.
    Activate(GameState::Player.Shared());
    Stats::CountOnce(StatsAction::view_end_of_league_sequence);
    EXPECT_EQ(_stats.Of(StatsAction::view_end_of_league_sequence).size(), 1);
}

TEST_F(StatsTest, IsSilentWithoutAPlayerOrASink) {
    GameState::Player = nullptr;
    Stats::CountOnce(StatsAction::win_streak_5);
    EXPECT_THAT(_stats.Of(StatsAction::win_streak_5), testing::IsEmpty());
    EXPECT_NO_THROW(Stats::Count(StatsAction::panic));
}

} // namespace
} // namespace glimmer
