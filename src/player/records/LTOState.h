#pragma once

namespace game {
class LTOState;
}

namespace glimmer {

/// False once the current run of the offer was bought, unless the content lets it be bought again.
bool CanStillPurchase(const game::LTOState& state);

} // namespace glimmer
