/*
 * Walks the protobuf messages of each template that is not abstract by reflection, and gathers
 * problems instead of stopping at the first. Every message met is offered to the checks for its
 * type, while plain integer fields are picked out as prices or template ids by their names. Grants
 * of loot tables inside loot tables are noted on the way, and the search for loops runs over them
 * once the walk is done. Paths are built from JSON names, so a problem points to its place as an
 * author writes it.
 */
#include "content/compiler/ContentValidator.h"

#include "common/DateTime.h"
#include "content/EntityTemplate.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace glimmer {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

// Goes by the proto field name, not the JSON name: grant_subject_id matches through "_subject_id".
// An id field with another ending, or of another type than int32, goes unchecked until its ending
// is added here.
bool HoldsTemplateIds(const FieldDescriptor& field) {
    static constexpr std::array Endings{"etid",        "etids",       "template_id", "template_ids",
                                        "_subject_id", "word_levels", "grant_list",  "currency_id"};
    return field.cpp_type() == FieldDescriptor::CPPTYPE_INT32 &&
           std::ranges::any_of(Endings, [&](std::string_view ending) { return field.name().ends_with(ending); });
}

/// The fields from which the game charges the player. The readers still treat a price below zero as none, for a pack
/// made before this was checked; a new pack holds none.
const std::map<const google::protobuf::Descriptor*, std::set<std::string>>& PriceFields() {
    // Keyed by message type, so that a general name such as "amount" counts as a price in
    // TaskItemReq and not elsewhere. An entry works only if it gives the exact proto name of an
    // int32 field; any other is silently passed over.
    static const std::map<const google::protobuf::Descriptor*, std::set<std::string>> Fields{
        {game::TileStyleComponent::descriptor(), {"unlock_cost"}},
        {game::TileStyleUpgradeLevel::descriptor(), {"tile_upgrade_currency_cost", "tile_set_currency_cost"}},
        {game::TurnProgressChestTuning::descriptor(), {"shop_cost"}},
        {game::HighScoreEventComponent::descriptor(), {"ticket_cost"}},
        {game::TotalScoreEventComponent::descriptor(), {"ticket_cost"}},
        {game::LeagueBooster::descriptor(), {"coin_cost"}},
        {game::PetBondTuning::descriptor(), {"save_feed_resource_cost"}},
        {game::TaskItemReq::descriptor(), {"amount"}},
        {game::TemplePickaxeConfig::descriptor(), {"pickaxe_cost"}},
        {game::EnergyFeatureTuning::descriptor(), {"match_energy_cost"}},
        {game::DailyMetaTuning::descriptor(), {"day_replay_coin_cost"}},
        {game::DailyChallengeComponent::descriptor(), {"hint_gem_cost"}},
        {game::CardStarsExchangeDefinition::descriptor(), {"stars_cost"}},
        {game::SeasonalAchievementComponent::descriptor(), {"last_chance_coin_cost"}},
        {game::KeepStreakCost::descriptor(), {"coin_cost"}},
        {game::ZorbickReplayTurnTuning::descriptor(), {"diamond_cost"}},
        {game::ZorbickRoundSwapTuning::descriptor(), {"paid_swap_costs"}},
        {game::HardBotOffer::descriptor(), {"gem_price"}},
        {game::QuibboGameBoardComponent::descriptor(), {"extra_guess_costs"}},
        {game::QuibboVariantTuning::descriptor(), {"cost_increase"}},
        {game::QuibboExtraBoard::descriptor(), {"coin_cost"}},
        {game::QuibboStreakTuning::descriptor(), {"coin_cost"}},
        {game::PickPrizePlayCost::descriptor(), {"cost"}},
    };
    return Fields;
}

bool IsPrice(const FieldDescriptor& field) {
    const auto fields = PriceFields().find(field.containing_type());
    return field.cpp_type() == FieldDescriptor::CPPTYPE_INT32 && fields != PriceFields().end() &&
           fields->second.contains(std::string(field.name()));
}

bool IsCombinator(game::RequirementType type) {
    return type == game::AndRequirement || type == game::OrRequirement || type == game::NotRequirement;
}

// Serves one run. It keeps references to the content and the surroundings, so both must outlive
// it.
class Validator {
public:
    Validator(const game::ContentSet& content, const ContentSurroundings& surroundings)
        : _content(content), _surroundings(surroundings) {}

