#pragma once

#include "common/DateTime.h"
#include "schema/minigame_content.pb.h"

#include <span>
#include <vector>

namespace glimmer {

class Player;

/// The prizes that stand on a wheel for a player at a time, and the draw of the winning slot.
///
/// The wheel's view and the spin command each lay the wheel out on their own, so the layout depends only on the
/// content, the player's requirement values and the time: its chance comes from a generator with a fixed seed.
namespace PrizeWheels {

struct Layout {
    /// The slots, the first at the top of the wheel.
    std::vector<game::PrizeWheelItem> Items;
    /// The slot of the first-spin reward, or -1.
    int FirstRewardIndex = -1;
};

/// The wheel component of a template; null, with an error logged, when the template has none.
const game::PrizeWheelComponent* Find(const Player& player, int prizeWheelEtid);

/// In order (`pick_all_in_order`): the first `picks` items of each table whose requirements pass. Otherwise the
/// first-spin item, the tables' minimums, then the rest up to `picks`, each placed at a drawn position.
Layout GetPrizeWheelItems(const game::PrizeWheelComponent& wheel, const Player& player, DateTime currentTime);

/// The winning slot by the items' chances: chances that sum to 1 or more are normalised by their sum, and a
/// remainder below 1 is shared by the items of chance 0. Uses one roll of the player's "Default" stream. An empty
/// list gives 0, which names no slot.
int ChooseWinningPrize(Player& player, std::span<const game::PrizeWheelItem> items);

/// The first slot whose grant has that subject and amount, or -1.
int IndexOfGrant(std::span<const game::PrizeWheelItem> items, int subjectEtid, int amount);

} // namespace PrizeWheels
} // namespace glimmer
