#pragma once

#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "simulation/LocalSimulationManager.h"
#include "support/game/FakeCloudSave.h"
#include "support/game/GameTest.h"

namespace glimmer::test {

/// A new player with the game's real content, behind the real pipeline and its saves.
class CommandTest : public GameTest {
protected:
    static constexpr std::int64_t PlayerId = 4711;

    CommandTest();

    /// Enqueues the command and gives its result. Throws unless it succeeds.
    static CommandResult Run(game::PlayerCommand command);

    /// The text with which the command is refused, or an empty one if it is not. The game does not panic over it, so
    /// the test can go on.
    static std::string Refusal(const game::PlayerCommand& command);

    /// Changes or adds templates, as `TestContent::With` does.
    static void UseContent(const std::vector<std::string>& templates);
    static int Etid(std::string_view templateName);

    /// Saves, then starts over from the save as the next launch would. The active player is a new object afterwards.
    void Restart(const CommandTable& commands = CommandTable::Registered());

    static Player& ActivePlayer();
    /// For setting a scene, and for checking what came of it.
    static game::Player& Record() { return ActivePlayer().Record(); }
    static LocalSimulationManager& Simulation();

    std::shared_ptr<FakeCloudSave> _cloud = std::make_shared<FakeCloudSave>();
};

} // namespace glimmer::test
