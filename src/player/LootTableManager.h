#pragma once

#include "common/DateTime.h"
#include "schema/grants.pb.h"

#include <optional>
#include <vector>

namespace game {
class EntityTemplate;
}

namespace glimmer {

class GrantContext;
class Player;

/// What a loot table gave. The player has none of it before `Execute`.
struct LootTableResult {
    /// In the order chosen, unmerged.
    std::vector<game::Grant> ResourceGrants;
    /// `ResourceGrants` summed per resource, as of the last `Flatten`.
    std::vector<game::Grant> FlattenedResourceGrants;
    std::vector<game::Grant> OtherGrants;

    void Flatten();
    /// Applies the flattened resource grants, then the others.
    void Execute(Player& player, DateTime currTime, const GrantContext& grantContext) const;
};

/// Rolls loot tables with the player's own random stream, judging requirements at the time of the running command.
///
/// An outcome is excluded when one of its grants equals one of the exclusion list in type, subject and amount. The
/// forms that take a template log an error and give nothing when it has no loot table.
class LootTableManager {
public:
    static constexpr auto LootTableRNGState = "LootTables";

    explicit LootTableManager(Player& player) : _player(player) {}

    std::optional<LootTableResult> Process(int entityTemplateId, const std::vector<game::Grant>& exclusionList = {});
    std::optional<LootTableResult> Process(const game::EntityTemplate* entityTemplate,
                                           const std::vector<game::Grant>& exclusionList = {});
    /// Resolves the table `count` times. A `rollType` replaces that of each of the table's own rolls.
    LootTableResult Process(const game::LootTableComponent& table, const std::vector<game::Grant>& exclusionList = {},
                            int count = 1, std::optional<game::LootTableRollType::Enum> rollType = {});

    /// `count` resource grants that the table could give, shuffled, in `ResourceGrants`. They differ from each other
    /// and from `avoid` in subject or amount for as long as the table has such; then any are repeated.
    std::optional<LootTableResult> Fill(int entityTemplateId, int count, const std::vector<game::Grant>& avoid);
    LootTableResult Fill(const game::LootTableComponent& table, int count, const std::vector<game::Grant>& avoid);

private:
    Player& _player;
};

} // namespace glimmer
