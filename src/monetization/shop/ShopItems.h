#pragma once

#include "common/DateTime.h"
#include "content/requirements/IGetRequirementsValue.h"
#include "schema/shop_content.pb.h"

#include <optional>
#include <string>

namespace glimmer {

class Player;

/// The currency price of a shop item: its own cost requirements, or else what converting gems into its first
/// resource grant costs at `time`. Nothing, with an error logged, when neither gives one.
std::optional<RequirementList> GetCost(const game::ShopItem& item, const Player& player, DateTime time);

/// The packaged layout that shows the item: the first of its overrides whose requirements pass for the active player
/// now decides, and an override without a path of its own keeps the item's.
std::string GetItemLayoutPath(const game::ShopItem& item);

} // namespace glimmer
