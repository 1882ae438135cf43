#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

/// One ad unit.
struct AdPlacementSettings {
    /// Has the experiment, if one is named, decide `Enabled` for the active player.
    void SetEnabledFromExperiment();

    /// The id of the ad unit, or of the bidding slot.
    std::string PlacementName;
    std::string PlacementFriendlyName;
    std::string PlacementSize;
    std::string Tier;
    std::string PlacementPosition;
    std::string PlacementColor;
    std::string PlacementStatsName;
    std::string ExperimentToSetEnabled;
    bool Enabled = false;
};

using AdPlacements = std::vector<AdPlacementSettings>;
/// By friendly name, in the document's order.
using AdPlacementMap = nlohmann::ordered_map<std::string, AdPlacements>;

struct AdProviderSettings {
    std::string ApiKey;
    std::string AppId;
};

/// A platform that is not enabled has no placements and no providers.
struct PlatformAdSettings {
    void OnPlayerExperimentsLoaded();

    std::string PlatformName;
    std::string MediationKey;
    std::string AmazonAPSAppId;
    std::string IronSrcAppKey;
    bool Enabled = false;
    AdPlacementMap Placements;
    AdPlacementMap AmazonAPSPlacements;
    std::map<std::string, AdProviderSettings> Providers;
};

/// The keys of the ad SDKs and the ad units of every placement.
struct AdSettings {
    static constexpr char IOS[] = "iOS";
    static constexpr char Android[] = "Android";

    /// What discovery delivered, or else the packaged copy.
    /// From the discovery answer's payload; the packaged settings where it is empty or unusable.
    static std::optional<AdSettings> Load(std::string_view discovered);
    /// Nothing, with the reason logged, unless both platforms parse.
    static std::optional<AdSettings> LoadFromRaw(std::string_view raw);

    std::map<std::string, PlatformAdSettings> PlatformSettings;
};

} // namespace glimmer
