#pragma once

#include "common/Json.h"
#include "schema/grants.pb.h"

#include <optional>

/// The form in which the event service's reward tiers describe grants and loot tables. It knows no requirements, and
/// names a subject by its template's name, which is looked up through the active player. A failure is logged.
namespace glimmer {

/// A type that this form cannot carry gives an empty grant, which applies nothing.
std::optional<game::Grant> ParseGrant(const Json& grantRaw);
std::optional<game::LootTableComponent> ParseLootTable(const Json& lootRaw);

/// The subject written is `grant_subject`, so a grant reads back only when that holds its template's name.
Json ToJsonDictionary(const game::Grant& grant);
Json ToJsonDictionary(const game::LootTableComponent& table);
Json ToJsonDictionary(const game::LootTableRoll& roll);
Json ToJsonDictionary(const game::LootTableOutcome& outcome);

} // namespace glimmer
