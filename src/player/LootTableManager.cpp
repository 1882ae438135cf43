/*
 * Turns loot tables into lists of grants. Process starts a LootResolution, which filters each
 * roll's outcomes, picks among them with the player's random numbers and sorts the chosen grants
 * into resource grants and others. A table nested in an outcome goes back through the same walk
 * and adds to the same result. Fill reuses the walk but takes every eligible outcome, then drops
 * repeats, shuffles and cuts the list to length. Process leaves a flattened copy for Execute to
 * apply; Fill does not, so its result needs Flatten before Execute can hand out its resource
 * grants.
 */
#include "player/LootTableManager.h"

#include "commands/economy/GrantManager.h"
#include "commands/economy/TileGrants.h"
#include "common/Containers.h"
#include "common/ExactMath.h"
#include "content/requirements/RequirementManager.h"
#include "content/rewards/Grants.h"
#include "engine/core/Logger.h"
#include "player/GrantContext.h"
#include "player/LootGrantOffers.h"
#include "player/Player.h"
#include "player/RandomManager.h"

#include <algorithm>
#include <set>
#include <utility>

namespace glimmer {
namespace {

constexpr Logger Log{"LootTableManager"};

using RollType = game::LootTableRollType;
using Outcomes = std::vector<const game::LootTableOutcome*>;

const game::LootTableComponent* LootTableOf(const game::EntityTemplate* entityTemplate) {
    if (!entityTemplate || !entityTemplate->components().has_loot_table()) {
        Log.Error("Invalid loot table provided");
        return nullptr;
    }
    return &entityTemplate->components().loot_table();
}

// One matching grant drops the whole outcome. If 50 units of a resource are excluded, an outcome
// giving those 50 plus something else is gone, while one giving 40 of it stays.
bool ExclusionListIntersects(const std::vector<game::Grant>& exclusionList, const game::LootTableOutcome& outcome) {
    const auto areEqual = [](const game::Grant& grant, const game::Grant& excluded) {
        return IsSameAs(grant, excluded) && grant.grant_amount() == excluded.grant_amount();
    };
    return std::ranges::find_first_of(outcome.grants(), exclusionList, areEqual) != outcome.grants().end();
}

/// What the caller asks of the table it names. None of it reaches a nested table.
struct RollOptions {
    std::vector<game::Grant> ExclusionList;
    std::optional<RollType::Enum> Override;
};

/// One walk through a table and the tables nested in it.
class LootResolution {
public:
    explicit LootResolution(Player& player) : _player(player) {}

    LootTableResult Roll(const game::LootTableComponent& table, int count, const RollOptions& options) && {
        Process(table, count, options);
        _result.Flatten();
        return std::move(_result);
    }

    /// The resource grants of every eligible outcome, whatever the rolls' types, and the table's own rolls once each.
    std::vector<game::Grant> CollectAll(const game::LootTableComponent& table) && {
        // Goes round Process so that the table's own roll counts are ignored, while nested tables
        // keep theirs. An own roll with a count of 3 is taken once, but such a roll in a table
        // nested with amount 2 is taken 6 times. What landed in OtherGrants is discarded.
        _isFillMode = true;
        _openTables.push_back(&table);
        if (IsEligible(table)) {
            for (const game::LootTableRoll& roll : table.rolls()) {
                if (IsEligible(roll)) {
                    PerformRoll(roll, {});
                }
            }
        }
        return std::move(_result.ResourceGrants);
    }

private:
    bool IsEligible(RequirementSetRef requirements) const {
        return RequirementManager::CheckVisibleAndUnlocked(requirements, _player, _player.CommandTime());
    }

    void Process(const game::LootTableComponent& table, int count, const RollOptions& options) {
        if (!IsEligible(table)) {
            return;
        }
        _openTables.push_back(&table);
        for (int pass = 0; pass < count; ++pass) {
            for (const game::LootTableRoll& roll : table.rolls()) {
                Process(roll, options);
            }
        }
        // Only tables that enclose the current one count as open, so the same table may still turn
        // up again in a sibling outcome.
        _openTables.pop_back();
    }

    void Process(const game::LootTableRoll& roll, const RollOptions& options) {
        if (!IsEligible(roll)) {
            return;
        }
        for (int performed = 0; performed < roll.roll_count(); ++performed) {
            PerformRoll(roll, options);
        }
    }

