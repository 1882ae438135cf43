#include "game/prizewheel/PrizeWheels.h"

#include "common/Random.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "player/RandomManager.h"
#include "schema/templates.pb.h"

#include <google/protobuf/util/message_differencer.h>

namespace glimmer::PrizeWheels {
namespace {

constexpr Logger Log{"PrizeWheels"};
/// The random layout's generator always starts here, so that every device and every call lays out the same wheel.
constexpr int32_t LayoutSeed = 0;

bool Passes(const game::PrizeWheelItem& item, const Player& player, DateTime currentTime) {
    return RequirementManager::CheckRequirements(item.requirements(), player, currentTime);
}

bool SameValue(const game::PrizeWheelItem& a, const game::PrizeWheelItem& b) {
    return google::protobuf::util::MessageDifferencer::Equals(a, b);
}

/// One table's copy during a random layout, with the items it has placed so far.
struct WorkTable {
    const game::PrizeWheelTable* Content = nullptr;
    std::vector<game::PrizeWheelItem> Items;
    int PickCount = 0;

    bool HasPickedMax() const { return Content->max_picks() >= 1 && PickCount >= Content->max_picks(); }
};

/// An item with the table it was drawn from.
struct Candidate {
    game::PrizeWheelItem Item;
    std::size_t Table = 0;
};

int GetTotalWeight(const std::vector<Candidate>& candidates) {
    int total = 0;
    for (const Candidate& candidate : candidates) {
        total += candidate.Item.pick_weight();
    }
    return total;
}

/// Draws from the candidates until `wanted` have been placed or none is left; what was never drawn stays in
/// `candidates`. A larger weight makes an item less likely to be drawn: with n candidates of total weight W, item i
/// is drawn with chance (W - w_i) / ((n - 1) W). Items that fail their requirements, or whose table is full, are
/// drawn and dropped.
void Pick(std::vector<Candidate>& candidates, std::vector<WorkTable>& tables, std::vector<game::PrizeWheelItem>& wheel,
          int wanted, Random& generator, const Player& player, DateTime currentTime) {
    int weight = GetTotalWeight(candidates);
    while (!candidates.empty() && wanted > 0) {
        const auto roll = static_cast<float>(generator.NextDouble());
        const int count = static_cast<int>(candidates.size());
        const int divisor = (count - 1) * weight;
        std::size_t chosen = 0;
        // With one candidate, or with weights that are all 0, nothing can be weighed: the first is taken.
        if (divisor != 0) {
            float sum = 0;
            for (std::size_t i = 0; i < candidates.size(); ++i) {
                sum += static_cast<float>(weight - candidates[i].Item.pick_weight()) / static_cast<float>(divisor);
                if (sum > roll) {
                    chosen = i;
                    break;
                }
            }
        }
        Candidate candidate = std::move(candidates[chosen]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(chosen));
        weight -= candidate.Item.pick_weight();

        WorkTable& table = tables[candidate.Table];
        if (table.HasPickedMax() || !Passes(candidate.Item, player, currentTime)) {
            continue;
        }
        ++table.PickCount;
        --wanted;
        if (wheel.empty()) {
            wheel.push_back(std::move(candidate.Item));
        } else {
            const int at = generator.Next(0, static_cast<int32_t>(wheel.size()) + 1);
            wheel.insert(wheel.begin() + at, std::move(candidate.Item));
        }
    }
}

Layout InOrder(const game::PrizeWheelComponent& wheel, const Player& player, DateTime currentTime) {
    Layout layout;
    for (const game::PrizeWheelTable& table : wheel.tables()) {
        for (int position = 0; position < wheel.picks() && position < table.items_size(); ++position) {
            if (Passes(table.items(position), player, currentTime)) {
                layout.Items.push_back(table.items(position));
            }
        }
    }
    return layout;
}

/// Private copies of the tables, each with no item placed yet.
std::vector<WorkTable> CopyTables(const game::PrizeWheelComponent& wheel) {
    std::vector<WorkTable> tables;
    for (const game::PrizeWheelTable& table : wheel.tables()) {
        tables.push_back({.Content = &table, .Items = {table.items().begin(), table.items().end()}});
    }
    return tables;
}

/// The first item marked for the first spin, tables then items in order, with its table.
std::optional<Candidate> GetFirstSpinReward(const std::vector<WorkTable>& tables) {
    for (std::size_t index = 0; index < tables.size(); ++index) {
        const auto& items = tables[index].Items;
        const auto marked = std::ranges::find_if(items, &game::PrizeWheelItem::first_spin_reward);
        if (marked != items.end()) {
            return Candidate{.Item = *marked, .Table = index};
        }
    }
    return std::nullopt;
}

/// What the tables still hold, table by table.
std::vector<Candidate> GatherAllItems(const std::vector<WorkTable>& tables) {
    std::vector<Candidate> all;
    for (std::size_t index = 0; index < tables.size(); ++index) {
        for (const game::PrizeWheelItem& item : tables[index].Items) {
            all.push_back({.Item = item, .Table = index});
        }
    }
    return all;
}

Layout AtRandom(const game::PrizeWheelComponent& wheel, const Player& player, DateTime currentTime) {
    Random generator(LayoutSeed);
    std::vector<WorkTable> tables = CopyTables(wheel);

    Layout layout;
    const std::optional<Candidate> firstSpin = GetFirstSpinReward(tables);
    if (firstSpin) {
        WorkTable& table = tables[firstSpin->Table];
        ++table.PickCount;
        table.Items.erase(std::ranges::find_if(
            table.Items, [&](const game::PrizeWheelItem& item) { return SameValue(item, firstSpin->Item); }));
        layout.Items.push_back(firstSpin->Item);
    }

    for (std::size_t index = 0; index < tables.size(); ++index) {
        WorkTable& table = tables[index];
        if (table.Content->min_picks() <= 0) {
            continue;
        }
        std::vector<Candidate> own;
        for (game::PrizeWheelItem& item : table.Items) {
            own.push_back({.Item = std::move(item), .Table = index});
        }
        Pick(own, tables, layout.Items, table.Content->min_picks(), generator, player, currentTime);
        // What the minimum pass drew is gone from its table, whether it was placed or not.
        table.Items.clear();
        for (Candidate& left : own) {
            table.Items.push_back(std::move(left.Item));
        }
    }

    const int rest = wheel.picks() - static_cast<int>(layout.Items.size());
    if (rest > 0) {
        std::vector<Candidate> all = GatherAllItems(tables);
        Pick(all, tables, layout.Items, rest, generator, player, currentTime);
    }

    if (firstSpin) {
        const auto found = std::ranges::find_if(
            layout.Items, [&](const game::PrizeWheelItem& item) { return SameValue(item, firstSpin->Item); });
        layout.FirstRewardIndex = static_cast<int>(found - layout.Items.begin());
    }
    return layout;
}

} // namespace

const game::PrizeWheelComponent* Find(const Player& player, int prizeWheelEtid) {
    const game::EntityTemplate* wheel = player.GetEntityTemplateById(prizeWheelEtid);
    if (!wheel || !wheel->components().has_prize_wheel()) {
        Log.Error("{} is no prize wheel", prizeWheelEtid);
        return nullptr;
    }
    return &wheel->components().prize_wheel();
}

Layout GetPrizeWheelItems(const game::PrizeWheelComponent& wheel, const Player& player, DateTime currentTime) {
    return wheel.pick_all_in_order() ? InOrder(wheel, player, currentTime) : AtRandom(wheel, player, currentTime);
}

int ChooseWinningPrize(Player& player, std::span<const game::PrizeWheelItem> items) {
    std::vector<float> chances;
    std::ranges::transform(items, std::back_inserter(chances), &game::PrizeWheelItem::chance);
    return player.Random().DrawByChances(chances);
}

int IndexOfGrant(std::span<const game::PrizeWheelItem> items, int subjectEtid, int amount) {
    for (std::size_t index = 0; index < items.size(); ++index) {
        const game::Grant& grant = items[index].grant();
        if (grant.grant_subject_id() == subjectEtid && grant.grant_amount() == amount) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

} // namespace glimmer::PrizeWheels
