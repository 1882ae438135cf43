/*
 * Reports ad revenue, clicks and SDK versions to analytics. A revenue event becomes one impression
 * record, one or two counted stats and the commands that record it for the player, after which the
 * player's averages are sent. What differs between formats stands in the Reports table, which the
 * event code asks instead of testing the format. Revenue is tied to the views that Show queued in
 * _adUnitIdToAdViewInfoMap, and clicks to the ids that Display left in _lastViewIds.
 */
#include "monetization/ads/AdMediationManager.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/analytics/AnalyticsManager.h"
#include "commands/account/AdCommands.h"
#include "common/Containers.h"
#include "engine/core/Logger.h"
#include "monetization/ads/AdSupport.h"
#include "platform/ads/AdMediationSdk.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr Logger Log{"AdMediationManager"};

constexpr char AdPlatformAppLovin[] = "appLovinMax";
constexpr char Currency[] = "USD";
constexpr int SamplesInAverage = 5;

/// How the ads of one format are reported.
struct FormatReports {
    const char* Source;
    StatsAction Click;
    StatsAction Impression;
    /// Only for the formats that have high-CPM ad units. They are also the ones whose views are mapped.
    std::optional<StatsAction> HighCpmImpression;
    /// Null where the player keeps no samples.
    const char* RevenueCategory;
};

/// In the order of `AdFormat`.
constexpr std::array<FormatReports, AdFormatCount> Reports{{
    {ProviderConstants::AD_IMPRESSION_SOURCE_INTERSTITIAL, StatsAction::interstitial_clicked,
     StatsAction::interstitial_impression_ecpm, StatsAction::interstitial_impression_ecpm_highcpm, "itt"},
    {ProviderConstants::AD_IMPRESSION_SOURCE_REWARDED, StatsAction::rewarded_clicked,
     StatsAction::rewarded_impression_ecpm, StatsAction::rewarded_impression_ecpm_highcpm, "rv"},
    {ProviderConstants::AD_IMPRESSION_SOURCE_APP_OPEN, StatsAction::app_open_ad_clicked,
     StatsAction::app_open_ad_impression_ecpm, std::nullopt, nullptr},
    {ProviderConstants::AD_IMPRESSION_SOURCE_BANNER, StatsAction::banner_clicked, StatsAction::banner_impression_ecpm,
     std::nullopt, "banner"},
    {ProviderConstants::AD_IMPRESSION_SOURCE_MREC, StatsAction::mrec_clicked, StatsAction::mrec_impression_ecpm,
     std::nullopt, nullptr},
}};

// The format's number is the index, so a new format needs its row at the same position in Reports;
// at() throws for a number outside the table.
const FormatReports& ReportsOf(AdFormat format) {
    return Reports.at(static_cast<std::size_t>(format));
}

void LogAdImpression(const char* source, const std::string& adUnitId, const AdInfo& adInfo) {
    ServiceLocator::Analytics->LogAdImpression({.Source = source,
                                                .AdUnitId = adUnitId,
                                                .AdNetworkName = adInfo.NetworkName,
                                                .Country = AdMediationSdk::Current().CountryCode(),
                                                .AdNetworkPlacement = adInfo.NetworkPlacement,
                                                .Placement = adInfo.Placement,
                                                .CreativeIdentifier = adInfo.CreativeIdentifier,
                                                .Revenue = adInfo.Revenue,
                                                .SegmentName = "deprecated",
                                                .Currency = Currency});
}

// Sends one property for each category in the player's records, averaged over 5 samples: a
// category rv_high goes out as avg_rv_high. Needs both a player and analytics.
void SendAverageCPMsToAnalytics() {
    const Player& player = *GameState::Player;
    for (const std::string& category : SortedKeys(player.Record().ad_revenue_records())) {
        ServiceLocator::Analytics->SetPlayerProperty("avg_" + category,
                                                     player.GetAverageCPM(category, SamplesInAverage));
    }
}

} // namespace