    std::vector<ContentProblem> Run() {
        for (const auto& [id, entityTemplate] : _content.entity_templates()) {
            // An abstract template may be incomplete; what it holds is checked in its children.
            if (!Abstract(entityTemplate)) {
                _current = id;
                Visit(entityTemplate.components(), "components");
            }
        }
        // Waits until all templates are visited, since a loop may pass through tables that the
        // walk reaches late.
        for (const auto& [id, nested] : _nestedTables) {
            _current = id;
            if (std::set<int> seen; LootReaches(id, id, seen)) {
                Report(LootTablePath, "the table leads back to itself");
            }
        }
        // A protobuf map has no fixed order, so the problems are sorted by id. The stable sort
        // keeps those of one template in the order they were found.
        std::ranges::stable_sort(_problems, {}, &ContentProblem::EntityTemplateId);
        return _problems;
    }

private:
    // Must match the path that Visit builds from "components" and the JSON field name; otherwise
    // no nested table is recorded and no loop is found.
    static constexpr std::string_view LootTablePath = "components.lootTable";

    // A new check for a message type needs both a Check overload and a CheckAs line here. The
    // message is checked first, then its fields, down through all nested messages.
    void Visit(const Message& message, const std::string& path) {
        CheckAs<game::AssetRef>(message, path);
        CheckAs<game::LocalizationKey>(message, path);
        CheckAs<game::Requirement>(message, path);
        CheckAs<game::ResourceComponent>(message, path);
        CheckAs<game::Grant>(message, path);
        CheckAs<game::SeasonalAchievementComponent>(message, path);
        CheckAs<game::RequirementSet>(message, path);
        CheckAs<game::TeamTuning>(message, path);

        std::vector<const FieldDescriptor*> fields;
        // Lists only fields that are set, so an absent message is not checked at all, while a
        // present one is checked with the defaults of what it leaves out.
        message.GetReflection()->ListFields(message, &fields);
        for (const FieldDescriptor* field : fields) {
            VisitField(message, *field, path + "." + field->json_name());
        }
    }

    void VisitField(const Message& message, const FieldDescriptor& field, const std::string& path) {
        const auto& reflection = *message.GetReflection();
        const bool isList = field.is_repeated();
        // A single field is treated as a list of one, without an index in its path. A map field
        // reads as a list of entries, so its places are numbered too.
        const int count = isList ? reflection.FieldSize(message, &field) : 1;
        for (int i = 0; i < count; ++i) {
            const std::string place = isList ? fmt::format("{}[{}]", path, i) : path;
            if (field.message_type()) {
                Visit(isList ? reflection.GetRepeatedMessage(message, &field, i)
                             : reflection.GetMessage(message, &field),
                      place);
            } else if (IsPrice(field)) {
                CheckPrice(Int32At(message, field, i), place);
            } else if (HoldsTemplateIds(field)) {
                CheckId(Int32At(message, field, i), place);
            }
        }
    }

    static int Int32At(const Message& message, const FieldDescriptor& field, int i) {
        const auto& reflection = *message.GetReflection();
        return field.is_repeated() ? reflection.GetRepeatedInt32(message, &field, i)
                                   : reflection.GetInt32(message, &field);
    }

    template <class T>
    void CheckAs(const Message& message, const std::string& path) {
        // Reflection hands out the base type; the cast finds the real one and with it the right
        // Check overload. For other types nothing happens.
        if (const auto* record = dynamic_cast<const T*>(&message)) {
            Check(*record, path);
        }
    }

    void CheckId(int id, const std::string& path) {
        // Zero and below mean no reference. The id only has to exist, so a reference to an
        // abstract template passes.
        if (id > 0 && !_content.entity_templates().contains(id)) {
            Report(path, fmt::format("no template has the id {}", id));
        }
    }

    void CheckPrice(int price, const std::string& path) {
        if (price < 0) {
            Report(path, "a price below zero would pay the player");
        }
    }

    // What a cost list takes of a resource is its price.
    void CheckCost(const game::Requirement& cost, const std::string& path) {
        // Other kinds of requirement in a cost are left alone here; their amount is not treated as
        // a price.
        if (cost.requirement_type() == game::ResourceRequirement) {
            CheckPrice(cost.check_amount(), path + ".checkAmount");
        }
    }

