/*
 * Carries the game's analytics calls over to the shared ProductAnalytics client, without buffering
 * anything here. The user id and the experiments also become player properties by way of
 * SetPlayerProperty, which unwraps the value for the client. No sampling takes place here: Count
 * sends whatever it receives, and the configuration is merely passed to the sampler.
 */
#include "base/analytics/AmplitudeAnalyticsProvider.h"

#include "base/GameState.h"
#include "base/analytics/AnalyticsPropertyOffers.h"
#include "base/analytics/AnalyticsSamplers.h"
#include "common/DeploymentSettings.h"
#include "common/Text.h"
#include "platform/AnalyticsSdks.h"

namespace glimmer {

void AmplitudeAnalyticsProvider::Init() {
    ProductAnalytics::Current().TrackSessionEvents(true);
    ProductAnalytics::Current().Init(DeploymentSettings::Current().AmplitudeApiKey);
}

void AmplitudeAnalyticsProvider::LoadInstrumentationConfiguration(const Json& analyticsInstrumentation,
                                                                  IAnalyticsSampler& sampler) {
    sampler.LoadSection(analyticsInstrumentation, "Amplitude");
}

void AmplitudeAnalyticsProvider::SetUserId(int64_t id) {
    ProductAnalytics::Current().SetUserId(std::to_string(id));
    SetPlayerProperty("customUserId", std::to_string(id));
}

void AmplitudeAnalyticsProvider::SetAttribution(const InstallAttribution& attribution) {
    SetAttributionProperties(attribution);
}

void AmplitudeAnalyticsProvider::SetPlayerProperty(std::string_view key, const StatValue& value) {
    ProductAnalytics::Current().SetUserProperty(key, value.Value());
}

void AmplitudeAnalyticsProvider::Count(std::string_view action, const StatsProperties& properties) {
    ProductAnalytics::Event event{.Name = std::string(action)};
    for (const auto& [key, value] : properties) {
        event.Properties.emplace(ToString(key), value.Value());
    }
    ProductAnalytics::Current().LogEvent(std::move(event));
}

void AmplitudeAnalyticsProvider::LogRevenue(const std::string& productId, double amount, int quantity) {
    // The amount goes out as the price beside the quantity, and is not multiplied here.
    ProductAnalytics::Current().LogRevenue({.ProductId = productId, .Quantity = quantity, .Price = amount});
}

void AmplitudeAnalyticsProvider::LogQuillfenExperiments(const ExperimentAssignments& assignments) {
    std::vector<std::string> entries;
    for (const auto& [name, variant] : assignments) {
        // Variant B of an experiment named shop becomes "shop_B". The entries of the other sources
        // follow, and commas join them into one property, so each call sends the whole list.
        entries.push_back(fmt::format("{}_{}", name, variant));
    }
    for (const ExperimentSource* source : ExperimentSources.InOrder()) {
        std::ranges::move(source->Entries(), std::back_inserter(entries));
    }
    SetPlayerProperty("fx_experiments", Join(entries, ","));
}

} // namespace glimmer
