#pragma once

#include <functional>

namespace glimmer {

class Object;

/// For a view that shows store prices: `draw` runs now and, when the store has not loaded yet, again once it has while
/// the view lives, so that a view opened before the store answered gives its "Buy" way to the prices as it shows.
void DrawStorePrices(const Object& view, std::function<void()> draw);

} // namespace glimmer