    void PerformRoll(const game::LootTableRoll& roll, const RollOptions& options) {
        // Filtering comes before the draw, so the remaining outcomes share the whole chance: with
        // weights 1 and 3 and the second excluded, the first is certain.
        const Outcomes outcomes = EligibleOutcomes(roll, options.ExclusionList);
        // Fill mode beats the override, and the override beats the roll's own type. Nested tables
        // arrive with empty options and so use their own types, but fill mode is kept in a field
        // and still applies to them.
        switch (_isFillMode ? RollType::All : options.Override.value_or(roll.roll_type())) {
        case RollType::All:
            return PerformAllRoll(outcomes);
        case RollType::Weighted:
            return PerformWeightedRoll(outcomes);
        case RollType::Uniform:
            return PerformUniformRoll(outcomes);
        default:
            return;
        }
    }

    Outcomes EligibleOutcomes(const game::LootTableRoll& roll, const std::vector<game::Grant>& exclusionList) const {
        Outcomes eligible;
        for (const game::LootTableOutcome& outcome : roll.outcomes()) {
            if (IsEligible(outcome) && !ExclusionListIntersects(exclusionList, outcome)) {
                eligible.push_back(&outcome);
            }
        }
        return eligible;
    }

    void PerformAllRoll(const Outcomes& outcomes) {
        for (const game::LootTableOutcome* outcome : outcomes) {
            Give(*outcome);
        }
    }

    // Each outcome owns a stretch of numbers as long as its weight, with weights below 1 raised to
    // 1. Weights 2, 0 and 5 give running totals 2, 3 and 8: draws 0 and 1 choose the first
    // outcome, 2 the second, 3 to 7 the third.
    void PerformWeightedRoll(const Outcomes& outcomes) {
        std::vector<int> runningTotals;
        int total = 0;
        for (const game::LootTableOutcome* outcome : outcomes) {
            total = WrappingAdd(total, std::max(outcome->weight(), 1));
            runningTotals.push_back(total);
        }
        // upper_bound finds the first total greater than the draw; lower_bound would give a draw
        // of 2 in that example to the first outcome. Without outcomes the search returns the end
        // and nothing is given.
        const auto chosen = std::ranges::upper_bound(runningTotals, DrawBelow(total));
        if (chosen != runningTotals.end()) {
            Give(*outcomes[chosen - runningTotals.begin()]);
        }
    }

    void PerformUniformRoll(const Outcomes& outcomes) {
        const int chosen = DrawBelow(static_cast<int>(outcomes.size()));
        if (!outcomes.empty()) {
            Give(*outcomes[chosen]);
        }
    }

    /// Uses up a value of the stream even when there is nothing to choose from.
    int DrawBelow(int bound) { return _player.Random().RollExclusive(LootTableManager::LootTableRNGState, 0, bound); }

    void Give(const game::LootTableOutcome& outcome) {
        for (const game::Grant& grant : outcome.grants()) {
            // A grant that fails its own requirements is left out alone. The outcome has been
            // chosen by then, so nothing is drawn in its place.
            if (RequirementManager::CheckRequirements(grant.requirements(), _player, _player.CommandTime())) {
                ProcessGrant(grant);
            }
        }
    }

    void ProcessGrant(const game::Grant& grant) {
        switch (grant.grant_type()) {
        case game::UnknownGrant:
            // Inside an outcome it is this type that names a table, and not LootTableGrant.
            ProcessNestedTable(grant);
            break;
        case game::ResourceGrant:
            _result.ResourceGrants.push_back(grant);
            break;
        case game::RandomResourceGrant:
            _result.ResourceGrants.push_back(
                GrantManager::RollResourceGrant(grant, _player, LootTableManager::LootTableRNGState));
            break;
        case game::CounterGrant:
        case game::ExpiringResourceGrant:
        case game::DiscountedResourceGrant:
        case game::ExtendUnlimitedEnergyGrant:
        case game::LeagueScoreGrant:
            _result.OtherGrants.push_back(grant);
            break;
        case game::TileSetCurrencyGrant:
            TileGrants::ProcessTileSetCurrencyGrant(_player, grant, _player.CommandTime(), &_result, nullptr,
                                                    GrantContextType::TileSetGrant);
            break;
        case game::TilePartGrant:
            TileGrants::ProcessTilePartGrant(_player, grant, _player.CommandTime(), &_result, nullptr,
                                             GrantContextType::TilePartGrant);
            break;
        case game::AlbumCardPackGrant:
            // Everything from a pack goes to OtherGrants, whatever its type, so it is neither
            // flattened nor seen by Fill. With no opener found under this name the pack gives
            // nothing.
            if (const LootGrantOpener* const opener = LootGrantOpeners.Find("AlbumCardPack")) {
                GrantResult opened;
                opener->Open(_player, grant, opened);
                std::ranges::move(opened.AllGrants, std::back_inserter(_result.OtherGrants));
            }
            break;
        default:
            break;
        }
    }

