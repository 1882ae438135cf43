/*
 * Turns the ad configuration's JSON into settings for iOS and Android. Load tries the discovered
 * text and then the packaged asset, both through LoadFromRaw, which picks the root object and has
 * each platform parsed in turn. Errors weigh differently: a bad provider or a bad element of a
 * placement list is logged and skipped, while a missing platform, a missing mediation key or an
 * unusable placement name rejects the whole document. Experiments may override a placement's
 * Enabled during parsing, and again once the player's experiments have loaded.
 */
#include "monetization/ads/AdSettings.h"

#include "base/GameState.h"
#include "common/Json.h"
#include "engine/core/Logger.h"
#include "engine/core/Paths.h"
#include "player/Player.h"

namespace glimmer {
namespace {

constexpr Logger Log{"AdSettings"};

constexpr std::string_view PackagedConfiguration = "ad_configuration.json";

std::optional<AdPlacementSettings> ParsePlacement(const Json& raw, const std::string& friendlyName) {
    AdPlacementSettings placement{.PlacementName = SafeGetString(raw, "PlacementName"),
                                  .PlacementFriendlyName = friendlyName,
                                  .PlacementSize = SafeGetString(raw, "Size"),
                                  .Tier = SafeGetString(raw, "Tier"),
                                  .PlacementPosition = SafeGetString(raw, "Position"),
                                  .PlacementColor = SafeGetString(raw, "Color"),
                                  .PlacementStatsName = SafeGetString(raw, "PlacementStatsName"),
                                  .ExperimentToSetEnabled = SafeGetString(raw, "ExperimentToSetEnabled"),
                                  .Enabled = SafeGetBool(raw, "Enabled")};
    // The name is the one required field, because it is the id handed to the SDK. The other texts
    // may be empty.
    if (placement.PlacementName.empty()) {
        Log.Error("Failed to parse placement settings, no name was provided");
        return std::nullopt;
    }
    // Has to follow the reading of Enabled, since the experiment's answer replaces the document's.
    placement.SetEnabledFromExperiment();
    return placement;
}

// Returns whether a placement was added. A value that is no object is refused without a log line,
// because ParsePlacements may still find it to be a list.
bool ParseRawPlacement(const Json& raw, const std::string& friendlyName, const std::string& platformName,
                       AdPlacementMap& placements) {
    if (!raw.is_object()) {
        return false;
    }
    std::optional<AdPlacementSettings> placement = ParsePlacement(raw, friendlyName);
    if (!placement) {
        Log.Error("Failed to parse {} for platform {}", friendlyName, platformName);
        return false;
    }
    // The entry is created only once a placement has parsed, so a name whose elements all fail is
    // absent from the map instead of holding an empty list. Elements of one list are appended in
    // their order.
    placements[friendlyName].push_back(std::move(*placement));
    return true;
}

/// Throws at a name that holds neither a placement nor a list.
AdPlacementMap ParsePlacements(const Json* raw, const std::string& platformName) {
    AdPlacementMap placements;
    // The section is optional: without it the platform simply has no placements.
    if (!raw) {
        return placements;
    }
    for (const auto& [friendlyName, value] : raw->items()) {
        if (ParseRawPlacement(value, friendlyName, platformName, placements)) {
            continue;
        }
        // An object without a PlacementName ends up here too, because ParseRawPlacement refused it
        // and it is no list. It therefore throws, whereas the same object inside a list is only
        // skipped.
        if (!value.is_array()) {
            throw std::invalid_argument(friendlyName + " is neither a placement nor a list of placements");
        }
        for (const Json& element : value) {
            // Elements must be objects themselves, as a list within a list is not followed. A
            // failure costs that element alone.
            if (!ParseRawPlacement(element, friendlyName, platformName, placements)) {
                Log.Error("Failed to parse placement configuration {} for platform {} was not parseable as a single "
                          "placement dictionary or an array of placement dictionaries",
                          friendlyName, platformName);
            }
        }
    }
    return placements;
}

void ParseProviders(const Json& raw, PlatformAdSettings& platform) {
    for (const auto& [name, value] : raw.items()) {
        if (value.is_object()) {
            platform.Providers[name] = {SafeGetString(value, "ApiKey"), SafeGetString(value, "AppId")};
        } else {
            Log.Error("Failed to parse provider config for {} for platform {} was not a dictionary", name,
                      platform.PlatformName);
        }
    }
}

std::optional<PlatformAdSettings> LoadPlatformSettings(const Json& root, const std::string& platformName) {
    const Json* const raw = SafeGetDict(root, platformName);
    if (!raw) {
        Log.Error("Failed to parse platform settings for {} was not set", platformName);
        return std::nullopt;
    }
    PlatformAdSettings platform{.PlatformName = platformName,
                                .MediationKey = SafeGetString(*raw, "MediationKey"),
                                .AmazonAPSAppId = SafeGetString(*raw, "AmazonAPSAppId"),
                                .IronSrcAppKey = SafeGetString(*raw, "IronSrcAppKey"),
                                .Enabled = SafeGetBool(*raw, "Enabled")};
    // Checked before Enabled is considered, so even a disabled platform needs a mediation key, or
    // else the whole document is rejected.
    if (platform.MediationKey.empty()) {
        Log.Error("Failed to parse platform ad settings {} - no mediation key", platformName);
        return std::nullopt;
    }
    // The placements of a disabled platform are not looked at, so a mistake in them cannot reject
    // the document.
    if (platform.Enabled) {
        platform.Placements = ParsePlacements(SafeGetDict(*raw, "Placements"), platformName);
        platform.AmazonAPSPlacements = ParsePlacements(SafeGetDict(*raw, "AmazonAPSPlacements"), platformName);
        if (const Json* const providers = SafeGetDict(*raw, "Configuration")) {
            ParseProviders(*providers, platform);
        }
    }
    return platform;
}

std::optional<AdSettings> LoadPlatforms(const Json& root) {
    AdSettings settings;
    // All or nothing: a fault in the Android section also loses the iOS settings, and the reverse,
    // whatever device is running.
    for (const char* const name : {AdSettings::IOS, AdSettings::Android}) {
        std::optional<PlatformAdSettings> platform = LoadPlatformSettings(root, name);
        if (!platform) {
            Log.Error("Failed to parse {} settings", name);
            return std::nullopt;
        }
        settings.PlatformSettings.emplace(name, std::move(*platform));
    }
    return settings;
}

} // namespace

void AdPlacementSettings::SetEnabledFromExperiment() {
    // With no experiment named, no player or no experiments loaded, Enabled keeps its value.
    // Otherwise the variant decides both ways: 0 switches an enabled placement off, and 1 or more
    // switches a disabled one on.
    if (!ExperimentToSetEnabled.empty() && GameState::Player && GameState::Player->Experiments()) {
        Enabled = GameState::Player->GetExperimentVariant(ExperimentToSetEnabled) > 0;
    }
}

// Settings can be parsed before the player's experiments are there, in which case Enabled still
// holds the document's value. This repeats the decision and can be called again whenever the
// variants change.
void PlatformAdSettings::OnPlayerExperimentsLoaded() {
    for (auto& [friendlyName, placements] : Placements) {
        std::ranges::for_each(placements, &AdPlacementSettings::SetEnabledFromExperiment);
    }
}

std::optional<AdSettings> AdSettings::Load(std::string_view discovered) {
    if (discovered.empty()) {
        Log.Error("Didn't have backend ad platform config from discovery, falling back to baked config");
    } else if (std::optional<AdSettings> settings = LoadFromRaw(discovered)) {
        return settings;
    } else {
        Log.Error("Backend ad platform config from discovery didn't parse correctly, falling back to baked config");
    }
    // Reached when the discovered text is empty or rejected. If the packaged copy is rejected as
    // well, the caller gets nothing.
    return LoadFromRaw(Paths::ReadAsset(PackagedConfiguration).value_or(""));
}

std::optional<AdSettings> AdSettings::LoadFromRaw(std::string_view raw) {
    const std::optional<Json> document = TryParseJson(raw);
    if (!document || !document->is_object()) {
        Log.Error("Failed to parse ad configuration - was not a dictionary");
        return std::nullopt;
    }
    // Both shapes of document load: with the platforms inside an "applovin" object, or with "iOS"
    // and "Android" at the top level.
    const Json* const root = SafeGetDict(*document, "applovin");
    if (!root) {
        Log.Error("Failed to parse applovin settings, falling back to non-specified (ironsource) settings");
    }
    // ParsePlacements throws from inside the loop over platforms. Catching it here drops whatever
    // had been parsed, so Load can move on to the packaged copy.
    try {
        return LoadPlatforms(root ? *root : *document);
    } catch (const std::invalid_argument& error) {
        Log.Error("Caught exception parsing ad mediation settings: {}", error.what());
        return std::nullopt;
    }
}

} // namespace glimmer
