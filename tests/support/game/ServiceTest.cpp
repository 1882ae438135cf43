/*
 * Stands real clients up against a backend in a scratch folder and signs guests in on named
 * devices. Connect builds an identified pair of clients without touching the registry; SignIn
 * publishes such a pair for the running game, and SignInOn hands one back for another device.
 * StartPlayer reads the account and storage that SignIn published, so it has to come after it.
 */
#include "support/game/ServiceTest.h"

#include "base/Environment.h"
#include "base/GameConstants.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/TimeManager.h"
#include "common/ApplicationVersion.h"
#include "common/http/HttpRequestManager.h"
#include "engine/core/Paths.h"
#include "engine/core/ScopeGuard.h"
#include "services/links/LinkManager.h"
#include "services/promo/PromoCodeManager.h"
#include "services/storage/SaveStateManager.h"
#include "support/game/TestSimulation.h"

namespace glimmer::test {

ServiceTest::ServiceTest(backend::BackendOptions options)
    : _backend(ScratchFolder() / "backend", WithBudgetsForTheSteppedClock(std::move(options))) {
    UseDevice("phone");
    Environment::Load();
    ServiceLocator::Requests.Emplace();
}

void ServiceTest::UseDevice(std::string_view name) {
    Paths::SetDataFolder(ScratchFolder() / "devices" / name);
}

std::shared_ptr<UserAccountManager> ServiceTest::NewAccountManager() {
    auto accounts = std::make_shared<UserAccountManager>();
    accounts->Init("{}", ToVersionString(Environment::Current->AppVersion.value()), GameConstants::AppId);
    return accounts;
}

SignedInDevice ServiceTest::Connect() {
    // Identification comes first because storage starts from the account manager's session. Either
    // failure throws, so a test never goes on with a half-started device.
    SignedInDevice device{NewAccountManager(), std::make_shared<StorageManager>()};
    const IdentifyUserResult identified = Await(device.Accounts->Identify(GameConstants::AppId, true));
    if (!identified.ActiveGameAccount) {
        throw std::runtime_error(fmt::format("The player was not identified: {}", identified.ErrorCode));
    }
    // The save states are asked for only once storage itself has started, since the second wait is
    // skipped when the first fails.
    if (!Await(device.Storage->Init(device.Session(), true)) ||
        !Await(device.Storage->InitializeSaveStateManager(ServiceLocator::Time.Shared(),
                                                          Environment::Current->SaveStateBlobNames()))) {
        throw std::runtime_error("Storage did not start; see the error lines");
    }
    return device;
}

SignedInDevice ServiceTest::SignIn() {
    SignedInDevice device = Connect();
    ServiceLocator::UserAccountManager = device.Accounts;
    GameState::UserAccount = device.Accounts->ActiveAccount();
    GameState::GameAccount = device.Accounts->ActiveGameAccount();
    ServiceLocator::PromotionCodeManager.Emplace().Init(device.Session());
    ServiceLocator::LinkManager.Emplace().Init(device.Session(), "EN");
    ServiceLocator::StorageManager = device.Storage;
    return device;
}

SignedInDevice ServiceTest::SignInOn(std::string_view device) {
    // Takes a copy of the folder before UseDevice changes it, and puts it back even when Connect
    // throws.
    const ScopeGuard switchBack([folder = Paths::DataFolder()] { Paths::SetDataFolder(folder); });
    UseDevice(device);
    return Connect();
}

void ServiceTest::StartPlayer() {
    StartSimulation(GameState::GameAccount->GameAccountId, ServiceLocator::StorageManager->SaveStateManager());
    Activate(GameState::Player.Shared());
}

// The base has set up the device and the environment by the time SignIn fills `_me`, and only then
// does the body start the player.
SignedInTest::SignedInTest(backend::BackendOptions options) : ServiceTest(std::move(options)), _me(SignIn()) {
    StartPlayer();
}

} // namespace glimmer::test
