#include "support/game/AdTest.h"

#include "base/Environment.h"
#include "base/GameState.h"
#include "base/ProductConfiguration.h"
#include "base/SoundManager.h"
#include "content/KnownETs.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "monetization/ads/SpawnAds.h"
#include "platform/ads/BiddingSdk.h"
#include "ui/framework/LoadingScreen.h"

namespace glimmer::test {
namespace {

using testing::ElementsAre;

const AdErrorInfo NoFill{.Code = AdErrorInfo::NoFill};

class FullScreenAds : public AdTest {
protected:
    // Without placeholders nothing closes or rewards an ad by itself, so the tests raise those
    // callbacks and control their order and timing.
    FullScreenAds() { Sdk().ShowsPlaceholders = false; }

    static AdCallbacks& Video() { return Sdk().Callbacks(AdFormat::Rewarded); }
    static Task<VideoAdDisplayResult> SpawnVideo(bool tryUseSkipIts = false) {
        return SpawnRewardedVideo::Spawn({true, "For a swap"}, "swap", "swaps", 1, tryUseSkipIts);
    }

    void CloseVideo() {
        Video().Hidden.Raise(Rewarded, Sdk().Describe(Rewarded));
        // Closing also logs an error, which the helper checks here so that callers need not.
        EXPECT_TRUE(TookError("Rewarded video closed"));
    }

    void SendReward() {
        Video().RewardReceived.Raise(Rewarded, Sdk().Describe(Rewarded));
        EXPECT_TRUE(TookError("Rewarded video completed"));
    }

    static void CloseInterstitial() {
        // Takes the unit shown last, so an ad must have been shown before; back() on an empty list
        // is undefined.
        const std::string shown = Sdk().Shows.back();
        Sdk().Callbacks(AdFormat::Interstitial).Hidden.Raise(shown, Sdk().Describe(shown));
    }

