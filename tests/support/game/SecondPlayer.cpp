#include "support/game/SecondPlayer.h"

#include "base/ServiceLocator.h"
#include "base/TimeManager.h"
#include "services/account/UserAccountManager.h"
#include "support/Stepping.h"

namespace glimmer::test {

std::shared_ptr<SocialManager> SignInBeside(const ServiceSession& session) {
    const auto client = std::make_shared<SocialManager>();
    const auto result = Await(client->Init({.Session = session,
                                            .DeviceLanguage = "EN",
                                            .TimeProvider = ServiceLocator::Time.Shared(),
                                            .AccountManager = ServiceLocator::UserAccountManager.Shared()}));
    if (!result.Successful) {
        throw std::runtime_error("The second player could not sign in");
    }
    return client;
}

} // namespace glimmer::test
