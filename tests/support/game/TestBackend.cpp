/*
 * Runs a local backend fitted for tests and points the game's deployment settings at its address.
 * Options pass through WithBudgetsForTheSteppedClock, where a fixture asks for it, and then
 * through ForTests, which sets the folder and clock; both let a test's own settings patch win.
 */
#include "support/game/TestBackend.h"

#include "common/DeploymentSettings.h"
#include "common/Entropy.h"
#include "common/Json.h"
#include "engine/core/Clock.h"

namespace glimmer::test {
namespace {

backend::BackendOptions ForTests(const std::filesystem::path& dataFolder, backend::BackendOptions options,
                                 TestBackend::Time clock) {
    Json settings = ParseJson(options.settingsPatch);
    // `emplace` adds the key only when it is absent, so a test's own value stays.
    settings.emplace("PasswordIterations", 1);
    options.settingsPatch = ToJsonText(settings);
    options.dataFolder = dataFolder;
    options.clock = std::move(clock);
    if (options.seed == 0) {
        // Setting the lowest bit keeps the drawn seed from being 0, which stands for no seed
        // chosen: 6 becomes 7.
        options.seed = Entropy::Next() | 1;
    }
    return options;
}

} // namespace

backend::BackendOptions WithBudgetsForTheSteppedClock(backend::BackendOptions options) {
    constexpr int Unbounded = 1'000'000;
    Json settings{{"Web",
                   {{"RequestBurstPerAddress", Unbounded},
                    {"RequestsPerSecondPerAddress", Unbounded},
                    {"RequestBurstPerPlayer", Unbounded},
                    {"RequestsPerSecondPerPlayer", Unbounded}}}};
    // The test's patch goes on top: one that sets only RequestBurstPerPlayer to 5 leaves the other
    // three at 1,000,000.
    settings.merge_patch(ParseJson(options.settingsPatch));
    options.settingsPatch = ToJsonText(settings);
    return options;
}

TestBackend::TestBackend(const std::filesystem::path& dataFolder, backend::BackendOptions options, Time clock)
    : LocalBackend(ForTests(dataFolder, std::move(options), std::move(clock))), _dataFolder(dataFolder) {
    // The address is asked for once the base is constructed.
    UseServicesAt(Url());
}

backend::Database TestBackend::Store() const {
    return backend::Database(_dataFolder / "backend.sqlite");
}

void UseServicesAt(const std::string& url) {
    // Changes a copy of the current settings, so everything but the services' address carries
    // over.
    DeploymentSettings settings = DeploymentSettings::Current();
    settings.ServicesUrl = url;
    DeploymentSettings::SetCurrent(std::move(settings));
}

} // namespace glimmer::test
