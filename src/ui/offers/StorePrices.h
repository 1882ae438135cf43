#pragma once

#include "engine/scene/Behaviour.h"

#include <functional>

namespace glimmer {

/// Calls `redraw` once the store has loaded its prices, if `view` is still there then: a view that opened before the
/// store answered, and said "Buy" for its prices, shows them. Nothing happens when the store has loaded already, is
/// not there, or fails. A view waits once however often it is set up meanwhile: the first `redraw` is the one called.
void RedrawOnceTheStoreHasLoaded(Behaviour& view, std::function<void()> redraw);

} // namespace glimmer
