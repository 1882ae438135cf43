#include "support/game/Videos.h"

#include "base/Environment.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "engine/scene/GameObject.h"
#include "monetization/ads/AdMediationManager.h"
#include "platform/ads/DesktopAdMediation.h"
#include "support/Finger.h"
#include "support/Stepping.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace glimmer::test {

void UseTheMediationsAds() {
    // Toggles until the environment reports no simulated ads, so a call when they are already off
    // changes nothing.
    while (Environment::Current->DoSimulatedAds()) {
        Environment::Current->ToggleAdTestModeOverride();
    }
}

void TakeTheVideosBack() {
    StandIn<DesktopAdMediation>().TakeBackReadyAds();
}

void EndTheVideoPressingBackAsItPays() {
    DesktopAdMediation& sdk = StandIn<DesktopAdMediation>();
    ASSERT_FALSE(sdk.Shows.empty());
    // A copy, which stays good if the callbacks below lead to another show.
    const std::string shown = sdk.Shows.back();
    AdCallbacks& video = sdk.Callbacks(AdFormat::Rewarded);
    // No frame runs between the two callbacks, so the reward arrives before the game has stepped
    // on from the closing.
    video.Hidden.Raise(shown, sdk.Describe(shown));
    video.RewardReceived.Raise(shown, sdk.Describe(shown));
    PressBack();
    PressBack();
}

void TakeTheVideoOnceItComes() {
    ASSERT_FALSE(ServiceLocator::Ads->IsRewardedVideoAvailable()) << "videos are offered from 15 s after the start";
    EXPECT_FALSE(IsShowing("swapVideoButton"));
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }));
    // Gives the screen time to show its button after the video has become available.
    RunFor(0.5s);
    ASSERT_TRUE(IsShowing("swapVideoButton"));
    TapOn("swapVideoButton");
    TapOn("ConfirmDialog/confirmButton");
}

void TapBeforeAnyVideo(GameObject& button) {
    ASSERT_FALSE(ServiceLocator::Ads->IsRewardedVideoAvailable()) << "videos are offered from 15 s after the start";
    TapOn(button);
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), testing::HasSubstr(Loc::alize("rv_not_available_body")));
    EXPECT_FALSE(IsShowing("ConfirmDialog")) << "no video's stand-in opened";
    TapOn("AlertDialog/okButton");
    // Long enough for a second alert to turn up, if one were to follow the first.
    RunFor(1s);
    EXPECT_FALSE(IsShowing("AlertDialog")) << "the player is told once";
    EXPECT_TRUE(button.ActiveInHierarchy());
}

} // namespace glimmer::test
