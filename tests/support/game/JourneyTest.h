#pragma once

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "player/Player.h"
#include "support/Finger.h"
#include "support/game/GameDriver.h"
#include "support/game/GameTest.h"

namespace glimmer::test {

/// Plays the real game as a finger does. Arrange the world, call `Start()`, then tap: see `GameDriver` and Finger.h.
/// `_stats` keeps what every launch has counted.
class JourneyTest : public GameTest, protected GameDriver {
protected:
    explicit JourneyTest(backend::BackendOptions options = {});

    // Of the running game. A restart replaces the player, so keep no reference across one.
    static glimmer::Player& Player() { return *GameState::Player; }
    static game::Player& Record() { return Player().Record(); }
    static int Etid(std::string_view templateName);

    /// Puts a command through the game's pipeline.
    static game::PlayerCommandResult Run(game::PlayerCommand command);

    /// Takes the revenue events of that token ("purchase", "subscription_revenue") that the attribution service was
    /// sent, and tells whether there were any; with an amount, only those of that many US dollars.
    static bool TookRevenue(std::string_view token, std::optional<double> dollars = std::nullopt);

    /// From a game, home to the lobby and on into a new game while the backend holds the answers to the requests that
    /// match `pattern`, as a player does who does not wait for the lobby: it asserts that the lobby asked. The answers
    /// are on their way when it returns, with frames running again.
    void GoHomeAndOnWhileHeld(const std::string& pattern);

    /// Runs frames, 4 s of game time at most, until the backend holds an answer (`holding` tells how many it holds),
    /// without waiting for what it holds.
    void RunFramesUntilHeld(const std::function<int()>& holding);

    /// Goes into a new game against a bot while the backend holds the answer to one request, as a player does who does
    /// not wait for it, `holding` telling how many answers the backend holds: it asserts that the game screen shows.
    void EnterABotGameWhileOneIsHeld(const std::function<int()>& holding = [] { return 1; });

    /// The game has sent a request that matches `pattern`, which was asked `asked` times before, or is about to, and
    /// the backend holds its answers (`Fault::HoldAnswer`): runs frames while each attempt waits, with `meanwhile`
    /// done at the first, and steps the clock past each attempt's time limit, until the game has given up on
    /// `attempts` of them. The faults are cleared when it returns.
    void OutwaitEachAttempt(const std::string& pattern, int asked, int attempts,
                            const std::function<void()>& meanwhile = {});

    /// Asks for something from the lobby, as `ask` taps, runs frames until the request is sent (4 s of game time at
    /// most), and goes into a bot match while the backend holds what it answers to the requests that match `pattern`
    /// (`Fault::HoldAnswer`, `Fault::HoldRefusal`): it asserts that the game shows and that it was asked, then lets the
    /// answers go. They are on their way when it returns.
    void AskThenGoIntoAGameWhileHeld(const std::string& pattern, backend::Fault held, const std::function<void()>& ask);
};

/// What can have become of a request to a service when the game is killed a moment after sending it: it never
/// arrived, it was carried out and its answer lost, or it is still on its way and is carried out later.
inline constexpr backend::Fault RequestMishaps[] = {backend::Fault::Fail, backend::Fault::LoseAnswer,
                                                    backend::Fault::Stall};
/// Names a journey of one of `RequestMishaps`.
std::string MishapName(const testing::TestParamInfo<backend::Fault>& info);

} // namespace glimmer::test
