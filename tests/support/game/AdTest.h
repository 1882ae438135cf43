#pragma once

#include "base/ServiceLocator.h"
#include "monetization/ads/AdMediationManager.h"
#include "platform/ads/DesktopAdMediation.h"
#include "support/game/UITest.h"

namespace glimmer::test {

/// The ad manager on the SDKs' stand-ins, with real ads in place of simulated ones. Arrange, then call `StartAds`.
class AdTest : public UITest {
protected:
    // The ad units of the development deployment.
    static inline const std::string Rewarded = "android-rewarded";
    static inline const std::string HighRewarded = "android-rewarded-high";
    static inline const std::string Interstitial = "android-interstitial";
    static inline const std::string HighInterstitial = "android-interstitial-high";
    static inline const std::string Banner = "android-banner";

    AdTest();

    /// Runs until the first loads have been answered. The high-CPM ones follow `Ads().OnPlayerExperimentsLoaded()`.
    static void StartAds();
    static void LetSdkAnswer() { RunFor(3 * DesktopAdMediation::Latency); }
    static void SetRemote(const std::string& key, const std::string& value);
    static int LoadsOf(const std::string& adUnitId);

    static AdMediationManager& Ads() { return *ServiceLocator::Ads; }
    static DesktopAdMediation& Sdk() { return StandIn<DesktopAdMediation>(); }
};

} // namespace glimmer::test
