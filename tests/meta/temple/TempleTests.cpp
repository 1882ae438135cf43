/*
 * Checks the temple from its timing up to its commands. The first tests need no player: a schedule
 * and a time give a window, and a seed gives the gem positions of the boards. The remaining tests
 * share a fixture that builds a player and a manager, send commands through Run and then read the
 * player's record and balances. A window's start also serves as its id, and that id decides
 * whether the saved state still counts, so a test that wants a balance of its own must have the
 * window's state in place first.
 */
#include "app/Registry.h"
#include "meta/temple/TempleBoards.h"
#include "meta/temple/TempleCommands.h"
#include "meta/temple/TempleManager.h"

#include "base/ServiceLocator.h"
#include "commands/account/FlagCommands.h"
#include "common/ExactMath.h"
#include "common/Random.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "player/GrantContext.h"
#include "support/game/CommandTest.h"

#include <fmt/format.h>

namespace glimmer {
namespace {

using testing::ElementsAre;
using testing::Pair;

constexpr int64_t Hour = 3600;
constexpr int64_t Day = 24 * Hour;

/// Where the test clock starts: the content's window opens at midnight of that day, for four days of every week.
constexpr int64_t WindowStart = 1'773'187'200;

// The window is number k = floor((now - start) / recur). For now = 95 that is floor(85 / 70) = 1,
// so it runs from 10 + 70 = 80 to 80 + 30 = 110. For now = 5 the quotient is -5 / 70 and has to
// round down to -1; plain C++ integer division gives 0, which would pick the window from 10 to 40.
TEST(TempleWindow, FollowsTheSchedule) {
    struct Case {
        int64_t Start, Duration, Recur, Now;
        TempleWindow Expected;
        bool Open;
    };
    for (const auto& [start, duration, recur, now, expected, open] : std::vector<Case>{
             {10, 30, 70, 95, {80, 110}, true},
             {10, 30, 70, 120, {80, 110}, false},
             {10, 30, 70, 150, {150, 180}, true},
             // Before the schedule's start: the window of k = -1.
             {10, 30, 70, 5, {-60, -30}, false},
             {10, 100, 70, 5, {-60, 40}, true},
             {WindowStart, Hour, Day, WindowStart + Hour, {WindowStart, WindowStart + Hour}, true},
             {WindowStart, Hour, Day, WindowStart + Hour + 1, {WindowStart, WindowStart + Hour}, false},
             {WindowStart, Hour, Day, WindowStart + Day - 1, {WindowStart, WindowStart + Hour}, false},
             {WindowStart, Hour, Day, WindowStart + Day, {WindowStart + Day, WindowStart + Day + Hour}, true},
         }) {
        SCOPED_TRACE(fmt::format("{} in {}+{}k", now, start, recur));
        game::TempleSchedule schedule;
        schedule.set_start_time(start);
        schedule.set_duration(duration);
        schedule.set_recur_duration(recur);
        const TempleWindow window = TempleWindowAt(schedule, now);
        EXPECT_EQ(std::pair(window.Start, window.End), std::pair(expected.Start, expected.End));
        // The end still belongs to the window: exactly one hour after WindowStart it holds, a
        // second later it does not. Between windows TempleWindowAt returns the one that has
        // passed, so a caller has to ask Holds before treating it as open.
        EXPECT_EQ(window.Holds(now), open);
    }
}

TEST(TempleWindow, BackToBackWindowsMeetAtTheirBoundaryYearsAfterTheStart) {
    // Weekly windows one after the other, in their 201st week: the second before the boundary is still the 200th
    // window's, with its id, and the boundary opens the next.
    constexpr int64_t Week = 7 * Day;
    constexpr int64_t Boundary = WindowStart + 200 * Week;
    game::TempleSchedule schedule;
    schedule.set_start_time(WindowStart);
    schedule.set_duration(Week);
    schedule.set_recur_duration(Week);
    // One second before the boundary, (now - start) / Week is about 199.999998. A 32-bit float
    // rounds that to 200, and does the same four seconds before, so both rows fail if the division
    // loses precision. At the boundary the old window's inclusive end meets the new window's
    // start, and the new one wins.
    for (const auto& [now, start] : std::vector<std::pair<int64_t, int64_t>>{{Boundary - 4, Boundary - Week},
                                                                             {Boundary - 1, Boundary - Week},
                                                                             {Boundary, Boundary},
                                                                             {Boundary + 1, Boundary},
                                                                             {Boundary + Week - 1, Boundary}}) {
        SCOPED_TRACE(now - Boundary);
        const TempleWindow window = TempleWindowAt(schedule, now);
        EXPECT_EQ(window.Start, start);
        EXPECT_EQ(window.Id(), WrapToInt(start));
        EXPECT_TRUE(window.Holds(now));
    }
    // Without a recurrence there is the one window from the start.
    schedule.set_recur_duration(0);
    // A recurrence of zero must not end up as a divisor. The window stays at the schedule's start
    // even 200 weeks later.
    EXPECT_EQ(TempleWindowAt(schedule, Boundary).Start, WindowStart);
}

std::vector<TempleBoardShape> ContentDoors() {
    // Each door is a board size and its gems, a gem being width first, then height. The expected
    // layouts show this: the second door's {2, 1} gem starts in row 3 of a board with rows 0 to 3,
    // where only a gem one row high fits.
    return {{4, {{2, 1}, {1, 1}, {1, 2}}},
            {4, {{2, 1}, {1, 2}, {1, 1}, {1, 1}}},
            {5, {{2, 2}, {2, 1}, {1, 2}, {1, 1}}},
            {5, {{2, 2}, {2, 1}, {1, 2}, {2, 1}, {1, 1}}},
            {6, {{2, 2}, {2, 2}, {2, 1}, {1, 2}, {1, 1}, {1, 1}}}};
}

std::vector<TempleCell> Cells(std::initializer_list<std::pair<int, int>> cells) {
    std::vector<TempleCell> made;
    for (const auto [row, col] : cells) {
        made.push_back({row, col});
    }
    return made;
}

TEST(TempleBoards, OneWindowLaysEveryDoorAsTheReferenceDoes) {
    // Worked out by hand from the generator's definition, for a seed as large as a window's id.
    const auto boards = LayTempleBoards(WindowStart, ContentDoors());
    ASSERT_EQ(boards.size(), 5u);
    EXPECT_EQ(boards[0], Cells({{2, 0}, {3, 2}, {0, 0}}));
    EXPECT_EQ(boards[1], Cells({{3, 2}, {0, 1}, {3, 1}, {2, 0}}));
    EXPECT_EQ(boards[2], Cells({{2, 1}, {1, 1}, {2, 0}, {4, 3}}));
    EXPECT_EQ(boards[3], Cells({{3, 3}, {2, 1}, {0, 3}, {3, 0}, {1, 4}}));
    EXPECT_EQ(boards[4], Cells({{0, 0}, {2, 3}, {5, 3}, {2, 1}, {4, 5}, {1, 5}}));
    EXPECT_EQ(LayTempleBoards(WindowStart, ContentDoors()), boards) << "a return to the temple shows the same";
    EXPECT_NE(LayTempleBoards(WindowStart + 7 * Day, ContentDoors()), boards);
}

TEST(TempleBoards, AbandonedBranchesDrawFromTheSameStream) {
    // Four 2 x 2 gems tile a 4 x 4 board only from its corners, so the search backs off; the next door's layout
    // follows from every draw before it.
    const auto boards = LayTempleBoards(7, {{4, {{2, 2}, {2, 2}, {2, 2}, {2, 2}}}, {4, {{1, 1}, {2, 1}}}});
    // The origins are the four corners in the order drawn, not in row order. A gem at column 1
    // would leave column 0 too narrow for any 2 x 2 gem, so a draw like that has to be given up.
    EXPECT_EQ(boards[0], Cells({{2, 2}, {0, 0}, {2, 0}, {0, 2}}));
    EXPECT_EQ(boards[1], Cells({{1, 3}, {0, 1}}));
}

TEST(TempleBoards, GemsFitWithoutOverlapOrNotAtAll) {
    for (int32_t seed = 1'700'000'000; seed < 1'700'000'200; ++seed) {
        Random generator(seed);
        const std::vector<TempleGemShape> gems{{2, 1}, {1, 2}, {2, 2}};
        const auto origins = PlaceGems(5, gems, generator);
        ASSERT_TRUE(origins) << seed;
        std::set<std::pair<int, int>> taken;
        for (std::size_t index = 0; index < gems.size(); ++index) {
            for (int row = 0; row < gems[index].Height; ++row) {
                for (int col = 0; col < gems[index].Width; ++col) {
                    const std::pair cell((*origins)[index].Row + row, (*origins)[index].Col + col);
                    EXPECT_LT(cell.first, 5);
                    EXPECT_LT(cell.second, 5);
                    // insert reports false for a cell that is already taken, so an overlap fails
                    // here and prints the seed that led to it.
                    EXPECT_TRUE(taken.insert(cell).second) << seed;
                }
            }
        }
    }
    Random generator(7);
    // A 2 x 2 gem on a 3 x 3 board covers the centre cell wherever it lies, so two never fit, and
    // the search must end with an empty result.
    EXPECT_FALSE(PlaceGems(3, {{2, 2}, {2, 2}}, generator));
}

class TempleTest : public test::CommandTest {
protected:
    TempleTest() {
        SetVariant("temple", 1);
        GivePlayer(R"({"playerStats": {"gamesPlayed": 10}})");
        // GoogleTest builds the fixture anew for each test, so each one starts with its own
        // manager.
        ServiceLocator::Temple.Emplace();
    }

