/*
 * Checks when the main banner is visible, where it stands and how high it is, and how bids for it
 * are requested, retried and cancelled. Visibility follows from experiments, match counters, the
 * player's ad-free status and the suppressions held by other UI. Tests that create the banner call
 * StartAds first, and most then run a command so that the banner looks at the player again. The
 * desktop SDKs keep the views, loads and bid requests that the tests inspect.
 */
#include "support/game/AdTest.h"

#include "base/GameState.h"
#include "base/ProductConfiguration.h"
#include "base/configuration/UniversalGameConfigurationManager.h"
#include "commands/account/FlagCommands.h"
#include "common/Text.h"
#include "common/Timestamps.h"
#include "engine/core/Clock.h"
#include "engine/scene/Window.h"
#include "monetization/ads/MainAdBanner.h"
#include "platform/ads/BiddingSdk.h"
#include "player/experiments/ExperimentNames.h"
#include "ui/framework/SceneBindings.h"

namespace glimmer::test {
namespace {

class BannerTest : public AdTest {
protected:
    // A banner that was never created has no view, and it counts as not shown.
    static bool IsShown() { return Sdk().Views.contains(Banner) && Sdk().Views.at(Banner).IsShown; }

    // The tests change the record and the counters directly, which the banner does not notice by
    // itself. A command that does nothing makes it decide again.
    static bool IsShownAfterACommand() {
        Run(DummyCommand::Create());
        return IsShown();
    }

