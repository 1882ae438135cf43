#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "content/KnownETs.h"
#include "content/rewards/Grants.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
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

// The chest that a rank won names the rank as an English ordinal for an English player and as the plain number for
// another, under the look of its event, and the dialog leaves once the chest is collected.
TEST_F(AnnouncementDialogs, AnEventsChestNamesItsRankUnderTheLookOfItsEvent) {
    const std::vector<game::Grant> grants{MakeResourceGrant(KnownETs::Coins, 5)};
    for (const auto& [locale, rank] : {std::pair{"en-US", "1st"}, {"fr", "1"}}) {
        ServiceLocator::Preferences->SetLocale(locale);
        const Task<bool> shown = EventChestOverlayDialog::Display("gold", grants, 1, "weekly_leaderboard");
        EXPECT_EQ(WaitFor("EventChestOverlayDialog/rankLabel").GetComponent<TextLabel>()->Text(),
                  Loc::alize("event_reward_claim", {{"rank", rank}}))
            << locale;
        EXPECT_EQ(Find("EventChestOverlayDialog/eventTypeSwitch")->GetComponent<StateSwitch>()->State(),
                  "weekly_leaderboard");
        TapOn(WaitFor("EventChestOverlayDialog/collectButton"));
        EXPECT_TRUE(Await(shown));
    }
    ServiceLocator::Preferences->SetLocale("en-US");
}

} // namespace
} // namespace glimmer::test
