#pragma once

#include "schema/grants.pb.h"

namespace glimmer {

game::Grant MakeResourceGrant(int resourceEtid, int amount);

/// The same type and the same subject, whatever the amounts.
bool IsSameAs(const game::Grant& grant, const game::Grant& other);

/// Whether the subject is one of the tile sets' currencies, whatever the grant's type.
bool IsTileSetCurrency(const game::Grant& grant);

} // namespace glimmer