    void ProcessNestedTable(const game::Grant& grant) {
        // The amount is the number of passes through the nested table, so 3 resolves it three
        // times, and zero or less skips even the lookup.
        if (grant.grant_amount() <= 0) {
            return;
        }
        const game::LootTableComponent* table = LootTableOf(_player.GetEntityTemplateById(grant.grant_subject_id()));
        if (!table) {
            return;
        }
        // A table that led back to itself, directly or through others, would recurse without end.
        // Only the offending grant is skipped; the rest of the outcome is still processed.
        if (Contains(_openTables, table)) {
            Log.Error("Loot table {} contains itself", grant.grant_subject_id());
            return;
        }
        Process(*table, grant.grant_amount(), {});
    }

    Player& _player;
    LootTableResult _result;
    bool _isFillMode = false;
    /// The table being resolved and those that it is nested in.
    std::vector<const game::LootTableComponent*> _openTables;
};

/// The first grant of each subject and amount, but for those to avoid.
std::vector<game::Grant> Distinct(const std::vector<game::Grant>& grants, const std::vector<game::Grant>& avoid) {
    std::set<std::pair<int, int>> seen;
    // Asking isFirst also records the pair, so running it over avoid beforehand marks those as
    // seen. With 10 of subject 7 to avoid, grants of 10, 20 and 20 of subject 7 leave a single 20.
    const auto isFirst = [&seen](const game::Grant& grant) {
        return seen.emplace(grant.grant_subject_id(), grant.grant_amount()).second;
    };
    std::ranges::for_each(avoid, isFirst);

    std::vector<game::Grant> distinct;
    std::ranges::copy_if(grants, std::back_inserter(distinct), isFirst);
    return distinct;
}

} // namespace

void LootTableResult::Flatten() {
    FlattenedResourceGrants = GrantManager::GetFlattenedGrants(ResourceGrants).Resources;
}

// Nothing is used up, so a second call applies the grants again. ResourceGrants itself is not
// read: changes to it count only after another Flatten.
void LootTableResult::Execute(Player& player, DateTime currTime, const GrantContext& grantContext) const {
    GrantManager::ProcessGrants(FlattenedResourceGrants, player, currTime, grantContext);
    GrantManager::ProcessGrants(OtherGrants, player, currTime, grantContext);
}

std::optional<LootTableResult> LootTableManager::Process(int entityTemplateId,
                                                         const std::vector<game::Grant>& exclusionList) {
    return Process(_player.GetEntityTemplateById(entityTemplateId), exclusionList);
}

std::optional<LootTableResult> LootTableManager::Process(const game::EntityTemplate* entityTemplate,
                                                         const std::vector<game::Grant>& exclusionList) {
    const game::LootTableComponent* table = LootTableOf(entityTemplate);
    return table ? std::optional(Process(*table, exclusionList)) : std::nullopt;
}

LootTableResult LootTableManager::Process(const game::LootTableComponent& table,
                                          const std::vector<game::Grant>& exclusionList, int count,
                                          std::optional<RollType::Enum> rollType) {
    return LootResolution(_player).Roll(table, count, {exclusionList, rollType});
}

std::optional<LootTableResult> LootTableManager::Fill(int entityTemplateId, int count,
                                                      const std::vector<game::Grant>& avoid) {
    const game::LootTableComponent* table = LootTableOf(_player.GetEntityTemplateById(entityTemplateId));
    return table ? std::optional(Fill(*table, count, avoid)) : std::nullopt;
}

LootTableResult LootTableManager::Fill(const game::LootTableComponent& table, int count,
                                       const std::vector<game::Grant>& avoid) {
    std::vector<game::Grant> all = LootResolution(_player).CollectAll(table);
    // An empty list has to return here, because the loop below would append it forever without
    // reaching the count.
    if (all.empty()) {
        return {};
    }
    std::vector<game::Grant> picks = Distinct(all, avoid);
    _player.Random().ShufflePRNG(picks);
    _player.Random().ShufflePRNG(all);

    // Repeats come from the full list, avoided grants included. With 3 distinct picks, 5 grants in
    // all and a count of 10, the size goes from 3 to 8 to 13 and is then cut to 10.
    while (std::ssize(picks) < count) {
        picks.insert(picks.end(), all.begin(), all.end());
    }
    // resize takes an unsigned size, so a negative count would turn into a huge one without the
    // lower bound of 0.
    picks.resize(std::max(count, 0));
    return {.ResourceGrants = std::move(picks)};
}

} // namespace glimmer
