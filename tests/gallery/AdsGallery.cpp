/*
 * Shows the consent form, the desktop placeholder ads with their debugger, and the dialogs that
 * take the place of ads in a started game. The first three talk to the platform layer directly,
 * the last two go through the game's ad spawners.
 */
#include "gallery/Gallery.h"

#include "base/ServiceLocator.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/ads/SpawnAds.h"
#include "platform/ads/ConsentSdk.h"
#include "platform/ads/DesktopAdMediation.h"

namespace glimmer::test {
namespace {

TEST_F(Gallery, ConsentForm) {
    ConsentSdk::Current().ShowPrivacyOptionsForm([](const auto&) {});
}

TEST_F(Gallery, PlaceholderAd) {
    AdMediationSdk& sdk = AdMediationSdk::Current();
    sdk.Load(AdFormat::Rewarded, "video");
    // Loading takes the mediation's latency, so twice that leaves the ad ready before Show.
    RunFor(2 * DesktopAdMediation::Latency);
    sdk.Show(AdFormat::Rewarded, "video");
    sdk.CreateView(AdFormat::Banner, "banner", AdViewPosition::BottomCenter);
    sdk.ShowView("banner");
}

TEST_F(Gallery, AdDebugger) {
    AdMediationSdk& sdk = AdMediationSdk::Current();
    sdk.Load(AdFormat::Rewarded, "android-rewarded");
    sdk.Load(AdFormat::Interstitial, "android-interstitial");
    RunFor(2 * DesktopAdMediation::Latency);
    sdk.ShowMediationDebugger();
}

/// What a player of the default build gets in place of a rewarded video.
TEST_F(GameGallery, RewardedVideoStandIn) {
    Start();
    // The video is not available right after the start, so spawning waits for it, up to 20
    // seconds.
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }, 20s));
    WrapErrors(SpawnRewardedVideo::Spawn({true, "Coins"}, "coins"));
    WaitFor("ConfirmDialog");
}

TEST_F(GameGallery, InterstitialStandIn) {
    Start();
    WrapErrors(SpawnInterstitial::Spawn({true, "Default_LowProgression - 15 or 1800s"}, "view", "turn"));
    WaitFor("ConfirmDialog");
}

} // namespace
} // namespace glimmer::test