    // Tries both ways of being without ads, the purchase and an ad-free hour, and undoes each, so
    // that it can be called again under the next rule.
    static void ExpectBannerOnlyForPlayersWithAds() {
        EXPECT_TRUE(IsShownAfterACommand());
        Record().set_no_ads_purchased(true);
        EXPECT_FALSE(IsShownAfterACommand());
        Record().set_no_ads_purchased(false);
        *Record().mutable_ad_free_date() = ToTimestamp(Now().AddHours(1));
        EXPECT_FALSE(IsShownAfterACommand());
        Record().clear_ad_free_date();
    }
};

TEST_F(BannerTest, NoRuleShowsItToAPlayerWithoutAds) {
    StartAds();
    MainAdBanner::Create(SceneBindings::Instance->UI.AdBarCanvas);
    EXPECT_FALSE(IsShown());
    SetVariant("main_ad_bar", 1);
    ExpectBannerOnlyForPlayersWithAds();

    // main_ad_bar is still on, yet the banner goes away after one started match: this experiment
    // adds a condition of its own, two started matches.
    SetVariant("early_ad_banner", 1);
    Player().SetCounter("matches_started", 1);
    EXPECT_FALSE(IsShownAfterACommand());
    Player().SetCounter("matches_started", 2);
    ExpectBannerOnlyForPlayersWithAds();

    // The unlock time now decides. The two started matches were enough a moment ago, but the
    // banner stays hidden until 3600 s have gone by.
    ServiceLocator::UniversalGameConfiguration.Emplace().Init(R"({"UGC_BannerUnlockSeconds": 3600})");
    SetVariant(ExperimentNames::UniversalGameConfiguration, 1);
    EXPECT_FALSE(IsShownAfterACommand());
    PassTime(3601s);
    ExpectBannerOnlyForPlayersWithAds();
}

TEST_F(BannerTest, ItReturnsWhenTheLastSuppressionEndsWithoutBeingCreatedAgain) {
    SetVariant("main_ad_bar", 1);
    StartAds();
    MainAdBanner::Create(SceneBindings::Instance->UI.AdBarCanvas);
    // Each guard holds a suppression of its own, so releasing the first changes nothing while the
    // second is held.
    ScopeGuard dialog = MainAdBanner::Suppressed();
    ScopeGuard overlay = MainAdBanner::Suppressed();
    dialog.Release();
    EXPECT_FALSE(IsShownAfterACommand());
    overlay.Release();
    // No command is run here: releasing the last guard brings the banner back by itself, and the
    // single load shows that the same view was reused.
    EXPECT_TRUE(IsShown());
    EXPECT_EQ(LoadsOf(Banner), 1);
}

// An element that makes way for the banner stands 200 higher while the banner shows, and where it was once it goes.
TEST_F(BannerTest, AnElementMakesWayForItWhileItShows) {
    SetVariant("main_ad_bar", 1);
    StartAds();
    const GameObject& element = ShowLayout(R"(Item { width: 100; height: 100; Script { name: "AdSensitiveUI" } })");
    // Taken before the banner is created, since the element moves once it shows.
    const Vector2 resting = element.AnchoredPosition();
    MainAdBanner::Create(SceneBindings::Instance->UI.AdBarCanvas);
    ASSERT_TRUE(IsShownAfterACommand());
    // The element follows the banner on the next frame, not at the moment when the banner changes.
    RunFrames(1);
    EXPECT_EQ(element.AnchoredPosition(), (resting + Vector2{0, 200}));
    const ScopeGuard dialog = MainAdBanner::Suppressed();
    RunFrames(1);
    EXPECT_EQ(element.AnchoredPosition(), resting);
}

// The window stands for a phone 360 density-independent pixels wide, whose banner is 50 of them high.
TEST_F(BannerTest, ItsHeightIsAPhonesBannerAtTheWindowsDensityMeasuredOnce) {
    StartAds();
    // A window 1080 pixels wide, for example, has 3 pixels to each unit, which makes the banner
    // 150 pixels high.
    const float pixelsPerDensityIndependentPixel = Window::Size().X / 360;
    EXPECT_FLOAT_EQ(Ads().GetBannerHeight(), 50 * pixelsPerDensityIndependentPixel);
    // A tablet's banner would be 90 units high, so an unchanged height shows that the first
    // measurement is kept.
    Sdk().Tablet = true;
    EXPECT_FLOAT_EQ(Ads().GetBannerHeight(), 50 * pixelsPerDensityIndependentPixel);
}

TEST_F(BannerTest, AnUnreadablePositionFallsBackAndAColourEndsWithItsAlpha) {
    std::string& configuration = GameState::ProductConfiguration->AdsPlatformConfigPayload;
    // Must be done before StartAds reads the payload. Position names are case-sensitive, so the
    // lower-case one cannot be parsed and TopCenter is used. In the short colour form each digit
    // is doubled: F008 is red FF, green 00, blue 00 and alpha 88, and 0x88 / 255 is about 0.533.
    configuration = ReplaceAll(ReplaceAll(configuration, "BottomCenter", "bottomcenter"), "#120C3A", "#F008");
    StartAds();
    Ads().RenderBannerAd();
    EXPECT_TRUE(TookError("Failed to parse PlacementPosition in banner settings: bottomcenter"));
    const DesktopAdMediation::View& view = Sdk().Views.at(Banner);
    EXPECT_EQ(view.Position, AdViewPosition::TopCenter);
    EXPECT_EQ(view.Background.WithAlpha(1), (Color{1, 0, 0}));
    EXPECT_NEAR(view.Background.A, 0.533f, 0.001f);
}

// Six failures in a row end the retries for the run: the count stays at six, so a later bid that comes through, after
// a banner's revenue, neither resets it nor lets the next failure be retried.
TEST_F(BannerTest, FailedBidsForItAreRetriedSixTimesUnderTheirExperimentAndNeverAfter) {
    SetVariant("aps_retry_banner", 1);
    SetVariant("aps_request_banner", 1);
    auto& bidding = StandIn<DesktopBidding>();
    bidding.Answer = BidError{.Payload = "no bid"};
    Sdk().Tablet = true;
    StartAds();
    const auto bannerBids = [&] { return std::ranges::count(bidding.Requests, BidType::Banner, &BidRequest::Type); };
    Ads().RenderBannerAd();
    std::vector<int> gaps;
    // Steps in tenths of a second and notes the time between one bid and the next, rounded to
    // whole seconds. The loop ends after 400 s without a bid, well beyond the longest gap
    // expected, so a seventh retry would be seen.
    for (double last = Clock::Realtime(); Clock::Realtime() < last + 400;) {
        const auto seen = bannerBids();
        Jump(100ms);
        if (bannerBids() != seen) {
            gaps.push_back(static_cast<int>(std::lround(Clock::Realtime() - std::exchange(last, Clock::Realtime()))));
        }
    }
    // Each wait is 30 s longer than the one before. With the first request that makes seven bids.
    EXPECT_THAT(gaps, testing::ElementsAre(30, 60, 90, 120, 150, 180));
    const BidRequest& last = bidding.Requests.back();
    EXPECT_EQ(std::tie(last.SlotId, last.Width, last.Height), std::tuple("android-slot-banner-tablet", 728, 90));

    auto& callbacks = Sdk().Callbacks(AdFormat::Banner);
    // Each revenue event asks for one new bid, answered first with success and then with a
    // failure.
    for (const BidAnswer& answer : {BidAnswer(Bid{"late"}), BidAnswer(BidError{.Payload = "no bid"})}) {
        bidding.Answer = answer;
        callbacks.RevenuePaid.Raise(Banner, Sdk().Describe(Banner));
        Jump(1s);
    }
    const auto bids = bannerBids();
    // The first request, six retries and one bid for each of the two revenue events: 1 + 6 + 2 =
    // 9.
    EXPECT_EQ(bids, 9);
    Jump(600s);
    EXPECT_EQ(bannerBids(), bids);
    EXPECT_TRUE(TookError("Amazon APS"));
}

// Each kind says, in its own words, which bid the tear-down cut short.
TEST_F(BannerTest, ABidCutShortByTheTearDownSaysWhichItWas) {
    StartAds();
    Ads().ForceHideBannerAd();
    Ads().DestroyBannerAd();
    // Rendering after the banner was destroyed asks for a new bid, and the tear-down follows
    // before any time passes, so the bid is still under way. The jump then lets the cancelled task
    // end and log its error.
    Ads().RenderBannerAd();
    Ads().TearDown();
    Jump(1s);
    EXPECT_TRUE(
        TookError("Task cancelled loading Amazon APS banner ad for android-banner - android-slot-banner  exc: "));
}

} // namespace
} // namespace glimmer::test