void AdMediationManager::OnAdRevenuePaidEvent(AdFormat format, const std::string& adUnitId, const AdInfo& adInfo,
                                              StatsProperties additionalStatsProps) {
    // An impression with zero or negative revenue is not reported and adds no sample that would
    // pull the averages down.
    if (adInfo.Revenue <= 0 || !ServiceLocator::Analytics) {
        return;
    }
    const FormatReports& reports = ReportsOf(format);
    LogAdImpression(reports.Source, adUnitId, adInfo);

    // The stats carry both the plain revenue and this scaled figure; the player's samples take the
    // scaled one, narrowed to float.
    const double cpm = adInfo.Revenue * ImpressionsPerCpm;
    StatsProperties properties = GetStatsPropertiesFromAdInfo(adUnitId, adInfo);
    properties.insert({{StatsProp::ad_format, reports.Source},
                       {StatsProp::currency, Currency},
                       {StatsProp::value, adInfo.Revenue},
                       {StatsProp::estimated_ecpm, cpm}});
    // Must run once per event, because it takes the view out of the queue.
    if (reports.HighCpmImpression) {
        AddOldestView(properties, adUnitId, reports.Source);
    }
    if (!_settings.IronSrcAppKey.empty()) {
        properties[StatsProp::iron_src_key] = _settings.IronSrcAppKey;
    }
    MergeIn(properties, additionalStatsProps);
    AddWaterfallProperties(properties, adInfo);

    const bool isHighCpm = reports.HighCpmImpression && IsAdUnitHighcpm(adUnitId);
    // A high-CPM impression is counted under the general action as well as its own, so the two
    // counts must not be added up.
    Stats::Count(reports.Impression, properties);
    if (isHighCpm) {
        Stats::Count(*reports.HighCpmImpression, properties);
    }
    if (reports.RevenueCategory) {
        LogAdRevenueCommand::Record(
            {.CategoryName = reports.RevenueCategory, .IsHighCpm = isHighCpm, .ObservedCpm = static_cast<float>(cpm)});
    }
    TrackAdsRevenueCommand::Record({.Revenue = adInfo.Revenue, .Currency = Currency});
    // The averages go out last, after the commands for this impression.
    SendAverageCPMsToAnalytics();
}

void AdMediationManager::AddOldestView(StatsProperties& properties, const std::string& adUnitId,
                                       std::string_view source) {
    // Views are taken in the order they were queued: with v1 and v2 waiting, the first revenue
    // event reports v1 and the next v2. Indexing creates an empty list for an unknown ad unit, and
    // this method then adds no trigger or view id.
    std::vector<AdViewInfo>& views = _adUnitIdToAdViewInfoMap[adUnitId];
    if (views.empty()) {
        Log.Error("Failed to get mapped AdViewInfo for ecpm stat for adUnitId: {} source: {}", adUnitId, source);
        return;
    }
    properties[StatsProp::trigger] = views.front().Trigger;
    // Here ad_id is the id of the view, while the stat in Load puts the ad unit there. The ad unit
    // of an impression is in ad_unit_name.
    properties[StatsProp::ad_id] = views.front().ViewId;
    views.erase(views.begin());
}

void AdMediationManager::OnAdClickedEvent(AdFormat format, const std::string& adUnitId, const AdInfo& adInfo) {
    // The event does not name a view, so the click goes to the last one noted for the format.
    const std::string& viewId = _lastViewIds[format];
    // Only the first click on a view counts: insert reports false for an id that the set already
    // holds.
    if (_adViewIdsClickedMap.insert(viewId).second) {
        StatsProperties properties = GetStatsPropertiesFromAdInfo(adUnitId, adInfo);
        properties[StatsProp::ad_id] = viewId;
        Stats::Count(ReportsOf(format).Click, std::move(properties));
    }
}

// The common basis of the revenue and click stats. The waterfall is nullopt for an ad unit that
// has no placement.
StatsProperties AdMediationManager::GetStatsPropertiesFromAdInfo(const std::string& adUnitId,
                                                                 const AdInfo& adInfo) const {
    return {{StatsProp::ad_platform, AdPlatformAppLovin},
            {StatsProp::ad_source, adInfo.NetworkName},
            {StatsProp::ad_unit_name, adUnitId},
            {StatsProp::waterfall, GetStatsPlacementNameFromAdUnitId(adUnitId)},
            {StatsProp::ad_creative, adInfo.CreativeIdentifier}};
}

void AdMediationManager::LogSDKVersion() {
    AnalyticsManager* const analytics = ServiceLocator::Analytics.Get();
    if (!analytics) {
        return;
    }
    analytics->SetPlayerProperty("max_sdk_version", AdMediationSdk::Current().Version());
    // The network's name is part of the property, so the adapter versions of several networks do
    // not overwrite each other.
    for (const MediatedNetwork& network : AdMediationSdk::Current().AvailableNetworks()) {
        analytics->SetPlayerProperty("max_adapter_version_" + network.Name, network.AdapterVersion);
    }
}

} // namespace glimmer
