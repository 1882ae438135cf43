/*
 * Drives the winter season's widget and dialogs through the real achievements manager, at a fixed
 * date inside the season. A test writes the player's tier and score straight into the record,
 * shows a widget, and reads back the chests and the progress label as text. Claims start from the
 * widget and run as tasks, so a test waits for the dialog a claim opens and then compares the
 * coins with those counted before. The widget takes its state from the record in Setup, so
 * progress must be set before the widget is shown or set up again.
 */
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "engine/ui/StateSwitch.h"
#include "meta/seasonal/SeasonalAchievementsManager.h"
#include "support/game/Achievements.h"
#include "support/game/Rewards.h"
#include "support/game/UITest.h"
#include "ui/seasonal/SeasonalAchievementDialogs.h"
#include "ui/seasonal/SeasonalAchievementViews.h"

namespace glimmer {
namespace {

using testing::ElementsAre;

// The same id is written out in the content JSON of the test with four tiers, so the two must
// change together.
constexpr int Winter = 611001;

/// 5 January, while last December's Winter Glow (3, 5 and 7 snowflakes for 10, 25 and 60 gems) runs.
class SeasonalViewsTest : public test::UITest {
protected:
    // The order matters: the gates are on and the clock stands in the season before the manager is
    // made, so Init runs with both in place.
    SeasonalViewsTest() {
        UseContent(
            {test::FeatureGate("e_feature_seasonal_achievements", true), test::FeatureGate("e_seasonal_winter", true)});
        PassTime(Seconds((DateTime::Utc(2027, 1, 5, 10) - Now()).TotalSeconds()));
        ServiceLocator::SeasonalAchievements.Emplace().Init();
        test::ReadyAchievements();
    }

    static void SetProgress(int tierIndex, int score) {
        // The index operator adds a state if the player has none yet. The score counts within the
        // current tier, not from the start of the season: tier 1 with score 4 means 3 + 4 = 7
        // snowflakes in all.
        auto& progress = (*Record().mutable_achievement_states())[Winter];
        progress.set_tier_index(tierIndex);
        progress.set_score(score);
    }

    static SeasonalAchievementUI& ShowWidget() {
        auto& widget = test::AddOverlay<SeasonalAchievementUI>("UI/Seasonal/SeasonalListWidget");
        widget.CenterInParent();
        widget.SetSize({1008, 340});
        widget.Setup();
        return widget;
    }

    /// Each chest that shows, in order: its state, its goal and its reward.
    static std::vector<std::string> Chests(const SeasonalAchievementUI& widget) {
        // Hidden chests are skipped, so the length of the result is the number of chests in sight.
        // A chest without a reward text leaves a trailing blank, as in "complete 24 ".
        std::vector<std::string> shown;
        for (const Ref<SeasonalRewardInfo>& info : widget.GetComponentsInChildren<SeasonalRewardInfo>()) {
            if (info->Container->ActiveSelf()) {
                shown.push_back(fmt::format("{} {} {}", info->StateSwitch->State(), info->GoalAmtLabels[0]->Text(),
                                            info->XpAmtLabels[0]->Text()));
            }
        }
        return shown;
    }

