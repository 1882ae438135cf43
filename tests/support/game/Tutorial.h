#pragma once

namespace glimmer {
class Player;
}

namespace glimmer::test {

/// Leaves the player as if the first matches, every tutorial script and every feature's announcement were behind them,
/// though without the rewards.
void SkipTutorial(Player& player);

} // namespace glimmer::test
