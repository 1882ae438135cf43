#include "commands/account/FlagCommands.h"
#include "support/game/JourneyTest.h"

#include "app/MainGame.h"
#include "base/analytics/Attribution.h"
#include "engine/audio/Audio.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/ads/SpawnAds.h"
#include "platform/ads/AttributionSdk.h"
#include "platform/ads/ConsentSdk.h"
#include "platform/ads/DesktopAdMediation.h"
#include "support/game/Duels.h"
#include "support/game/GameScreen.h"
#include "support/game/Videos.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/game/GameScreenView.h"
#include "ui/shop/ShopDialog.h"

namespace glimmer::test {
namespace {

class Advertising : public JourneyTest {
protected:
    Advertising() { KeepFeaturesOff(); }

    static DesktopAdMediation& Sdk() { return StandIn<DesktopAdMediation>(); }
    static Task<VideoAdDisplayResult> SpawnVideo() { return SpawnRewardedVideo::Spawn({true, "For a swap"}, "swap"); }

    static void UseRealAds() {
        UseTheMediationsAds();
        ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsHighCPMRewardedAdReady(); }));
    }
};

TEST_F(Advertising, ByDefaultNothingCoversTheGameAndAVideoIsADialog) {
    Start();
    EXPECT_TRUE(ServiceLocator::Ads->Frequency().RunTimeFrequencyEnabled());
    Suspend(5min);
    RunFor(1s);
    EXPECT_TRUE(Sdk().Views.empty());
    EXPECT_TRUE(Sdk().Shows.empty());

    ASSERT_TRUE(ServiceLocator::Ads->IsRewardedVideoAvailable());
    const auto video = SpawnVideo();
    TapOn("ConfirmDialog/confirmButton");
    EXPECT_TRUE(Await(video).ShouldReward);
    EXPECT_EQ(Record().player_history().rvs_seen(), 1);
}

TEST_F(Advertising, ConsentComesBeforeAnyAdAndIsAskedOnce) {
    StandIn<DesktopConsent>().IsRegulated = true;
    Launch();
    WaitFor("PlaceholderForm");
    Jump(45s);
    RunFrames(5);
    EXPECT_FALSE(Sdk().Options);
    TapOn("PlaceholderForm/acceptButton");
    WaitUntilLoaded();
    EXPECT_FALSE(Sdk().Loads.empty());

    Relaunch();
    EXPECT_FALSE(IsShowing("PlaceholderForm"));
}

TEST_F(Advertising, AnAppOpenAdAfterALongEnoughAbsenceReturnsToTheGame) {
    SetVariant("app_open_ads", 1);
    Start();
    Suspend(1min);
    RunFor(1s);
    EXPECT_TRUE(Sdk().Shows.empty());

    Suspend(5min);
    WaitFor("PlaceholderForm");
    EXPECT_TRUE(IsShowing("adLoadingText"));
    TapOn("PlaceholderForm/declineButton");
    EXPECT_TRUE(RunUntil([] { return !IsShowing("adLoadingText"); }, 2s));
    EXPECT_EQ(_stats.Of(StatsAction::app_open_ad_impression_ecpm).size(), 1u);
    EXPECT_EQ(_stats.Of(StatsAction::application_start).size(), 1u);
}

TEST_F(Advertising, ARestartInTheMiddleOfAnAdPaysNothingAndLeavesAdsWorking) {
    Start();
    UseRealAds();
    const auto interrupted = SpawnVideo();
    WaitFor("PlaceholderForm");
    MainGame::Instance->Restart();
    // The ad's flow ends with the old run: whoever waited for it hears that it was cancelled, and nothing is paid.
    EXPECT_THROW(Await(interrupted), CancelledError);
    WaitUntilLoaded();
    EXPECT_FALSE(Audio::IsMuted());

    UseRealAds();
    const auto video = SpawnVideo();
    TapOn("PlaceholderForm/acceptButton");
    EXPECT_TRUE(Await(video).ShouldReward);
    EXPECT_TRUE(TookError("Rewarded video c"));
    EXPECT_EQ(StandIn<DesktopAttribution>().AdRevenues.size(), 1u);
}