    static TempleManager& Temple() { return *ServiceLocator::Temple; }
    static int Pickaxes() { return Player().GetResourceValue(KnownETs::ResourceTemplePickaxe, Now()); }
    static int Gems() { return Player().GetCoins(Now()); }
    // Refers to the live record, so a call after Run sees what the command wrote. It does not go
    // through the manager's GetState, which can start the state over.
    static const game::TempleState& State() { return Record().temple_state(); }

    static void HoldPickaxes(int amount) {
        // Sets the balance outright instead of adding to it.
        Player().SetResourceValue(KnownETs::ResourceTemplePickaxe, amount, Now(),
                                  GrantContext(GrantContextType::Admin));
    }

    static void UsePickaxeTiers(std::string_view tiers) {
        // The tiers are comma-separated JSON objects that land inside the array. Braces are
        // doubled here because fmt reads the pattern; the tiers are an argument and keep single
        // braces.
        UseContent({fmt::format(R"({{"entityTemplateId": "e_feature_temple", "components": {{"temple":
            {{"pickaxeConfigs": [{}]}}}}}})",
                                tiers)});
    }
};

TEST_F(TempleTest, ABrokenTileIsRecordedAndCostsItsPickaxe) {
    Run(TempleResetCommand::Create({.State = Temple().GetState()}));
    Run(TempleBreakTileCommand::Create({.Row = 2, .Col = 3, .Cost = 1}));
    Run(TempleBreakTileCommand::Create({.Row = 0, .Col = 1, .Cost = 1}));
    // Tiles are kept as a flat list of row and column in turn, so (2, 3) and (0, 1) become 2, 3,
    // 0, 1. Two of the initial 3 pickaxes are spent, which leaves 1.
    EXPECT_THAT(State().tiles_cleared(), ElementsAre(2, 3, 0, 1));
    EXPECT_EQ(State().id(), WindowStart);
    EXPECT_EQ(Pickaxes(), 1);
}

