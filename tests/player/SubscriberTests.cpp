/*
 * Checks how subscriptions are activated and renewed, and how many reward periods are due to a
 * subscriber or a gratis account. Subscribe records a plan, PassTime moves the clock, and Claim
 * counts the due periods and books them at once. The count depends on the frequency that the
 * plan's terms choose, on the last booked reward and on the end of the plan. Subscriptions and
 * reward state are separate parts of the record, and tests that start afresh clear one or both.
 */
#include "player/records/Subscriptions.h"
#include "support/game/PlayerTest.h"

namespace glimmer {
namespace {

using namespace std::chrono_literals;

// Supplies the products, gifts and tuning that the tests share. The trial inherits price, group
// and length from the paid plan and adds seven free days; the terms "never" have no frequency.
class Subscriber : public test::PlayerTest {
protected:
    Subscriber() {
        UseContent({
            R"({"entityTemplateId": "e_paid", "components": {"iap": {"subscriptionGroupId": "VipSubscription",
                "msrpPennies": 499, "subscriptionDurationDays": 30}}})",
            R"({"entityTemplateId": "e_trial", "inherits": "e_paid",
                "components": {"iap": {"freePromotionDurationDays": 7}}})",
            R"({"entityTemplateId": "e_other", "components": {"iap": {"subscriptionGroupId": "Other"}}})",
            R"({"entityTemplateId": "e_gifts", "components": {"grantList": {"grants": [
                {"grantType": "ResourceGrant", "grantSubjectId": "e_resource_gems", "grantAmount": 2},
                {"grantType": "ResourceGrant", "grantSubjectId": "e_resource_gems", "grantAmount": 3}]}}})",
            R"({"entityTemplateId": "e_global_tuning", "components": {"globalTuning": {
                "subscriberRewardGrantFrequencySeconds": 86400, "subscriberRewardGrantDetails": {
                    "hourly": {"grantList": "e_gifts", "grantFrequencySeconds": 3600},
                    "weekly": {"grantList": "e_gifts", "grantFrequencySeconds": 604800},
                    "never": {"grantList": "e_gifts"}}}}})",
        });
    }

    // Takes the end as Unix seconds, a year ahead unless given. Terms select an entry of the
    // tuning's reward details, and the id is what lets a later purchase be recognized as a
    // renewal.
    static void Subscribe(std::string_view product, const std::string& terms = "", const std::string& id = "",
                          std::int64_t expires = ToUnixSeconds(Now().AddDays(365))) {
        ActivateSubscription(Player(), Etid(product), expires, terms, id, Now());
    }

    /// Books the periods that are due, and tells how many they were.
    static int Claim() {
        // The same moment serves for counting and booking, so no period can fall between the two.
        // Without a pending reward nothing is booked.
        const auto pending = Player().CheckForSubscriberGrants(Now());
        if (pending) {
            Player().ApplySubscriberRewards(pending->GrantCount, Now());
        }
        return pending ? pending->GrantCount : 0;
    }
};

TEST_F(Subscriber, OnlyTheMainGroupCountsAndItsExpiryDateDoesNot) {
    Subscribe("e_other");
    EXPECT_FALSE(Player().IsSubscriptionActive());
    EXPECT_EQ(Claim(), 0);

    Subscribe("e_paid");

    EXPECT_EQ(Player().AreAdsDisabledReason(), "subscriber");
    EXPECT_EQ(Record().subscriptions().active_subscriptions_size(), 2);
    EXPECT_TRUE(Record().subscriptions().last_subscription_active());
    EXPECT_EQ(Record().subscriptions().last_subscription_msrp(), 499);
    // 4.99 dollars are rounded up to 5, and the s marks them as subscription revenue.
    EXPECT_EQ(Player().GetRevCode(), "(0-5s)");
}

TEST_F(Subscriber, ATrialEarnsNothingUntilARenewalMovesItsEnd) {
    Subscribe("e_trial", "", "store-1", 1000);
    // The same id and the same end: this is the purchase reported again, not a renewal, so nothing
    // is earned.
    Subscribe("e_paid", "", "store-1", 1000);
    EXPECT_EQ(Player().GetTotalLifetimeSpendCents(), 0);
    // One second before the seven days are over the trial still counts, although the stored end,
    // 1000 seconds after the epoch, is long past.
    PassTime(7 * 24h - 1s);
    EXPECT_EQ(Player().AreAdsDisabledReason(), "subscriber_trial");
    PassTime(1s);
    EXPECT_FALSE(Player().IsTrialActive());

    // The later end makes this a renewal. The existing entry is kept, still with the trial's
    // template, and the price of 499 is now counted.
    Subscribe("e_paid", "", "store-1", 2000);

    EXPECT_TRUE(Logged("Renewed subscription successfully"));
    ASSERT_EQ(Record().subscriptions().active_subscriptions_size(), 1);
    EXPECT_EQ(Record().subscriptions().active_subscriptions(0).entity_template_id(), Etid("e_trial"));
    EXPECT_EQ(Player().GetTotalLifetimeSpendCents(), 499);
    EXPECT_EQ(_stats.Of(StatsAction::subscription_estimated_spend).size(), 1U);
}

