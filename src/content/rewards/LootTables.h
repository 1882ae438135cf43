#pragma once

#include "schema/grants.pb.h"

#include <vector>

namespace glimmer {

/// The table's grants of one type that the active player could be given now, once for each outcome that lists them.
/// A subject of 0 stands for any. Loot inside a grant is not looked into, nor are the table's own requirements.
std::vector<const game::Grant*> GetPossibleGrants(const game::LootTableComponent& table, game::GrantType type,
                                                  int subjectId = 0);

} // namespace glimmer
