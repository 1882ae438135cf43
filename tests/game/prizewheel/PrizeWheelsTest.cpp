/*
 * Checks the two halves of a prize wheel: which items are laid out from its tables, and which slot
 * a draw picks. Wheels are written as JSON text and parsed into protobuf messages, with the grant
 * amount serving as the name by which a test recognises an item. Layouts are computed from wheel,
 * player and time and must repeat, while draws advance a random stream stored in the player's
 * record.
 */
#include "game/prizewheel/PrizeWheels.h"

#include "common/ProtoJson.h"
#include "content/KnownETs.h"
#include "player/RandomManager.h"
#include "support/game/PlayerTest.h"

namespace glimmer {
namespace {

using namespace testing;

/// An item of `amount` gems; one that names a flag must have it set to be placed.
std::string Item(int amount, std::string_view more = {}) {
    // The doubled braces are literal ones for fmt. The extra text is pasted in as raw JSON after
    // the grant, with the comma added here, so it must be one or more complete key-value pairs
    // without a leading comma.
    return fmt::format(R"({{"grant": {{"grantType": "ResourceGrant", "grantSubjectId": {}, "grantAmount": {}}}{}{}}})",
                       KnownETs::Coins, amount, more.empty() ? "" : ", ", more);
}

// Passes only when the flag is above 0, so a player who lacks it fails until a test sets it.
constexpr char NeedsFlag[] = R"("requirements": [{"requirementType": "FlagRequirement", "checkSubject": "wheel_test",
    "checkType": "GreaterThan", "checkAmount": 0}])";

game::PrizeWheelComponent Wheel(std::string_view json) {
    return ParseProtoJson<game::PrizeWheelComponent>(json);
}

std::vector<int> Amounts(const PrizeWheels::Layout& layout) {
    std::vector<int> amounts;
    for (const game::PrizeWheelItem& item : layout.Items) {
        amounts.push_back(item.grant().grant_amount());
    }
    return amounts;
}

class PrizeWheelLayout : public test::PlayerTest {
protected:
    // Player and time are the same for repeated calls, so a difference between two layouts would
    // have to come from the layout code itself.
    PrizeWheels::Layout LayOut(std::string_view json) const {
        return PrizeWheels::GetPrizeWheelItems(Wheel(json), Player(), Now());
    }
};

TEST_F(PrizeWheelLayout, InOrderEachTableGivesItsLeadingItemsThatPassAndNoneReplacesAFailure) {
    const std::string json = fmt::format(R"({{"picks": 3, "pickAllInOrder": true, "tables": [
        {{"items": [{}, {}, {}, {}, {}]}}, {{"items": [{}, {}]}}]}})",
                                         Item(1), Item(2, NeedsFlag), Item(3), Item(4), Item(5), Item(10), Item(20));
    const PrizeWheels::Layout layout = LayOut(json);
    // Here the picks apply to each table. The first offers its leading three, 1, 2 and 3; item 2
    // fails and 4 does not move up. The second has just two items and gives both, so four are laid
    // out for 3 picks.
    EXPECT_THAT(Amounts(layout), ElementsAre(1, 3, 10, 20));
    // -1 says that no laid-out item is marked as the first-spin reward.
    EXPECT_EQ(layout.FirstRewardIndex, -1);

    // With the flag at 1 the check for more than 0 passes, and item 2 returns to its place between
    // 1 and 3.
    GivePlayer(R"({"flags": {"wheel_test": 1}})");
    EXPECT_THAT(Amounts(LayOut(json)), ElementsAre(1, 2, 3, 10, 20));
}

TEST_F(PrizeWheelLayout, AtRandomTheLayoutRepeatsAndHoldsTheFirstSpinItemWhereverItEndsUp) {
    const std::string json = fmt::format(R"({{"picks": 5, "tables": [
        {{"items": [{}, {}, {}, {}]}}, {{"items": [{}, {}, {}, {}]}}]}})",
                                         Item(1), Item(2), Item(3), Item(4), Item(10), Item(20, NeedsFlag),
                                         Item(30, R"("firstSpinReward": true, )" + std::string(NeedsFlag)), Item(40));
    const PrizeWheels::Layout first = LayOut(json);
    const PrizeWheels::Layout again = LayOut(json);
    EXPECT_EQ(Amounts(first), Amounts(again));
    EXPECT_THAT(first.Items, SizeIs(5));
    // The first-spin item is placed although its requirement fails; the other item that fails never is.
    ASSERT_GE(first.FirstRewardIndex, 0);
    // The index has to follow the item to its final slot. The assertion before it matters for the
    // cast: -1 would turn into a huge unsigned index.
    EXPECT_EQ(first.Items[static_cast<std::size_t>(first.FirstRewardIndex)].grant().grant_amount(), 30);
    EXPECT_THAT(Amounts(first), Not(Contains(20)));
}

