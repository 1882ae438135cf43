#include "content/KnownETs.h"
#include "platform/StandIn.h"
#include "platform/ads/DesktopAdMediation.h"
#include "support/Finger.h"
#include "support/game/StatsRecorder.h"
#include "support/game/UITest.h"
#include "ui/interstitials/InterstitialPlanner.h"

namespace glimmer::test {
namespace {

class TrackingPrompt : public UITest {
protected:
    /// The planner's tracking prompt, and the player's answer to its own question before the phone's.
    bool AnswerSoftPrompt(const char* button) {
        const Task<bool> asked = InterstitialPlanner::Display(
            {.AdPrompt = {true, "test"}, .Context = "lobby_auto_pop", .EntityTemplateId = KnownETs::FeatureATT},
            /*record=*/true);
        WaitFor("ATTSoftPromptDialog");
        TapOn(fmt::format("ATTSoftPromptDialog/{}", button));
        EXPECT_TRUE(TookError("Begin display att"));
        return Await(asked);
    }

    static std::optional<bool> AdvertiserTracking() { return StandIn<DesktopAdMediation>().AdvertiserTracking; }

    StatsRecorder _stats;
};

TEST_F(TrackingPrompt, ADeclineSwitchesTheAdNetworksTrackingOffAndOnlyThePhonesPermissionSwitchesItOn) {
    EXPECT_FALSE(AnswerSoftPrompt("cancelButton"));
    EXPECT_EQ(AdvertiserTracking(), false);
    EXPECT_EQ(_stats.Of(StatsAction::att_prompt_soft_cancel).size(), 1u);

    // The player agrees, but this phone never grants the permission to track: the network stays switched off.
    EXPECT_TRUE(AnswerSoftPrompt("confirmButton"));
    EXPECT_EQ(AdvertiserTracking(), false);
    EXPECT_EQ(_stats.Of(StatsAction::att_prompt_soft_accept).size(), 1u);
    ASSERT_EQ(_stats.Of(StatsAction::att_result).size(), 1u);
    EXPECT_EQ(_stats.Of(StatsAction::att_result)[0].at(StatsProp::accepted), StatValue(false));
}

} // namespace
} // namespace glimmer::test
