#include "content/KnownETs.h"
#include "support/Finger.h"
#include "support/game/UITest.h"
#include "ui/dialogs/prompts/AnnouncementDialogs.h"

namespace glimmer::test {
namespace {

using AnnouncementDialogs = UITest;

// A feature is new to a player who installed the game at or after its release, and merely unlocked for one who had
// the game before it came.
TEST_F(AnnouncementDialogs, AFeatureIsNewOnlyToAPlayerWhoInstalledAtOrAfterItsRelease) {
    constexpr int64_t Release = 1'767'225'600;
    UseContent({fmt::format(
        R"({{"entityTemplateId": "e_feature_daily_challenge", "components": {{"feature": {{"releaseTimestamp": {}}}}}}})",
        Release)});
    game::FeatureUnlockedPrompt prompt;
    prompt.mutable_dialog_asset()->set_path("UI/DailyChallenge/DailyChallengeNewFeatureDialog");
    for (const auto& [installed, look] :
         {std::pair{Release - 1, "unlocked"}, {Release, "new"}, {Release + 86'400, "new"}}) {
        Record().mutable_install_date()->set_seconds(installed);
        FeatureUnlockedDialog::Display(KnownETs::FeatureDailyChallenge, prompt);
        EXPECT_EQ(WaitFor("DailyChallengeNewFeatureDialog/stateSwitch").Get<std::string>("current"), look)
            << "installed at " << installed;
        TapOn("DailyChallengeNewFeatureDialog/okButton");
        ASSERT_TRUE(RunUntil([] { return !IsShowing("DailyChallengeNewFeatureDialog"); }));
    }
}

} // namespace
} // namespace glimmer::test
