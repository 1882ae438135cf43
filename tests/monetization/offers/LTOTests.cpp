/*
 * Runs limited-time offers from start to end against a test player and a clock that the tests
 * move. Each offer test writes offers as JSON content, sets up the manager over it, then drives it
 * through commands or through its periodic pass, and reads the result from the offer state in the
 * player's record. Content has to be in place before the manager is made, and time moved by a test
 * takes effect on a run when a command or pass follows. The last test stands apart and checks the
 * price text shown for a discount.
 */
#include "app/Registry.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "base/analytics/AnalyticsManager.h"
#include "commands/offers/OfferCommands.h"
#include "common/Containers.h"
#include "common/Timestamps.h"
#include "monetization/offers/LTOManager.h"
#include "monetization/offers/LTOPrices.h"
#include "player/experiments/ExperimentManager.h"
#include "support/Stepping.h"
#include "support/game/CommandTest.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using testing::ElementsAre;

/// Offers of the tests' own, by number; each runs an hour unless the test says otherwise.
std::string Offer(int id, std::string_view name, std::string_view lto) {
    // Doubled braces come out as single ones in the JSON. The lto text goes in as an argument, so
    // its own braces need no doubling, but it must be a complete JSON object.
    return fmt::format(R"({{"entityTemplateId": {}, "name": "{}", "tags": ["LTO"], "components": {{"lto": {}}}}})", id,
                       name, lto);
}

class LimitedTimeOffers : public CommandTest {
protected:
    // All lie above 606900, the bound by which the test of active offers tells these from the
    // game's own.
    static constexpr int A = 606901, B = 606902, Successor = 606903;

    // Ten games are enough for the feature to be unlocked; with zero the manager reports itself
    // disabled.
    LimitedTimeOffers() { GivePlayer(R"({"playerStats": {"gamesPlayed": 10}})"); }

    /// Makes the manager over the content as it stands, with the remote configuration loaded.
    LTOManager& StartManager(bool loadRemoteConfig = true) {
        // Without the remote configuration the manager's own passes start nothing, so a test that
        // passes false controls each start itself. Commands and direct questions such as
        // CanStartLto still work.
        if (loadRemoteConfig) {
            Player().Experiments()->ReceiveRemoteConfig({});
        }
        // Tests that loop over cases come here once per case, after changing the content, so a
        // reference from an earlier call should not be kept.
        ServiceLocator::LTO.Emplace().Init();
        return *ServiceLocator::LTO;
    }
    // Null when the player has no state for the offer, which tests use to show that it never
    // started. ExpiresOn dereferences the result, so it needs an offer that has a state.
    static const game::LTOState* State(int etid) { return FindLtoState(Player(), etid); }
    static DateTime ExpiresOn(int etid) { return ToDateTime(State(etid)->expires_on()); }
    static void Start(int etid) { Run(ServiceLocator::LTO->StartCommand(etid)); }
    /// One period of the manager, and the frame in which its pass runs.
    static void RunOnePass() { RunFor(0.5s + 2 * FrameLength); }
    // With didPurchase false the run is closed without counting as bought.
    static void Complete(int etid, bool didPurchase) {
        Run(MarkLTOCompleteCommand::Create({.LtoEntityTemplateId = etid, .DidPurchase = didPurchase}));
    }
};