TEST_F(TempleTest, EachDoorPaysItsOwnRewardsAndTheFifthFinishesTheWindow) {
    const auto& doors = TempleManager::Component().temple_configs();
    ASSERT_EQ(doors.size(), TempleManager::DoorCount);
    // A broken tile is put on record first, so that the empty tile list after the door shows a
    // real clearing.
    Run(TempleBreakTileCommand::Create({.Row = 1, .Col = 1, .Cost = 1}));
    const int gems = Gems();
    const CommandResult first = Run(TempleDoorCompleteCommand::Create());
    ASSERT_EQ(first.generic_grants_command_result().grants_size(), doors[0].rewards_size());
    EXPECT_EQ(first.generic_grants_command_result().grants(0).grant_amount(), doors[0].rewards(0).grant_amount());
    EXPECT_EQ(Gems(), gems + doors[0].rewards(0).grant_amount());
    EXPECT_EQ(State().doors_completed(), 1);
    EXPECT_TRUE(State().tiles_cleared().empty());

    for (int door = 1; door < TempleManager::DoorCount; ++door) {
        Run(TempleDoorCompleteCommand::Create());
    }
    EXPECT_EQ(State().doors_completed(), 5);
    // The clock has not moved and the window is still running; the temple is over because its last
    // door is done.
    EXPECT_FALSE(Temple().IsActive());
    EXPECT_FALSE(Temple().ShouldShoudFeatureElements());
    EXPECT_FALSE(TempleManager::ShouldForceShow());
    const int paid = Gems();
    EXPECT_EQ(Refusal(TempleDoorCompleteCommand::Create()), "The temple has no door 6");
    EXPECT_TRUE(TookError("The temple has no door 6"));
    EXPECT_EQ(State().doors_completed(), 5) << "a door the content lacks changes nothing";
    EXPECT_EQ(Gems(), paid);
}

