/*
 * Runs the small record-keeping commands of an account one after another and reads the player's
 * record back. Most tests pin down how a repeated command treats what is already stored: whether
 * it replaces, adds, is ignored or clears. Others pin rounding, limits and the moment at which a
 * value is worked out, which can be when the command is created and not when it runs. Time moves
 * through PassTime, so stored times can be compared exactly.
 */
#include "commands/account/AccountCommands.h"
#include "commands/account/EngagementCommands.h"
#include "commands/account/ExperimentCommands.h"
#include "commands/account/FlagCommands.h"
#include "commands/account/ForeignStateCommands.h"
#include "commands/account/InterstitialCommands.h"
#include "commands/account/OutboxCommands.h"
#include "commands/account/SessionCommands.h"
#include "content/KnownETs.h"
#include "support/game/CommandTest.h"

namespace glimmer {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using testing::UnorderedElementsAre;

using BookkeepingCommandTest = test::CommandTest;

TEST_F(BookkeepingCommandTest, FlagsAndCountersAreStoredNotAdded) {
    Run(SetFlagCommand::Create({.FlagName = "zero", .FlagValue = 0}));
    Run(SetFlagCommand::CreateIncrement(Player(), {.FlagName = "tally", .Amount = INT_MAX}));
    // INT_MAX + 1 has to wrap round to INT_MIN. Plain signed addition that overflows is undefined
    // in C++, so the sum must be formed in a way that wraps.
    Run(SetFlagCommand::CreateIncrement(Player(), {.FlagName = "tally", .Amount = 1}));
    EXPECT_THAT(Record().flags(), UnorderedElementsAre(Pair("zero", 0), Pair("tally", INT_MIN)));

    Run(SetCounterCommand::Increment({.Counter = "c", .Amount = 2}));
    // The counter is 2 at this point, so the command carries the finished value 3. Run after the
    // counter was set to -3, it stores 3; adding at that time would give -2.
    const game::PlayerCommand createdEarlier = SetCounterCommand::IncrementCounter("c");
    Run(SetCounterCommand::Create({.Counter = "c", .Amount = -3}));
    EXPECT_EQ(Player().GetCounterValue("c"), -3);
    Run(createdEarlier);
    EXPECT_EQ(Player().GetCounterValue("c"), 3);
}

// The outbox keeps each key once, lets its oldest go when full, and forgets a key that the service has answered.
TEST_F(BookkeepingCommandTest, TheServiceOutboxKeepsEachKeyOnceAndItsNewestHundred) {
    const auto entry = [](const std::string& key, int amount) {
        game::ServiceOutboxEntry kept;
        kept.set_key(key);
        kept.mutable_league_score()->set_amount(amount);
        return kept;
    };
    // Lists the keys in stored order, oldest first, which the checks of front and back rely on.
    const auto keys = [] {
        std::vector<std::string> held;
        for (const game::ServiceOutboxEntry& kept : Record().service_outbox()) {
            held.push_back(kept.key());
        }
        return held;
    };
    Run(KeepServiceRequestCommand::Create(entry("a", 20)));
    // A key that is already held is no failure: the step goes through and the amount of 20 stays.
    Run(KeepServiceRequestCommand::Create(entry("a", 99)));
    // An entry with an empty key, or with no key set as in the next step, is passed over without a
    // refusal.
    Run(KeepServiceRequestCommand::Create(entry("", 5)));
    Run(KeepServiceRequestCommand::Create(game::ServiceOutboxEntry()));
    EXPECT_THAT(keys(), ElementsAre("a"));
    EXPECT_EQ(Record().service_outbox(0).league_score().amount(), 20) << "the first keeps its request";

    // Forgetting a key that isn't held is harmless, so an answer may be handled more than once.
    Run(ForgetServiceRequestCommand::Create("unknown"));
    Run(ForgetServiceRequestCommand::Create("a"));
    EXPECT_THAT(keys(), IsEmpty());

    // The bound is inclusive, so this sends one entry more than fits. Entry "0" has to go, which
    // leaves "1" at the front and the last one sent at the back.
    for (int i = 0; i <= ServiceOutboxKept; ++i) {
        Run(KeepServiceRequestCommand::Create(entry(std::to_string(i), i)));
    }
    ASSERT_EQ(Record().service_outbox_size(), ServiceOutboxKept);
    EXPECT_EQ(keys().front(), "1");
    EXPECT_EQ(keys().back(), std::to_string(ServiceOutboxKept));
    // Dropping the oldest entry doesn't refuse the new one, but it does leave an error behind.
    EXPECT_TRUE(TookError("The outbox is full"));
}

// Fractions are cut towards zero, not rounded down: 90.9 becomes 90 and -1.5 becomes -1, where
// rounding down would give -2.
TEST_F(BookkeepingCommandTest, TimersHoldWholeUnixSeconds) {
    Run(SetTimerCommand::Create("now"));
    Run(SetTimerCommand::Create({.TimerName = "after", .TimerValue = DateTime::UnixEpoch().AddSeconds(90.9)}));
    Run(SetTimerCommand::Create({.TimerName = "before", .TimerValue = DateTime::UnixEpoch().AddSeconds(-1.5)}));
    // Past what 32 bits hold, as it is given.
    Run(SetTimerCommand::Create({.TimerName = "given", .TimerValue = -7'000'000'001}));

    EXPECT_THAT(Record().client_timers(),
                UnorderedElementsAre(Pair("now", test::Sandbox::StartDate.time_since_epoch().count()),
                                     Pair("after", 90), Pair("before", -1), Pair("given", -7'000'000'001)));
}

TEST_F(BookkeepingCommandTest, SessionTimeIsBankedInWholeSecondsFromTheLastMark) {
    // Without a started session there is no mark to measure from. Banking then does nothing, and
    // it must not set a mark of its own.
    Run(BankSessionTimeCommand::Create());
    EXPECT_FALSE(Record().has_session_time());

    Run(StartSessionCommand::Create());
    // Each banking drops its own fraction: 90 + 10 = 100. Carrying the 0.7 over would give 101, as
    // the two stretches last 101.4 seconds together.
    for (const Seconds played : {90.7s, 10.7s}) {
        PassTime(played);
        Run(BankSessionTimeCommand::Create());
    }
    EXPECT_EQ(Record().session_seconds(), 100);

    // A mark ahead of the clock would make the time played negative. The step still goes through,
    // but it banks nothing, reports an error and leaves the mark where it was.
    const DateTime future = DateTime::UtcNow().AddHours(1);
    *Record().mutable_session_time() = ToTimestamp(future);
    Run(BankSessionTimeCommand::Create());
    EXPECT_TRUE(TookError("Player session time was in the future"));
    EXPECT_EQ(Record().session_seconds(), 100);
    EXPECT_EQ(ToDateTime(Record().session_time()), future);
}

TEST_F(BookkeepingCommandTest, ANewActiveDayKeepsThirtyDaysOfTurnsAndResetsTheDailyTallies) {
    const auto playDay = [](int day) {
        // The turns are set before the day is logged because logging a new day files the tally and
        // then resets it.
        Record().set_daily_turns_completed(day);
        Run(LogDAUCommand::Create({.DauIndex = 20'000 + day}));
    };
    Record().set_ads_daily_interstitial_count(4);
    Record().set_daily_levels_completed(12);
    Record().mutable_subscriptions()->set_last_subscription_active(true);
    // Of these two values, a new day removes "dau" and keeps "temple".
    Run(SetEngagementModValueCommand::Create({.Id = "dau", .Value = 2}));
    Run(SetEngagementModValueCommand::Create({.Id = "temple", .Value = 3}));

    playDay(1);
    // On the first logged day there is no earlier active day to file turns under, so the tally of
    // 1 is reset without being kept.
    EXPECT_THAT(Record().recent_days_turns_played(), IsEmpty());
    EXPECT_THAT(Record().engagement_mod_values(), ElementsAre(Pair("temple", 3)));
    EXPECT_EQ(Record().ads_daily_interstitial_count() + Record().daily_turns_completed(), 0);
    EXPECT_EQ(Record().daily_levels_completed(), 0);
    EXPECT_FALSE(Record().subscriptions().last_subscription_active());

    // The range ends before 33, so days 2 to 32 file 31 tallies. Thirty are kept: the 2 drops out,
    // 3 becomes the first and 32 the last.
    std::ranges::for_each(std::views::iota(2, 33), playDay);
    ASSERT_EQ(Record().recent_days_turns_played_size(), 30);
    EXPECT_EQ(Record().recent_days_turns_played(0), 3);
    EXPECT_EQ(Record().recent_days_turns_played(29), 32);
    // The count covers all 32 logged days, including the first, which filed no turns. The date is
    // the index of the last one, 20,000 + 32.
    EXPECT_EQ(std::pair(Record().dau_count(), Record().dau_date()), std::pair(32, 20'032));
}

TEST_F(BookkeepingCommandTest, TimePlayedAddsUpAndCannotBeNegative) {
    EXPECT_EQ(Refusal(PlayerHistoryTimePlayedCommand::Create({.SecondsPlayed = -1})), "invalid seconds played value");
    // The refusal comes before anything is written, so not even an empty stats message is left
    // behind.
    EXPECT_FALSE(Record().has_player_stats());

    Run(PlayerHistoryTimePlayedCommand::Create({.SecondsPlayed = 7}));
    Run(PlayerHistoryTimePlayedCommand::Create({.SecondsPlayed = 5}));
    EXPECT_EQ(Record().player_stats().seconds_played(), 12);
}

TEST_F(BookkeepingCommandTest, TheHandshakeAnswersWithThePlayerInItsNewTimeZone) {
    game::PlayerCommand handshake = InitialHandshakeCommand::Create(DateTime::UtcNow());
    // Create takes just the time, so the offset is set on the finished message. It is three and a
    // half hours behind UTC, which covers both a negative offset and one that isn't a whole hour.
    handshake.mutable_initial_handshake()->set_time_zone_offset_seconds(-12'600);

    const game::Player answered = Run(handshake).initial_handshake_result().player_state();

    EXPECT_EQ(answered.id(), PlayerId);
    // The answer already carries the new offset, so the player state has to be taken after the
    // offset is stored.
    EXPECT_EQ(answered.utc_offset_seconds(), -12'600);
    EXPECT_EQ(_cloud->Attempts, 2);
}

TEST_F(BookkeepingCommandTest, AKnownDeviceGetsItsNewTokenWhichIsNeverLogged) {
    Run(RecordDeviceTokenCommand::Create({.DeviceId = "phone", .TokenId = "secret-1", .Platform = "android"}));
    Run(RecordDeviceTokenCommand::Create({.DeviceId = "tablet", .TokenId = "secret-2", .Platform = "ios"}));
    // The device id decides: "phone" keeps its place in the list and gets the new token, but its
    // platform stays "android" although "ios" is sent.
    Run(RecordDeviceTokenCommand::Create({.DeviceId = "phone", .TokenId = "secret-3", .Platform = "ios"}));

    ASSERT_EQ(Record().device_tokens_size(), 2);
    EXPECT_EQ(Record().device_tokens(0).ShortDebugString(), R"(idfa: "phone" token: "secret-3" platform: "android")");
    EXPECT_TRUE(TookError("Recording a new token for player"));
    // The three tokens share this beginning, so one search covers them all.
    EXPECT_FALSE(Logged("secret"));
}

TEST_F(BookkeepingCommandTest, AccountFactsAreStored) {
    const DateTime expires = DateTime::Utc(2027, 1, 1);
    Run(FinalizeAccountSetupCommand::Create());
    game::PlayerCommand link = SaveInviteLinkCommand::Create({.UniqueId = "abc", .Expires = expires});
    Run(link);
    EXPECT_TRUE(Record().has_setup_account());
    EXPECT_EQ(Record().invite_link(), "abc");
    EXPECT_EQ(ToDateTime(Record().invite_link_expires()), expires);

    // The same command without an expiry has to clear the stored one. Keeping it would give the
    // link an end that it no longer has.
    link.mutable_save_invite_link()->clear_expires();
    Run(link);
    EXPECT_FALSE(Record().has_invite_link_expires());
}

TEST_F(BookkeepingCommandTest, OnlyTheTwoAdTemplatesCountAsForcedAds) {
    // Shows one presentation and returns its time. The 9 set beforehand makes the reset to 0
    // visible, and the 60 seconds passed give every view a time of its own.
    const auto view = [](int etid, int levelsCompleted) {
        Record().mutable_player_history()->set_total_levels_completed(levelsCompleted);
        (*Record().mutable_forced_presentations())[etid].set_turns_since_last_forced_interstitial(9);
        PassTime(60s);
        Run(RecordForcedInterstitialViewedCommand::Create({.EntityTemplateId = etid}));
        const auto& state = Record().forced_presentations().at(etid);
        EXPECT_EQ(state.turns_since_last_forced_interstitial(), 0);
        EXPECT_EQ(ToDateTime(state.last_forced_interstitial()), GameTime::Now());
        return GameTime::Now();
    };

    const DateTime ordinary = view(KnownETs::InterstitialAdEtid, 1);
    const DateTime highCpm = view(KnownETs::HighCpmInterstitialAdEtid, 2);
    // The rate prompt gets its own presentation state like the ads, but it must leave the ad
    // totals, step counts and times below untouched.
    view(KnownETs::FeatureRateApp, 3);

    EXPECT_EQ(Record().player_history().forced_interstitials_seen(), 2);
    // Two forced ads were seen, yet the daily count rises by one, so the two ad templates don't
    // both add to it.
    EXPECT_EQ(Record().ads_daily_interstitial_count(), 1);
    // The step count is the number of completed levels at the time of the view: 1 for the ordinary
    // ad and 2 for the other. The prompt's 3 appears in neither.
    EXPECT_EQ(Record().ads_last_forced_step_count(), 1);
    EXPECT_EQ(Record().highcpm_ads_last_forced_step_count(), 2);
    EXPECT_EQ(ToDateTime(Record().ads_last_forced_timestamp()), ordinary);
    EXPECT_EQ(ToDateTime(Record().highcpm_ads_last_forced_timestamp()), highCpm);
}

TEST_F(BookkeepingCommandTest, ARejectStreakLastsUntilAnAcceptance) {
    constexpr int Prompt = KnownETs::FeatureRateApp;
    Run(RecordForcedInterstitialResultCommand::Create({.EntityTemplateId = Prompt, .Result = false}));
    // Viewing the prompt between two rejections doesn't break the streak, which therefore reaches
    // 2.
    Run(RecordForcedInterstitialViewedCommand::Create({.PlacementId = "RateApp", .EntityTemplateId = Prompt}));
    Run(RecordForcedInterstitialResultCommand::Create({.EntityTemplateId = Prompt, .Result = false}));
    EXPECT_EQ(Record().forced_presentations().at(Prompt).reject_streak(), 2);

    Run(RecordForcedInterstitialResultCommand::Create({.EntityTemplateId = Prompt, .Result = true}));
    EXPECT_EQ(Record().forced_presentations().at(Prompt).reject_streak(), 0);
}

TEST_F(BookkeepingCommandTest, ExperimentRecordsAreReplacedWhole) {
    Run(RecordExperimentDecisionCommand::Create({.ExperimentName = "a", .HashRoll = 10, .AssignedTreatment = 0}));
    Run(RecordExperimentDecisionCommand::Create(
        {.ExperimentName = "a", .HashRoll = 42.5F, .HasAssignedTreatment = true, .AssignedTreatment = 2}));
    // Comparing the whole text shows that nothing of the first decision is left, neither its roll
    // of 10 nor its treatment of 0.
    EXPECT_EQ(Record().experiment_states().at("a").ShortDebugString(),
              R"(experiment_name: "a" hash_roll: 42.5 assigned_treatment: 2 has_assigned_treatment: true)");

    Run(SetExperimentOverridesCommand::Create({{"a", 2}, {"b", 3}}));
    // The second set leaves out "b", so "b" must be gone: the map is replaced, not merged. The
    // logged state follows the same rule, with "d" taking the place of "c".
    Run(SetExperimentOverridesCommand::Create({{"a", 1}}));
    Run(LogExperimentStateCommand::Create({{"c", 1}}));
    Run(LogExperimentStateCommand::Create({{"d", 4}}));
    EXPECT_THAT(Record().experiment_overrides(), ElementsAre(Pair("a", 1)));
    EXPECT_THAT(Record().last_recorded_experiment_state(), ElementsAre(Pair("d", 4)));
}

TEST_F(BookkeepingCommandTest, EngagementValuesAreClearedSinglyOrAllAtOnce) {
    Run(SetEngagementModValueCommand::Create({.Id = "temple", .Value = 1.5F}));
    // A value of 0 is still an entry. Clearing means removing the key, so "pets" stays in the map
    // after "temple" is cleared.
    Run(SetEngagementModValueCommand::Create({.Id = "pets", .Value = 0}));
    Run(ClearEngagementModValueCommand::Create("temple"));
    EXPECT_THAT(Record().engagement_mod_values(), ElementsAre(Pair("pets", 0)));

    Run(ForceResetAllEngagementModValuesCommand::Create());
    EXPECT_THAT(Record().engagement_mod_values(), IsEmpty());
}

TEST_F(BookkeepingCommandTest, ForeignStateIsReplacedWholeOrByKey) {
    Run(SetForeignGameStateKeyCommand::Create({.Key = "old", .Value = "1"}));
    // Replacing the whole state drops "old", which was set by key. Setting "b" by key afterwards
    // adds to the new state and leaves "a" alone.
    Run(SetForeignGameStateCommand::Create({{"a", "2"}}));
    Run(SetForeignGameStateKeyCommand::Create({.Key = "b", .Value = "3"}));

    EXPECT_THAT(Record().foreign_game_state().map(), UnorderedElementsAre(Pair("a", "2"), Pair("b", "3")));
}

} // namespace
} // namespace glimmer
