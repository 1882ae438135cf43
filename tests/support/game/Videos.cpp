#include "support/game/Videos.h"

#include "base/Environment.h"
#include "base/ServiceLocator.h"
#include "monetization/ads/AdMediationManager.h"
#include "platform/ads/DesktopAdMediation.h"
#include "support/Finger.h"
#include "support/Stepping.h"

#include <gtest/gtest.h>

namespace glimmer::test {

void UseTheMediationsAds() {
    while (Environment::Current->DoSimulatedAds()) {
        Environment::Current->ToggleAdTestModeOverride();
    }
}

void TakeTheVideosBack() {
    StandIn<DesktopAdMediation>().TakeBackReadyAds();
}

void TakeTheVideoOnceItComes() {
    ASSERT_FALSE(ServiceLocator::Ads->IsRewardedVideoAvailable()) << "videos are offered from 15 s after the start";
    EXPECT_FALSE(IsShowing("swapVideoButton"));
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }));
    RunFor(0.5s);
    ASSERT_TRUE(IsShowing("swapVideoButton"));
    TapOn("swapVideoButton");
    TapOn("ConfirmDialog/confirmButton");
}

} // namespace glimmer::test
