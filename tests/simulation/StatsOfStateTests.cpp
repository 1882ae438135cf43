/*
 * Runs one test for each row of a table, to check that a stat leaves only once the save holds the
 * state it tells of. A row brings its content, the commands that prepare the player, the command
 * that triggers the stat, and a function that boils the record down to one number. The test
 * compares that number in three places: the live record after the command, the record held when
 * the stat was counted, and the record after a fresh start from the save.
 */
#include "base/ServiceLocator.h"
#include "commands/account/AdCommands.h"
#include "commands/economy/CollectionLevelManager.h"
#include "commands/economy/ResourceCommands.h"
#include "commands/economy/SubscriptionCommands.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "monetization/ltvbar/ProgressiveLtvCommands.h"
#include "simulation/ScriptedCommands.h"
#include "support/game/CommandTest.h"
#include "support/game/HeldWhenCounted.h"
#include "support/game/TestSimulation.h"

#include <functional>
#include <ostream>

namespace glimmer {
namespace {

/// Two bars of the rewarded-play offer, the first of 5 turns.
constexpr char Bars[] =
    R"({"entityTemplateId": 161724, "tags": ["Feature"], "components": {"feature": {"requirements": {"unlock": [{
        "requirementType": "GamesCompletedRequirement", "checkType": "GreaterThanOrEqualTo", "checkAmount": 0}]}},
    "rewardedApp": {"progressiveLtvBars": [
    {"rewardUsdPennies": 50, "rewardedOfferId": 7, "turnsPerBarSegment": 5, "totalTurnsInBar": 5},
    {"rewardUsdPennies": 90, "rewardedOfferId": 8, "turnsPerBarSegment": 5, "totalTurnsInBar": 10}],
    "progressiveLtvFeatureRequirements": []}}})";

constexpr char Levels[] = R"({"entityTemplateId": "e_collection_level_tuning", "components": {"collectionLevelTuning": {
    "initialThresholds": [3, 6, 7], "rewardCycle": [{"chestType": "wood", "grant": {}}, {"grant": {}}]}}})";

constexpr char Plan[] =
    R"({"entityTemplateId": "e_plan", "components": {"iap": {"subscriptionGroupId": "VipSubscription",
    "msrpPennies": 499, "subscriptionDurationDays": 30}}})";

// Declared ahead because the callbacks of a row take the fixture, while the fixture takes the row
// as its parameter type.
class StatsOfState;

/// A stat that a command sends of the state it leaves, the commands that lead up to it, and the one that reaches it.
struct StateStat {
    const char* Name;
    StatsAction Action;
    std::vector<std::string> Content;
    // Runs before the forced save and before counting starts, so what it changes is already saved
    // and what it sends is not counted.
    std::function<void(StatsOfState&)> Before;
    std::function<game::PlayerCommand(StatsOfState&)> Deed;
    /// What the stat tells of, as the record holds it.
    std::function<std::int64_t(const game::Player&)> Fact;
};

// GoogleTest finds this through argument-dependent lookup; without it, a failure would show the
// row as raw bytes.
void PrintTo(const StateStat& stat, std::ostream* out) {
    *out << stat.Name;
}

class StatsOfState : public test::CommandTest, public testing::WithParamInterface<StateStat> {
public:
    static void RunCommand(game::PlayerCommand command) { Run(std::move(command)); }
    static int EtidOf(std::string_view name) { return Etid(name); }

    test::ScriptedCommands Scripts;

protected:
    /// The game dies: the next start has what the device's save held, and nothing that only the memory held.
    void Kill() {
        test::StartSimulation(PlayerId, _cloud);
        Activate(GameState::Player.Shared());
    }
};

void Nothing(StatsOfState&) {}

game::PlayerCommand LoadedTheBetterPayingAd(StatsOfState&) {
    return RecordHighITTLoadResultCommand::Create({.Tier = "High", .Success = true, .CanRatchetDown = true});
}

// Both calls use the same subscription id, so the second is a renewal: going from 30 to 60 days
// moves the expiry by about 2,592,000 seconds, which the fact picks up.
game::PlayerCommand Subscribed(int days) {
    return ActivateSubscriptionCommand::Create({.EntityTemplateId = StatsOfState::EtidOf("e_plan"),
                                                .ExpiresDate = GameTime::Now().AddDays(days),
                                                .SubscriptionId = "store-1"});
}

