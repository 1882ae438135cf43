/*
 * Puts the global services in place that the ad manager is tested with, and starts them on demand.
 * The constructor takes the ad settings from the project's discovery file, and `StartAds`
 * initialises compliance before the ads. Remote values can be set between the two.
 */
#include "support/game/AdTest.h"

#include "base/GameState.h"
#include "base/ProductConfiguration.h"
#include "base/UserAccount.h"
#include "base/analytics/AnalyticsManager.h"
#include "base/configuration/RemoteConfigurationManager.h"
#include "common/GameFile.h"
#include "engine/core/Paths.h"
#include "monetization/consent/ComplianceManager.h"
#include "support/game/Videos.h"

namespace glimmer::test {

AdTest::AdTest() {
    const Json discovery = ParseJson(GameFile::ReadAllText(Paths::ProjectFolder() / "config/discovery.json"));
    GameState::ProductConfiguration.Emplace().AdsPlatformConfigPayload = ToJsonText(discovery.at("AdsPlatform"));
    GameState::GameAccount.Emplace().GameAccountId = PlayerId;
    ServiceLocator::Compliance.Emplace();
    ServiceLocator::RemoteConfiguration.Emplace();
    ServiceLocator::Analytics.Emplace();
    UseTheMediationsAds();
}

void AdTest::StartAds() {
    Await(ServiceLocator::Compliance->Init());
    // A failed assertion returns from this function only, and the calling test runs on.
    ASSERT_TRUE(Await(Ads().Init()));
    LetSdkAnswer();
}

void AdTest::SetRemote(const std::string& key, const std::string& value) {
    ServiceLocator::RemoteConfiguration->OverrideValue(key, value);
}

// Repeats count, so a unit loaded twice gives 2.
int AdTest::LoadsOf(const std::string& adUnitId) {
    return static_cast<int>(std::ranges::count(Sdk().Loads, adUnitId));
}

} // namespace glimmer::test
