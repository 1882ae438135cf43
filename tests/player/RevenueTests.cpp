/*
 * Checks what the player records about purchases and advertising, and the milestones and reasons
 * derived from it. Some tests call the player directly and others record a command, which then
 * changes the active player. Counters and flags in the record remember what has been reported, so
 * a milestone marked as unique is not sent again, even after a restart. The tests read the
 * statistics sent from _stats and the stored totals from Record().
 */
#include "commands/account/AdCommands.h"
#include "common/Containers.h"
#include "common/Timestamps.h"
#include "support/game/CommandTest.h"

namespace glimmer {
namespace {

class Revenue : public test::CommandTest {};

TEST_F(Revenue, PurchasesAreCountedByProductAndSummed) {
    UseContent({R"({"entityTemplateId": "e_pack", "components": {"iap": {"msrpPennies": 617}}})"});
    // A counter that belongs to no product, so the purchase count below must stay 2 and not become
    // 11.
    Player().SetCounter("other", 9);

    Player().TrackPurchase(Template("e_pack"));
    Player().TrackPurchase(Template("e_pack"));

    EXPECT_EQ(Player().GetCounterValue("purchased_e_pack"), 2);
    // The last amount is replaced by each purchase, not summed.
    EXPECT_EQ(Player().GetCounterValue("last_spend_amt"), 617);
    EXPECT_EQ(Player().GetIAPPurchaseCount(), 2);
    // Two purchases make 1234 cents, or 12.34 dollars, which the code rounds up to 13; nothing
    // came from subscriptions.
    EXPECT_EQ(Player().GetRevCode(), "(13-0)");
    Record().set_lifetime_ads_rev_dollars(0.5);
    // 12.34 from purchases and 0.50 from ads.
    EXPECT_FLOAT_EQ(Player().GetTotalLifetimeValueDollars(), 12.84F);
}

// The lifetime revenue grows by commands, which the save, and a simulation that the backend holds, take with it.
TEST_F(Revenue, EveryHalfDollarFromAdsIsAMilestoneAndOnlyTheFirstIsUnique) {
    const auto milestones = [&] { return _stats.Of(StatsAction::ad_rev_milestone).size(); };
    const auto earn = [](double revenue) { TrackAdsRevenueCommand::Record({.Revenue = revenue, .Currency = "USD"}); };

    earn(0.3);
    EXPECT_EQ(milestones(), 0U);
    EXPECT_EQ(Player().GetFlag("ad_rev_milestone_unique"), 0);
    // The total goes from 0.3 to 1.1 and passes both 0.5 and 1.0, so one payment reports two
    // milestones.
    earn(0.8);
    EXPECT_EQ(milestones(), 2U);
    EXPECT_EQ(Player().GetFlag("ad_rev_milestone_unique"), 1);
    // The total and the flag have to survive this: the next 0.5 leads from 1.1 to 1.6, passes 1.5,
    // and must not report the unique milestone again.
    Restart();
    earn(0.5);
    EXPECT_EQ(milestones(), 3U);
    EXPECT_EQ(_stats.Of(StatsAction::ad_rev_50_cents_unique).size(), 1U);
    EXPECT_DOUBLE_EQ(Record().lifetime_ads_rev_dollars(), 1.6);
}

TEST_F(Revenue, AnInterstitialMilestoneIsReportedOnceAndOnlyOnTheDot) {
    // The second 30 is held back by the flag itt_30_stat. The jump to 41 never equals 40, so that
    // milestone is skipped and not made up for.
    for (const int seen : {29, 30, 30, 41}) {
        Record().mutable_player_history()->set_forced_interstitials_seen(seen);
        Player().TryLogAllIttAdjust();
    }

    EXPECT_EQ(_stats.Of(StatsAction::interstitial_impression_30).size(), 1U);
    EXPECT_TRUE(_stats.Of(StatsAction::interstitial_impression_40).empty());
    EXPECT_EQ(Player().GetFlag("itt_30_stat"), 1);
}

TEST_F(Revenue, RewardedVideosAreCountedThroughCommands) {
    Player().LogRvAdjust();
    Player().LogRvAdjust();

    EXPECT_EQ(Player().GetCounterValue("adjust_rvs_logged"), 2);
    EXPECT_EQ(Player().GetFlag("rv_adjust"), 1);
}

TEST_F(Revenue, AdPricesAreSampledByCategoryAndAveragedFromTheOldestKept) {
    Player().RecordAdRevenue("banner", 1, Now(), true);
    // The 51 prices exceed what is kept by one, so price 1 drops out and 2 becomes the oldest.
    // Just the last price is marked high: the others also go to rv_default, and it goes to
    // rv_high.
    for (int price = 1; price <= 51; ++price) {
        Player().RecordAdRevenue("rv", static_cast<float>(price), Now(), price == 51);
    }

    EXPECT_THAT(SortedKeys(Record().ad_revenue_records()),
                testing::ElementsAre("banner", "rv", "rv_default", "rv_high"));
    // A count of 0 is taken as 1, which gives the oldest price, 2. A count of 4 averages 2, 3, 4
    // and 5 to 3.5, and a count beyond the samples averages those there are.
    EXPECT_EQ(Player().GetAverageCPM("rv", 0), 2);
    EXPECT_EQ(Player().GetAverageCPM("rv", 4), 3.5F);
    EXPECT_EQ(Player().GetAverageCPM("rv_high", 5), 51);
    EXPECT_EQ(Player().GetAverageCPM("itt", 5), 0);
}

// The ad services' revenue reaches the player through one command per sample, dated by the command.
TEST_F(Revenue, ARecordedAdPriceIsKeptThroughACommand) {
    LogAdRevenueCommand::Record({.CategoryName = "itt", .IsHighCpm = true, .ObservedCpm = 12.5F});

    EXPECT_THAT(SortedKeys(Record().ad_revenue_records()), testing::ElementsAre("itt", "itt_high"));
    EXPECT_EQ(Player().GetAverageCPM("itt_high", 5), 12.5F);
    ASSERT_EQ(Record().ad_revenue_records().at("itt").records_size(), 1);
    EXPECT_EQ(ToDateTime(Record().ad_revenue_records().at("itt").records(0).recorded_on()), Now());
}

TEST_F(Revenue, InterstitialQualityStartsPerfectAndStaysInItsRange) {
    // A bad report costs 2 points. A good one earns 4, so 98 would become 102 and is held at 100.
    Player().LogIttFeedback(false);
    EXPECT_EQ(Record().itt_quality_score(), 98);
    Player().LogIttFeedback(true);
    EXPECT_EQ(Record().itt_quality_score(), 100);

    // Sixty bad reports would take 120 points, but the score stops at 0. The good one after them
    // therefore gives 4.
    for (int i = 0; i < 60; ++i) {
        Player().LogIttFeedback(false);
    }
    Player().LogIttFeedback(true);
    EXPECT_EQ(Record().itt_quality_score(), 4);
}

TEST_F(Revenue, TheStrongestReasonForHavingNoAdsIsGiven) {
    // The reasons pile up from the weakest to the strongest and none is taken back, so each new
    // answer shows that it outranks those before it.
    EXPECT_FALSE(Player().AreAdsDisabled());
    Record().set_gratis_account(true);
    EXPECT_EQ(Player().AreAdsDisabledReason(), "gratis_account");
    Player().SetCounter("admin_ads_disabled", 1);
    EXPECT_EQ(Player().AreAdsDisabledReason(), "admin_disabled");
    Record().set_no_ads_purchased(true);
    EXPECT_EQ(Player().AreAdsDisabledReason(), "no_ads_forever_purchased");
}

} // namespace
} // namespace glimmer