TEST_F(TempleTest, PickaxesAreBoughtWithGemsOrForAVideo) {
    GivePlayer(R"({"wallet": {"92653": 100}})");
    const int gems = Gems();
    Run(TemplePurchasePickaxeCommand::Create({.Rv = false, .ResourceEtid = KnownETs::Coins, .Cost = 20, .Amount = 1}));
    EXPECT_EQ(Gems(), gems - 20);
    EXPECT_EQ(State().pickaxes_purchased(), 1);
    // The command itself brings in the new window's 3 pickaxes before it adds the one bought.
    EXPECT_EQ(Pickaxes(), 4);
    EXPECT_FALSE(State().has_rv_cooldown_timestamp());

    // A pickaxe for a video leaves the gems and the purchase count alone and starts a 24 hour
    // cooldown instead.
    Run(TemplePurchasePickaxeCommand::Create({.Rv = true, .ResourceEtid = 0, .Cost = 0, .Amount = 1}));
    EXPECT_EQ(Gems(), gems - 20);
    EXPECT_EQ(State().pickaxes_purchased(), 1);
    EXPECT_EQ(Pickaxes(), 5);
    EXPECT_EQ(ToDateTime(State().rv_cooldown_timestamp()), Now() + TimeSpan::FromHours(24));
}

TEST_F(TempleTest, ANewWindowStartsOverBeforeACommandAppliesToIt) {
    // Puts the window's state in place before the balance is set. Otherwise the first command
    // would start the window, replace the 7 with the initial 3 and leave 2 where 6 is expected.
    Temple().GetState();
    HoldPickaxes(7);
    Run(TempleBreakTileCommand::Create({.Row = 1, .Col = 2, .Cost = 1}));
    Run(TempleDoorCompleteCommand::Create());
    (*Record().mutable_engagement_mod_values())[TempleManager::EngagementKey] = 1.5f;
    EXPECT_EQ(Pickaxes(), 6);

    PassTime(Seconds(7 * Day));
    Run(TempleBreakTileCommand::Create({.Row = 0, .Col = 0, .Cost = 1}));
    EXPECT_EQ(State().id(), WindowStart + 7 * Day);
    EXPECT_EQ(State().doors_completed(), 0);
    EXPECT_THAT(State().tiles_cleared(), ElementsAre(0, 0));
    EXPECT_EQ(Pickaxes(), 2) << "back to the initial 3, then one spent";
    EXPECT_FALSE(Record().engagement_mod_values().contains(TempleManager::EngagementKey));
}

TEST_F(TempleTest, AResetInstallsItsStateAndTheInitialPickaxes) {
    // The balances lie above, below and at the initial 3, so a reset that added pickaxes or only
    // topped them up would fail.
    for (const int held : {7, 1, 3}) {
        SCOPED_TRACE(held);
        HoldPickaxes(held);
        game::TempleState state;
        state.set_id(12345);
        state.set_doors_completed(2);
        Run(TempleResetCommand::Create({.State = state}));
        // The state goes in as given, although 12345 is not the current window's id. The check
        // reads the record directly, because GetState would take that id for an old window and
        // start over.
        EXPECT_EQ(State().SerializeAsString(), state.SerializeAsString());
        EXPECT_EQ(Pickaxes(), 3);
    }
}

TEST_F(TempleTest, TheStateOfANewWindowIsResetByACommand) {
    GivePlayer(R"({"templeState": {"id": 5, "doorsCompleted": 3}})");
    HoldPickaxes(9);
    const game::TempleState fresh = Temple().GetState();
    EXPECT_EQ(fresh.id(), WindowStart);
    EXPECT_EQ(fresh.doors_completed(), 0);
    EXPECT_EQ(State().SerializeAsString(), fresh.SerializeAsString())
        << "the reset has run, as nothing else was running";
    EXPECT_EQ(Pickaxes(), 3);
}