    /// The whole seconds from each event to the next, over the given time.
    static std::vector<int> GapsBetween(const std::function<int()>& eventCount, Seconds duration) {
        // Polls in steps of 100 ms. The first gap runs from the call itself, and several events
        // within one step count as one.
        std::vector<int> gaps;
        int seen = eventCount();
        double last = Clock::Realtime();
        for (const double end = last + duration.count(); Clock::Realtime() < end;) {
            Jump(100ms);
            // The exchange stores the new count and yields the old one, so the body runs once for
            // each change seen.
            if (std::exchange(seen, eventCount()) != eventCount()) {
                gaps.push_back(
                    static_cast<int>(std::lround(Clock::Realtime() - std::exchange(last, Clock::Realtime()))));
            }
        }
        return gaps;
    }
};

TEST_F(FullScreenAds, ARewardCountsBeforeTheCloseAndShortlyAfterIt) {
    StartAds();
    Task<VideoAdDisplayResult> video = SpawnVideo();
    EXPECT_TRUE(Audio::IsMuted());
    // First order: the reward arrives while the video is still open, and the close then ends the
    // display.
    SendReward();
    CloseVideo();
    EXPECT_TRUE(Await(video).ShouldReward);
    EXPECT_FALSE(Audio::IsMuted());

    // Lets the next video finish loading, since the first one has been used up.
    LetSdkAnswer();
    video = SpawnVideo();
    CloseVideo();
    // Second order: the close comes first and the reward follows after 300 ms, inside the half
    // second that a closed video still waits for it.
    RunFor(300ms);
    SendReward();
    EXPECT_TRUE(Await(video).ShouldReward);

    EXPECT_EQ(Player().GetFlag("watched_rv"), 2);
    EXPECT_EQ(Player().GetCounterValue("adjust_rvs_logged"), 2);
    EXPECT_EQ(_stats.Of(StatsAction::rewarded_impression).at(1).at(StatsProp::waterfall), "default");
}

TEST_F(FullScreenAds, NoRewardWithinHalfASecondMeansClosed) {
    StartAds();
    const auto video = SpawnVideo();
    CloseVideo();
    // Just past the half second. The late reward is still logged as completed, but the result has
    // already been settled as closed.
    RunFor(550ms);
    SendReward();

    const VideoAdDisplayResult result = Await(video);
    EXPECT_TRUE(result.ShownSuccessfully);
    EXPECT_FALSE(result.ShouldReward);
    EXPECT_EQ(result.ErrorMessage, "closed");
    EXPECT_EQ(_stats.Of(StatsAction::rewarded_failed).at(0).at(StatsProp::error), "failed_to_finish");
    EXPECT_TRUE(TookError("likely user closed out"));
}

TEST_F(FullScreenAds, ADisplayErrorIsReportedAndTheNextAdLoads) {
    StartAds();
    Sdk().DisplayError = AdErrorInfo{.Code = -23, .Message = "Broken"};
    EXPECT_EQ(Await(SpawnVideo()).ErrorMessage, "failed_to_display");
    EXPECT_TRUE(TookError("Rewarded video failed to display"));
    EXPECT_EQ(_stats.Of(StatsAction::rewarded_failed).at(0).at(StatsProp::applovin_error), -23);
    // One load at the start and one more after the failed display, so the next request does not
    // find the slot empty.
    EXPECT_EQ(LoadsOf(Rewarded), 2);
}

TEST_F(FullScreenAds, AnErrorInTheFlowGivesAFailedResultAndTheGameBack) {
    // Makes the flow fail midway. Whatever the flow had changed must still be undone: the sound
    // comes back and the loading screen goes away.
    ServiceLocator::Ads = nullptr;
    EXPECT_FALSE(Await(SpawnInterstitial::Spawn({true, "Due"}, "view", "turn")).FinishedSuccessfully);
    EXPECT_TRUE(TookError("Failed to show an ad"));
    EXPECT_FALSE(Audio::IsMuted());
    EXPECT_TRUE(RunUntil([] { return !IsShowing("LoadingScreen"); }, 2s));
}

TEST_F(FullScreenAds, WithNothingReadyADisplayWaitsForOneLoad) {
    // A silent unit never answers its load, so the first display stays pending and the second is
    // refused instead of queued.
    Sdk().SilentAdUnits = {Interstitial};
    StartAds();
    const auto unanswered = Ads().DisplayVideoInterstitial("1", "turn");
    EXPECT_EQ(Await(Ads().DisplayVideoInterstitial("2", "turn")).ErrorMessage, "already_displaying");
    // Brackets the ten-second limit: still pending after 9.9 s, timed out by 10.1 s.
    RunFor(9900ms);
    EXPECT_FALSE(unanswered.IsCompleted());
    EXPECT_TRUE(Await(unanswered, 200ms).DidTimeOut);
    EXPECT_TRUE(TookError("while another is being shown") && TookError("Timed out while loading"));

    Sdk().SilentAdUnits.clear();
    Sdk().LoadErrors[Interstitial] = NoFill;
    // A load that fails ends the wait at once rather than after ten seconds, hence the limit of 1
    // s here.
    EXPECT_EQ(Await(Ads().DisplayVideoInterstitial("3", "turn"), 1s).ErrorMessage, "ad_failed_to_start");
    EXPECT_TRUE(TookError("Failed to load interstitial ad") && TookError("Failed loading ad"));

    Sdk().LoadErrors.clear();
    // Nothing is ready yet, so this display waits until LetSdkAnswer delivers the ad; only then is
    // there a show to close.
    const auto loaded = Ads().DisplayVideoInterstitial("4", "turn");
    LetSdkAnswer();
    CloseInterstitial();
    EXPECT_EQ(Await(loaded).ErrorMessage, "succeeded");
}

TEST_F(FullScreenAds, FailedLoadsAreRetriedAfterTwoFourAndEightSeconds) {
    SetRemote("ITTRetryMax", "3");
    Sdk().LoadErrors = {{Interstitial, NoFill}, {Rewarded, NoFill}};
    StartAds();
    // Three retries end after 2 + 4 + 8 = 14 s. A further doubled delay of 16 s would end at 30 s,
    // so the 60 s window also proves that the retries stop.
    EXPECT_THAT(GapsBetween([] { return LoadsOf(Interstitial); }, 60s), ElementsAre(2, 4, 8));
    // The rewarded unit fails in the same way but reaches only two loads within that minute.
    EXPECT_EQ(LoadsOf(Rewarded), 2);
    EXPECT_TRUE(TookError("Failed to load"));
}

TEST_F(FullScreenAds, FailedBidsAreRetriedFiveTimesUnderTheirExperiment) {
    SetVariant("aps_retry_itt", 1);
    auto& bidding = StandIn<DesktopBidding>();
    bidding.Answer = BidError{.Payload = "no bid"};
    StartAds();
    // The five gaps add up to 450 s. A sixth of 180 s would fall at 630 s, so watching for 660 s
    // shows that there is none.
    EXPECT_THAT(GapsBetween([&] { return static_cast<int>(bidding.Requests.size()); }, 660s),
                ElementsAre(30, 60, 90, 120, 150));
    EXPECT_EQ(Sdk().LocalParameters[Interstitial]["amazon_ad_error"], "no bid");
    EXPECT_TRUE(TookError("Amazon APS"));
}

TEST_F(FullScreenAds, NothingOutlivesTheTearDown) {
    SetVariant("aps_retry_itt", 1);
    StandIn<DesktopBidding>().Answer = "no bid";
    Sdk().LoadErrors[Interstitial] = NoFill;
    StartAds();
    // Counted before the teardown, as the number to compare with once the retry times have passed.
    const std::size_t bids = StandIn<DesktopBidding>().Requests.size();
    const auto video = Ads().DisplayRewardedVideo("swap", "view");
    EXPECT_TRUE(TookError("Failed"));

    Ads().TearDown();
    // Read without Await: the teardown has to complete the pending display itself, or its caller
    // would wait for ever.
    EXPECT_EQ(video.Result().ErrorMessage, "cancelled_displaying_rv");
    EXPECT_TRUE(TookError("Task cancelled displaying ad"));
    // The mute change and the jump would each wake something left behind: a sound listener, the
    // load retry due after 2 s or the bid retry due after 30 s.
    ServiceLocator::Sound->UpdateDeviceMuteState(true);
    Jump(60s);
    EXPECT_FALSE(Sdk().Muted);
    EXPECT_EQ(LoadsOf(Interstitial), 1);
    EXPECT_EQ(StandIn<DesktopBidding>().Requests.size(), bids);
}

TEST_F(FullScreenAds, AnInterstitialStandsInForTheFirstVideos) {
    GameState::ProductConfiguration->AdsConfigPayload = R"({"AdFrequency": {"FauxRewardedVideoCount": 1}})";
    StartAds();
    const auto first = Ads().DisplayRewardedVideo("swap", "1");
    CloseInterstitial();
    EXPECT_TRUE(first.Result().IsRvFauxItt && first.Result().ShouldReward && !first.Result().IsRvFauxIttHighCPM);

    LetSdkAnswer();
    WrapErrors(Ads().DisplayRewardedVideo("swap", "2"));
    EXPECT_THAT(Sdk().Shows, ElementsAre(Interstitial, Rewarded));
}

// Without a runtime frequency no interstitial stands in for a video, not even for a player who has never watched one:
// a ready interstitial that the display would pass over must not offer a video that then waits for a load in vain.
TEST_F(FullScreenAds, AReadyInterstitialOffersAVideoOnlyWhereItWouldStandIn) {
    // With both rewarded units silent, the interstitial is the only ad ready.
    Sdk().SilentAdUnits = {Rewarded, HighRewarded};
    StartAds();
    ASSERT_TRUE(Ads().IsInterstitialReady());
    EXPECT_FALSE(Ads().IsRewardedVideoAvailable());

    Sdk().SilentAdUnits.clear();
    // Requests a fresh load now that the units answer again; the display then uses the video and
    // leaves the ready interstitial alone.
    Ads().LoadRewardedAd(Rewarded);
    LetSdkAnswer();
    EXPECT_TRUE(Ads().IsRewardedVideoAvailable());
    WrapErrors(Ads().DisplayRewardedVideo("swap", "1"));
    EXPECT_THAT(Sdk().Shows, ElementsAre(Rewarded));
}

TEST_F(FullScreenAds, TheAdThatPaysBestIsShown) {
    // Leaves the high rewarded unit without an ad, so the high interstitial at 0.01 is the better
    // payer and stands in for the video.
    Sdk().SilentAdUnits = {HighRewarded};
    Sdk().Revenues[HighInterstitial] = 0.01;
    StartAds();
    Ads().OnPlayerExperimentsLoaded();
    LetSdkAnswer();
    EXPECT_EQ(Record().high_cpm_itt_load_count(), 1);

    const auto video = Ads().DisplayRewardedVideo("swap", "1");
    CloseInterstitial();
    EXPECT_TRUE(video.Result().IsRvFauxIttHighCPM);

    // Raises the ordinary unit above the high one, 0.05 against 0.01, and loads it again before
    // the next display chooses.
    Sdk().Revenues[Interstitial] = 0.05;
    Ads().LoadInterstitial(Interstitial);
    LetSdkAnswer();
    WrapErrors(Ads().DisplayVideoInterstitial("2", "turn"));
    EXPECT_THAT(Sdk().Shows, ElementsAre(HighInterstitial, Interstitial));

    // The developer's self-check chooses among made-up ads of its own, and the game still among the loaded ones.
    CloseInterstitial();
    LetSdkAnswer();
    Ads().TestAdInventory();
    EXPECT_TRUE(Logged("Best1 B 6"));
    EXPECT_TRUE(Logged("Best2 B 6"));
    WrapErrors(Ads().DisplayVideoInterstitial("3", "turn"));
    EXPECT_THAT(Sdk().Shows, ElementsAre(HighInterstitial, Interstitial, Interstitial));
}

TEST_F(FullScreenAds, RevenueAndClicksAreReportedForTheViewThatEarnedThem) {
    // The override swaps the unit's ID, so from here on the revenue, the callbacks and the
    // description all go by "replacement".
    SetRemote(HighInterstitial + "_override", "replacement");
    Sdk().Revenues["replacement"] = 0.0042;
    StartAds();
    Ads().OnPlayerExperimentsLoaded();
    LetSdkAnswer();
    WrapErrors(Ads().DisplayVideoInterstitial("view", "turn"));
    CloseInterstitial();

    AdCallbacks& callbacks = Sdk().Callbacks(AdFormat::Interstitial);
    const AdInfo ad = Sdk().Describe("replacement");
    // Raised after the close, so the view's ID and trigger must still be known when the revenue
    // arrives.
    callbacks.RevenuePaid.Raise("replacement", ad);
    callbacks.Clicked.Raise("replacement", ad);
    // A second click on the same view must not count again; the clicked stat is expected once.
    callbacks.Clicked.Raise("replacement", ad);

    const StatsProperties impression = _stats.Of(StatsAction::interstitial_impression_ecpm_highcpm).at(0);
    EXPECT_EQ(impression.at(StatsProp::trigger), "turn");
    EXPECT_EQ(impression.at(StatsProp::ad_id), "view");
    // 0.0042 dollars for one view is 4.2 dollars for a thousand, while the lifetime revenue below
    // takes the plain 0.0042.
    EXPECT_FLOAT_EQ(Player().GetAverageCPM("itt_high", 5), 4.2f);
    EXPECT_DOUBLE_EQ(Record().lifetime_ads_rev_dollars(), 0.0042);
    EXPECT_EQ(_stats.Of(StatsAction::interstitial_clicked).size(), 1u);
}

// A show that fails takes its own view out of the map, and only that: an earlier show of the same view keeps its place
// for its impression, which the ad network may report later.
TEST_F(FullScreenAds, AFailedShowTakesOnlyItsOwnViewFromTheMap) {
    StartAds();
    const auto shown = Ads().DisplayVideoInterstitial("view", "turn");
    CloseInterstitial();
    ASSERT_EQ(Await(shown).ErrorMessage, "succeeded");
    const std::string unit = Sdk().Shows.back();
    LetSdkAnswer();
    Sdk().DisplayError = AdErrorInfo{.Code = -23, .Message = "Broken"};
    EXPECT_EQ(Await(Ads().DisplayVideoInterstitial("view", "turn")).ErrorMessage, "failed_to_display");
    EXPECT_TRUE(TookError("Failed displaying ad for " + unit));
    EXPECT_TRUE(TookError("Failed to display interstitial ad adUnitId: " + unit));
    ASSERT_EQ(Sdk().Shows.back(), unit);

    Sdk().Revenues[unit] = 0.01;
    AdCallbacks& callbacks = Sdk().Callbacks(AdFormat::Interstitial);
    // Uses up the entry left by the first, successful show. Had the failed show removed both, this
    // stat would have no ad ID.
    callbacks.RevenuePaid.Raise(unit, Sdk().Describe(unit));
    EXPECT_EQ(_stats.Of(StatsAction::interstitial_impression_ecpm).at(0).at(StatsProp::ad_id), "view");
    // The map is now empty for this unit: the revenue is still reported, but without an ad ID and
    // with an error.
    callbacks.RevenuePaid.Raise(unit, Sdk().Describe(unit));
    EXPECT_TRUE(TookError("Failed to get mapped AdViewInfo for ecpm stat for adUnitId: " + unit));
    EXPECT_FALSE(_stats.Of(StatsAction::interstitial_impression_ecpm).at(1).contains(StatsProp::ad_id));
}

TEST_F(FullScreenAds, ASkipTicketIsSpentOnlyWhereTheCallerAllowsIt) {
    // This test never calls StartAds; with the override toggled, the first video is answered
    // through ConfirmDialog instead.
    Environment::Current->ToggleAdTestModeOverride();
    SetVariant("feature_skip_its", 1);
    GivePlayer(R"({"playerStats": {"gamesPlayed": 2}, "wallet": {"98035": 1}})"); // the tickets come after two games

    // A ticket is in the wallet, but the caller does not allow its use, so the video is offered
    // and the ticket survives the cancel.
    const auto cancelled = SpawnVideo(false);
    TapOn("ConfirmDialog/cancelButton");
    EXPECT_FALSE(Await(cancelled).ShouldReward);
    EXPECT_EQ(Player().GetResourceValue(KnownETs::ResourceSkipIts, Now()), 1);

    EXPECT_TRUE(Await(SpawnVideo(true)).ShouldReward);
    EXPECT_EQ(Player().GetResourceValue(KnownETs::ResourceSkipIts, Now()), 0);
    // Only the cancelled video counts as an attempt to show; the one paid for with a ticket never
    // reached that step.
    EXPECT_EQ(_stats.Of(StatsAction::rewarded_attempt_to_show).size(), 1u);
}

} // namespace
} // namespace glimmer::test