    // Looks the label up by name and not within a given widget, so only one widget should exist
    // when this is called.
    static std::string Progress() { return test::Find("progressLabel")->GetComponent<TextLabel>()->Text(); }
};

TEST_F(SeasonalViewsTest, EachChestShowsItsTierAndTheBarCountsFromTheFirst) {
    struct Case {
        int TierIndex, Score;
        std::vector<std::string> Chests;
        std::string Progress;
    };
    // Goals on the chests are running totals of the tiers: 3, 3 + 5 = 8 and 8 + 7 = 15. Tier index
    // 3 is one past the last tier and stands for a finished season.
    for (const auto& [tierIndex, score, chests, progress] : std::vector<Case>{
             {0, 0, {"default 3 ×10", "default 8 ×25", "default 15 ×60"}, "0/15"},
             {0, 3, {"claim 3 ×10", "default 8 ×25", "default 15 ×60"}, "3/15"},
             {1, 4, {"complete 3 ×10", "default 8 ×25", "default 15 ×60"}, "7/15"},
             {1, 5, {"complete 3 ×10", "claim 8 ×25", "default 15 ×60"}, "8/15"},
             {3, 0, {"complete 3 ×10", "complete 8 ×25", "complete 15 ×60"}, "15/15"},
         }) {
        SCOPED_TRACE(fmt::format("tier {} score {}", tierIndex, score));
        SetProgress(tierIndex, score);
        SeasonalAchievementUI& widget = ShowWidget();
        EXPECT_EQ(Chests(widget), chests);
        EXPECT_EQ(Progress(), progress);
        // The remainder keeps the finished season's index 3 inside the list: it reads chest 0,
        // which is "complete", so no claimable chest is expected.
        EXPECT_EQ(widget.ClaimableRewardInfo() != nullptr, chests[tierIndex % 3].starts_with("claim"));
        // Destroyed at once and not at the end of a frame, so that the next case finds only its
        // own progress label.
        widget.GameObject::DestroyImmediate();
    }
}

TEST_F(SeasonalViewsTest, ASeasonOfMoreTiersThanChestsShowsTheCurrentOneInTheFirstChest) {
    UseContent({R"({"entityTemplateId": 611001, "components": {"achievement": {"tiers": [
                    {"goals": [{"score": 3, "rewards": [{"grantType": "ResourceGrant", "grantSubjectId": 92653, "grantAmount": 10}]}]},
                    {"goals": [{"score": 5, "rewards": [
                      {"grantType": "ResourceGrant", "grantSubjectId": 92653, "grantAmount": 99,
                       "requirements": [{"requirementType": "FlagRequirement", "checkSubject": "vip", "checkType": "GreaterThan", "checkAmount": 0}]},
                      {"grantType": "ResourceGrant", "grantSubjectId": 92653, "grantAmount": 25}]}]},
                    {"goals": [{"score": 7}]}, {"goals": [{"score": 9}]}]}}})"});
    // Tier 1 is the one with goal 5, and 3 + 5 = 8. Its first reward, 99, asks for a vip flag
    // above 0 that this player lacks, so the 25 shows. The bar ends at the current tier's total,
    // not at the season's 24.
    SetProgress(1, 5);
    SeasonalAchievementUI& widget = ShowWidget();
    // Of the rewards of a goal, the first that the player may have.
    EXPECT_THAT(Chests(widget), ElementsAre("claim 8 ×25"));
    EXPECT_EQ(Progress(), "8/8");

    // Index 4 is past the last of the four tiers. The single chest then stays on the last one,
    // with 3 + 5 + 7 + 9 = 24 as its goal and no reward text, because that tier has none.
    SetProgress(4, 0);
    widget.Setup();
    EXPECT_THAT(Chests(widget), ElementsAre("complete 24 "));
}

TEST_F(SeasonalViewsTest, UnderTheGemsVariantTheGemsShowAndAClaimIsCelebratedAsAPurchase) {
    SetVariant("seasonal_achievements", SeasonalAchievementsManager::GemsVariant);
    SetProgress(0, 3);
    SeasonalAchievementUI& widget = ShowWidget();
    const auto infos = widget.GetComponentsInChildren<SeasonalRewardInfo>();
    std::vector<bool> shown;
    for (const Ref<SeasonalRewardInfo>& info : infos) {
        shown.push_back(info->Container->ActiveSelf());
    }
    // The widget holds two sets of three chests, and the search returns hidden ones too. This
    // variant turns the first set off and the second on.
    EXPECT_THAT(shown, ElementsAre(false, false, false, true, true, true));

    const int gems = Player().GetCoins(Now());
    WrapErrors(widget.BeginClaim());
    test::WaitFor("IAPCelebrationDialog");
    EXPECT_FALSE(test::IsShowing("ChestOverlayDialog"));
    // The gems are already paid while the celebration is still open.
    EXPECT_EQ(Player().GetCoins(Now()), gems + 10);
}

TEST_F(SeasonalViewsTest, OneClaimRunsAtATimeAndTheNextMayFollowOnceItEnds) {
    SetVariant("seasonal_achievements", SeasonalAchievementsManager::GemsVariant);
    // A score of 8 in tier 0 covers two tiers: 3 for the first, and the 5 left over fill the
    // second exactly. That makes two claims possible without new progress.
    SetProgress(0, 8);
    SeasonalAchievementUI& widget = ShowWidget();
    const int gems = Player().GetCoins(Now());
    WrapErrors(widget.BeginClaim());
    test::WaitFor("IAPCelebrationDialog");
    // A second tap while the first chest is celebrated opens nothing more.
    WrapErrors(widget.BeginClaim());
    EXPECT_EQ(Player().GetCoins(Now()), gems + 10);
    test::TapOn("IAPCelebrationDialog/clickCatch");
    // The first claim lasts as long as its celebration, so the next one is started only after the
    // dialog has gone.
    ASSERT_TRUE(test::RunUntil([] { return !test::IsShowing("IAPCelebrationDialog"); }));

    WrapErrors(widget.BeginClaim());
    test::WaitFor("IAPCelebrationDialog");
    // Both chests together: 10 + 25 = 35.
    EXPECT_EQ(Player().GetCoins(Now()), gems + 35);
    EXPECT_EQ(AchievementsManager::GetAchievementState(Winter).tier_index(), 2);
}

