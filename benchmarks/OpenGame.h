#pragma once

#include "support/Sandbox.h"
#include "support/game/GameDriver.h"

namespace glimmer::bench {

/// The game of a player for whom every feature is open, those that this deployment keeps off among them, waiting in the
/// lobby: its entrance is over, and the prompts that the start brought have been answered with the back key. The
/// feature bar, the offers and the events run as they would; only interstitial ads stay away, as they do in tests.
struct OpenGame {
    OpenGame();

    test::Sandbox Sandbox;
    test::GameDriver Game{Sandbox};
};

} // namespace glimmer::bench
