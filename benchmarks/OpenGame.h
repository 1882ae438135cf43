#pragma once

#include "support/Sandbox.h"
#include "support/game/GameDriver.h"

namespace glimmer::bench {

/// Answers with the back key what the lobby opened by itself, as a player who came to play does, until it is clear.
/// Throws when it does not come clear.
void ClearLobbyOfPrompts();

/// The game of a player for whom every feature is open, those that this deployment keeps off among them, waiting in the
/// lobby: its entrance is over, and the prompts that the start brought have been answered with the back key. The
/// feature bar, the offers and the events run as they would; only interstitial ads stay away, as they do in tests. The
/// backend runs in this process unless it is asked to run in its own.
struct OpenGame {
    using BackendPlace = test::GameDriver::BackendPlace;

    explicit OpenGame(BackendPlace backend = BackendPlace::InProcess);

    test::Sandbox Sandbox;
    test::GameDriver Game;
};

} // namespace glimmer::bench