// At the end of a match the widget stays as the claim left it: the chest just opened reads complete, and the next
// waits for its own goal.
TEST_F(SeasonalViewsTest, AtTheEndOfAMatchTheChestJustOpenedReadsComplete) {
    SetProgress(1, 5);
    auto& widget = test::AddOverlay<SeasonalAchievementUI>("UI/Seasonal/SeasonalMatchEndWidget");
    widget.Setup();
    ASSERT_EQ(Chests(widget)[1], "claim 8 ×25");
    const int gems = Player().GetCoins(Now());

    WrapErrors(widget.BeginMatchEndClaim());
    test::WaitFor("ChestOverlayDialog");
    // Each pass taps at most one button, the first in sight, then gives the dialog half a second
    // to move on. Which button shows depends on the step the dialog has reached, so it is looked
    // up afresh every time.
    ASSERT_TRUE(test::RunUntil([] {
        for (const char* button : {"ChestOverlayDialog/openButton", "ChestOverlayDialog/tapToContinueButton",
                                   "ChestOverlayDialog/collectButton"}) {
            if (test::IsShowing(button)) {
                test::TapOn(button);
                break;
            }
        }
        test::RunFor(0.5s);
        return !test::IsShowing("ChestOverlayDialog");
    }));
    EXPECT_EQ(Player().GetCoins(Now()), gems + 25);
    EXPECT_THAT(Chests(widget), ElementsAre("complete 3 ×10", "complete 8 ×25", "default 15 ×60"));
}

TEST_F(SeasonalViewsTest, AClaimThatFindsNothingToOpenPaysNothingAndTheCarouselShowsTheTruthAgain) {
    // One snowflake short of the first goal of 3.
    SetProgress(0, 2);
    SeasonalAchievementUI& widget = ShowWidget();
    const int gems = Player().GetCoins(Now());
    // Both taps ask the season at the tap, so neither sends a claim that the season would refuse.
    test::Await(widget.BeginClaim());
    // The absence of this error shows that the widget stopped by itself, before a claim reached
    // the refusal.
    EXPECT_FALSE(TookError("The tier is not claimable"));
    EXPECT_FALSE(test::IsShowing("ChestOverlayDialog"));
    EXPECT_EQ(Player().GetCoins(Now()), gems);
    EXPECT_EQ(Chests(widget)[0], "default 3 ×10");

    test::Await(widget.BeginCarouselClaim());
    EXPECT_FALSE(TookError("The tier is not claimable"));
    EXPECT_EQ(Player().GetCoins(Now()), gems);
    EXPECT_EQ(Chests(widget)[0], "default 3 ×10");
}

TEST_F(SeasonalViewsTest, TheAnnouncementComesOnceAYearAndTheReminderEveryFourHoursAfterIt) {
    SetVariant("seasonal_achievements", SeasonalAchievementsManager::ReminderVariant);
    // The variant alone is not enough: no reminder is due until the announcement has been shown.
    EXPECT_FALSE(SeasonalAchievementReminderDialog::ShouldDisplay());
    ASSERT_TRUE(SeasonalAchievementStartingDialog::ShouldDisplay());
    WrapErrors(SeasonalAchievementStartingDialog::Display());
    test::WaitFor("SeasonalStartingDialog");
    // The flag keeps the year in which the season began, 2026, though the clock reads January
    // 2027. The new year therefore does not bring the announcement back.
    EXPECT_EQ(Player().GetFlag("e_seasonal_winter_year"), 2026);
    EXPECT_FALSE(SeasonalAchievementStartingDialog::ShouldDisplay());
    test::TapOn("SeasonalStartingDialog/closeButton");

    // Shown at 10:00, it is due again at 14:00 and not before.
    PassTime(Seconds(4 * 3600 - 1));
    EXPECT_FALSE(SeasonalAchievementReminderDialog::ShouldDisplay());
    PassTime(1s);
    ASSERT_TRUE(SeasonalAchievementReminderDialog::ShouldDisplay());
    WrapErrors(SeasonalAchievementReminderDialog::Display());
    test::WaitFor("SeasonalReminderDialog");
    // Showing the reminder starts the four hours anew.
    EXPECT_FALSE(SeasonalAchievementReminderDialog::ShouldDisplay());

    // Without the reminder variant it never comes.
    PassTime(Seconds(5 * 3600));
    // Five hours have passed, more than the four needed, so only the variant can hold the reminder
    // back here.
    SetVariant("seasonal_achievements", 0);
    EXPECT_FALSE(SeasonalAchievementReminderDialog::ShouldDisplay());
}

} // namespace
} // namespace glimmer
