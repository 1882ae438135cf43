/*
 * Runs the daily, weekly and seasonal leaderboard commands on a test player and checks what they
 * leave in that player's record. SetBoard opens a board in one of two maps, daily or weekly, both
 * keyed by event id; a collect, a paying end reward or a cleanup takes it out again. Run carries
 * out a command that should go through, Refusal gives the message of one that is turned down, and
 * TookError looks for an error reported by a command that was run. State and Balance read the live
 * record, so a check sees the effect of the commands before it.
 */
#include "commands/events/EventRewardCommands.h"
#include "commands/leaderboards/DailyLeaderboardCommands.h"
#include "common/Containers.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "content/rewards/Grants.h"
#include "player/Player.h"
#include "support/Stepping.h"
#include "support/game/CommandTest.h"
#include "support/game/Grants.h"

namespace glimmer::test {
namespace {

using testing::IsEmpty;
using testing::Pair;
using testing::UnorderedElementsAre;

class DailyLeaderboardCommandTest : public CommandTest {
protected:
    // A reference into the live record. While no board or win has made the state yet, the protobuf
    // getter gives an empty default message.
    static const game::DailyLeaderboardState& State() { return Player().Record().daily_leaderboard_state(); }

    // A daily board gets an estimated score of 60 and one bot, 101, with a top score of 30; a
    // weekly one gets 0 and no bots. The first test relies on this difference when it reads the
    // stored bots.
    static void SetBoard(int64_t eventId, bool isWeekly, DateTime endTime = Now().AddDays(1), int cycleIndex = 0) {
        Run(SetDailyLeaderboardCommand::Create(
            {.EventId = eventId,
             .IsWeekly = isWeekly,
             .EndTime = endTime,
             .CycleIndex = cycleIndex,
             .EstimatedPlayerScore = isWeekly ? 0 : 60,
             .BotIdsToMaxScores = isWeekly ? std::map<int64_t, int32_t>{} : std::map<int64_t, int32_t>{{101, 30}}}));
    }

