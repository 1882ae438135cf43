#pragma once

#include "base/GameTime.h"
#include "player/Player.h"
#include "support/game/GameTest.h"

#include <map>
#include <string>
#include <vector>

namespace glimmer::test {

/// A fixture with a new, active player on the game's real content, with experiments set up and a fixed random seed.
/// It has no simulation manager: what enqueues commands needs `CommandTest`.
class PlayerTest : public GameTest {
protected:
    static constexpr std::int64_t PlayerId = 4711;

    PlayerTest();

    static glimmer::Player& Player();
    static game::Player& Record() { return Player().Record(); }
    static DateTime Now() { return GameTime::Now(); }

    /// Adds or changes templates, in the notation of `TestContent`.
    static void UseContent(const std::vector<std::string>& templates);
    static int Etid(std::string_view name);
    static const game::EntityTemplate& Template(std::string_view name);

    /// Merges a record in its JSON form into the player's: `GivePlayer(R"({"wallet": {"92653": 10}})")`.
    static void GivePlayer(std::string_view json);
    static void SetVariant(const std::string& experiment, int variant);

    /// Replaces the player with what a save and a load would make of it.
    static void ReloadPlayer();

    /// Makes this the active player, prepared as start-up prepares it.
    static void Activate(std::shared_ptr<glimmer::Player> player);
};

} // namespace glimmer::test
