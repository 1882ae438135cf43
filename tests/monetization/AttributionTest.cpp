#include "support/game/AdTest.h"

#include "base/analytics/Attribution.h"
#include "monetization/attribution/AdjustManager.h"

namespace glimmer::test {
namespace {

class AttributionTest : public AdTest {
protected:
    static DesktopAttribution& Service() { return StandIn<DesktopAttribution>(); }

    static AdjustManager& StartWith(std::optional<AttributionRecord> record) {
        Service().Record = std::move(record);
        ServiceLocator::Adjust.Emplace().Init();
        Attribution::Sink = ServiceLocator::Adjust.Shared();
        return *ServiceLocator::Adjust;
    }
};

TEST_F(AttributionTest, TheCostIsInWholeDollarsOfOneCurrency) {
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
    Service().ChangeAttribution({.Network = "Organic"});
    EXPECT_TRUE(adjust.IsIncentivized());

    SetRemote("incent_networks", "Pond,Reed");
    EXPECT_FALSE(StartWith(AttributionRecord{.Network = "Tapjoy"}).IsIncentivized());
    EXPECT_TRUE(StartWith(AttributionRecord{.Network = "Reeds"}).IsIncentivized());
    // A list with a stray comma names no network more.
    SetRemote("incent_networks", "Pond,,Reed,");
    EXPECT_FALSE(StartWith(AttributionRecord{.Network = "Organic"}).IsIncentivized());
    EXPECT_TRUE(StartWith(AttributionRecord{.Network = "Reeds"}).IsIncentivized());
}

TEST_F(AttributionTest, OneTimeEventsSurviveARestartAndUnlistedNumbersSendNothing) {
    StartWith(std::nullopt);
    Service().Events.clear();
    EXPECT_TRUE(Attribution::LogEventOnce(AdjustEvent::match_complete_1));
    Restart();
    EXPECT_FALSE(Attribution::LogEventOnce(AdjustEvent::match_complete_1));
    Attribution::LogNumberedEvent("xp_level_{}", 3);
    Attribution::LogNumberedEvent("xp_level_{}", 4);
    ASSERT_EQ(Service().Events.size(), 2u);
    EXPECT_EQ(Service().Events.back().Token, AdjustEvent::xp_level_4);
}

} // namespace
} // namespace glimmer::test
