/*
 * Fills the registry's empty slots, then puts in a new simulation and waits until it has its
 * player. The environment comes first, as the version given to the simulation is read from it. A
 * second call keeps the slots that are filled and replaces only the simulation and the active
 * player.
 */
#include "support/game/TestSimulation.h"

#include "base/Environment.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/TimeManager.h"
#include "common/ApplicationVersion.h"
#include "events/ViewEventBus.h"
#include "support/Stepping.h"
#include "support/game/TestContent.h"

namespace glimmer::test {

void StartSimulation(std::int64_t playerId, std::shared_ptr<ICloudSave> cloud, const CommandTable& commands) {
    if (!Environment::Current) {
        Environment::Load();
    }
    if (!ServiceLocator::Time) {
        ServiceLocator::Time.Emplace();
    }
    if (!ServiceLocator::ViewEvents) {
        ServiceLocator::ViewEvents.Emplace();
    }
    // A library that a test put here earlier stays in use.
    if (!ServiceLocator::GlobalEntityTemplateManager) {
        ServiceLocator::GlobalEntityTemplateManager = TestContent::Real();
    }

    auto& simulation = ServiceLocator::SimulationManager.Emplace<LocalSimulationManager>(commands);
    const std::string version = ToVersionString(Environment::Current->AppVersion.value());
    const SimulationInitializationResult result = Await(simulation.Init(playerId, version, std::move(cloud)));
    // Throws before the assignment below, so a failed start leaves the active player unchanged.
    if (!result.Successful) {
        throw std::runtime_error("The simulation did not start: " + result.ErrorMessage);
    }
    GameState::Player = result.PlayerState;
}

} // namespace glimmer::test
