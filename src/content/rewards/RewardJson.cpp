/*
 * Converts reward grants and loot tables between JSON and their messages. Reading is recursive:
 * ParseGrant reads a loot grant through ParseLootTable, which goes through rolls and outcomes back
 * to ParseGrant. A failure at any depth travels up as an empty optional and discards the whole
 * outermost value, with further log lines added on the way. Writing follows the same nesting
 * through the ToJsonDictionary overloads. ReadResourceGrant stands apart and reports by exception.
 */
#include "content/rewards/RewardJson.h"

#include "base/GameState.h"
#include "common/EnumCodeNames.h"
#include "content/rewards/Grants.h"
#include "engine/core/Logger.h"
#include "player/Player.h"

#include <algorithm>

namespace glimmer {
namespace {

constexpr Logger Log{"Grant"};

/// Logs why something does not parse, and stands for its absence.
template <class... Args>
std::nullopt_t Refuse(fmt::format_string<Args...> format, Args&&... args) {
    Log.Error(format, std::forward<Args>(args)...);
    // The bare nullopt converts to whichever optional the caller returns, so one helper serves all
    // the parsers.
    return std::nullopt;
}

bool Expires(game::GrantType type) {
    // These types carry "expiringSeconds" in both directions.
    return type == game::ExpiringResourceGrant || type == game::DiscountedResourceGrant;
}

bool NamesResource(game::GrantType type) {
    // These types carry "grantSubjectId" when written. A loot grant does not, as its content is in
    // "loot".
    return type == game::ResourceGrant || Expires(type);
}

/// Parses every element of a list into a field, and stops with one of the two messages at the first bad one.
template <class T>
bool ParseEach(const Json& list, std::optional<T> (*parse)(const Json&), google::protobuf::RepeatedPtrField<T>& into,
               std::string_view whenNoObject, std::string_view whenUnparsed) {
    for (const Json& raw : list) {
        // Something that is no object never reaches `parse`. For an object, `parse` logs the
        // precise reason first and the general message follows.
        std::optional<T> parsed = raw.is_object() ? parse(raw) : std::nullopt;
        if (!parsed) {
            Log.Error("{}", raw.is_object() ? whenUnparsed : whenNoObject);
            // Elements added before the bad one stay in `into`. The callers here return nothing on
            // false and so drop the partly filled message.
            return false;
        }
        into.Add(std::move(*parsed));
    }
    return true;
}

Json ToJsonList(const auto& records) {
    // Starting from an array makes an empty field come out as an empty list.
    Json list = Json::array();
    for (const auto& record : records) {
        list.push_back(ToJsonDictionary(record));
    }
    return list;
}

std::optional<int> ReadSubjectId(const Json& grantRaw) {
    const std::string name = SafeGetString(grantRaw, "grantSubjectId");
    if (name.empty()) {
        return Refuse("Grant had no etid");
    }
    const game::EntityTemplate* subject = GameState::Player->GetEntityTemplateByNameThisIsExpensive(name);
    if (!subject) {
        return Refuse("Couldn't find a reward et by id {}", name);
    }
    return subject->entity_template_id();
}

std::optional<game::Grant> WithLoot(game::Grant grant, const Json& grantRaw) {
    // A loot grant without its table is refused, not treated as an empty table.
    const Json* lootRaw = SafeGetDict(grantRaw, "loot");
    if (!lootRaw) {
        return Refuse("No loot in grant found");
    }
    std::optional<game::LootTableComponent> loot = ParseLootTable(*lootRaw);
    if (!loot) {
        return Refuse("Reward tier failed to parse loot grant");
    }
    *grant.mutable_loot() = std::move(*loot);
    return grant;
}

std::optional<game::LootTableOutcome> ParseOutcome(const Json& outcomeRaw) {
    game::LootTableOutcome outcome;
    outcome.set_weight(SafeGetInt(outcomeRaw, "Weight"));
    // A parsed outcome therefore has a weight of at least 1.
    if (outcome.weight() < 1) {
        return Refuse("Failed to parse loot table outcome, invalid weight");
    }
    const Json* grants = SafeGetList(outcomeRaw, "Grants");
    // The list itself is required but may be empty, which gives an outcome that grants nothing.
    if (!grants || !ParseEach(*grants, ParseGrant, *outcome.mutable_grants(),
                              "Failed to parse grant in loot table outcome, was not a dictionary",
                              "Failed to parse grant in loot table outcome")) {
        return std::nullopt;
    }
    return outcome;
}

std::optional<game::LootTableRoll> ParseRoll(const Json& rollRaw) {
    const std::string typeText = SafeGetString(rollRaw, "RollType");
    // A roll without a type is Weighted, while a type that is given but unknown refuses the roll.
    const std::optional type = typeText.empty() ? game::LootTableRollType::Weighted
                                                : ParseEnumCodeName<game::LootTableRollType::Enum>(typeText);
    if (!type) {
        return Refuse("Failed to parse loot table roll type type {}", typeText);
    }
    const Json* outcomes = SafeGetList(rollRaw, "Outcomes");
    // A roll needs at least one outcome, unlike the lists of rolls and grants, which may be empty.
    if (!outcomes || outcomes->empty()) {
        return Refuse("Failed to parse loot table roll, no outcomes present");
    }
    game::LootTableRoll roll;
    // A count of 0 or below becomes 1, so a parsed roll happens at least once.
    roll.set_roll_count(std::max(1, SafeGetInt(rollRaw, "RollCount")));
    roll.set_roll_type(*type);
    if (!ParseEach(*outcomes, ParseOutcome, *roll.mutable_outcomes(),
                   "Failed to parse loot table roll, an outcome was not a dictionary",
                   "Failed to parse loot table roll, failed to parse ")) {
        return std::nullopt;
    }
    return roll;
}

} // namespace

std::optional<game::Grant> ParseGrant(const Json& grantRaw) {
    const std::string typeText = SafeGetString(grantRaw, "grantType");
    if (typeText.empty()) {
        return Refuse("Couldn't find a grant type");
    }
    const auto type = ParseEnumCodeName<game::GrantType>(typeText);
    if (!type) {
        return Refuse("Failed to parse grant type {}", typeText);
    }
    // A loot grant has no subject, and its 0 is a present value. Only a failed lookup leaves the
    // optional empty, so the test below must not become a test for 0.
    const std::optional<int> subjectId = *type == game::LootGrant ? 0 : ReadSubjectId(grantRaw);
    if (!subjectId) {
        return std::nullopt;
    }
    // The fallback of -1 tells a missing amount from a written 0, which is accepted.
    const int amount = SafeGetInt(grantRaw, "grantAmount", -1);
    if (amount < 0) {
        return Refuse("No grant amount in reward tier found");
    }
    if (*type != game::LootGrant && !NamesResource(*type)) {
        Log.Error("Parsed unsupported grant type {}", EnumCodeName(*type));
        // An empty grant, not nothing, lets the surrounding list go on: of three grants with one
        // unsupported, all three entries stay and the table survives. The checks above come first,
        // so an unsupported type still needs a known subject and an amount.
        return game::Grant();
    }

    game::Grant grant;
    grant.set_grant_type(*type);
    grant.set_grant_subject_id(*subjectId);
    grant.set_grant_amount(amount);
    if (Expires(*type)) {
        grant.set_expiring_seconds(SafeGetInt(grantRaw, "expiringSeconds"));
    }
    return *type == game::LootGrant ? WithLoot(std::move(grant), grantRaw) : grant;
}

std::optional<game::LootTableComponent> ParseLootTable(const Json& lootRaw) {
    game::LootTableComponent table;
    const Json* rolls = SafeGetList(lootRaw, "Rolls");
    // A table without "Rolls" is valid and empty, but one bad roll refuses the whole table.
    if (rolls && !ParseEach(*rolls, ParseRoll, *table.mutable_rolls(),
                            "Failed to parse loot table component, roll was not an object",
                            "Failed to parse loot table component - failed to prase roll")) {
        return std::nullopt;
    }
    return table;
}

Json ToJsonDictionary(const game::Grant& grant) {
    Json json{{"grantType", EnumCodeName(grant.grant_type())}, {"grantAmount", grant.grant_amount()}};
    if (grant.has_loot()) {
        json["loot"] = ToJsonDictionary(grant.loot());
    }
    if (NamesResource(grant.grant_type())) {
        // This is the name and not the id. ParseGrant sets only the id, so the name has to be
        // filled in before a grant is written that is to be read back.
        json["grantSubjectId"] = grant.grant_subject();
    }
    if (Expires(grant.grant_type())) {
        json["expiringSeconds"] = grant.expiring_seconds();
    }
    return json;
}

Json ToJsonDictionary(const game::LootTableComponent& table) {
    return {{"Rolls", ToJsonList(table.rolls())}};
}

Json ToJsonDictionary(const game::LootTableRoll& roll) {
    // The count and type are written even when they equal what ParseRoll would assume in their
    // absence.
    return {{"RollCount", roll.roll_count()},
            {"RollType", EnumCodeName(roll.roll_type())},
            {"Outcomes", ToJsonList(roll.outcomes())}};
}

Json ToJsonDictionary(const game::LootTableOutcome& outcome) {
    return {{"Weight", outcome.weight()}, {"Grants", ToJsonList(outcome.grants())}};
}

game::Grant ReadResourceGrant(const Json& raw, std::int64_t id, std::string_view subjectKey,
                              std::string_view amountKey) {
    if (!raw.is_object()) {
        throw RejectedEntry("Grant was not a dictionary {}", id);
    }
    const std::string name = SafeGetString(raw, subjectKey);
    if (name.empty()) {
        throw RejectedEntry("ETID not set {}", id);
    }
    const game::EntityTemplate* resource = GameState::Player->GetEntityTemplateByNameThisIsExpensive(name);
    if (!resource) {
        throw RejectedEntry("Failed to find entity template by id {}", name);
    }
    // Stricter than ParseGrant, which takes the id of whatever template the name finds.
    if (!resource->components().has_resource()) {
        throw RejectedEntry("Failed to find a resource to grant {}", name);
    }
    const int amount = SafeGetInt(raw, amountKey);
    // An amount of 0 is refused here, although ParseGrant accepts it.
    if (amount <= 0) {
        throw RejectedEntry("Amount was missing or zero {}", id);
    }
    return MakeResourceGrant(resource->entity_template_id(), amount);
}

} // namespace glimmer
