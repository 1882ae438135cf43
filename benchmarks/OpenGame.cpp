/*
 * Brings a started game to a lobby with no dialog on top, by alternating timed runs with back
 * presses.
 */
#include "OpenGame.h"

#include "base/ServiceLocator.h"
#include "support/Finger.h"
#include "support/Stepping.h"
#include "ui/framework/UIManager.h"
#include "ui/lobby/LobbyScreenView.h"

namespace glimmer::bench {

void ClearLobbyOfPrompts() {
    constexpr int MostPrompts = 12;
    for (int prompt = 0; prompt < MostPrompts; ++prompt) {
        // Runs before each look, so a prompt that opens late or after another closes is still met.
        test::RunFor(2s);
        if (!ServiceLocator::UI->TopDialog()) {
            break;
        }
        test::PressBack();
    }
    // The twelfth press ends the loop without another look, so the outcome is checked here.
    if (ServiceLocator::UI->TopDialog() || !LobbyScreenView::Active()) {
        throw std::runtime_error("The lobby does not come clear of its prompts:\n" + test::VisibleText());
    }
}

OpenGame::OpenGame(BackendPlace backend) : Game(Sandbox, {}, backend) {
    Game.OpenEveryFeature();
    Game.Start();
    ClearLobbyOfPrompts();
}

} // namespace glimmer::bench
