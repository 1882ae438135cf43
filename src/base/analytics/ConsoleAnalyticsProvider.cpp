/*
 * Turns the analytics reports it receives into log lines and keeps nothing between calls. Values
 * of stats and player properties go through `GetAnalyticsValueString`, so they read here as they
 * do where another provider sends them as text. The methods do not depend on one another and need
 * no order of calls.
 */
#include "base/analytics/ConsoleAnalyticsProvider.h"

#include "base/analytics/AnalyticsSamplers.h"
#include "common/Culture.h"
#include "engine/core/Logger.h"

namespace glimmer {
namespace {

constexpr Logger Log{"ConsoleAnalyticsProvider"};

} // namespace

void ConsoleAnalyticsProvider::LoadInstrumentationConfiguration(const Json& analyticsInstrumentation,
                                                                IAnalyticsSampler& sampler) {
    sampler.LoadSection(analyticsInstrumentation, "Console");
}

void ConsoleAnalyticsProvider::SetUserId(int64_t id) {
    Log.Info("[STATS] Set User Id {}", id);
}

// The parameters have no names because only the call is logged, not the text of the tokens.
void ConsoleAnalyticsProvider::SetTokens(const std::string&, const std::string&) {
    Log.Info("Set tokens");
}

void ConsoleAnalyticsProvider::SetAttribution(const InstallAttribution& attribution) {
    // Binding goes by position and the members are all strings, so reordering those of
    // `InstallAttribution` would still compile but change which value each name holds.
    const auto& [adgroup, adid, campaign, creative, network, clickLabel, trackerName, trackerToken] = attribution;
    Log.Info("[STATS] Attribution changed {},{},{},{},{},{},{},{}", adgroup, adid, campaign, creative, network,
             clickLabel, trackerName, trackerToken);
}

void ConsoleAnalyticsProvider::SetPlayerProperty(std::string_view key, const StatValue& value) {
    // An absent value prints as nothing after the equals sign.
    Log.Info("Set prop {}={}", key, GetAnalyticsValueString(value));
}

void ConsoleAnalyticsProvider::Count(std::string_view action, const StatsProperties& properties) {
    std::string values;
    for (const auto& [key, value] : properties) {
        // Every pair ends in a comma and a space, the last one too: a lone round of 3 gives
        // "round: 3, ".
        values += fmt::format("{}: {}, ", ToString(key), GetAnalyticsValueString(value));
    }
    Log.Info("[STATS] [{}] {} - {}", Culture::Current().LongTime(DateTime::Now()), action, values);
}

void ConsoleAnalyticsProvider::LogRevenue(const std::string& productId, double amount, int) {
    Log.Info("[STATS] Logging purchase of {} for {}", productId, amount);
}

void ConsoleAnalyticsProvider::LogSubscriptionBegin(const std::string& productId, int msrpPennies, int, int) {
    Log.Info("Log subscription began {} {}", productId, msrpPennies);
}

void ConsoleAnalyticsProvider::LogAdImpression(const AdImpression& impression) {
    // A structured binding has to name every member, so the currency is bound although the line
    // does not print it.
    const auto& [source, unit, network, country, networkPlacement, placement, creative, revenue, segment, currency] =
        impression;
    Log.Info("Log ad impression {} : {} : {} : {} : {} : {} : {} : {} : {}", source, unit, network, country,
             networkPlacement, placement, creative, revenue, segment);
}

void ConsoleAnalyticsProvider::LogRewardedVideo(const std::string& source) {
    Log.Info("Log rewarded video {}", source);
}

void ConsoleAnalyticsProvider::LogInterstitial(const std::string& source) {
    Log.Info("Log interstitial video {}", source);
}

void ConsoleAnalyticsProvider::LogAdBar(const std::string& source) {
    Log.Info("Log Ad Bar {}", source);
}

void ConsoleAnalyticsProvider::LogDAU() {
    Log.Info("Log DAU");
}

void ConsoleAnalyticsProvider::LogInstall() {
    Log.Info("Log install");
}

void ConsoleAnalyticsProvider::LogQuillfenExperiments(const ExperimentAssignments& assignments) {
    // One line for each experiment, in order of name because the map is sorted. An empty map logs
    // nothing.
    for (const auto& [name, variant] : assignments) {
        Log.Info("Player is in {} variant {}", name, variant);
    }
}

void ConsoleAnalyticsProvider::OnPause() {
    Log.Info("On pause");
}

void ConsoleAnalyticsProvider::OnResume() {
    Log.Info("On resume");
}

} // namespace glimmer