// A first video and the half dollar of revenue that it reaches are reported once: the count of videos, the marks and
// the revenue are saved before the reports leave, so that a crash a moment later does not have the next video reach
// them, and report them, again.
TEST_F(Advertising, TheFirstVideoAndItsHalfDollarAreReportedOnceThoughACrashFollows) {
    const auto sent = [](std::string_view token) {
        return std::ranges::count(StandIn<DesktopAttribution>().Events, token, &AttributionSdk::Event::Token);
    };
    const auto watch = [] {
        UseRealAds();
        for (const std::string& unit : Sdk().Loads) {
            Sdk().Revenues[unit] = 0.3;
        }
        const auto video = SpawnVideo();
        WaitFor("PlaceholderForm");
        TapOn("PlaceholderForm/acceptButton");
        ASSERT_TRUE(Await(video).ShouldReward);
    };
    Start();
    SaveASecondAgo();
    watch();
    ASSERT_EQ(sent("1p429e"), 1) << "The first video";
    watch();
    ASSERT_TRUE(RunUntil([&] { return !_stats.Of(StatsAction::ad_rev_50_cents_unique).empty(); }, 5s));
    KillAMillisecondLater();

    Start();
    EXPECT_DOUBLE_EQ(Record().lifetime_ads_rev_dollars(), 0.6);
    EXPECT_EQ(Player().GetCounterValue("adjust_rvs_logged"), 2);
    watch();
    watch();
    EXPECT_EQ(sent("1p429e"), 1);
    EXPECT_EQ(_stats.Of(StatsAction::ad_rev_50_cents_unique).size(), 1u);
    EXPECT_EQ(_stats.Of(StatsAction::ad_rev_milestone).size(), 2u) << "At 0.50 and 1.00, each once";
    EXPECT_TRUE(TookError("Rewarded video c"));
}

// The back key closes a video as its close button does, unpaid, and reaches nothing of the game screen under it.
TEST_F(Advertising, TheBackKeyClosesAVideoUnpaidAndLeavesTheScreenUnderIt) {
    Start();
    SkipFirstTimeMatches();
    ShowNewBotDuel();
    ASSERT_TRUE(WaitForOpenTurn());
    UseRealAds();
    const auto video = SpawnVideo();
    WaitFor("PlaceholderForm");
    PressBack();
    EXPECT_FALSE(Await(video).ShouldReward);
    RunFor(1s);
    EXPECT_FALSE(IsShowing("PlaceholderForm"));
    EXPECT_TRUE(IsShowing("GameScreenView"));
    EXPECT_FALSE(IsShowing("GameSettingsOverlay"));
    EXPECT_FALSE(IsShowing("LobbyScreenView"));
    EXPECT_TRUE(TookError("Rewarded video closed"));
    EXPECT_TRUE(TookError("Failed to complete ad - likely user closed out"));
}

// What attribution hears once of videos and of ad revenue is kept before it is sent: a crash a moment after the first
// video, which is also the fortieth counted and brings the first half-dollar, does not have the next video send the
// same again.
TEST_F(Advertising, OnceOnlyReportsOfAVideoOutliveACrashAMomentAfterIt) {
    GivePlayer(R"({"counters": {"adjust_rvs_logged": 39}})");
    const auto sent = [](std::string_view token) {
        return std::ranges::count(StandIn<DesktopAttribution>().Events, std::string(token),
                                  &AttributionSdk::Event::Token);
    };
    const auto sentOnce = [&sent] {
        for (const std::string_view token :
             {AdjustEvent::first_rewarded_ad, AdjustEvent::rewarded_watched_40, AdjustEvent::ad_rev_50_cents_unique}) {
            EXPECT_EQ(sent(token), 1) << token;
        }
    };
    const auto watchAVideo = [] {
        UseRealAds();
        for (const std::string& unit : Sdk().Loads) {
            Sdk().Revenues[unit] = 0.6;
        }
        const auto video = SpawnVideo();
        TapOn("PlaceholderForm/acceptButton");
        ASSERT_TRUE(Await(video).ShouldReward);
    };
    Start();
    SaveASecondAgo();
    watchAVideo();
    sentOnce();
    KillAMillisecondLater();

    Start();
    watchAVideo();
    EXPECT_EQ(sent(AdjustEvent::rewarded_ad), 2);
    sentOnce();
    EXPECT_EQ(Player().GetCounterValue("adjust_rvs_logged"), 41);
    EXPECT_NEAR(Record().lifetime_ads_rev_dollars(), 1.2, 1e-9);
    EXPECT_TRUE(TookError("Rewarded video c"));
}

