#include "backend/LocalBackend.h"
#include "backend/Services.h"
#include "backend/http/Router.h"

#include <fstream>

namespace glimmer::backend {
namespace {

constexpr std::int64_t ProductId = 37;
constexpr const char* ProductName = "Glimmer Hop";
constexpr std::int64_t ExperimentPaused = 1;

/// A configuration document that travels as JSON text inside the answer.
struct Section {
    const char* queryKey;
    const char* configKey;
    const char* answerKey;
};
constexpr Section Sections[] = {
    {"IncludeInstruments", "Instruments", "instrumentsConfiguration"},
    {"IncludeAds", "Ads", "adsConfiguration"},
    {"IncludeAdsPlatform", "AdsPlatform", "adsPlatformConfiguration"},
    {"IncludeMOTDs", "MOTDs", "motdsConfiguration"},
    {"IncludeXPromos", "XPromos", "xPromosConfiguration"},
    {"IncludeUGC", "UniversalGameConfig", "universalGameConfig"},
};

/// Development documents name the backend's own pictures and pages as "{backend}", which becomes its address as the
/// client reached it, so that they work on any port and never point outside.
std::string WithOwnAddress(std::string text, const Request& request) {
    constexpr std::string_view placeholder = "{backend}";
    const std::string address = "http://" + request.host;
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + address.size())) {
        text.replace(at, placeholder.size(), address);
    }
    return text;
}

/// The news and the promotions are written in English, and each may carry its texts in other languages under
/// "Translations" (`TakeTranslation`). The client asks in its player's language; the answer holds that language's
/// texts where there are some, and never the block itself. A promotion's texts lie in its "JsonPayload".
Json InLanguage(Json items, const std::string& language) {
    if (!items.is_array()) {
        return items;
    }
    for (Json& item : items) {
        const Json texts = TakeTranslation(item, language);
        if (texts.is_null()) {
            continue;
        }
        if (item.contains("JsonPayload") && item["JsonPayload"].is_string()) {
            Json payload = Json::parse(item["JsonPayload"].get<std::string>(), nullptr, false);
            if (payload.is_object()) {
                payload.merge_patch(texts);
                item["JsonPayload"] = payload.dump();
            }
        } else {
            item.merge_patch(texts);
        }
    }
    return items;
}

/// Read at each request, like the configuration, so that a rebuilt pack or an edit needs no restart.
std::string ManifestVersion(const World& world) {
    std::string version;
    std::ifstream(world.options.contentFolder / "ManifestVersion.txt") >> version;
    return version;
}

Json AppDetails(const World& world, const Json& config, const Request& request) {
    const std::string maintenance = config.value("MaintenanceMessage", "");
    const Json platform{{"minVersion", config.value("MinimumVersion", "")},
                        {"newestVersion", config.value("NewestVersion", "")},
                        {"defaultManifestVersion", ManifestVersion(world)}};
    return {{"appId", world.settings.AppId},
            {"appName", ProductName},
            {"productId", ProductId},
            {"productDisplayName", ProductName},
            {"appConfiguration",
             {{"cdnUrl", request.host},
              {"appDown", !maintenance.empty()},
              {"appDownMessage", maintenance},
              {"iOS", platform},
              {"Android", platform},
              {"extra", config.value("Extra", Json::object())}}}};
}

Json GeoIp(const Json& config, const Request& request) {
    const Json place = config.value("GeoIp", Json::object());
    return {{"ip", request.peerAddress},
            {"ipRaw", request.peerAddress},
            {"city", place.value("City", "")},
            {"country", place.value("Country", "")},
            {"countryIso", place.value("CountryIso", "")}};
}

Json Catalog(const Json& appDetails) {
    Json catalog;
    catalog["products"][std::to_string(ProductId)] = {
        {"productId", ProductId}, {"productDisplayName", ProductName}, {"productionApplication", appDetails}};
    return catalog;
}

Json RemoteConfig(const Json& values, const Request& request) {
    Json instances = Json::object();
    for (const auto& entry : values.items()) {
        const Json& value = entry.value();
        Json& instance = instances[entry.key()] = {{"keyName", entry.key()}};
        if (value.is_number_integer()) {
            instance["intVal"] = value;
        } else {
            instance["stringVal"] =
                WithOwnAddress(value.is_string() ? value.get<std::string>() : value.dump(), request);
        }
    }
    return instances;
}

Json Experiments(const Json& definitions) {
    constexpr double everyone = 100;
    Json experiments = Json::object();
    for (const auto& entry : definitions.items()) {
        const Json& definition = entry.value();
        experiments[entry.key()] = {
            {"experimentName", entry.key()},
            {"treatmentsRaw", definition.at("Treatments").dump()},
            {"requirementsRaw", definition.contains("Requirements") ? definition.at("Requirements").dump() : ""},
            {"hashRate", definition.value("HashRate", everyone)},
            {"startTime", definition.value("StartTime", std::int64_t{0})},
            {"experimentStatus", definition.value("Paused", false) ? ExperimentPaused : 0},
        };
    }
    return experiments;
}

/// The client parses this as protobuf JSON and fails on a key that its schema lacks, so there is no success flag.
Response Discover(World& world, const Request& request, Errands&) {
    if (request.Query("AppId") != std::to_string(world.settings.AppId)) {
        return {Status::NotFound, "Unknown application"};
    }
    Json config = ReadJsonFile(world.options.configFolder / "discovery.json");
    config.merge_patch(Json::parse(world.options.discoveryPatch));
    const auto wants = [&](const char* key) { return request.Query(key) == "true"; };

    Json answer{{"appDetails", AppDetails(world, config, request)},
                {"geoIpInformation", GeoIp(config, request)},
                {"currentTimeNano", std::to_string(world.SinceEpoch().count())},
                {"isGeoRestricted", config.value("GeoRestricted", false)}};
    if (wants("IncludeCatalog")) {
        answer["fullCatalog"] = Catalog(answer["appDetails"]);
    }
    if (wants("IncludeRC")) {
        answer["remoteConfig"] = RemoteConfig(config.value("RemoteConfig", Json::object()), request);
        answer["experiments"] = Experiments(config.value("Experiments", Json::object()));
    }
    for (const Section& section : Sections) {
        if (const Json document = InLanguage(config.value(section.configKey, Json()), request.Query("Language"));
            wants(section.queryKey) && !document.is_null()) {
            answer[section.answerKey] = WithOwnAddress(document.dump(), request);
        }
    }
    return {Status::Ok, answer.dump(), JsonContent};
}

} // namespace

void InstallDiscovery(Router& router) {
    router.AddResource(Method::Get, "/Discover", Discover);
}

} // namespace glimmer::backend
