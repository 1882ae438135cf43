#pragma once

#include "base/ProductConfiguration.h"
#include "engine/core/Task.h"
#include "schema/discovery.pb.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace glimmer {

/// Runs discovery, and keeps the catalogue of the maker's products.
class ProductCatalogManager final : public Object {
public:
    /// Results that loaded also go into `GameState::ProductConfiguration`. An incomplete answer fails the task.
    Task<ProductInitializationResults> Init(int64_t appId);

    // Null when there is none.
    const game::ProductDetails* GetProductById(int64_t id) const;
    const game::ProductDetails* CurrentProduct() const;

private:
    void LoadCatalog(const game::ServiceDiscoveryResponse& response);

    std::optional<game::ProductDetails> _currentProductDetails;
    std::map<int64_t, game::ProductDetails> _loadedCatalog;
};

/// Where the store offers the product's released application on this platform. Throws for a product without one.
const std::string& AppUrl(const game::ProductDetails& product);

} // namespace glimmer