TEST_F(LimitedTimeOffers, ARunEndsAtTheNextWeekdayTheEndDateOrAfterItsDuration) {
    // The clock stands at Wednesday 11 March 2026, 12:00 UTC.
    struct Case {
        std::string_view Lto;
        DateTime Expected;
    };
    int id = A;
    // The cases fix the precedence: weekday, then end date, then duration. Friday 13 March wins
    // over 1 April and over 60 seconds. A run started on a Wednesday and ending on Wednesday lasts
    // a full week, to the 18th. The lower-case "friday" is not taken as a weekday, so the 3600
    // seconds apply and the run ends at 13:00.
    for (const auto& [lto, expected] : std::vector<Case>{
             {R"({"endTimeDayOfWeek": "Friday", "endCalendarDate": {"year": 2026, "month": 4, "day": 1},
                  "durationSeconds": 60})",
              DateTime::Utc(2026, 3, 13)},
             {R"({"endTimeDayOfWeek": "Wednesday"})", DateTime::Utc(2026, 3, 18)},
             {R"({"endCalendarDate": {"year": 2026, "month": 3, "day": 20, "hour": 18}, "durationSeconds": 60})",
              DateTime::Utc(2026, 3, 20, 18)},
             {R"({"endTimeDayOfWeek": "friday", "durationSeconds": 3600})", DateTime::Utc(2026, 3, 11, 13)},
         }) {
        // A fresh id for each case keeps the running offer of the case before from getting in the
        // way of the start.
        ++id;
        UseContent({Offer(id, fmt::format("e_lto_case_{}", id), lto)});
        StartManager(false);
        Start(id);
        EXPECT_EQ(ExpiresOn(id), expected) << lto;
        EXPECT_FALSE(State(id)->marked_finished());
    }
}

TEST_F(LimitedTimeOffers, ALocalEndDateIsSavedInUtc) {
    UseTimeZone("America/New_York");
    UseContent(
        {Offer(A, "e_lto_local",
               R"({"endCalendarDate": {"year": 2026, "month": 3, "day": 20, "hour": 18, "type": "DateType_Local"}})")});
    StartManager(false);
    Start(A);
    EXPECT_EQ(ExpiresOn(A), DateTime::Utc(2026, 3, 20, 22)); // 18:00 in New York is 22:00 UTC in March
}

TEST_F(LimitedTimeOffers, StartingCountsTheOfferAndRefusesOneThatRuns) {
    UseContent({Offer(A, "e_lto_store_sale", R"({"durationSeconds": 3600})")});
    StartManager(false);
    Start(A);
    // The counter's name is the offer's name with every "e_" removed, not just the leading one:
    // "e_lto_store_sale" loses it at the front and again inside "store_sale", which leaves
    // "lto_storsale".
    EXPECT_EQ(Player().GetCounterValue("lto_storsale_offered"), 1);

    EXPECT_EQ(Refusal(StartLTOCommand::Create({.LtoEntityTemplateId = A})), "Could not start LTO");
    EXPECT_EQ(Player().GetCounterValue("lto_storsale_offered"), 1);
    // The refused second start has neither counted the offer again nor moved its end.
    EXPECT_EQ(ExpiresOn(A), Now().AddHours(1));
}

TEST_F(LimitedTimeOffers, CommandsRefuseWhatIsNoOffer) {
    UseContent({Offer(A, "e_lto_nothing", R"({})")});
    StartManager(false);
    // Four different refusals: id zero, an id without a template, a template that is no offer, and
    // an offer that has no weekday, end date or duration to end it.
    EXPECT_EQ(Refusal(StartLTOCommand::Create({.LtoEntityTemplateId = 0})), "Couldn't find an LTO by id 0");
    EXPECT_EQ(Refusal(MarkLTOCompleteCommand::Create({.LtoEntityTemplateId = 999999})),
              "Couldn't find an LTO by id 999999");
    EXPECT_EQ(Refusal(MarkLTOEtidPurchasedCommand::Create({.LtoEntityTemplateId = Etid("e_resource_gems")})),
              "Provided entity template wasn't an LTO");
    EXPECT_EQ(Refusal(StartLTOCommand::Create({.LtoEntityTemplateId = A})),
              "cannot start LTO with no configured end time");
    // A refused command must leave no state behind, or the offer would look as if it had once run.
    EXPECT_TRUE(Record().lto_state().empty());
    EXPECT_TRUE(TookError("Failed to find entity template by id 0"));
    EXPECT_TRUE(TookError("Failed to find entity template by id 999999"));
}

