#pragma once

#include "base/analytics/Stats.h"
#include "common/Json.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace glimmer {

class IAnalyticsSampler;

/// The values of `AdImpression::Source`.
namespace ProviderConstants {
inline constexpr char AD_IMPRESSION_SOURCE_INTERSTITIAL[] = "INTERSTITIAL";
inline constexpr char AD_IMPRESSION_SOURCE_REWARDED[] = "REWARDED";
inline constexpr char AD_IMPRESSION_SOURCE_BANNER[] = "BANNER";
inline constexpr char AD_IMPRESSION_SOURCE_MREC[] = "MREC";
inline constexpr char AD_IMPRESSION_SOURCE_APP_OPEN[] = "APP_OPEN";
} // namespace ProviderConstants

/// One ad that earned money.
struct AdImpression {
    std::string Source;
    std::string AdUnitId;
    std::string AdNetworkName;
    std::string Country;
    std::string AdNetworkPlacement;
    std::string Placement;
    std::string CreativeIdentifier;
    double Revenue = 0;
    std::string SegmentName;
    std::string Currency;
};

/// The advertising that led to this install.
struct InstallAttribution {
    std::string Adgroup;
    std::string Adid;
    std::string Campaign;
    std::string Creative;
    std::string Network;
    std::string ClickLabel;
    std::string TrackerName;
    std::string TrackerToken;
};

/// The treatment of each experiment, by its name.
using ExperimentAssignments = std::map<std::string, int>;

/// A destination of analytics. It overrides the reports that it has a use for.
class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;

    virtual void Init() {}
    /// Takes the provider's own section out of "Analytics".
    virtual void LoadInstrumentationConfiguration(const Json& analyticsInstrumentation, IAnalyticsSampler& sampler) = 0;

    virtual void SetUserId(int64_t /*id*/) {}
    virtual void SetTokens(const std::string& /*userAccountToken*/, const std::string& /*gameAccountToken*/) {}
    virtual void SetAttribution(const InstallAttribution&) {}
    virtual void SetPlayerProperty(std::string_view /*key*/, const StatValue&) {}

    /// No value is absent, and `sample` holds the percentage at which this provider gets the stat.
    virtual void Count(std::string_view /*action*/, const StatsProperties&) {}

    virtual void LogRevenue(const std::string& /*productId*/, double /*amount*/, int /*quantity*/) {}
    virtual void LogSubscriptionBegin(const std::string& /*productId*/, int /*msrpPennies*/, int /*durationDays*/,
                                      int /*freeDays*/) {}
    virtual void LogAdImpression(const AdImpression&) {}
    virtual void LogRewardedVideo(const std::string& /*source*/) {}
    virtual void LogInterstitial(const std::string& /*source*/) {}
    virtual void LogAdBar(const std::string& /*source*/) {}
    virtual void LogDAU() {}
    virtual void LogInstall() {}
    virtual void LogQuillfenExperiments(const ExperimentAssignments&) {}

    virtual void Update() {}
    virtual void OnPause() {}
    virtual void OnResume() {}

protected:
    /// For a service that keeps the attribution as user properties.
    void SetAttributionProperties(const InstallAttribution& attribution) {
        SetPlayerProperty("ad_campaign", attribution.Campaign);
        SetPlayerProperty("ad_creative", attribution.Creative);
        SetPlayerProperty("ad_network", attribution.Network);
    }
};

} // namespace glimmer
