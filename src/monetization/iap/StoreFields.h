#pragma once

#include "monetization/iap/IIAPManager.h"

#include <string>

// The writers of the store fields, for the store managers alone.
namespace glimmer::IapStoreFieldTable {

/// The content's values: a price of "$" and `msrp_pennies` in dollars with two places, "USD", the template's name as
/// its store id, and the content's periods. They replace whatever the store wrote.
IapStoreFields& DoDefaultAssignment(const game::EntityTemplate& product, const std::string& templateName);

/// What readers of the template see from now on.
IapStoreFields& Mutable(const game::EntityTemplate& product);

} // namespace glimmer::IapStoreFieldTable
