#include "base/GameTime.h"
#include "base/localization/Loc.h"
#include "base/services/LocalNotifManager.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "monetization/adladder/AdLadderCommands.h"
#include "support/Finger.h"
#include "support/game/JourneyTest.h"
#include "ui/adladder/AdLadderDialog.h"

namespace glimmer::test {
namespace {

using namespace testing;

class AdLadderJourney : public JourneyTest {
protected:
    AdLadderJourney() { KeepFeaturesOff(); }

    static std::string TextOf(std::string_view path) { return WaitFor(path).GetComponent<TextLabel>()->Text(); }
    static int Gems() { return Player().GetCoins(GameTime::Now()); }
    static int CurrentTier() { return Player().GetAdLadderState(KnownETs::FeatureW2ELadder)->current_tier(); }
    static AdLadderDialog& Dialog() { return *WaitFor("AdLadderDialog").GetComponent<AdLadderDialog>(); }

    void OpenLadder() {
        WrapErrors(AdLadderDialog::Display(KnownETs::FeatureW2ELadder));
        RunFor(1s);
    }
};

TEST_F(AdLadderJourney, OnlyTheNextRungPaysOnceAndAFinishedLadderWaitsForItsRunToEnd) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 8}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    Start();
    RunFor(16s); // videos are offered from 15 s after the start
    const int gems = Gems();
    OpenLadder();
    // An unclaimed ladder of 5400 s shows its length in whole hours.
    EXPECT_EQ(TextOf("AdLadderDialog/timerLabel"), Loc::alize("hour_amount", {{"amount", "1"}}));
    EXPECT_NEAR(Record().flags().at("W2E_Viewed"), ToUnixSeconds(GameTime::Now()), 1);

    DoubleTapOn("AdLadderDialog/watchButton"); // the first rung is free
    RunFor(1s);
    EXPECT_EQ(Gems(), gems + 2);
    EXPECT_EQ(CurrentTier(), 1);
    EXPECT_THAT(TextOf("AdLadderDialog/timerLabel"), StartsWith("01:29:"));

    // Another rung than the next one, as a stale cell would ask, claims nothing.
    EXPECT_FALSE(Await(Dialog().BeginAdWatch(3)));
    EXPECT_FALSE(Await(Dialog().BeginAdWatch(0)));
    EXPECT_EQ(CurrentTier(), 1);

    TapOn("AdLadderDialog/watchButton"); // the second costs a video
    TapOn("ConfirmDialog/confirmButton");
    RunFor(1s);
    EXPECT_EQ(Gems(), gems + 6);
    EXPECT_EQ(CurrentTier(), 2);

    for (int rung = 2; rung < 8; ++rung) {
        const Task<bool> claim = Dialog().BeginAdWatch(rung);
        RunFor(0.5s);
        if (IsShowing("ConfirmDialog")) {
            TapOn("ConfirmDialog/confirmButton");
        }
        EXPECT_TRUE(Await(claim)) << rung;
    }
    EXPECT_EQ(CurrentTier(), 8);
    EXPECT_FALSE(Await(Dialog().BeginAdWatch(8)));
    EXPECT_FALSE(IsShowing("AdLadderDialog/watchButton"));

    PassTime(5400s);
    RunFor(1s);
    EXPECT_EQ(TextOf("AdLadderDialog/timerLabel"), Loc::alize("hour_amount", {{"amount", "1"}}));
    EXPECT_TRUE(IsShowing("AdLadderDialog/watchButton"));
}

// A rung paid for by a video is saved as it is paid: a crash a moment later finds the gems and the rung taken.
TEST_F(AdLadderJourney, ARungPaidForByAVideoOutlivesACrashAMomentAfterIt) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 8}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    Start();
    RunFor(16s); // videos are offered from 15 s after the start
    OpenLadder();
    DoubleTapOn("AdLadderDialog/watchButton"); // the first rung is free
    RunFor(1s);
    ASSERT_EQ(CurrentTier(), 1);
    const int gems = Gems();
    SaveASecondAgo();
    TapOn("AdLadderDialog/watchButton");
    TapOn("ConfirmDialog/confirmButton");
    ASSERT_TRUE(RunUntil([] { return CurrentTier() == 2; }));
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(CurrentTier(), 2);
    EXPECT_EQ(Gems(), gems + 4);
}

// Asked to draw itself again, the ladder shows a rung claimed by another path while it was open, and the run's clock.
TEST_F(AdLadderJourney, ARedrawShowsTheRungsAndTheClockAsThePlayersStateHasThem) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 8}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    Start();
    OpenLadder();
    ASSERT_EQ(TextOf("AdLadderDialog/timerLabel"), Loc::alize("hour_amount", {{"amount", "1"}}));
    const auto granted = [] {
        return std::ranges::count_if(FindAll("AdLadderDialog/grantedBackground"),
                                     [](const Ref<GameObject>& rung) { return rung->ActiveInHierarchy(); });
    };
    ASSERT_EQ(granted(), 0);

    Run(ClaimAdLadderRewardCommand::Create({.LadderEtid = KnownETs::FeatureW2ELadder}));
    ASSERT_EQ(CurrentTier(), 1);
    Dialog().Redraw();
    EXPECT_THAT(TextOf("AdLadderDialog/timerLabel"), StartsWith("01:30:"));
    EXPECT_EQ(granted(), 1);
}

TEST_F(AdLadderJourney, ARunningLadderRemindsThePlayerWhenItStartsAgain) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 8}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    Start();
    RunFor(16s); // videos are offered from 15 s after the start
    const auto reminders = [] {
        ServiceLocator::LocalNotifs->DoFullSchedule();
        int found = 0;
        for (const PendingNotification& pending : ServiceLocator::LocalNotifs->PendingNotifications()) {
            if (pending.Body == Loc::alize(LocalizationSheet::Notifications, "ad_ladder_reset")) {
                EXPECT_NEAR(pending.TimeOffsetSeconds, 5400 - 600, 5);
                ++found;
            }
        }
        return found;
    };
    EXPECT_EQ(reminders(), 0);
    OpenLadder();
    TapOn("AdLadderDialog/watchButton");
    RunFor(1s);
    PassTime(600s);
    EXPECT_EQ(reminders(), 1);
}

TEST_F(AdLadderJourney, TheBarsButtonOpensTheLadderAndCountsDownOnceItIsAllClaimed) {
    GivePlayer(R"({"flags": {"has_seen_quibbo_new_feature": 1}})");
    Start();
    EXPECT_FALSE(IsShowing("W2ELadderButton")) << "locked for a new player";
    GivePlayer(R"({"playerStats": {"gamesPlayed": 8}})");
    Relaunch();
    EXPECT_TRUE(IsShowing("W2ELadderButton/badge")) << "never opened";

    TapOn("W2ELadderButton/card");
    WaitFor("AdLadderDialog");
    for (int rung = 0; rung < 8; ++rung) {
        Run(ClaimAdLadderRewardCommand::Create({.LadderEtid = KnownETs::FeatureW2ELadder}));
    }
    TapOn("AdLadderDialog/closeButton");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("W2ELadderButton/badge"));
    EXPECT_TRUE(IsShowing("W2ELadderButton/inactiveState"));
    EXPECT_THAT(TextOf("W2ELadderButton/timeRemainingLabel"), StartsWith("01:29:"));
}

} // namespace
} // namespace glimmer::test
