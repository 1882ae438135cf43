#pragma once

#include "base/analytics/IAnalyticsProvider.h"
#include "base/analytics/Stats.h"
#include "common/DateTime.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace glimmer {

class EventInstance;
class GrantContext;
class Player;

#define STATS_NAME(name) name,
enum class StatsUserProp {
#include "base/analytics/StatsUserProps.inc"
};
#undef STATS_NAME

std::string_view ToString(StatsUserProp property);

/// Hands stats and business reports to every analytics destination, and keeps their user properties current.
/// Features report through `Stats`.
class AnalyticsManager final : public Object, public IStatsSink {
public:
    /// The game's time once the server has set it, and the device's until then.
    static DateTime GetCurrentTimeRobust();
    /// Describes a timed event for the stats of its screens and claims.

    /// Registers the destinations that need no start-up of their own.
    void Init();
    void AddProvider(std::shared_ptr<IAnalyticsProvider> provider, std::shared_ptr<IAnalyticsSampler> sampler);

    /// Takes the "Analytics" section. Throws at a country multiplier that is no number.
    void LoadInstrumentationConfiguration(const Json& analyticsInstrumentation);
    /// Every destination and its sampler go back to what they were before any section was taken, so that a later
    /// answer is read as the first one was.
    void ForgetInstrumentationConfiguration();

    void SetUserId(int64_t userId);
    void SetTokens(const std::string& userAccountToken, const std::string& gameAccountToken);
    void SetAttribution(const InstallAttribution& attribution);

    void Update();
    void OnPause();
    void OnResume();

    void Count(StatsAction action, StatsProperties properties) override;
    void Count(std::string_view action, StatsProperties properties);

    /// Reports a change of one of the tracked currencies as earned or spent.
    void LogResourceChanged(int entityTemplateId, int newVal, int delta, const GrantContext& grantContext,
                            bool isExpiring);
    /// Reports the balance of every tracked currency.
    void LogInventory();

    void LogRevenue(const std::string& productId, double amount, int quantity);
    void LogSubscriptionBegin(const std::string& productId, int msrpPennies, int durationDays, int freeDays);
    void LogRewardedVideo(const std::string& source);
    void LogInterstitial(const std::string& source);
    void LogBannerImpression(const std::string& source);
    void LogAdImpression(const AdImpression& impression);
    void LogDAU();
    void LogInstall();
    void LogQuillfenExperiments(const ExperimentAssignments& assignments);

    // User properties (AnalyticsManagerProperties.cpp)

    void UpdateAllPlayerProperties();
    void SetPlayerProperty(StatsUserProp key, const StatValue& value);
    void SetPlayerProperty(std::string_view key, const StatValue& value);
    void SetCMPUserProperties(int totalConsentCount, int totalLegitimateInterestCount);
    void UpdatePlayerPropertyIfInitialized(StatsUserProp key, std::string_view value, std::string_view defaultValue);

private:
    struct AnalyticsStrategy {
        std::shared_ptr<IAnalyticsProvider> Provider;
        std::shared_ptr<IAnalyticsSampler> Sampler;
    };

    void Forward(auto operation, const auto&... args);
    void RefreshAndForward(auto operation, const auto&... args);

    void UpdateImplPlayerProperties();
    void SetDeviceProperties();
    void SetProgressProperties(const Player& player, DateTime currTime);
    void SetSpendProperties(const Player& player);
    void SetAdsProperties(const Player& player);
    void SetAdsFreeProperties(const Player& player, DateTime currTime);
    void SetUniversalConfigurationProperties();
    void SetServiceProperties(const Player* player, DateTime now);
    /// What the feature at a place of `PlayerPropertySources` gives.
    void SetOfferedProperties(std::string_view place, const Player* player, DateTime now);

    std::vector<AnalyticsStrategy> _implementations;
};

} // namespace glimmer
