/*
 * Puts a player behind a real local simulation and lets tests run commands, expect refusals and
 * start over from a save. `Run` takes the way through the queue, whereas `Refusal` executes the
 * command's handler directly. The constructor and `Restart` share `Start`, which makes the
 * simulation and activates its player.
 */
#include "support/game/CommandTest.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "commands/account/FlagCommands.h"
#include "commands/economy/CollectionLevelManager.h"
#include "common/Random.h"
#include "events/Envelope.h"
#include "player/RandomManager.h"
#include "support/game/TestSimulation.h"

namespace glimmer::test {

CommandTest::CommandTest() {
    // `Start` brings in another player object, so the seed is carried across to keep draws
    // repeatable.
    const auto fixedSeed = Record().global_rng_seed();
    Start(CommandTable::Registered());
    Record().set_global_rng_seed(fixedSeed);
}

CommandResult CommandTest::Run(game::PlayerCommand command) {
    // Taken now, as the command is moved away on the next line.
    const std::string name = Envelope::CaseName(command);
    const Task<CommandResult> task = Enqueue(std::move(command));
    // Looked at before waiting, so that a panic is reported under the command's name.
    if (!task.IsCompleted() && Simulation().IsPanicked()) {
        throw std::runtime_error(name + " ended in a panic; see the error lines");
    }
    CommandResult result = Await(task);
    if (!result.successful()) {
        throw std::runtime_error(name + " was refused: " + result.error_message());
    }
    return result;
}

std::string CommandTest::Refusal(const game::PlayerCommand& command) {
    const DateTime now = GameTime::Now();
    Player().SetCommandTime(now);
    CommandContext context{{}, Player(), now, command, game::PlayerCommandBatch::default_instance()};
    const CommandDraws drawing(Record());
    return Await(CommandTable::Registered().Find(command).Execute(*Envelope::Content(command), context))
        .error_message();
}

CollectionLevelManager& CommandTest::StartTileCollection() {
    auto& collection = ServiceLocator::CollectionLevelManager.Emplace(Random::Shared().Next());
    collection.Init(Player(), Now());
    return collection;
}

void CommandTest::Restart(const CommandTable& commands) {
    // A panicked simulation takes no further command, so the restart then goes from what was saved
    // before.
    if (!Simulation().IsPanicked()) {
        // The command gets what the test wrote straight into the record saved too.
        Run(DummyCommand::Create());
        Simulation().Suspend();
    }
    Start(commands);
}

void CommandTest::Start(const CommandTable& commands) {
    StartSimulation(PlayerId, _cloud, commands);
    Activate(GameState::Player.Shared());
}

LocalSimulationManager& CommandTest::Simulation() {
    return dynamic_cast<LocalSimulationManager&>(*ServiceLocator::SimulationManager);
}

} // namespace glimmer::test
