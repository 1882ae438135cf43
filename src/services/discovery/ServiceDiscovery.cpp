/*
 * Asks the service for the start-up data that the caller wants and parses the answer. `Query`
 * turns the flags into arguments by way of a table, and `Discover` sends them and reads the text
 * as protobuf JSON.
 */
#include "services/discovery/ServiceDiscovery.h"

#include "base/PreferredLocale.h"
#include "base/ServiceLocator.h"
#include "base/localization/ILocalizationManager.h"
#include "common/ProtoJson.h"
#include "common/http/HttpRequestManager.h"
#include "services/ServiceCommand.h"

namespace glimmer::ServiceDiscovery {
namespace {

// Each row ties a flag, by member pointer, to its query key. A new flag in `Includes` has no
// effect until it has a row here.
constexpr std::pair<bool Includes::*, const char*> IncludeArgs[] = {
    {&Includes::FullCatalog, "IncludeCatalog"},
    {&Includes::Instruments, "IncludeInstruments"},
    {&Includes::Ads, "IncludeAds"},
    {&Includes::AdsPlatform, "IncludeAdsPlatform"},
    {&Includes::MOTDs, "IncludeMOTDs"},
    {&Includes::XPromos, "IncludeXPromos"},
    {&Includes::RemoteConfiguration, "IncludeRC"},
};

HttpPairs Query(int64_t appId, const Includes& includes) {
    HttpPairs query{{ActionQueryStringArg, "Discover"}, {"AppId", std::to_string(appId)}};
    for (const auto& [wanted, key] : IncludeArgs) {
        // An unwanted part is left out, not sent as "false". With just `FullCatalog` and `Ads`
        // set, the table adds `IncludeCatalog=true` and `IncludeAds=true`.
        if (includes.*wanted) {
            query.emplace_back(key, "true");
        }
    }
    query.emplace_back("IncludeUGC", "true");
    // The news and the promotions come in the language that the screens speak, which at a first start is the
    // device's before the player's choice is settled.
    query.emplace_back("Language", ServiceLocator::LocalizationManager
                                       ? ServiceLocator::LocalizationManager->SpokenLocale()
                                       : PreferredLocale());
    return query;
}

} // namespace

Task<ServiceDiscoveryResults> Discover(int64_t appId, Includes includes) {
    const HttpResponse response =
        co_await ServiceLocator::Requests->Get(Services::Url("/Discover"), {.Query = Query(appId, includes)});
    if (!response.Success) {
        co_return {};
    }
    co_return {ParseProtoJson<game::ServiceDiscoveryResponse>(response.RawText)};
}

} // namespace glimmer::ServiceDiscovery
