#pragma once

#include "schema/discovery.pb.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace glimmer {

/// What discovery tells a starting game. The payloads are JSON documents, each read by the feature that it configures.
struct ProductInitializationResults {
    bool LoadedSuccessfully = false;
    std::optional<game::AppDetails> AppDetails;
    /// The catalogue's entry for this game.
    std::optional<game::ProductDetails> ProductDetails;
    std::optional<game::GeoIpInformation> GeoIpInformation;
    int32_t CatalogSizeLoaded = 0;
    std::string CurrentTimeNano;
    bool IsGeoRestricted = false;
    std::string InstrumentationPayload;
    std::string AdsConfigPayload;
    std::string AdsPlatformConfigPayload;
    std::string MOTDsPayload;
    std::string XPromosPayload;
    std::string UniversalGameConfig;
    std::map<std::string, game::RemoteConfigurationInstance> RemoteConfiguration;
    std::map<std::string, game::ExperimentConfiguration> Experiments;
};

} // namespace glimmer
