/*
 * Exercises what the game does with install attribution: reading the cost and the network of an
 * install, and sending events back to the attribution service. StartWith hands the desktop service
 * a record and starts a new AdjustManager on it, after which tests read the manager's answers or
 * the list of events that the service received. Events meant to be sent once are remembered across
 * a restart, and turn chests are counted on the player.
 */
#include "support/game/AdTest.h"

#include "base/analytics/Attribution.h"
#include "monetization/attribution/AdjustManager.h"
#include "player/Player.h"
#include "support/Stepping.h"
#include "support/game/StatsRecorder.h"
#include "ui/game/parts/Milestones.h"

namespace glimmer::test {
namespace {

class AttributionTest : public AdTest {
protected:
    static DesktopAttribution& Service() { return StandIn<DesktopAttribution>(); }

    // The record must be in place before Init, and the sink is set last so that events reach the
    // new manager. Each call replaces the manager, so do not keep the returned reference across
    // another call.
    static AdjustManager& StartWith(std::optional<AttributionRecord> record) {
        Service().Record = std::move(record);
        ServiceLocator::Adjust.Emplace().Init();
        Attribution::Sink = ServiceLocator::Adjust.Shared();
        return *ServiceLocator::Adjust;
    }
};

TEST_F(AttributionTest, TheCostIsInWholeDollarsOfOneCurrency) {
    // Cents are cut off before the conversion, so 3.5 gives 300 pennies and 0.75 gives 0. A
    // missing cost or a currency that is not exactly "USD" gives -1, which keeps an unknown cost
    // apart from a free install. Infinity gives 0, as it has no integer value to convert to.
    const std::tuple<std::optional<double>, const char*, int> cases[] = {
        {3.5, "USD", 300}, {0.75, "USD", 0}, {3.5, "usd", -1}, {std::nullopt, "USD", -1}, {INFINITY, "USD", 0}};
    for (const auto& [cost, currency, pennies] : cases) {
        EXPECT_EQ(StartWith(AttributionRecord{.CostAmount = cost, .CostCurrency = currency}).GetCPIPennies(), pennies);
    }
}

TEST_F(AttributionTest, TheFirstAttributionDecidesWhetherTheInstallWasIncentivized) {
    AdjustManager& adjust = StartWith(std::nullopt);
    EXPECT_FALSE(adjust.IsIncentivized());
    Service().ChangeAttribution({.Network = "Tapjoy offers"});
    EXPECT_TRUE(adjust.IsIncentivized());
    // A later change of network must not undo the decision made on the first one.
    Service().ChangeAttribution({.Network = "Organic"});
    EXPECT_TRUE(adjust.IsIncentivized());

    // The remote list takes the place of the default one, so the network that counted above no
    // longer does. "Reeds" matches because it contains "Reed"; the whole name need not be equal.
    SetRemote("incent_networks", "Pond,Reed");
    EXPECT_FALSE(StartWith(AttributionRecord{.Network = "Tapjoy"}).IsIncentivized());
    EXPECT_TRUE(StartWith(AttributionRecord{.Network = "Reeds"}).IsIncentivized());
    // A list with a stray comma names no network more.
    SetRemote("incent_networks", "Pond,,Reed,");
    // Every name contains the empty text, so if the gaps between commas were kept as entries,
    // every network would count as incentivized.
    EXPECT_FALSE(StartWith(AttributionRecord{.Network = "Organic"}).IsIncentivized());
    EXPECT_TRUE(StartWith(AttributionRecord{.Network = "Reeds"}).IsIncentivized());
}

TEST_F(AttributionTest, OneTimeEventsSurviveARestartAndUnlistedNumbersSendNothing) {
    StartWith(std::nullopt);
    // Drops whatever starting the manager sent, so the counts below cover only the events of the
    // test.
    Service().Events.clear();
    EXPECT_TRUE(Attribution::LogEventOnce(AdjustEvent::match_complete_1));
    Restart();
    EXPECT_FALSE(Attribution::LogEventOnce(AdjustEvent::match_complete_1));
    // The number is put into the name, and the result is looked up among the known events. There
    // is one for level 4 but none for level 3, so the two events expected are match_complete_1 and
    // xp_level_4.
    Attribution::LogNumberedEvent("xp_level_{}", 3);
    Attribution::LogNumberedEvent("xp_level_{}", 4);
    ASSERT_EQ(Service().Events.size(), 2u);
    EXPECT_EQ(Service().Events.back().Token, AdjustEvent::xp_level_4);
}

// Each of the first five turn chests of a kind is told once, with its number; a sixth is neither told nor counted. A
// chest of a kind that has no milestones is counted all the same.
TEST_F(AttributionTest, TheFirstFiveTurnChestsOfEachKindAreToldOnceEach) {
    StartWith(std::nullopt);
    Service().Events.clear();
    StatsRecorder stats;
    // Opens chests of one kind 0.1 s of game time apart, not all in the same frame.
    const auto open = [](const std::string& type, int times) {
        for (int i = 0; i < times; ++i) {
            Milestones::FireTurnChestUAStat(type);
            RunFor(Seconds(0.1));
        }
    };
    open("gold", 6);
    open("silver", 1);
    open("bronze", 2);

    EXPECT_EQ(Player().GetCounterValue("chest_opened_gold"), 5);
    EXPECT_EQ(Player().GetCounterValue("chest_opened_silver"), 1);
    EXPECT_EQ(Player().GetCounterValue("chest_opened_bronze"), 2);
    const StatsAction golden[] = {StatsAction::golden_turn_chest_1, StatsAction::golden_turn_chest_2,
                                  StatsAction::golden_turn_chest_3, StatsAction::golden_turn_chest_4,
                                  StatsAction::golden_turn_chest_5};
    for (const StatsAction action : golden) {
        EXPECT_EQ(stats.Of(action).size(), 1u) << static_cast<int>(action);
    }
    EXPECT_EQ(stats.Of(StatsAction::silver_turn_chest_1).size(), 1u);
    // Bronze chests were opened, but they must not be told as wooden ones, a kind that does have
    // milestones.
    EXPECT_TRUE(stats.Of(StatsAction::wooden_turn_chest_1).empty());
    std::vector<std::string_view> tokens;
    for (const AttributionSdk::Event& event : Service().Events) {
        tokens.push_back(event.Token);
    }
    // Comparing the whole list in order also catches an extra event, such as one for the sixth
    // gold chest or for a bronze one.
    EXPECT_EQ(tokens,
              (std::vector<std::string_view>{AdjustEvent::golden_turn_chest_1, AdjustEvent::golden_turn_chest_2,
                                             AdjustEvent::golden_turn_chest_3, AdjustEvent::golden_turn_chest_4,
                                             AdjustEvent::golden_turn_chest_5, AdjustEvent::silver_turn_chest_1}));
}

} // namespace
} // namespace glimmer::test