TEST_F(Advertising, AnAttributionReachesAnalyticsThePlayerAndTheAccount) {
    StandIn<DesktopAttribution>().DeviceId = "device-7";
    Start();
    StandIn<DesktopAttribution>().ChangeAttribution({.Network = "Reeds", .ClickLabel = "spring"});
    RunFor(3s);
    EXPECT_EQ(_stats.Of(StatsAction::adjust_attribution_changed).at(0).at(StatsProp::adid), "device-7");
    EXPECT_EQ(Record().adjust_attribution_label(), "spring");
    EXPECT_EQ(Player().GetCounterValue("ADID_Logged"), 1);
}

// The medium rectangle sits above everything, as a phone's ad view does, so a dialog must never be under it.
TEST_F(Advertising, TheMediumRectangleOfARoundToRollNeverCoversADialog) {
    SetVariant("mrec_ads", 1);
    SetVariant("roll_button", 1);
    Start();
    UseRealAds();
    const auto isShown = [] {
        return std::ranges::any_of(
            Sdk().Views, [](const auto& view) { return view.second.Format == AdFormat::MRec && view.second.IsShown; });
    };
    const std::string match = ShowNewBotDuel();
    EXPECT_TRUE(isShown()) << "the round waits for its roll";
    WrapErrors(ShopDialog::Display(ShoppingContext::Default, "test"));
    RunFor(1s);
    EXPECT_FALSE(isShown());
    PressBack();
    RunFor(1s);
    TapOn("GameScreenView/swapButton");
    ASSERT_TRUE(WaitForOpenTurn());
    EXPECT_FALSE(isShown());

    PlayTurnByTaps();
    WrapErrors(ShopDialog::Display(ShoppingContext::Default, "test"));
    WaitForMyTurn(match);
    RunFor(3s);
    EXPECT_FALSE(isShown());
    EXPECT_TRUE(IsShowing("ShopDialog_V3"));
    PressBack();

    // A duel that opens while a dialog is already up.
    TapOn("GameScreenView/backButton");
    WaitFor("LobbyScreenView");
    const std::string next = StartBotDuel();
    WrapErrors(ShopDialog::Display(ShoppingContext::Default, "test"));
    RunFor(1s);
    ServiceLocator::UI->ActiveScene->ShowScreen(GameScreenArgs::ScreenId, GameScreenArgs{.MatchId = next});
    RunFor(5s);
    EXPECT_FALSE(isShown());
    EXPECT_TRUE(IsShowing("ShopDialog_V3"));
}

// A phone draws the banner above the game, so the game keeps its strip free: no tab, button or dialog under it.
TEST_F(Advertising, TheBannerCoversNoPartOfTheLobby) {
    SetVariant("main_ad_bar", 1);
    Start();
    UseRealAds();
    Run(DummyCommand::Create());
    RunFor(1s);
    const auto banner = std::ranges::find_if(
        Sdk().Views, [](const auto& view) { return view.second.Format == AdFormat::Banner && view.second.IsShown; });
    ASSERT_NE(banner, Sdk().Views.end());
    const Rect strip = banner->second.Placeholder->WorldRect();
    for (const char* const place : {"LobbyScreenView/homeTabButton", "LobbyScreenView/tabContainer"}) {
        EXPECT_GE(Find(place)->WorldRect().Min.Y, strip.Max().Y) << place;
    }
    WrapErrors(ShopDialog::Display(ShoppingContext::Default, "test"));
    RunFor(1s);
    EXPECT_GE(Find("ShopDialog_V3")->WorldRect().Min.Y, strip.Max().Y);
    PressBack();

    // A player who bought the game free of ads has the whole screen again.
    Record().set_no_ads_purchased(true);
    Run(DummyCommand::Create());
    RunFor(1s);
    EXPECT_FALSE(banner->second.IsShown);
    EXPECT_LT(Find("LobbyScreenView/tabContainer")->WorldRect().Min.Y, strip.Max().Y);
}

} // namespace
} // namespace glimmer::test
