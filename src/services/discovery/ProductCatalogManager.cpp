/*
 * Turns one discovery answer into the product configuration that the game reads. `Init` empties
 * the catalog, awaits the answer, refills the catalog and only then looks up the app's own product
 * in it, so these steps cannot be swapped. The lookups return pointers into this object, and a new
 * `Init` invalidates those into the catalog.
 */
#include "services/discovery/ProductCatalogManager.h"

#include "base/GameState.h"
#include "common/Containers.h"
#include "services/discovery/ServiceDiscovery.h"

namespace glimmer {
namespace {

// `ProductDetails` is not filled here because it depends on the loaded catalog; `Init` adds it
// afterwards.
ProductInitializationResults Gather(const game::ServiceDiscoveryResponse& response) {
    ProductInitializationResults results{
        .LoadedSuccessfully = true,
        .CatalogSizeLoaded = response.full_catalog().products_size(),
        .CurrentTimeNano = response.current_time_nano(),
        .IsGeoRestricted = response.is_geo_restricted(),
        .InstrumentationPayload = response.instruments_configuration(),
        .AdsConfigPayload = response.ads_configuration(),
        .AdsPlatformConfigPayload = response.ads_platform_configuration(),
        .MOTDsPayload = response.motds_configuration(),
        .XPromosPayload = response.x_promos_configuration(),
        .UniversalGameConfig = response.universal_game_config(),
    };
    if (response.has_app_details()) {
        results.AppDetails = response.app_details();
    }
    if (response.has_geo_ip_information()) {
        results.GeoIpInformation = response.geo_ip_information();
    }
    MergeIn(results.RemoteConfiguration, response.remote_config());
    MergeIn(results.Experiments, response.experiments());
    return results;
}

} // namespace

Task<ProductInitializationResults> ProductCatalogManager::Init(int64_t appId) {
    // Cleared before the wait, so `GetProductById` finds nothing while discovery runs or after it
    // failed. `_currentProductDetails` is not reset.
    _loadedCatalog.clear();
    const auto discovered = co_await ServiceDiscovery::Discover(appId, ServiceDiscovery::Everything);
    if (!discovered.LoadedSuccessfully()) {
        co_return {};
    }
    const game::ServiceDiscoveryResponse& response = *discovered.Response;
    // An incomplete answer throws here, before `GameState::ProductConfiguration` is touched.
    LoadCatalog(response);

    ProductInitializationResults results = Gather(response);
    // Missing app details read as a default message with product id 0. `LoadCatalog` lets that
    // pass only when the answer has no products, so the lookup then finds nothing.
    if (const game::ProductDetails* own = GetProductById(response.app_details().product_id())) {
        results.ProductDetails = _currentProductDetails = *own;
    }
    GameState::ProductConfiguration.Emplace(results);
    co_return results;
}

const game::ProductDetails* ProductCatalogManager::GetProductById(int64_t id) const {
    return FindOrNull(_loadedCatalog, id);
}

const game::ProductDetails* ProductCatalogManager::CurrentProduct() const {
    return _currentProductDetails ? &*_currentProductDetails : nullptr;
}

void ProductCatalogManager::LoadCatalog(const game::ServiceDiscoveryResponse& response) {
    if (!response.has_full_catalog()) {
        throw std::runtime_error("The discovery answer has no product catalog");
    }
    if (!response.has_app_details() && !response.full_catalog().products().empty()) {
        throw std::runtime_error("The discovery answer has no app details");
    }
    MergeIn(_loadedCatalog, response.full_catalog().products());
}

const std::string& AppUrl(const game::ProductDetails& product) {
    // Protobuf would read an unset application as a default message with an empty address, hence
    // the check. The returned reference points into `product` and must not outlive it.
    if (!product.has_production_application()) {
        throw std::invalid_argument(fmt::format("The product {} has no released application", product.product_id()));
    }
    return product.production_application().android_app_url();
}

} // namespace glimmer
