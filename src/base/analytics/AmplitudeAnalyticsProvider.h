/*
 * Implements the analytics interface by passing ids, player properties, events and revenue to the
 * shared product-analytics client; the class declares no data of its own.
 */
#pragma once

#include "base/analytics/IAnalyticsProvider.h"

namespace glimmer {

/// Reports to the product-analytics service.
class AmplitudeAnalyticsProvider final : public IAnalyticsProvider {
public:
    void Init() override;
    // Loads the "Amplitude" section into the sampler, and keeps nothing of it in this object.
    void LoadInstrumentationConfiguration(const Json& analyticsInstrumentation, IAnalyticsSampler& sampler) override;
    void SetUserId(int64_t id) override;
    void SetAttribution(const InstallAttribution& attribution) override;
    void SetPlayerProperty(std::string_view key, const StatValue& value) override;
    void Count(std::string_view action, const StatsProperties& properties) override;
    void LogRevenue(const std::string& productId, double amount, int quantity) override;
    void LogQuillfenExperiments(const ExperimentAssignments& assignments) override;
};

} // namespace glimmer
