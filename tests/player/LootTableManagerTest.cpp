/*
 * Rolls small loot tables built in code and compares the grants that come out. Process rolls a
 * table as it is described, while Fill goes on until it has a given number of resource grants.
 * Draws come from the "LootTables" stream in the player's record, which RigDraw sets so that a
 * test can foretell the outcome. Tables that others nest have to be registered as content with
 * AddTable first, as they are looked up by id.
 */
#include "player/LootTableManager.h"

#include "common/Random.h"
#include "content/rewards/Grants.h"
#include "player/RandomManager.h"
#include "support/game/Grants.h"
#include "support/game/PlayerTest.h"

namespace glimmer {
namespace {

using namespace testing;
using test::GrantLine;
using test::GrantLines;
using test::Lines;
using test::MakeGrant;
using RollType = game::LootTableRollType;

// Rolling a table looks no resource up, so any numbers serve.
constexpr int A = 1;
constexpr int B = 2;
constexpr int C = 3;
// The ids under which AddTable registers the tables that refer to one another.
constexpr int Outer = 900'001;
constexpr int Inner = 900'002;

/// A table of one roll, with an outcome for each grant.
game::LootTableComponent Table(RollType::Enum type, const std::vector<game::Grant>& grants, int rollCount = 1) {
    game::LootTableComponent table;
    game::LootTableRoll& roll = *table.add_rolls();
    roll.set_roll_type(type);
    roll.set_roll_count(rollCount);
    for (const game::Grant& grant : grants) {
        *roll.add_outcomes()->add_grants() = grant;
    }
    return table;
}

// The grant has no known type, so that it is the subject's id that leads to the nested table.
game::Grant Nested(int tableEtid, int times = 1) {
    return MakeGrant(game::UnknownGrant, tableEtid, times);
}

// Asks a counter that no test raises to reach 1, so the requirement stays unmet.
void Forbid(game::Requirement* requirement) {
    requirement->set_requirement_type(game::CounterRequirement);
    requirement->set_check_subject("never");
    requirement->set_check_amount(1);
}

class LootTableTest : public test::PlayerTest {
protected:
    static LootTableManager& Loot() { return Player().Loot(); }

    static void AddTable(int etid, const game::LootTableComponent& table) {
        // The table goes through JSON into the content, as a template with this one component.
        UseContent({fmt::format(R"({{"entityTemplateId": {}, "components": {{"lootTable": {}}}}})", etid,
                                ToProtoJson(table))});
    }

    /// Sets the stream so that its next draw below `bound` gives `value`.
    static void RigDraw(int value, int bound) {
        // Tries the states 1, 2, 3 and so on until the first number drawn, reduced in this way, is
        // the wanted value. The formula has to match the one the manager draws with. The value
        // must lie from 0 to bound - 1, or the loop never ends. Zero is left out since a xorshift
        // never gets away from it.
        std::uint32_t state = 1;
        while (std::abs(static_cast<int>(Xorshift(state).Generate()) % bound) != value) {
            ++state;
        }
        (*Record().mutable_rng_state())["LootTables"] = state;
    }

    const game::Grant _a = MakeResourceGrant(A, 10);
    const game::Grant _b = MakeResourceGrant(B, 20);
    const game::Grant _c = MakeResourceGrant(C, 30);