TEST_F(TempleTest, TheEntryPointsWaitForTheTutorialUnderEitherExperiment) {
    // The features offer their requirement values once a process, as the game does at start-up.
    Registry::InstallFeatures();
    const auto requirementValue = [](DateTime asked) {
        game::Requirement requirement;
        requirement.set_requirement_type(game::HiddenTempleActiveRequirement);
        return Player().GetCurrentRequirementsValue(requirement, asked);
    };
    struct Case {
        int Hidden, AfterFtue, SeenTutorial;
        bool Shown;
    };
    // With either experiment at 1 the temple stays hidden until the flag is 1; with both at 0 it
    // shows while the flag is still 0. Each row sets all three values, since they would otherwise
    // carry over from the row before.
    for (const auto& [hidden, afterFtue, seen, shown] : std::vector<Case>{
             {0, 0, 0, true},
             {1, 0, 0, false},
             {1, 0, 1, true},
             {0, 1, 0, false},
             {0, 1, 1, true},
         }) {
        SCOPED_TRACE(fmt::format("{} {} {}", hidden, afterFtue, seen));
        SetVariant(TempleManager::HiddenAddOnsExperiment, hidden);
        SetVariant(TempleManager::UnlockAfterFtueExperiment, afterFtue);
        (*Record().mutable_flags())[TempleManager::TutorialSeenFlag] = seen;
        EXPECT_EQ(Temple().ShouldShoudFeatureElements(), shown);
        EXPECT_EQ(requirementValue(Now()), shown ? 1 : 0);
    }
    const DateTime inWindow = Now();
    // The window lasts four days and its end is inclusive, so the extra second is what closes it.
    // Both experiments then go back to 0, which leaves the time as the sole reason to hide.
    PassTime(Seconds(4 * Day + 1));
    SetVariant(TempleManager::HiddenAddOnsExperiment, 0);
    SetVariant(TempleManager::UnlockAfterFtueExperiment, 0);
    EXPECT_FALSE(Temple().IsActive()) << "between windows";
    EXPECT_EQ(requirementValue(Now()), 0);
    // A command held since the window measures the requirement as at its own time, whatever the clock says.
    EXPECT_EQ(requirementValue(inWindow), 1);
}

TEST_F(TempleTest, TheTempleFollowsAMatchOnceADay) {
    EXPECT_TRUE(TempleManager::ShouldForceShow()) << "never played";
    Run(SetTimerCommand::Create(TempleManager::LastPlayedTimer));
    PassTime(Seconds(24 * Hour - 60));
    EXPECT_FALSE(TempleManager::ShouldForceShow());
    // This brings the clock to exactly 24 hours after the match, and the full day already counts
    // as passed.
    PassTime(60s);
    EXPECT_TRUE(TempleManager::ShouldForceShow());

    SetVariant(TempleManager::HiddenAddOnsExperiment, 1);
    EXPECT_FALSE(TempleManager::ShouldForceShow()) << "not before the leagues' own prompt";
    (*Record().mutable_flags())[TempleManager::LeaguesTutorialAutoPromptFlag] = 1;
    EXPECT_TRUE(TempleManager::ShouldForceShow());
}

TEST_F(TempleTest, TheFirstPassingTierSetsThePriceAndTheSpots) {
    EXPECT_EQ(Temple().GetPickaxeCost(), 20);
    EXPECT_EQ(Temple().GetMatchPickaxeCount(), 2);
    // A tier whose requirements fail is passed over. With no other tier left the price falls back
    // to the default, while the match gets no pickaxes at all.
    UsePickaxeTiers(R"({"requirements": [{"requirementType": "Unachieveable"}], "numPickaxesPerTurn": 9,
                        "pickaxeCost": 99})");
    EXPECT_EQ(Temple().GetPickaxeCost(), TempleManager::DefaultPickaxeCost);
    EXPECT_EQ(Temple().GetMatchPickaxeCount(), 0);
    // Both tiers pass, and the order decides: 15 and 3 come from the first, not 30 and 4 from the
    // second.
    UsePickaxeTiers(R"({"numPickaxesPerTurn": 3, "pickaxeCost": 15}, {"numPickaxesPerTurn": 4, "pickaxeCost": 30})");
    EXPECT_EQ(Temple().GetPickaxeCost(), 15);
    EXPECT_EQ(Temple().GetMatchPickaxeCount(), 3);
    UsePickaxeTiers(R"({"pickaxeCost": -15})");
    EXPECT_EQ(Temple().GetPickaxeCost(), 0) << "a price below zero is none";
}

} // namespace
} // namespace glimmer