TEST_F(Subscriber, WhatIsNoProductIsRefusedBeforeAnythingChanges) {
    EXPECT_THROW(Subscribe("e_gifts"), std::invalid_argument);
    EXPECT_TRUE(Record().subscriptions().active_subscriptions().empty());
}

TEST_F(Subscriber, PeriodsAreBookedInTheLengthTheyWereCountedIn) {
    // Empty terms use the general frequency of 86400 seconds. The reward state stays from one
    // round to the next, and a new purchase still makes one period due at once.
    for (const auto& [terms, period] : {std::pair{"", 24h}, {"hourly", 1h}, {"weekly", 168h}}) {
        SCOPED_TRACE(terms);
        Record().clear_subscriptions();
        Subscribe("e_paid", terms);
        EXPECT_EQ(Claim(), 1);
        EXPECT_EQ(Claim(), 0);

        // Two whole periods are booked and the half is not lost: another half completes the third.
        // Booking from the time of the claim would give 0 there.
        PassTime(period * 2.5);
        EXPECT_EQ(Claim(), 2);
        EXPECT_EQ(Claim(), 0);

        PassTime(period * 0.5);
        EXPECT_EQ(Claim(), 1);
    }
}

TEST_F(Subscriber, TheTermsChooseTheRewardAndUnknownOnesFallBack) {
    Subscribe("e_paid", "hourly");
    const std::vector<game::Grant> grants = Player().CheckForSubscriberGrants(Now()).value().Grants;
    // The list grants the same resource twice, 2 and 3, and the two are merged into one grant of
    // 5.
    ASSERT_EQ(grants.size(), 1U);
    EXPECT_EQ(grants[0].grant_amount(), 5);
    // The offered frequency is the general one, whatever terms the current plan has.
    EXPECT_EQ(Player().GetSubscriberRewardGrantFrequencySecondsOffered(), 86400);

    Record().mutable_subscriptions()->mutable_active_subscriptions(0)->set_subscription_details_key("gone");
    EXPECT_EQ(Player().GetSubscriberRewardGrantFrequencySeconds(), 86400);
    EXPECT_TRUE(TookError("SubscriberRewardGrantDetails with key gone"));
}

TEST_F(Subscriber, NothingIsDueWithoutAPeriodOrBeforeTheLastReward) {
    Subscribe("e_paid");
    // Asking for a time before the last reward gives nothing instead of a negative count.
    EXPECT_FALSE(Player().CheckForSubscriberGrants(Now().AddDays(-5)));

    Record().clear_subscriptions();
    Subscribe("e_paid", "never");
    PassTime(48h);
    EXPECT_EQ(Claim(), 0);
}

TEST_F(Subscriber, NoPeriodThatBeginsAtOrAfterThePlansEndIsDueButAGratisAccountHasNoEnd) {
    // A daily plan's periods begin at its purchase and every day after it, claimed long after its end.
    for (const auto& [length, periods] :
         {std::pair<std::chrono::seconds, int>{60h, 3}, {48h, 2}, {48h + 1s, 3}, {1s, 1}, {0s, 0}}) {
        SCOPED_TRACE(length.count());
        Record().clear_subscriptions();
        Record().clear_subscriber_rewards();
        Subscribe("e_paid", "", "", ToUnixSeconds(Now().AddSeconds(static_cast<double>(length.count()))));
        PassTime(60 * 24h);
        EXPECT_EQ(Claim(), periods);
        PassTime(24h);
        EXPECT_EQ(Claim(), 0);
    }

    // The latest end of the player's plans is the one that counts.
    Record().clear_subscriptions();
    Record().clear_subscriber_rewards();
    Subscribe("e_paid", "", "", ToUnixSeconds(Now().AddDays(2)));
    // The plan added last ends first. Going by it would give 1 period instead of 2.
    Subscribe("e_paid", "", "", ToUnixSeconds(Now().AddDays(1)));
    PassTime(10 * 24h);
    EXPECT_EQ(Claim(), 2);

    // Without any reward state the one period begins now, after the end.
    Record().clear_subscriber_rewards();
    EXPECT_EQ(Claim(), 0);

    Player().SetGratis(true, Now());
    PassTime(10 * 24h);
    // One period begins when the account becomes gratis and ten more on the days after, with no
    // end to cut them off.
    EXPECT_EQ(Claim(), 11);
}

TEST_F(Subscriber, AGratisAccountIsAnnouncedAndCanClaimAtOnce) {
    // The listener is the key of the subscription and is held here so that it lives through both
    // announcements.
    const auto listener = std::make_shared<Object>();
    std::vector<bool> announced;
    Player().GratisStatusChanged.Subscribe(listener.get(), [&](bool gratis) { announced.push_back(gratis); });

    Player().SetGratis(true, Now());
    EXPECT_EQ(Claim(), 1);
    // Without reward state one period is due at once, as a gratis account has no end that could
    // rule it out.
    Record().clear_subscriber_rewards();
    EXPECT_EQ(Claim(), 1);
    EXPECT_EQ(Claim(), 0);

    Player().SetGratis(false, Now());
    PassTime(48h);
    EXPECT_EQ(Claim(), 0);
    EXPECT_THAT(announced, testing::ElementsAre(true, false));
}

} // namespace
} // namespace glimmer
