#pragma once

#include "services/account/UserAccountManager.h"
#include "services/storage/StorageManager.h"
#include "support/game/PlayerTest.h"
#include "support/game/TestBackend.h"

namespace glimmer::test {

/// The clients that one device holds once its player has been identified.
struct SignedInDevice {
    std::shared_ptr<UserAccountManager> Accounts;
    /// With its session and its cloud save.
    std::shared_ptr<StorageManager> Storage;

    std::int64_t PlayerId() const { return Accounts->ActiveGameAccount()->GameAccountId; }
    ServiceSession Session() const { return Accounts->Session(); }
};

/// Real clients against the real backend. Nobody is signed in at first; `SignedInTest` has done that.
class ServiceTest : public PlayerTest {
protected:
    explicit ServiceTest(backend::BackendOptions options = {});

    /// From here on the game's files are those of the named device. A test begins on "phone".
    void UseDevice(std::string_view name);

    /// A new account manager on the current device, which has not identified anybody yet.
    static std::shared_ptr<UserAccountManager> NewAccountManager();

    /// Does what start-up does on the current device: identifies the player (a new guest the first time), and puts
    /// the accounts and the account, storage, promotion-code and links clients into the registry.
    SignedInDevice SignIn();

    /// Identifies the player of another device, and leaves the registry and the current device as they are.
    SignedInDevice SignInOn(std::string_view device);

    /// Starts the simulation for the signed-in account, on its real cloud save, and makes that the active player.
    static void StartPlayer();

    TestBackend _backend;

private:
    SignedInDevice Connect();
};

/// A new guest is signed in as `_me`, and `Player()` is that guest's, behind the real command pipeline.
class SignedInTest : public ServiceTest {
protected:
    explicit SignedInTest(backend::BackendOptions options = {});

    SignedInDevice _me;
};

} // namespace glimmer::test
