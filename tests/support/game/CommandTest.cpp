#include "support/game/CommandTest.h"

#include "app/GameState.h"
#include "app/ServiceLocator.h"
#include "commands/account/FlagCommands.h"
#include "events/Envelope.h"
#include "support/game/TestContent.h"
#include "support/game/TestSimulation.h"

namespace glimmer::test {

CommandTest::CommandTest() {
    StartSimulation(PlayerId, _cloud);
}

CommandResult CommandTest::Run(game::PlayerCommand command) {
    const std::string name = Envelope::CaseName(command);
    const Task<CommandResult> task = Enqueue(std::move(command));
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
    ActivePlayer().SetCommandTime(now);
    CommandContext context{
        {.CurrentTime = now}, ActivePlayer(), now, command, game::PlayerCommandBatch::default_instance()};
    return Await(CommandTable::Registered().Find(command).Execute(*Envelope::Content(command), context))
        .error_message();
}

void CommandTest::UseContent(const std::vector<std::string>& templates) {
    TestContent::Apply(ActivePlayer().Templates(), templates);
}

int CommandTest::Etid(std::string_view templateName) {
    return ActivePlayer().Templates().GetEntityTemplateId(templateName);
}

void CommandTest::Restart(const CommandTable& commands) {
    if (!Simulation().IsPanicked()) {
        // The command gets what the test wrote straight into the record saved too.
        Run(DummyCommand::Create());
        Simulation().Suspend();
    }
    StartSimulation(PlayerId, _cloud, commands);
}

Player& CommandTest::ActivePlayer() {
    return *GameState::Player;
}

LocalSimulationManager& CommandTest::Simulation() {
    return dynamic_cast<LocalSimulationManager&>(*ServiceLocator::SimulationManager);
}

} // namespace glimmer::test
