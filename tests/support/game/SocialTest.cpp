/*
 * Starts the social root of a signed-in device and, for the fixture, publishes it in the registry.
 * StartSocial leaves the registry alone; the fixture's constructor adds preferences and texts
 * first, then stores the one root both as its member and as the game's.
 */
#include "support/game/SocialTest.h"

#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "base/TimeManager.h"
#include "services/chat/ChatManager.h"
#include "support/game/Texts.h"

namespace glimmer::test {

SocialInitArgs SocialArgsFor(const SignedInDevice& device) {
    return {.Session = device.Session(),
            .Progress = {.ClientMeta = "{}", .Level = 1, .DefaultMatchmakingScores = {{"DefaultMatchmaking", 1200}}},
            .DeviceLanguage = "EN",
            .TimeProvider = ServiceLocator::Time.Shared(),
            .AccountManager = device.Accounts};
}

std::shared_ptr<SocialManager> StartSocial(const SignedInDevice& device) {
    auto social = std::make_shared<SocialManager>();
    const InitSocialResult result = Await(social->Init(SocialArgsFor(device)));
    if (!result.Successful) {
        throw std::runtime_error(fmt::format("Social play did not start: {}", result.ErrorCode));
    }
    // A successful Init is not enough: the first latency reading shows that chat has had an
    // answer.
    if (!RunUntil([&] { return social->Chat()->LastLatencyReading().has_value(); })) {
        throw std::runtime_error("Chat did not connect");
    }
    return social;
}

SocialTest::SocialTest(backend::BackendOptions options) : SignedInTest(std::move(options)) {
    // Preferences that are already in the registry are kept as they are.
    if (!ServiceLocator::Preferences) {
        ServiceLocator::Preferences.Emplace();
    }
    UseEnglishTexts();
    _social = StartSocial(_me);
    ServiceLocator::Social = _social;
}

} // namespace glimmer::test
