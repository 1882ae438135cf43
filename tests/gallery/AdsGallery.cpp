#include "gallery/Gallery.h"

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
    RunFor(2 * DesktopAdMediation::Latency);
    sdk.Show(AdFormat::Rewarded, "video");
    sdk.CreateView(AdFormat::Banner, "banner", AdViewPosition::BottomCenter);
    sdk.ShowView("banner");
}

} // namespace
} // namespace glimmer::test