    static int Balance(int etid) { return Player().GetResourceValue(etid, Now()); }
};

TEST_F(DailyLeaderboardCommandTest, ANewPeriodRecordsItsBoardAndAWeekRestartsItsWins) {
    SetBoard(1, /*isWeekly=*/false, Now().AddDays(1), 4);
    for (int i = 0; i < 5; ++i) {
        Run(IncrementWeeklyWinsCommand::Create());
    }
    // The same event id with a later end and the next cycle index writes over the entry of the
    // first call, so the map still holds one board.
    SetBoard(1, /*isWeekly=*/false, Now().AddDays(2), 5);
    EXPECT_EQ(State().daily_leaderboard_cycle_index(), 5);
    EXPECT_EQ(ToDateTime(State().daily_leaderboard_end_time()), Now().AddDays(2));
    EXPECT_EQ(State().daily_leaderboard_event_states_size(), 1) << "One state for one event";
    EXPECT_THAT(State().daily_leaderboard_event_states().at(1).bot_id_to_target_max_score(),
                UnorderedElementsAre(Pair(101, 30)));
    EXPECT_EQ(State().num_weekly_wins(), 5) << "A daily board leaves the week alone";

    // Opening a week sets the five wins back to 0. Its cycle index 3 must not land in the daily
    // field, which stays 5.
    SetBoard(2, /*isWeekly=*/true, Now().AddDays(7), 3);
    EXPECT_EQ(State().num_weekly_wins(), 0);
    EXPECT_EQ(State().weekly_leaderboard_cycle_index(), 3);
    EXPECT_THAT(State().weekly_leaderboard_event_states().at(2).bot_id_to_target_max_score(), IsEmpty());
    EXPECT_EQ(State().daily_leaderboard_cycle_index(), 5) << "A weekly board leaves the day alone";
}

TEST_F(DailyLeaderboardCommandTest, WinsAfterTheWeeksEndCountFromOne) {
    Run(IncrementWeeklyWinsCommand::Create());
    EXPECT_EQ(State().num_weekly_wins(), 1) << "A first win makes the state";
    SetBoard(2, /*isWeekly=*/true, Now().AddSeconds(10));
    Run(IncrementWeeklyWinsCommand::Create());
    Run(IncrementWeeklyWinsCommand::Create());
    EXPECT_EQ(State().num_weekly_wins(), 2);
    // Ten seconds bring the clock exactly to the board's end, so the end moment itself already
    // counts as past. A win does not move that end, hence the second of these two wins resets the
    // count as well: 2, then 1, then 1 again.
    Jump(10s);
    Run(IncrementWeeklyWinsCommand::Create());
    Run(IncrementWeeklyWinsCommand::Create());
    EXPECT_EQ(State().num_weekly_wins(), 1) << "Each win past the end starts again";
}

TEST_F(DailyLeaderboardCommandTest, ACollectedBoardPaysItsRanksTierOnce) {
    // The tiers of the content: 1, 2, 3, 4 to 10 and from 11 on, daily; the weekly ones are other.
    const struct {
        // Rank 250 falls in the open tier from 11 on. Rank 0 lies below the first tier, so its
        // board closes without pay.
        int rank;
        bool isDaily;
        GrantLines paid;
    } collections[] = {
        {1, true, {{KnownETs::Coins, 40}}},
        {3, true, {{KnownETs::Coins, 15}}},
        {250, true, {{KnownETs::ResourceTileUpgrade, 50}}},
        {1, false, {{KnownETs::Coins, 120}}},
        {0, true, {}},
    };
    // A paid collect puts its event id among the claimed rewards, so the cases use fresh ids, 11
    // to 15.
    int64_t eventId = 10;
    for (const auto& collection : collections) {
        SetBoard(++eventId, !collection.isDaily);
        const int gemsBefore = Balance(KnownETs::Coins);
        const CommandResult result = Run(DailyLeaderboardCollectCommand::Create(
            {.EventId = eventId, .Rank = collection.rank, .IsDaily = collection.isDaily}));
        EXPECT_EQ(Lines(result.generic_grants_command_result().grants()), collection.paid) << collection.rank;
        // Without a tier the result carries no grants message at all. The line above can still
        // read it, because protobuf then hands out an empty default.
        EXPECT_EQ(result.has_generic_grants_command_result(), !collection.paid.empty()) << collection.rank;
        // The empty check has to come first, as paid[0] would otherwise be read from an empty
        // list. Rank 250 pays a tile upgrade and has no coins to compare.
        if (!collection.paid.empty() && collection.paid[0].SubjectId == KnownETs::Coins) {
            EXPECT_EQ(Balance(KnownETs::Coins), gemsBefore + collection.paid[0].Amount);
        }
        const auto& boards =
            collection.isDaily ? State().daily_leaderboard_event_states() : State().weekly_leaderboard_event_states();
        EXPECT_FALSE(boards.contains(eventId)) << "Forgotten, with or without a tier";
        EXPECT_EQ(Refusal(DailyLeaderboardCollectCommand::Create(
                      {.EventId = eventId, .Rank = collection.rank, .IsDaily = collection.isDaily})),
                  "missing event state");
    }
    // IsDaily picks the map to look in: board 99 is in the daily map, so the weekly lookup misses
    // it although the id is open.
    SetBoard(99, /*isWeekly=*/false);
    EXPECT_EQ(Refusal(DailyLeaderboardCollectCommand::Create({.EventId = 99, .Rank = 1, .IsDaily = false})),
              "missing event state")
        << "A daily board is not collected as a weekly one";
}

// The event service's end reward and the board's own collect pay the same place: whichever pays it first closes the
// other, for the day's board and the week's.
TEST_F(DailyLeaderboardCommandTest, APlaceIsPaidOnceByTheEndRewardOrTheBoardsCollect) {
    const std::vector gems{MakeResourceGrant(KnownETs::Coins, 25)};
    for (const bool isDaily : {true, false}) {
        // Ids 1 and 3 are the day's, 2 and 4 the week's. A shared id would already be claimed on
        // the second pass and count as a duplicate.
        const int64_t paidByTheService = isDaily ? 1 : 2;
        SetBoard(paidByTheService, !isDaily);
        int balance = Balance(KnownETs::Coins);
        // A claim with grants pays its 25 and removes the board with that id, so the collect below
        // finds no event state and the balance rises by 25 alone.
        Run(LogEventRewardClaimedCommand::Create({.EventId = paidByTheService, .Grants = gems, .Threshold = -1}));
        EXPECT_EQ(Refusal(DailyLeaderboardCollectCommand::Create(
                      {.EventId = paidByTheService, .Rank = 1, .IsDaily = isDaily})),
                  "missing event state")
            << isDaily;
        EXPECT_EQ(Balance(KnownETs::Coins), balance + 25) << isDaily;

        const int64_t collected = isDaily ? 3 : 4;
        SetBoard(collected, !isDaily);
        balance = Balance(KnownETs::Coins);
        Run(DailyLeaderboardCollectCommand::Create({.EventId = collected, .Rank = 1, .IsDaily = isDaily}));
        // The collect enters the id in the claimed list, and the service's later claim trips over
        // it. None of its 25 is paid: the balance is up by the rank 1 tier alone, 40 for the day
        // or 120 for the week.
        EXPECT_TRUE(Contains(Player().Record().claimed_event_rewards(), collected)) << isDaily;
        Run(LogEventRewardClaimedCommand::Create({.EventId = collected, .Grants = gems, .Threshold = -1}));
        EXPECT_EQ(Balance(KnownETs::Coins), balance + (isDaily ? 40 : 120)) << isDaily;
        EXPECT_TRUE(TookError("Duplicate event claimed"));
    }

    // An end reward that paid nothing leaves the place to the board's collect; a rank that no tier pays leaves it to
    // the service.
    SetBoard(5, /*isWeekly=*/false);
    // This claim names no Grants, which is what separates it from the one that closed a board
    // above.
    Run(LogEventRewardClaimedCommand::Create({.EventId = 5, .Threshold = -1}));
    ASSERT_TRUE(State().daily_leaderboard_event_states().contains(5));
    SetBoard(6, /*isWeekly=*/false);
    Run(DailyLeaderboardCollectCommand::Create({.EventId = 6, .Rank = 0}));
    // The id stays off the claimed list, so a later end reward for event 6 would not be a
    // duplicate.
    EXPECT_FALSE(Contains(Player().Record().claimed_event_rewards(), 6));
}

// No leaderboard state exists here at all, which gives another message than a state that lacks the
// board.
TEST_F(DailyLeaderboardCommandTest, CollectingWithoutAnyBoardIsRefused) {
    EXPECT_EQ(Refusal(DailyLeaderboardCollectCommand::Create({.EventId = 1, .Rank = 1})), "missing state data");
}

TEST_F(DailyLeaderboardCommandTest, CleanupForgetsTheNamedBoardsOnly) {
    SetBoard(1, false);
    SetBoard(2, false);
    SetBoard(1, true);
    SetBoard(3, true);
    // Id 1 is open in both maps and leaves both because both lists name it; a list touches its own
    // map alone. Id 7 has no board and is passed over.
    Run(DailyLeaderboardCleanupCommand::Create({.DailyEventIds = {1, 7}, .WeeklyEventIds = {1}}));
    EXPECT_THAT(State().daily_leaderboard_event_states(), UnorderedElementsAre(Pair(2, testing::_)));
    EXPECT_THAT(State().weekly_leaderboard_event_states(), UnorderedElementsAre(Pair(3, testing::_)));
}

TEST_F(DailyLeaderboardCommandTest, ASeasonalBoardIsMarkedShownOrRewarded) {
    const std::string missing = "seasonal achievemtn leaderboard state missing etid 5";
    EXPECT_EQ(Refusal(SeasonalLeaderboardCommand::Create(
                  {.Type = game::SeasonalLeaderboardCommandType_AutoPop, .SeasonalEtid = 5})),
              missing);
    (*Player().Record().mutable_seasonal_achievement_state()->mutable_leaderboards())[5].set_event_instance_id(9);
    // A reference into the protobuf map. It stays valid while commands change the entry, so the
    // checks below read current values, but it would dangle if the entry were erased.
    const auto& entry = Player().Record().seasonal_achievement_state().leaderboards().at(5);
    // The entry exists by now, so the refusal comes from the Type left out of the parameters.
    EXPECT_EQ(Refusal(SeasonalLeaderboardCommand::Create({.SeasonalEtid = 5})), "unset command type");

    Run(SeasonalLeaderboardCommand::Create({.Type = game::SeasonalLeaderboardCommandType_AutoPop, .SeasonalEtid = 5}));
    EXPECT_EQ(ToDateTime(entry.last_autopopped()), Now());
    EXPECT_FALSE(entry.is_rewarded());

    const int gems = Balance(KnownETs::Coins);
    const game::Grant reward = MakeGrant(game::ResourceGrant, KnownETs::Coins, 30);
    // The second pass sends the same reward with is_rewarded already set, so the balance stays at
    // gems + 30 and does not reach gems + 60.
    for (int time = 1; time <= 2; ++time) {
        Run(SeasonalLeaderboardCommand::Create(
            {.Type = game::SeasonalLeaderboardCommandType_Rewarded, .SeasonalEtid = 5, .Rewards = {reward}}));
        EXPECT_TRUE(entry.is_rewarded());
        EXPECT_EQ(Balance(KnownETs::Coins), gems + 30) << "the reward is paid once, however often it is reported";
    }
    // Showing the board must leave is_rewarded alone, since clearing it would let the reward be
    // paid a second time.
    Run(SeasonalLeaderboardCommand::Create({.Type = game::SeasonalLeaderboardCommandType_AutoPop, .SeasonalEtid = 5}));
    EXPECT_TRUE(entry.is_rewarded()) << "showing it again keeps it rewarded";
    Run(SeasonalLeaderboardCommand::Create(
        {.Type = static_cast<game::SeasonalLeaderboardCommandType>(3), .SeasonalEtid = 5}));
}

} // namespace
} // namespace glimmer::test