    void Check(const game::RequirementSet& set, const std::string& path) {
        for (int i = 0; i < set.cost_size(); ++i) {
            CheckCost(set.cost(i), fmt::format("{}.cost[{}]", path, i));
        }
    }

    void Check(const game::TeamTuning& teams, const std::string& path) {
        if (teams.has_team_create_cost()) {
            CheckCost(teams.team_create_cost(), path + ".teamCreateCost");
        }
    }

    void Check(const game::AssetRef& asset, const std::string& path) {
        // A named bundle is reported whatever the path says. With neither bundle nor path, the
        // reference is empty and passes.
        if (!asset.bundle_id().empty()) {
            Report(path, "an asset that names a bundle cannot be loaded");
        } else if (!asset.path().empty() && !_surroundings.HasAsset(asset.path())) {
            Report(path, "missing asset " + asset.path());
        }
    }

    void Check(const game::LocalizationKey& text, const std::string& path) {
        if (!text.key().empty() && !_surroundings.HasText(text)) {
            Report(path,
                   fmt::format("missing text {}:{}", game::LocalizationSheet::Enum_Name(text.sheet()), text.key()));
        }
    }

    void Check(const game::Requirement& requirement, const std::string& path) {
        const bool testsForOne = requirement.check_type() == game::EqualTo && requirement.check_amount() == 1;
        // Looks at this requirement alone; those nested in it get their own call as the walk goes
        // down.
        if (IsCombinator(requirement.requirement_type()) && !testsForOne) {
            Report(path, "And, Or and Not need EqualTo with the amount 1");
        }
    }

    void Check(const game::ResourceComponent& resource, const std::string& path) {
        if (resource.storage() != game::WalletStorageLocation || resource.max_value() < 1) {
            Report(path, "a resource needs WalletStorageLocation and a maxValue");
        }
    }

    // Its occurrences are built for whatever years come: a yearly one has no 29 February.
    void Check(const game::SeasonalAchievementComponent& season, const std::string& path) {
        const game::Date& start = season.start_date();
        // A yearly season is checked against 2027, which is no leap year, and its own year is
        // ignored. So 29 February 2028 passes for a single season and is reported for a yearly
        // one.
        const int year = season.repeat_yearly() ? 2027 : start.year();
        // The month is tested before DaysInMonth is called with it, and the year is clamped, so
        // that call gets a month from 1 to 12 and a year from 1 to 9999.
        const bool exists = start.month() >= 1 && start.month() <= 12 && start.day() >= 1 &&
                            start.day() <= DateTime::DaysInMonth(std::clamp(year, 1, 9999), start.month());
        if (!exists || (season.repeat_yearly() && start.month() == 2 && start.day() == 29)) {
            Report(path, "a season needs a start date that exists in every year it runs");
        }
        if (season.duration_seconds() < 1) {
            Report(path, "a season needs a positive duration");
        }
    }

    void Check(const game::Grant& grant, const std::string& path) {
        // A grant of a loot table from any other component is no nesting and cannot close a loop.
        if (grant.grant_type() == game::LootTableGrant && path.starts_with(LootTablePath)) {
            _nestedTables[_current].insert(grant.grant_subject_id());
        }
    }

    // Depth-first search along nested tables. If 10 holds 11 and 11 holds 10, both are reported;
    // 12, which holds 10 but is held by neither, is not. `seen` ends the recursion when the search
    // enters a loop that does not contain the target.
    bool LootReaches(int from, int target, std::set<int>& seen) const {
        const auto nested = _nestedTables.find(from);
        return nested != _nestedTables.end() && std::ranges::any_of(nested->second, [&](int table) {
                   return table == target || (seen.insert(table).second && LootReaches(table, target, seen));
               });
    }

    void Report(std::string_view path, std::string_view reason) {
        _problems.push_back({_current, fmt::format("{}: {}", path, reason)});
    }

    const game::ContentSet& _content;
    const ContentSurroundings& _surroundings;
    // The template that Report blames; Run sets it before each visit and each loop search.
    int _current = 0;
    // From each loot table to the tables it grants directly.
    std::map<int, std::set<int>> _nestedTables;
    std::vector<ContentProblem> _problems;
};

} // namespace

std::vector<ContentProblem> ValidateContent(const game::ContentSet& content, const ContentSurroundings& surroundings) {
    return Validator(content, surroundings).Run();
}

} // namespace glimmer