const StateStat StateStats[] = {
    {"a collection level reached",
     StatsAction::collection_level_increase,
     {Levels},
     Nothing,
     [](StatsOfState&) {
         return GrantResourceCommand::Create(
             {.ResourceEtid = KnownETs::ResourceCollectionLevel, .Amount = 1, .Source = "test"});
     },
     [](const game::Player& record) {
         // A missing entry gives -1 and not 0, so a first entry counts as a change whatever its
         // amount.
         const auto level = record.wallet().find(KnownETs::ResourceCollectionLevel);
         return level == record.wallet().end() ? -1 : level->second;
     }},
    {"the rewarded-play bar that a turn begins",
     StatsAction::progressive_ltv_new_bar,
     {Bars},
     Nothing,
     [](StatsOfState& test) {
         return test.Scripts.Doing([](CommandContext& context) {
             // The first bar in the content takes 5 turns, so the fifth pass completes it and the
             // index moves on. All five run inside one command, which leaves one state to save.
             for (int turn = 0; turn < 5; ++turn) {
                 RewardedIncrementProgressiveLtvCommand::IncrementProgressiveLtv(context.Player, context.CommandTime);
             }
         });
     },
     [](const game::Player& record) { return record.rewarded_progressive_ltv_bar_index(); }},
    // Three loads in a row raise the tier.
    {"a tier of the better-paying ads",
     StatsAction::high_cpm_itt_tier_changed,
     {},
     [](StatsOfState& test) {
         StatsOfState::RunCommand(LoadedTheBetterPayingAd(test));
         StatsOfState::RunCommand(LoadedTheBetterPayingAd(test));
     },
     LoadedTheBetterPayingAd,
     [](const game::Player& record) { return std::int64_t{record.assigned_high_cpm_itt_tier() == "Highest"}; }},
    {"the revenue of a renewed plan",
     StatsAction::subscription_estimated_spend,
     {Plan},
     [](StatsOfState&) { StatsOfState::RunCommand(Subscribed(30)); },
     [](StatsOfState&) { return Subscribed(60); },
     [](const game::Player& record) {
         const auto& active = record.subscriptions().active_subscriptions();
         return active.empty() ? -1 : active.at(0).expires_on().seconds();
     }},
};

// A kill a moment after such a stat left would lose the state and have the next run reach it, and send it, again.
TEST_P(StatsOfState, IsSentOnceTheDeviceHoldsWhatItTellsOf) {
    const StateStat& stat = GetParam();
    UseContent(stat.Content);
    Restart(Scripts.Table);
    ServiceLocator::CollectionLevelManager.Emplace().Init(Player(), Now());
    stat.Before(*this);
    // Saved a moment ago, so that the timed save is not due.
    Simulation().ForceSave();
    // Created after the preparation and the save, since the check below expects exactly one stat.
    const test::HeldWhenCounted counted(stat.Action, PlayerId);

    const std::int64_t before = stat.Fact(Record());
    Run(stat.Deed(*this));
    const std::int64_t reached = stat.Fact(Record());
    // Without a change the later comparisons would pass even if nothing had been saved.
    ASSERT_NE(reached, before);

    // Has to stop the test when nothing was counted, because the next line takes the front
    // element.
    ASSERT_EQ(counted.Held().size(), 1u);
    EXPECT_EQ(stat.Fact(counted.Held().front()), reached) << "sent before the device held it";
    Kill();
    EXPECT_EQ(stat.Fact(Record()), reached) << "the next start has lost it";
}

// GoogleTest wants test names that are unique and free of spaces and hyphens, so only letters and
// digits are kept: "a collection level reached" becomes "acollectionlevelreached". Two rows whose
// names differ only in punctuation would clash.
INSTANTIATE_TEST_SUITE_P(, StatsOfState, testing::ValuesIn(StateStats),
                         [](const testing::TestParamInfo<StateStat>& info) {
                             std::string name;
                             for (const char c : std::string_view(info.param.Name)) {
                                 // The cast matters because isalnum is undefined for negative
                                 // values, which a plain char can have.
                                 if (std::isalnum(static_cast<unsigned char>(c))) {
                                     name += c;
                                 }
                             }
                             return name;
                         });

} // namespace
} // namespace glimmer
