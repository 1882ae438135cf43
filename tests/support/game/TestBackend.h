#pragma once

#include "backend/LocalBackend.h"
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
};

/// Points the game's clients at another host, such as a `LoopbackServer`.
void UseServicesAt(const std::string& url);

} // namespace glimmer::test
