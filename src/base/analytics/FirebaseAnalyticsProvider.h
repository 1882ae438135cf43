#pragma once

#include "base/analytics/IAnalyticsProvider.h"

namespace glimmer {

/// Reports to the mobile analytics service. Register it once that service is ready.
class FirebaseAnalyticsProvider final : public IAnalyticsProvider {
public:
    /// The service takes only ASCII letters, digits and underscores.
    static std::string FormatEventName(std::string_view action);

    void LoadInstrumentationConfiguration(const Json& analyticsInstrumentation, IAnalyticsSampler& sampler) override;
    void SetUserId(int64_t id) override;
    void SetAttribution(const InstallAttribution& attribution) override;
    void SetPlayerProperty(std::string_view key, const StatValue& value) override;
    void Count(std::string_view action, const StatsProperties& properties) override;
    void LogAdImpression(const AdImpression& impression) override;
};

} // namespace glimmer
