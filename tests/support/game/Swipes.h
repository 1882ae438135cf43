#pragma once

#include "engine/scene/GameObject.h"

#include <string_view>

// Brings what a lobby's list holds under the finger, as a player swipes to it.
namespace glimmer::test {

/// Swipes the lobby's carousel on, a card at a time, until a card of that kind stands in its middle, and answers it.
/// Null when no such card comes round.
Ref<GameObject> SwipeToTheCarouselsCard(std::string_view kind);

/// Swipes the shop's list up until the element at the path can be touched, and answers it. Null when the list ends
/// first.
Ref<GameObject> SwipeToInTheShop(std::string_view path);

} // namespace glimmer::test
