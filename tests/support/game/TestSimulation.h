#pragma once

#include "simulation/LocalSimulationManager.h"

namespace glimmer::test {

/// Does what the game's start-up does for commands to run: fills the registry's slots that are still empty, starts a
/// new simulation, which loads the saved player or creates one, and makes that the active player.
void StartSimulation(std::int64_t playerId, std::shared_ptr<ICloudSave> cloud,
                     const CommandTable& commands = CommandTable::Registered());

} // namespace glimmer::test
