/*
 * Feeds the teaser HUD with content written as JSON and reads back what its two buttons say. Each
 * test sets the requirements of some features, lists them as basic or aspirational teasers, shows
 * the HUD and calls Init. The basic list fills the primary button and the aspirational list the
 * other one. The content, the player record and the locale are shared state that Init works from,
 * so a test that changes one of them calls Init again before it looks.
 */
#include "ui/widgets/FeatureTeaser.h"
#include "app/Registry.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "support/game/UITest.h"
#include "support/game/Widgets.h"

namespace glimmer::test {
namespace {

// Pasted into Require, it keeps a feature locked and gives no level to name, so its button reads
// "Coming soon" unless the teaser has an overrideLevelUnlock.
constexpr auto Never = R"({"unlock": [{"requirementType": "Unachieveable"}]})";

class FeatureTeasers : public UITest {
protected:
    // Doubled braces are fmt's escape for literal ones. Each list is pasted between brackets as it
    // stands, so an empty string makes an empty array.
    static void Tease(std::string_view basic, std::string_view aspirational) {
        UseContent({fmt::format(R"({{"entityTemplateId": "e_feature_teasers", "components": {{"featureTeasers":
            {{"basicFeatures": [{}], "aspirationalFeatures": [{}]}}}}}})",
                                basic, aspirational)});
    }

    // The requirements go in without quotes, so they can be an object or the bare word null, which
    // leaves the feature open.
    static void Require(std::string_view feature, std::string_view requirements) {
        UseContent({fmt::format(R"({{"entityTemplateId": "{}", "components": {{"feature": {{"requirements": {}}}}}}})",
                                feature, requirements)});
    }

    FeatureTeaserHUD& ShowHud() {
        return *ShowLayout(WithWidgets("FeatureTeaserHUD {}")).GetComponent<FeatureTeaserHUD>();
    }
};

TEST_F(FeatureTeasers, EachButtonShowsTheFirstTargetStillToComeAndWhenItOpens) {
    Require("e_feature_hint_powerup", "null");
    // Nine completed levels put the player on level 10, which is the level the button names.
    Require("e_feature_quibbo", R"({"unlock": [{"requirementType": "TotalLevelsCompletedRequirement",
        "checkType": "GreaterThanOrEqualTo", "checkAmount": 9}]})");
    Require("e_feature_daily_challenge", Never);
    (*Record().mutable_flags())[fmt::format("UXScript_{}", Etid("e_ftue_tiles_tab"))] = 1;
    // The first entry of each list is already reached: the hint feature has no requirements and
    // the tiles tab has its UXScript flag set. Each button therefore moves on to the second entry.
    Tease(
        R"({"featureEtid": "e_feature_hint_powerup"}, {"featureEtid": "e_feature_quibbo"})",
        R"({"featureEtid": "e_ftue_tiles_tab"}, {"featureEtid": "e_feature_daily_challenge", "overrideLevelUnlock": 1200})");
    FeatureTeaserHUD& hud = ShowHud();
    hud.Init(true);

    EXPECT_EQ(VisibleText(*Find("primaryButton")), "Quibbo\nOpens at level 10\n");
    EXPECT_EQ(VisibleText(*Find("aspirationButton")), "Daily challenge\nOpens at level 1,200\n");

    Require("e_feature_daily_challenge", "null");
    hud.Init(true);
    EXPECT_TRUE(hud.IsPrimaryShown());
    EXPECT_FALSE(hud.IsAspirationShown()) << "nothing of its list is still to come";
}

TEST_F(FeatureTeasers, WithoutALevelItIsSoonAndWithoutTeasersNothingShows) {
    Require("e_feature_quibbo", Never);
    Tease(R"({"featureEtid": "e_feature_quibbo"})", "");
    FeatureTeaserHUD& hud = ShowHud();
    hud.Init(true);
    EXPECT_EQ(VisibleText(*Find("primaryButton")), "Quibbo\nComing soon\n");

    // The primary button was showing after the earlier Init, so this also checks that a null
    // component hides it again.
    UseContent({R"({"entityTemplateId": "e_feature_teasers", "components": {"featureTeasers": null}})"});
    hud.Init(true);
    EXPECT_FALSE(hud.IsPrimaryShown() || hud.IsAspirationShown());
}

TEST_F(FeatureTeasers, AFeatureThatOpensByGamesCountsTheGamesToGo) {
    Require("e_feature_quibbo", R"({"unlock": [{"requirementType": "GamesCompletedRequirement",
        "checkType": "GreaterThanOrEqualTo", "checkAmount": 5}]})");
    // GreaterThan 3 is met by the fourth game, so three played leave one to go.
    // GreaterThanOrEqualTo 5 leaves 5 - 3 = 2.
    Require("e_feature_daily_challenge", R"({"unlock": [{"requirementType": "GamesCompletedRequirement",
        "checkType": "GreaterThan", "checkAmount": 3}]})");
    Tease(R"({"featureEtid": "e_feature_quibbo"})", R"({"featureEtid": "e_feature_daily_challenge"})");
    Record().mutable_player_stats()->set_games_played(3);
    FeatureTeaserHUD& hud = ShowHud();
    hud.Init(true);
    EXPECT_EQ(VisibleText(*Find("primaryButton")), "Quibbo\n2 games to go\n");
    EXPECT_EQ(VisibleText(*Find("aspirationButton")), "Daily challenge\n1 game to go\n");
}

// Hints come only in American English, so a player of another language is promised the next feature instead.
TEST_F(FeatureTeasers, AFeatureThatNeverOpensInThePlayersLanguageIsPassedOver) {
    Registry::InstallFeatures();
    Require("e_feature_hint_powerup", Never);
    Require("e_feature_quibbo", Never);
    Tease(R"({"featureEtid": "e_feature_hint_powerup"}, {"featureEtid": "e_feature_quibbo"})", "");
    FeatureTeaserHUD& hud = ShowHud();
    // Both features are locked throughout, so the locale alone decides whether the first entry
    // holds the button or gives way to Quibbo.
    for (const auto& [locale, teasesQuibbo] : {std::pair{"en-US", false}, {"fr", true}, {"de", true}}) {
        ServiceLocator::Preferences->SetLocale(locale);
        hud.Init(true);
        EXPECT_EQ(VisibleText(*Find("primaryButton")).starts_with("Quibbo"), teasesQuibbo) << locale;
    }
}

TEST_F(FeatureTeasers, FadingInTheSecondButtonFollowsTheFirst) {
    Require("e_feature_quibbo", Never);
    Require("e_feature_daily_challenge", Never);
    Tease(R"({"featureEtid": "e_feature_quibbo"})", R"({"featureEtid": "e_feature_daily_challenge"})");
    FeatureTeaserHUD& hud = ShowHud();
    hud.Init(false);
    EXPECT_FALSE(IsShowing("primaryButton"));

    const auto buttons = hud.GetComponentsInChildren<FeatureTeaserButton>();
    ASSERT_EQ(buttons.size(), 2U);
    // At 1.3 s the first button is opaque and the second has not begun; by 1.8 s the second is
    // opaque too and the task is done.
    const Task<> fading = hud.FadeIn(1);
    RunFor(1.3s);
    EXPECT_EQ(buttons[0]->Alpha(), 1);
    EXPECT_EQ(buttons[1]->Alpha(), 0);
    RunFor(0.5s);
    EXPECT_TRUE(fading.IsCompleted());
    EXPECT_EQ(buttons[1]->Alpha(), 1);
}

} // namespace
} // namespace glimmer::test
