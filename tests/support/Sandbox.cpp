/*
 * Resets the engine's global state at both ends of a test's life, and in between points it to its
 * own data folder and stepped clock. A log subscription copies each entry into the record, and
 * error messages also into a list that tests take from.
 */
#include "support/Sandbox.h"

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Paths.h"
#include "platform/StandIn.h"

#include <cstdlib>

namespace glimmer::test {
namespace {

std::filesystem::path MakeScratchFolder() {
    // `mkdtemp` replaces the six X in place, so afterwards the string holds the path of the folder
    // it made.
    std::string name = std::filesystem::temp_directory_path() / "glimmerhop-XXXXXX";
    if (!mkdtemp(name.data())) {
        throw std::system_error(errno, std::generic_category(), name);
    }
    return name;
}

} // namespace

// Only this constructor sets the flag, so the destructor never deletes a folder that the caller
// gave.
Sandbox::Sandbox() : Sandbox(MakeScratchFolder()) {
    _isScratch = true;
}

Sandbox::Sandbox(std::filesystem::path folder) : _folder(std::move(folder)) {
    std::filesystem::create_directories(_folder);
    Engine::Reset();
    Paths::SetDataFolder(_folder / "data");
    Clock::UseStepped(StartDate);
    Logging::SetLevel(LogLevel::Debug);
    Logging::SetConsoleLevel(std::getenv("GLIMMER_VERBOSE") ? LogLevel::Debug : LogLevel::Error);
    Logging::Written.Subscribe(this, [this](const LogEntry& entry) {
        _entries.push_back(entry);
        if (entry.Level == LogLevel::Error) {
            _errors.push_back(entry.Message);
        }
    });
}

Sandbox::~Sandbox() {
    Engine::Reset();
    StandIns::Reset();
    Paths::SetExtraAssetFolder({});
    if (_isScratch) {
        // With an error code the removal reports failure without throwing, which in a destructor
        // would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
}

int Sandbox::TakeErrors(std::string_view text) {
    return static_cast<int>(std::erase_if(_errors, [&](const auto& error) { return error.find(text) != error.npos; }));
}

} // namespace glimmer::test
