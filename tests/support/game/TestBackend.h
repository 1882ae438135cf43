#pragma once

#include "backend/LocalBackend.h"
#include "backend/core/Database.h"
#include "engine/core/Clock.h"

namespace glimmer::test {

/// The real backend on the engine's stepped clock, with cheap password hashing. The game's clients talk to the one
/// that was made last.
class TestBackend final : public backend::LocalBackend {
public:
    using Time = std::function<std::chrono::system_clock::time_point()>;

    /// Of the options, it sets the data folder and the clock, the engine's unless another is given, and adds to the
    /// settings patch.
    explicit TestBackend(const std::filesystem::path& dataFolder, backend::BackendOptions options = {},
                         Time clock = Clock::DeviceUtc);

    /// The services' store, opened beside the running backend, to count what a service holds.
    backend::Database Store() const;

private:
    std::filesystem::path _dataFolder;
};

/// On the stepped clock the game sends in a second what a player sends in half a minute, and the pauses between its
/// retries and its questions pass in a few milliseconds: a test's deployment lifts the request budgets, which stay for
/// players. A test of the budgets sets them in its own patch, which comes last.
backend::BackendOptions WithBudgetsForTheSteppedClock(backend::BackendOptions options);

/// Points the game's clients at another host, such as a `LoopbackServer`.
void UseServicesAt(const std::string& url);

} // namespace glimmer::test
