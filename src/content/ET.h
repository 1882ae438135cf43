#pragma once

#include <string>

namespace game {
class EntityTemplate;
}

/// The active player's templates in one call. Without an active player, every call throws.
namespace glimmer::ET {

/// Null, with an error logged, for an unknown id.
const game::EntityTemplate* Get(int etid);

/// For a template that the game cannot do without: throws `std::out_of_range` for an unknown id.
const game::EntityTemplate& Require(int etid);

std::string GetName(int etid);
std::string GetName(const game::EntityTemplate& entityTemplate);

} // namespace glimmer::ET