TEST_F(LimitedTimeOffers, AnEndThatComesToNothingIsLoggedAndTheOldEndKept) {
    // A weekday is configured, so the start is not refused as it is for an offer with no end time
    // at all; the name just yields no date.
    UseContent({Offer(A, "e_lto_weekday_typo", R"({"endTimeDayOfWeek": "Funday", "canRecur": true})")});
    StartManager(false);
    GivePlayer(
        fmt::format(R"({{"ltoState": {{"{}": {{"expiresOn": "2026-03-01T00:00:00Z", "markedFinished": true}}}}}})", A));
    Start(A);
    EXPECT_TRUE(TookError(fmt::format("no end time config for LTO {}", A)));
    EXPECT_EQ(ExpiresOn(A), DateTime::Utc(2026, 3, 1));
    // The start still goes through and reopens the finished state, although its end lies ten days
    // in the past.
    EXPECT_FALSE(State(A)->marked_finished());
}

TEST_F(LimitedTimeOffers, APurchaseEndsTheRunUnlessItMayBeBoughtAgain) {
    UseContent({Offer(A, "e_lto_once", R"({"durationSeconds": 3600, "canRecur": true, "canRecurSuccess": true})"),
                Offer(B, "e_lto_often", R"({"durationSeconds": 3600, "canPurchaseMultipleTimes": true})")});
    StartManager(false);
    Start(A);
    Start(B);
    Run(MarkLTOEtidPurchasedCommand::Create({.LtoEntityTemplateId = A, .PurchasedEntityTemplateId = 7}));
    // Reporting the same purchased item twice stores it once.
    Run(MarkLTOEtidPurchasedCommand::Create({.LtoEntityTemplateId = A, .PurchasedEntityTemplateId = 7}));
    EXPECT_THAT(State(A)->purchased_etids(), ElementsAre(7));

    Complete(A, true);
    Complete(B, true);
    // The second purchase of B counts because its run stays open after the first, while A's single
    // purchase finishes its run.
    Complete(B, true);
    EXPECT_TRUE(State(A)->marked_finished());
    EXPECT_EQ(State(A)->completion_count(), 1);
    EXPECT_FALSE(State(B)->marked_finished());
    EXPECT_EQ(State(B)->completion_count(), 2);
    EXPECT_TRUE(State(B)->current_is_completed());

    const DateTime boughtAt = ToDateTime(State(A)->last_completed_on());
    // Two hours take the clock past A's one-hour run. Starting again clears what belongs to the
    // run, its purchased items and completed flag, and keeps the history: the completion count and
    // the time of the last purchase.
    PassTime(2h);
    Start(A);
    EXPECT_EQ(State(A)->completion_count(), 1);
    EXPECT_EQ(ToDateTime(State(A)->last_completed_on()), boughtAt);
    EXPECT_TRUE(State(A)->purchased_etids().empty());
    EXPECT_FALSE(State(A)->current_is_completed());
}

TEST_F(LimitedTimeOffers, NothingStartsBeforeTheRemoteConfigurationOrWhileTheFeatureIsLocked) {
    UseContent({Offer(A, "e_lto_auto", R"({"durationSeconds": 3600, "autoStart": true})")});
    StartManager(false);
    RunFor(2s);
    EXPECT_FALSE(State(A));

    GivePlayer(R"({"playerStats": {"gamesPlayed": 0}})");
    Record().mutable_player_stats()->set_games_played(0);
    // From here the configuration is loaded, so the lock alone holds the offer back.
    Player().Experiments()->ReceiveRemoteConfig({});
    RunFor(2s);
    EXPECT_FALSE(State(A));
    EXPECT_FALSE(ServiceLocator::LTO->IsEnabled());

    Record().mutable_player_stats()->set_games_played(10);
    RunOnePass();
    EXPECT_TRUE(ServiceLocator::LTO->IsLtoActive(A));
}

