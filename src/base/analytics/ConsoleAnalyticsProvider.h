/*
 * Declares a provider that overrides all of `IAnalyticsProvider` except `Init` and `Update`, which
 * keep the empty bodies of the base. It has no fields, so nothing is queued and every report is
 * handled within its own call.
 */
#pragma once

#include "base/analytics/IAnalyticsProvider.h"

namespace glimmer {

/// Writes every report to the log. For a developer to register when needed.
class ConsoleAnalyticsProvider final : public IAnalyticsProvider {
public:
    void LoadInstrumentationConfiguration(const Json& analyticsInstrumentation, IAnalyticsSampler& sampler) override;
    void SetUserId(int64_t id) override;
    void SetTokens(const std::string& userAccountToken, const std::string& gameAccountToken) override;
    void SetAttribution(const InstallAttribution& attribution) override;
    void SetPlayerProperty(std::string_view key, const StatValue& value) override;
    void Count(std::string_view action, const StatsProperties& properties) override;
    // The log line leaves out the quantity.
    void LogRevenue(const std::string& productId, double amount, int quantity) override;
    // Only the product and the price in pennies are printed, not the two spans of days.
    void LogSubscriptionBegin(const std::string& productId, int msrpPennies, int durationDays, int freeDays) override;
    void LogAdImpression(const AdImpression& impression) override;
    void LogRewardedVideo(const std::string& source) override;
    void LogInterstitial(const std::string& source) override;
    void LogAdBar(const std::string& source) override;
    void LogDAU() override;
    void LogInstall() override;
    void LogQuillfenExperiments(const ExperimentAssignments& assignments) override;
    void OnPause() override;
    void OnResume() override;
};

} // namespace glimmer
