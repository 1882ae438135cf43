#pragma once

#include "simulation/Enqueue.h"
#include "simulation/LocalSimulationManager.h"
#include "support/game/FakeCloudSave.h"
#include "support/game/PlayerTest.h"

namespace glimmer {
class CollectionLevelManager;
}

namespace glimmer::test {

/// The player of `PlayerTest`, behind the real pipeline and its saves.
class CommandTest : public PlayerTest {
protected:
    CommandTest();

    /// Enqueues the command and gives its result. Throws unless it succeeds.
    static CommandResult Run(game::PlayerCommand command);

    /// The text with which the command is refused, or an empty one if it is not. The game does not panic over it, so
    /// the test can go on.
    static std::string Refusal(const game::PlayerCommand& command);

    /// Sets up the tile collection as start-up does. Chests need it, because they hold the currencies of tile sets.
    static CollectionLevelManager& StartTileCollection();

    /// Saves, then starts over from the save as the next launch would. The active player is a new object afterwards.
    void Restart(const CommandTable& commands = CommandTable::Registered());
    void ReloadPlayer() { Restart(); }

    static LocalSimulationManager& Simulation();

    std::shared_ptr<FakeCloudSave> _cloud = std::make_shared<FakeCloudSave>();

private:
    void Start(const CommandTable& commands);
};

} // namespace glimmer::test