    /// What these tests call of the player is what the commands call, on the player that they run on.
    const CommandDraws _asACommand{Record()};
};

TEST_F(LootTableTest, AWeightedRollGivesEachOutcomeItsShareAndNoneLessThanOne) {
    auto table = Table(RollType::Weighted, {_a, _b, _c});
    table.mutable_rolls(0)->mutable_outcomes(1)->set_weight(3);
    table.mutable_rolls(0)->mutable_outcomes(2)->set_weight(-4);

    // The weights count as 1 for the unset one, 3, and 1 for the -4, which makes 5 in sum. Draw 0
    // gives _a, draws 1 to 3 give _b and draw 4 gives _c.
    for (int draw = 0; const game::Grant& expected : {_a, _b, _b, _b, _c}) {
        RigDraw(draw++, 5);
        EXPECT_EQ(Lines(Loot().Process(table).ResourceGrants), Lines(std::array{expected})) << draw;
    }
}

TEST_F(LootTableTest, AnOverriddenRollPicksAmongTheOutcomesNotExcluded) {
    const auto table = Table(RollType::All, {_a, _b, _c});
    // An exclusion has to match in type, resource and amount. The second differs in its amount and
    // the third in its type, so just _a drops out and two outcomes are left to draw from.
    const std::vector exclusions{_a, MakeResourceGrant(B, 21), MakeGrant(game::ExpiringResourceGrant, C, 30)};

    for (int draw = 0; const game::Grant& expected : {_b, _c}) {
        RigDraw(draw++, 2);
        EXPECT_EQ(Lines(Loot().Process(table, exclusions, 1, RollType::Uniform).ResourceGrants),
                  Lines(std::array{expected}));
    }
}

TEST_F(LootTableTest, OnlyRollsThatChooseUseUpAValueAndTheyDoWithNothingToChoose) {
    const std::pair<RollType::Enum, bool> cases[] = {{RollType::Weighted, true},
                                                     {RollType::Uniform, true},
                                                     {RollType::All, false},
                                                     {RollType::UnknownRollType, false}};
    for (const auto& [type, draws] : cases) {
        // Without a stored state, the entry found afterwards proves that this roll drew. The one
        // outcome is excluded, so there was nothing to choose.
        Record().clear_rng_state();
        EXPECT_THAT(Loot().Process(Table(type, {_a}), {_a}).ResourceGrants, IsEmpty());
        EXPECT_EQ(Record().rng_state().contains("LootTables"), draws) << type;
    }
}

TEST_F(LootTableTest, RequirementsGateTheTableItsRollsOutcomesAndGrants) {
    auto table = Table(RollType::All, {_a, _b, _c});
    Forbid(table.mutable_rolls(0)->mutable_outcomes(0)->mutable_requirements()->add_visible());
    Forbid(table.mutable_rolls(0)->mutable_outcomes(1)->mutable_grants(0)->add_requirements());
    // Merging appends the roll, which makes it number 1 of the table.
    table.MergeFrom(Table(RollType::All, {_a}));
    Forbid(table.mutable_rolls(1)->mutable_requirements()->add_unlock());
    // The first outcome, the grant inside the second and the whole second roll are each blocked,
    // which leaves _c. Fill keeps to the same gates and repeats what is left.
    EXPECT_EQ(Lines(Loot().Process(table).ResourceGrants), (GrantLines{{C, 30}}));
    EXPECT_EQ(Lines(Loot().Fill(table, 2, {}).ResourceGrants), (GrantLines{{C, 30}, {C, 30}}));

    Forbid(table.mutable_requirements()->add_unlock());
    EXPECT_THAT(Loot().Process(table).ResourceGrants, IsEmpty());
    EXPECT_THAT(Loot().Fill(table, 2, {}).ResourceGrants, IsEmpty());
}

TEST_F(LootTableTest, SortsGrantsByKindAndSumsTheResources) {
    const auto table = Table(RollType::All,
                             {_a, MakeGrant(game::CounterGrant, 0, 1), MakeGrant(game::NoAdsGrant, 0, 1),
                              MakeGrant(game::LootTableGrant, Inner, 1),
                              MakeGrant(game::RandomResourceGrant, B, 7, R"("minAmount": 5, "maxAmount": 5)")},
                             3);

    // Three rolls, processed twice, make 6 rounds. Each gives two resource grants, so 12 in all,
    // which sum to 6 x 10 of A and 6 x 7 of B. The minimum equals the maximum, so the amount 7 of
    // the grant is used. Of the other three kinds just the counter grants are listed among
    // OtherGrants.
    const LootTableResult result = Loot().Process(table, {}, 2);

    EXPECT_THAT(result.ResourceGrants, SizeIs(12));
    EXPECT_EQ(Lines(result.FlattenedResourceGrants), (GrantLines{{A, 60}, {B, 42}}));
    EXPECT_EQ(Lines(result.OtherGrants), GrantLines(6, {0, 1, game::CounterGrant}));
    EXPECT_TRUE(TookError("defaulting to grant amount - min=5 max=5"));
}

TEST_F(LootTableTest, ARandomAmountReachesBothOfItsBounds) {
    const auto table =
        Table(RollType::All, {MakeGrant(game::RandomResourceGrant, A, 0, R"("minAmount": 4, "maxAmount": 6)")});
    // From 4 to 6 there are three amounts: draw 0 gives the 4 and draw 2 the 6.
    for (const int draw : {0, 2}) {
        RigDraw(draw, 3);
        EXPECT_EQ(Lines(Loot().Process(table).ResourceGrants), (GrantLines{{A, 4 + draw}}));
    }
}

TEST_F(LootTableTest, ANestedTableIsFreeOfTheCallersExclusionsAndRollType) {
    AddTable(Inner, Table(RollType::All, {_a, _b}));
    const LootTableResult result =
        Loot().Process(Table(RollType::Weighted, {Nested(Inner, 2)}, 2), {_a}, 1, RollType::Uniform);
    // Two rolls with two nested tables each open Inner four times, for 4 x 10 and 4 x 20. Had the
    // exclusion been handed down, A would be absent; had the roll type, each opening would give
    // one grant instead of two.
    EXPECT_EQ(Lines(result.FlattenedResourceGrants), (GrantLines{{A, 40}, {B, 80}}));
}

TEST_F(LootTableTest, BrokenNestingLeavesWhatThereIs) {
    // Outer leads to Inner and Inner back to Outer. The way back is cut with an error, so the 1000
    // repeats come to nothing, and the gems are skipped as they are no table. The grants beside
    // them still count.
    AddTable(Outer, Table(RollType::All, {_a, Nested(Inner)}));
    AddTable(Inner, Table(RollType::All, {Nested(Outer, 1000), Nested(Etid("e_resource_gems")), _b}));

    EXPECT_EQ(Lines(Loot().Process(Outer).value().ResourceGrants), (GrantLines{{A, 10}, {B, 20}}));
    EXPECT_THAT(Lines(Loot().Fill(Outer, 2, {}).value().ResourceGrants),
                UnorderedElementsAre(GrantLine{A, 10}, GrantLine{B, 20}));
    EXPECT_TRUE(TookError("Loot table 900001 contains itself"));
    EXPECT_TRUE(TookError("Invalid loot table provided"));
}

TEST_F(LootTableTest, ATemplateWithoutATableGivesNoResult) {
    // The result is empty itself, which tells a template without a table from a table that gave
    // nothing.
    EXPECT_FALSE(Loot().Process(Etid("e_resource_gems")));
    EXPECT_FALSE(Loot().Fill(Etid("e_resource_gems"), 1, {}));
    EXPECT_TRUE(TookError("Invalid loot table provided"));
}

TEST_F(LootTableTest, AFillGivesTheDistinctGrantsFirstAndThenRepeatsAllOfThem) {
    AddTable(Inner, Table(RollType::Uniform, {_a, _b}));
    // A roll count of 0 does not keep Fill from giving grants.
    const auto table = Table(RollType::Weighted, {_a, Nested(Inner)}, 0);

    const GrantLines filled = Lines(Loot().Fill(table, 5, {_b}).ResourceGrants);

    ASSERT_THAT(filled, SizeIs(5));
    EXPECT_EQ(filled[0], (GrantLine{A, 10}));
    // After the first grant come _a of the outer table and _a and _b of Inner, in an order left to
    // chance. _b is among them although it was excluded.
    EXPECT_THAT(GrantLines(filled.begin() + 1, filled.begin() + 4),
                UnorderedElementsAre(GrantLine{A, 10}, GrantLine{A, 10}, GrantLine{B, 20}));
    // The fifth grant starts the same three over again in the same order.
    EXPECT_EQ(filled[4], filled[1]);
    EXPECT_THAT(Loot().Fill(table, 1, {}).ResourceGrants, SizeIs(1));
}

TEST_F(LootTableTest, AFillWithoutResourceGrantsEnds) {
    // Fill counts resource grants, and this table has none to give. It has to stop short of the 3
    // instead of going round for ever, and it leaves out the counter grant as well.
    const LootTableResult filled = Loot().Fill(Table(RollType::All, {MakeGrant(game::CounterGrant, 0, 1)}), 3, {});
    EXPECT_THAT(filled.ResourceGrants, IsEmpty());
    EXPECT_THAT(filled.OtherGrants, IsEmpty());
}

} // namespace
} // namespace glimmer
