#include "app/CommandLine.h"
#include "app/FolderUnavailable.h"
#include "app/MainGame.h"
#include "backend/LocalBackend.h"
#include "base/ServiceLocator.h"
#include "base/logging/LogSpooler.h"
#include "common/DeploymentSettings.h"
#include "engine/Engine.h"
#include "engine/core/Application.h"
#include "engine/core/Paths.h"
#include "engine/core/ScopeGuard.h"
#include "platform/CrashLog.h"
#include "platform/DataFolderLock.h"
#include "platform/DeepLinks.h"
#include "platform/StandIn.h"

#include <fmt/core.h>

#include <csignal>
#include <cstdlib>
#include <optional>

namespace glimmer {
namespace {

constexpr int WrongUsage = 2;

/// The first signal quits in good order. A second one ends a game that hangs.
void QuitOnSignals() {
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        std::signal(number, [](int received) {
            std::signal(received, SIG_DFL);
            CrashLog::NoteSignal(received, "the game quits; the same signal again ends it at once");
            Application::Quit();
        });
    }
}

void Configure(std::string servicesUrl, bool dev) {
    DeploymentSettings settings = DeploymentSettings::Current();
    settings.ServicesUrl = std::move(servicesUrl);
    settings.IsReleaseBuild = settings.IsReleaseBuild && !dev;
    DeploymentSettings::SetCurrent(std::move(settings));
}

int Play(const CommandLine& options) {
    QuitOnSignals();
    if (options.DataFolder) {
        Paths::SetDataFolder(std::filesystem::absolute(*options.DataFolder));
    }
    std::optional<DataFolderLock> lock;
    try {
        lock.emplace(Paths::DataFolder());
    } catch (const DataFolderUnavailable& error) {
        // Said in a window too, as a player who opened the game from a launcher sees no standard error. Nothing is
        // written to the folder, which is another copy's or cannot be written.
        fmt::print(stderr, "glimmerhop: {}\n", error.what());
        Engine engine(Engine::Display::Window);
        const ScopeGuard shutDown(Engine::Reset);
        PresentFolderUnavailable(error.Why, DeviceLocale());
        engine.Run();
        return EXIT_FAILURE;
    }
    // Only once the folder is this game's: another's log is not this one's to write to.
    CrashLog::Install(LogSpooler::LogPath());
    Engine engine(Engine::Display::Window);

    std::optional<backend::LocalBackend> hosted;
    if (!options.Backend) {
        hosted.emplace(backend::BackendOptions{.dataFolder = Paths::DataFolder() / "backend", .dev = options.Dev});
    }
    Configure(hosted ? hosted->Url() : *options.Backend, options.Dev);

    // Views go before the managers that their last hooks use, and managers before the engine that they stand on.
    const ScopeGuard shutDown([] {
        Engine::Reset();
        ServiceLocator::Reset();
        StandIns::Reset();
    });
    if (options.Link) {
        DeepLinks::Current().Open(*options.Link);
    }
    MainGame::Launch();
    return engine.Run();
}

std::optional<CommandLine> ReadOptions(const std::vector<std::string_view>& arguments) {
    try {
        return CommandLine::Parse(arguments);
    } catch (const std::invalid_argument& error) {
        fmt::print(stderr, "glimmerhop: {}. See --help.\n", error.what());
        return std::nullopt;
    }
}

} // namespace
} // namespace glimmer

int main(int argc, char** argv) {
    const auto options = glimmer::ReadOptions({argv + 1, argv + argc});
    if (!options) {
        return glimmer::WrongUsage;
    }
    if (options->Help) {
        fmt::print("{}", glimmer::CommandLine::Usage);
        return EXIT_SUCCESS;
    }
    try {
        const int code = glimmer::Play(*options);
        glimmer::CrashLog::MarkOrdinaryEnd();
        return code;
    } catch (const std::exception& error) {
        glimmer::CrashLog::MarkOrdinaryEnd();
        glimmer::CrashLog::NoteEnd(fmt::format("glimmerhop: {}", error.what()));
        return EXIT_FAILURE;
    }
}