TEST_F(LimitedTimeOffers, AnAutomaticOfferStartsBlocksItsGroupAndIsFollowedOnExpiry) {
    UseContent({Offer(A, "e_lto_first",
                      fmt::format(R"({{"durationSeconds": 3600, "autoStart": true, "groupId": "g",
                                                         "startLtoOnExpire": {}, "displayPriority": 2}})",
                                  Successor)),
                Offer(B, "e_lto_rival", R"({"durationSeconds": 3600, "autoStart": true, "groupId": "g",
                                            "displayPriority": 3})"),
                Offer(Successor, "e_lto_successor", R"({"durationSeconds": 600, "displayPriority": 1})")});
    LTOManager& lto = StartManager();
    // Both offers want to start by themselves, but they share group "g": A gets the place, and B
    // may not start while A runs.
    RunOnePass();
    EXPECT_TRUE(lto.IsLtoActive(A));
    EXPECT_FALSE(lto.CanStartLto(B));
    EXPECT_FALSE(State(B));

    PassTime(1h);
    // The end of A is acted on by the pass, which finishes it and starts its successor.
    RunOnePass();
    EXPECT_TRUE(State(A)->marked_finished());
    EXPECT_TRUE(lto.IsLtoActive(Successor));
    EXPECT_GT(ExpiresOn(Successor), Now());
    // A range, since the successor's 600 seconds count from a moment within the pass and some
    // frames may have gone by since.
    EXPECT_LE(ExpiresOn(Successor), Now().AddSeconds(600));
    // The rival took the group's place in the same pass: it came after the expired one.
    EXPECT_TRUE(lto.IsLtoActive(B));
    std::vector<int> active;
    for (const game::EntityTemplate* offer : lto.GetActiveLtos()) {
        if (offer->entity_template_id() > 606900) { // the game's own offers run beside them
            active.push_back(offer->entity_template_id());
        }
    }
    // The order matters here: active offers come by ascending displayPriority, the successor with
    // 1 before B with 3.
    EXPECT_THAT(active, ElementsAre(Successor, B));
}

TEST_F(LimitedTimeOffers, AnOfferWhoseRequirementsFailIsEnded) {
    UseContent({Offer(A, "e_lto_gated", R"({"durationSeconds": 3600, "requirements": {"unlock": [
                   {"requirementType": "GamesCompletedRequirement", "checkType": "GreaterThanOrEqualTo",
                    "checkAmount": 8}]}})")});
    LTOManager& lto = StartManager();
    Start(A);
    // Seven games fall short of the required eight, so the pass ends the run although its hour is
    // not over.
    Record().mutable_player_stats()->set_games_played(7);
    RunOnePass();
    EXPECT_TRUE(State(A)->marked_finished());
    EXPECT_FALSE(lto.IsLtoActive(A));
}

TEST_F(LimitedTimeOffers, AnOfferRecursOnlyAsItsRulesAllow) {
    struct Case {
        std::string_view Lto;
        bool Bought;
        std::optional<Seconds> StartsAfter; // from the end of the run; nothing: never
    };
    // Without canRecur an offer never returns, and after a purchase it needs canRecurSuccess as
    // well. In the last case the purchase comes at 0:30 and 7200 seconds later is 2:30, which is
    // 1.5 hours after the run's end at 1:00.
    for (const auto& [rules, bought, startsAfter] : std::vector<Case>{
             {R"({"canRecur": false})", false, std::nullopt},
             {R"({"canRecur": true})", true, std::nullopt},
             {R"({"canRecur": true, "recurFrequencySeconds": 86400})", false, 24h},
             {R"({"canRecur": true, "canRecurSuccess": true, "recurFrequencySeconds": 86400})", true, 24h},
             // Counted from the purchase, half an hour into the run.
             {R"({"canRecur": true, "canRecurSuccess": true, "recurFromLastPurchase": true,
                  "recurFrequencySeconds": 7200})",
              true, 1.5h},
         }) {
        nlohmann::json config = nlohmann::json::parse(rules);
        config["durationSeconds"] = 3600;
        // The number of states grows with each case's start, so every case gets an id that has no
        // state yet.
        const int id = A + 10 + static_cast<int>(Record().lto_state().size());
        UseContent({Offer(id, fmt::format("e_lto_recurring_{}", id), config.dump())});
        LTOManager& lto = StartManager(false);
        Start(id);
        PassTime(0.5h);
        if (bought) {
            Complete(id, true);
        }
        PassTime(0.5h);
        // Closing the run without a purchase must not wipe out the purchase made half an hour
        // earlier, on which the bought cases depend.
        Complete(id, false);
        if (!startsAfter) {
            PassTime(30 * 24h);
            EXPECT_FALSE(lto.CanStartLto(id)) << rules;
            continue;
        }
        // One second short of the wait the offer is still refused, and at the exact second it is
        // allowed.
        PassTime(*startsAfter - 1s);
        EXPECT_FALSE(lto.CanStartLto(id)) << rules;
        PassTime(1s);
        EXPECT_TRUE(lto.CanStartLto(id)) << rules;
    }
}