TEST_F(PrizeWheelLayout, TableMinimumsComeFirstAndMaximumsCountTheFirstSpinItem) {
    // The second table must place two, but may hold two with its first-spin item: the minimum pass stops at one.
    const std::string json =
        fmt::format(R"({{"picks": 3, "tables": [
        {{"items": [{}, {}, {}, {}]}},
        {{"minPicks": 2, "maxPicks": 2, "items": [{}, {}, {}]}}]}})",
                    Item(1), Item(2), Item(3), Item(4), Item(10, R"("firstSpinReward": true)"), Item(20), Item(30));
    // Item 10 takes one of the second table's two places, the minimum pass adds 20 or 30, and the
    // table is then full. The third pick can only come from the first table.
    const std::vector<int> amounts = Amounts(LayOut(json));
    EXPECT_THAT(amounts, SizeIs(3));
    EXPECT_EQ(std::ranges::count_if(amounts, [](int amount) { return amount >= 10; }), 2);

    // Minimums that exceed the picks make a longer wheel, and the shared pass adds nothing.
    const std::string generous = fmt::format(R"({{"picks": 2, "tables": [
        {{"minPicks": 2, "items": [{}, {}, {}]}}, {{"minPicks": 2, "items": [{}, {}, {}]}}]}})",
                                             Item(1), Item(2), Item(3), Item(10), Item(20), Item(30));
    // Each table places its minimum regardless of the total: 2 + 2 = 4 items for 2 picks.
    EXPECT_THAT(LayOut(generous).Items, SizeIs(4));
}

TEST_F(PrizeWheelLayout, AWheelWithoutItemsLaysOutNothing) {
    EXPECT_THAT(LayOut(R"({"picks": 4})").Items, IsEmpty());
    // A minimum on a table without items cannot be met, and the layout must end empty instead of
    // waiting for it.
    EXPECT_THAT(LayOut(R"({"picks": 4, "tables": [{"minPicks": 2}, {}]})").Items, IsEmpty());
    EXPECT_THAT(LayOut(R"({"picks": 4, "pickAllInOrder": true, "tables": [{}]})").Items, IsEmpty());
}

class PrizeWheelDraw : public test::PlayerTest {
protected:
    /// How often each slot wins in many draws, as fractions.
    std::vector<double> Shares(std::string_view chances, int draws = 20000) {
        std::vector<game::PrizeWheelItem> items;
        // The split yields character ranges; each is turned into a view of the original text and
        // pasted into JSON as a number, so the list must have no empty parts.
        for (const std::string_view chance : std::views::split(chances, ',') | std::views::transform([](auto part) {
                                                 return std::string_view(part.begin(), part.end());
                                             })) {
            items.push_back(ParseProtoJson<game::PrizeWheelItem>(fmt::format(R"({{"chance": {}}})", chance)));
        }
        std::vector<double> shares(items.size());
        for (int draw = 0; draw < draws; ++draw) {
            // Each win adds 1/draws to its slot, so the shares add up to about 1.
            shares[static_cast<std::size_t>(PrizeWheels::ChooseWinningPrize(Player(), items))] += 1.0 / draws;
        }
        return shares;
    }

    /// What these tests call of the player is what the commands call, on the player that they run on.
    const CommandDraws _asACommand{Record()};
};

TEST_F(PrizeWheelDraw, ChancesAreNormalisedOrTheirRemainderIsSharedByTheItemsWithoutOne) {
    struct Case {
        std::string_view Chances;
        std::vector<double> Expected;
    };
    // In the first row the missing 0.5 is split between the two items at zero. Chances of 2 and 2
    // exceed 1 and are divided by their sum. With 0.3 and 0.3 slot 0 gets 0.3 + 0.4 = 0.7. A full
    // 1 leaves nothing to share, so zero then really means no chance.
    for (const auto& [chances, expected] : std::vector<Case>{
             {"0.5,0,0", {0.5, 0.25, 0.25}},
             {"2,2", {0.5, 0.5}},
             {"0.3,0.3", {0.7, 0.3}}, // no item shares the rest, so it falls to slot 0
             {"1,0,0", {1, 0, 0}},
         }) {
        const std::vector<double> shares = Shares(chances);
        for (std::size_t slot = 0; slot < expected.size(); ++slot) {
            // With 20000 draws a share near one half has a standard deviation of about 0.0035, so
            // 0.02 leaves ample room for chance and still tells the expected shares apart.
            EXPECT_NEAR(shares[slot], expected[slot], 0.02) << chances << " slot " << slot;
        }
    }
}

TEST_F(PrizeWheelDraw, EachDrawUsesOneRollOfTheDefaultStreamAndAnEmptyWheelGivesSlotZero) {
    // Returns a copy of the stream's current state. at() needs the entry to exist, which is why a
    // draw comes before the first reading.
    const auto stream = [&] { return Record().rng_state().at(RandomManager::DefaultRandomNameState); };
    PrizeWheels::ChooseWinningPrize(Player(), {});
    const auto before = stream();
    // Slot 0 is also what an empty wheel returns, so the result alone does not show that an item
    // was won. The state still moves on, which keeps later draws from depending on a skipped roll.
    EXPECT_EQ(PrizeWheels::ChooseWinningPrize(Player(), {}), 0);
    EXPECT_NE(stream(), before);
}

} // namespace
} // namespace glimmer
