/*
 * Checks the player's basic record keeping: creation, sessions, notification answers, local-time
 * dates, counters, flags, timers, the stakes record and repeat purchases of offers. The tests act
 * through Player() and then look at the same state through Record(), so a change that a method
 * fails to store shows up. The clock stands at 11 March 2026, 12:00 UTC, until PassTime moves it,
 * and the expected dates are worked out from there.
 */
#include "common/ProtoJson.h"
#include "common/Timestamps.h"
#include "player/records/HighStakes.h"
#include "player/records/LTOState.h"
#include "support/game/PlayerTest.h"

namespace glimmer {
namespace {

using namespace std::chrono_literals;
using testing::EndsWith;

class PlayerBasics : public test::PlayerTest {};

TEST_F(PlayerBasics, ANewRecordHoldsOnlyItsIdentityAndASeed) {
    game::Player record = Player::Create(DateTime::Utc(2024, 3, 1), 7)->Record();

    // The seed is checked by its range and then cleared, so that the remaining fields can be
    // compared as exact text.
    EXPECT_GT(record.global_rng_seed(), 0U);
    EXPECT_LT(record.global_rng_seed(), 2'147'483'646U);
    record.clear_global_rng_seed();
    EXPECT_EQ(ToProtoJson(record), R"({"id":"7","installDate":"2024-03-01T00:00:00Z","lastEntityId":"1000",)"
                                   R"("playerHistory":{},"subscriptions":{},"winStreakLadder":{}})");
}

TEST_F(PlayerBasics, ASessionIsCountedEvenForARecordWithoutHistory) {
    // An entirely empty record takes the place of the fixture's player, so BeginSession has to
    // create the history and the subscriptions itself.
    Activate(std::make_shared<glimmer::Player>(game::Player()));

    Player().BeginSession();
    Player().BeginSession();

    EXPECT_TRUE(Record().has_subscriptions());
    EXPECT_EQ(Record().login_count(), 2);
    EXPECT_EQ(Record().player_history().session_count(), 2);
    EXPECT_EQ(ToDateTime(Record().last_seen_date()), DateTime::UtcNow());
}

TEST_F(PlayerBasics, TheNotificationOperationsAnswerTrueAtOnceAndChangeNothing) {
    const std::string before = Record().SerializeAsString();
    const Task<bool> calls[] = {
        glimmer::Player::SchedulePushNotificationForTime("Your turn", "Otto played FROG", 18, "turn_reminder"),
        glimmer::Player::SendPushNotif("Your turn", "Otto played FROG", DateTime::Utc(2024, 3, 1), "turn_reminder"),
        glimmer::Player::SendPushNotif("", "", std::nullopt, ""),
        glimmer::Player::ClearBadgeCount(),
    };
    for (const Task<bool>& call : calls) {
        // Stops the test before Result() is read from an unfinished task.
        ASSERT_TRUE(call.IsCompletedSuccessfully());
        EXPECT_TRUE(call.Result());
    }
    EXPECT_EQ(Record().SerializeAsString(), before);
}

TEST_F(PlayerBasics, ThePuzzleChangesAtEightLocalTime) {
    // The device's clock shows 11 March, 12:00 UTC.
    Record().set_utc_offset_seconds(-4 * 3600 - 60);
    // With this offset it is 07:59 local time, so the next eight o'clock is a minute away, at
    // 12:01 UTC on the same day.
    EXPECT_EQ(Player().NextPuzzleDate(), DateTime::Utc(2026, 3, 11, 12, 1));

    Record().set_utc_offset_seconds(-4 * 3600);
    // Now it is exactly 08:00 local time. The boundary belongs to the new puzzle: the current one
    // dates from this instant and the next from tomorrow.
    EXPECT_EQ(Player().NextPuzzleDate(), DateTime::Utc(2026, 3, 12, 12));
    EXPECT_EQ(Player().CurrPuzzleDate(), DateTime::Utc(2026, 3, 11, 12));
}

TEST_F(PlayerBasics, TheNextLocalHourMayBeTheCurrentOneOrInTheNextMonth) {
    PassTime(20 * 24h + 30min);
    Record().set_utc_offset_seconds(2 * 3600);

    // It is 31 March, 14:30 local time. Hour 14 is still running and counts, at 14:00 local or
    // 12:00 UTC; hour 13 is over, so it moves to 1 April.
    EXPECT_EQ(Player().NextLocalHour(14), DateTime::Utc(2026, 3, 31, 12));
    EXPECT_EQ(Player().NextLocalHour(13), DateTime::Utc(2026, 4, 1, 11));
    EXPECT_EQ(Player().SecondsSinceInstall(), 20 * 86'400 + 1800);
}

TEST_F(PlayerBasics, CountersStartAtZeroAndWrap) {
    EXPECT_EQ(Player().IncrementCounter("a", 5), 5);
    EXPECT_EQ(Player().DecrementCounter("a", 7), -2);

    Player().SetCounter("a", INT_MAX);
    // Plain signed overflow is undefined in C++, so the wrap to INT_MIN has to be made
    // deliberately.
    EXPECT_EQ(Player().IncrementCounter("a"), INT_MIN);

    EXPECT_EQ(Player().GetCounterValue("b"), 0);
    // Reading a counter must not leave an entry behind.
    EXPECT_FALSE(Record().counters().contains("b"));
}

TEST_F(PlayerBasics, AnUnsetFlagOrTimerIsNotOneThatIsZero) {
    GivePlayer(R"({"flags": {"off": 0, "on": 1}, "clientTimers": {"epoch": 0}})");

    EXPECT_TRUE(Player().CheckFlag("unset", true));
    EXPECT_FALSE(Player().CheckFlag("off", true));
    EXPECT_TRUE(Player().CheckFlag("on"));
    // The third argument raises the bar: a flag of 1 does not pass against 1, and the default of
    // true has no say because the flag is set.
    EXPECT_FALSE(Player().CheckFlag("on", true, 1));
    EXPECT_EQ(Player().GetFlag("unset", -1), -1);
    EXPECT_EQ(Player().GetFlag("off", -1), 0);
    EXPECT_EQ(Player().TryGetTimerDateTime("epoch"), DateTime::UnixEpoch());
    EXPECT_EQ(Player().TryGetTimerDateTime("unset"), std::nullopt);
    // Here an unset timer does count from the Unix epoch, although TryGetTimerDateTime tells the
    // two apart.
    EXPECT_EQ(Player().GetTimeSinceTimer("unset"), ToUnixSeconds(Now()));
}

TEST_F(PlayerBasics, ScriptsAndSingleRewardsUseTheKeysThatContentRefersTo) {
    Player().MarkUXScriptComplete(1234);
    Player().MarkSingleRewardClaimed(56);

    EXPECT_EQ(Player().GetFlag("UXScript_1234"), 1);
    EXPECT_EQ(Player().GetCounterValue("st_reward_56"), 1);
}

TEST_F(PlayerBasics, TheStakesRecordIsMadeOnFirstUseAndKeepsItsLatestLines) {
    EXPECT_EQ(GetMatchState(Record().high_stakes(), "match"), nullptr);
    EXPECT_FALSE(Record().has_high_stakes());

    EXPECT_THAT(Player().HighStakes().audit_trail(),
                testing::ElementsAre(testing::MatchesRegex("3/11/2026 12:00:00.*PM - Initialized State")));

    for (int line = 1; line <= 200; ++line) {
        RecordAuditTrail(Player().HighStakes(), std::to_string(line), Now());
    }
    const auto& trail = Player().HighStakes().audit_trail();
    ASSERT_EQ(trail.size(), 200);
    EXPECT_THAT(trail[0], EndsWith(" - 1"));
    EXPECT_THAT(trail[199], EndsWith(" - 200"));
}

TEST_F(PlayerBasics, ABoughtOfferCanBeBoughtAgainOnlyIfItsContentSaysSo) {
    UseContent({R"({"entityTemplateId": "e_once", "components": {"lto": {}}})",
                R"({"entityTemplateId": "e_again", "components": {"lto": {"canPurchaseMultipleTimes": true}}})"});
    game::LTOState offer;
    offer.set_entity_template_id(Etid("e_once"));
    EXPECT_TRUE(CanStillPurchase(offer));

    offer.set_current_is_completed(true);
    EXPECT_FALSE(CanStillPurchase(offer));

    offer.set_entity_template_id(Etid("e_again"));
    EXPECT_TRUE(CanStillPurchase(offer));
}

} // namespace
} // namespace glimmer