TEST_F(LimitedTimeOffers, AStateThatNeverRanCountsAsExpired) {
    // Bought from the shop before the offer ever started: the state has no end.
    UseContent({Offer(A, "e_lto_bought_early", R"({"durationSeconds": 3600, "canPurchaseMultipleTimes": true,
                                                  "canRecur": true, "canRecurSuccess": true})")});
    LTOManager& lto = StartManager();
    // Completing creates the state without a start. Since the offer may be bought repeatedly, the
    // purchase does not finish it; the pass below does, because a missing end counts as expired.
    Complete(A, true);
    ASSERT_FALSE(State(A)->has_expires_on());
    EXPECT_TRUE(lto.IsNowExpired(Template("e_lto_bought_early")));
    RunOnePass();
    EXPECT_TRUE(State(A)->marked_finished());
    EXPECT_TRUE(lto.CanStartLto(A));
}

TEST_F(LimitedTimeOffers, AWindowAcrossTheNewYearFillsItsYears) {
    // 11 March: from 20 November of the last year to 20 March it holds; from 20 December to 5 March neither year fits.
    UseContent(
        {Offer(A, "e_lto_winter", R"({"durationSeconds": 60,
                   "startCalendarDate": {"month": 11, "day": 20}, "endCalendarDate": {"month": 3, "day": 20}})"),
         Offer(B, "e_lto_past_winter", R"({"durationSeconds": 60,
                   "startCalendarDate": {"month": 12, "day": 20}, "endCalendarDate": {"month": 3, "day": 5}})"),
         Offer(Successor, "e_lto_ten_o_clock", R"({"durationSeconds": 60, "startCalendarDate": {"hour": 14}})")});
    LTOManager& lto = StartManager(false);
    EXPECT_TRUE(lto.CanStartLto(A));
    EXPECT_FALSE(lto.CanStartLto(B));
    Start(A);
    EXPECT_EQ(ExpiresOn(A), DateTime::Utc(2026, 3, 20)); // the end date, its year filled, comes before the duration

    // A start date with only an hour waits for that hour of the day on which it was first checked.
    EXPECT_FALSE(lto.CanStartLto(Successor));
    // At exactly 14:00 the start is allowed, so the start hour belongs to the window.
    PassTime(2h);
    EXPECT_TRUE(lto.CanStartLto(Successor));
    PassTime(24h);
    EXPECT_TRUE(lto.CanStartLto(Successor));
}

