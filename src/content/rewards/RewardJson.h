#pragma once

#include "common/Json.h"
#include "schema/grants.pb.h"

#include <optional>
#include <stdexcept>
#include <string_view>

#include <fmt/format.h>

/// The form in which the event service's reward tiers describe grants and loot tables. It knows no requirements, and
/// names a subject by its template's name, which is looked up through the active player. A failure is logged.
namespace glimmer {

/// A type that this form cannot carry gives an empty grant, which applies nothing.
std::optional<game::Grant> ParseGrant(const Json& grantRaw);
std::optional<game::LootTableComponent> ParseLootTable(const Json& lootRaw);

/// An entry that a server's document holds and the client refuses, with the reason that the log gives.
class RejectedEntry : public std::runtime_error {
public:
    template <class... Args>
    explicit RejectedEntry(fmt::format_string<Args...> format, Args&&... args)
        : std::runtime_error(fmt::format(format, std::forward<Args>(args)...)) {}
};

/// The resource grant that an entry of a server's document names: a resource's template by name under `subjectKey`
/// and an amount above 0 under `amountKey`. Anything else throws a `RejectedEntry` naming the document's `id`.
game::Grant ReadResourceGrant(const Json& raw, std::int64_t id, std::string_view subjectKey,
                              std::string_view amountKey);

/// The subject written is `grant_subject`, so a grant reads back only when that holds its template's name.
Json ToJsonDictionary(const game::Grant& grant);
Json ToJsonDictionary(const game::LootTableComponent& table);
Json ToJsonDictionary(const game::LootTableRoll& roll);
Json ToJsonDictionary(const game::LootTableOutcome& outcome);

} // namespace glimmer