TEST_F(LimitedTimeOffers, AWindowOfHoursOpensAgainEachDayThatTheGameStaysOpen) {
    // 12:00 UTC: the offer may start from 14:00 to 16:00 of each day.
    Registry::InstallFeatures();
    ServiceLocator::Analytics.Emplace(); // the turn of the day reports the new active day
    UseContent({Offer(A, "e_lto_afternoon", R"({"durationSeconds": 60,
                   "startCalendarDate": {"hour": 14}, "endCalendarDate": {"hour": 16}})")});
    LTOManager& lto = StartManager(false);
    EXPECT_FALSE(lto.CanStartLto(A));
    // The clock goes to 15:00, inside the window, and then to 17:00, after it.
    PassTime(3h);
    EXPECT_TRUE(lto.CanStartLto(A));
    PassTime(2h);
    EXPECT_FALSE(lto.CanStartLto(A));

    // The game stays open into the next day, which reads the window from it as a start would. (The turn of the day
    // also reads the services' configuration again, which this test has none of.)
    PassTime(7h);
    Await(Installation::Current().RunAwaited(Moment::DayTurned));
    EXPECT_TRUE(TookError("service configuration of the new day"));
    EXPECT_EQ(Player().Record().dau_date(), DayIndex(GameTime::Now())) << "the new day is opened as a start would";
    EXPECT_FALSE(lto.CanStartLto(A));
    PassTime(15h);
    EXPECT_TRUE(lto.CanStartLto(A));
}

TEST_F(LimitedTimeOffers, APurchaseFromTheShopCompletesTheOfferAndStartsItsFollowUp) {
    UseContent(
        {Offer(A, "e_lto_sold", fmt::format(R"({{"durationSeconds": 3600, "startLtoOnPurchase": {}}})", Successor)),
         Offer(Successor, "e_lto_next", R"({"durationSeconds": 600})")});
    LTOManager& lto = StartManager(false);
    Start(A);
    // The call is asynchronous, so it is awaited before the state is read. The follow-up starts
    // here without the remote configuration, which holds back automatic starts but not this one.
    Await(lto.MarkLtoPurchaseComplete(A));
    EXPECT_EQ(State(A)->completion_count(), 1);
    EXPECT_TRUE(State(A)->marked_finished());
    EXPECT_TRUE(lto.IsLtoActive(Successor));

    // Id zero is accepted and changes nothing, and both questions about it answer false.
    Await(lto.MarkLtoPurchaseComplete(0));
    EXPECT_FALSE(lto.CanStartLto(0));
    EXPECT_FALSE(lto.IsLtoActive(0));
}

TEST(LTOPrices, TheUndiscountedPriceReplacesTheFirstNumberOfThePriceText) {
    // The price is divided by one minus the discount and rounded up to a whole number: 4.99 / 0.5
    // = 9.98 gives 10. The currency text around the number stays as it was.
    EXPECT_EQ(UndiscountedPrice("$4.99", 4.99, 0.5f), "$10");
    EXPECT_EQ(UndiscountedPrice("4,99 €", 4.99, 0.5f), "10 €");
    EXPECT_EQ(UndiscountedPrice("US$ 2.99", 2.99, 0.4f), "US$ 5");
    // Prices that the discount divides evenly stay whole, though the discount is a float a hair above 0.4 or 0.6.
    EXPECT_EQ(UndiscountedPrice("$6.00", 6.00, 0.4f), "$10");
    // In float, 4.00 / (1 - 0.6f) is slightly more than 10, and plain rounding up would give 11.
    EXPECT_EQ(UndiscountedPrice("$4.00", 4.00, 0.6f), "$10");
    EXPECT_EQ(UndiscountedPrice("$1.20", 1.20, 0.7f), "$4");
    // 6.01 / 0.6 is about 10.02, a real excess that must still round up to 11, so the tolerance
    // for float error has to stay smaller than that.
    EXPECT_EQ(UndiscountedPrice("6,01 €", 6.01, 0.4f), "11 €");
    EXPECT_EQ(UndiscountedPrice("¥600", 600, 0.4f), "¥1000");
    // No discount, a full one or one that close to full gives an empty text, which also avoids
    // dividing by zero.
    EXPECT_EQ(UndiscountedPrice("$4.99", 4.99, 0.0f), "");
    EXPECT_EQ(UndiscountedPrice("$4.99", 4.99, 1.0f), "");
    EXPECT_EQ(UndiscountedPrice("$4.99", 4.99, 0.99999f), "");
    // Text without a number has nothing to replace and comes back unchanged.
    EXPECT_EQ(UndiscountedPrice("free", 0, 0.5f), "free");
}

} // namespace
} // namespace glimmer::test
