/*
 * Checks how commands for score events change a player's record: what entering a game costs, which
 * match ids are kept as resolved, and how rewards are paid. Each test runs commands through the
 * fixture and then reads the wallet and the record, so the commands within a test build on each
 * other and their order matters. A begin command creates or updates the entry for an event id, and
 * a collect, a cleanup or a paying end reward removes it. The payment tests centre on two records,
 * the event's entry and the list of claimed event rewards, which together keep one place from
 * being paid twice.
 */
#include "commands/dueljourney/DuelJourneyCommands.h"
#include "commands/events/EventRewardCommands.h"
#include "commands/events/ScoreEventCommands.h"
#include "commands/teamevents/TeamEventCommands.h"
#include "common/Containers.h"
#include "content/KnownETs.h"
#include "content/rewards/Grants.h"
#include "game/rules/MatchState.h"
#include "support/game/CommandTest.h"
#include "support/game/Grants.h"

#include <functional>

namespace glimmer::test {
namespace {

using KnownETs::PremiumCurrency;
using KnownETs::ResourceEventTicket;
using testing::ElementsAre;

// The content below names no event id, so its prices and tiers serve whichever id a command
// carries. Tests can therefore use 7 or Event + 1 as further events with the same rules.
constexpr int64_t Event = 100000266;

// Gives each test one free try, a price of 3 tickets and a wallet of 4. That covers exactly one
// paid entry: 4 - 3 = 1, which is too little for a second.
class ScoreEventCommandTest : public CommandTest {
protected:
    ScoreEventCommandTest() {
        // The first tier names gems twice, 50 and 25, so that a collect has to show them as a
        // single sum of 75. The second tier has a maxRank of -1 and is there to prove that such a
        // band pays nobody, not even rank 2.
        UseContent({R"({"entityTemplateId": "e_feature_high_score_event", "components": {"highScoreEvent": {
            "ticketCost": 3, "numFreeTries": 1, "rewards": [
                {"chestType": "gold", "minRank": 1, "maxRank": 1, "grants": [
                    {"grantType": "ResourceGrant", "grantAmount": 5, "grantSubjectId": "e_resource_event_ticket"},
                    {"grantType": "ResourceGrant", "grantAmount": 50, "grantSubjectId": "e_resource_gems"},
                    {"grantType": "ResourceGrant", "grantAmount": 25, "grantSubjectId": "e_resource_gems"}]},
                {"chestType": "wood", "minRank": 2, "maxRank": -1, "grants": [
                    {"grantType": "ResourceGrant", "grantAmount": 1, "grantSubjectId": "e_resource_gems"}]}]}}})"});
        GivePlayer(R"({"wallet": {"92653": 0, "92659": 4}})");
    }

    static int Tickets() { return Player().GetResourceValue(ResourceEventTicket, Now()); }
    // The entry must exist when this is called, because at() does not create a missing one.
    static const game::EventHighScoreState& Entry() { return Player().Record().event_high_score_states().at(Event); }
};

TEST_F(ScoreEventCommandTest, EntryGoesFreeThenVideoThenTicketAndRefusesWhenShort) {
    Run(EventHighScoreBeginCommand::Create({.EventId = Event}));
    EXPECT_EQ(Tickets(), 4) << "the free try";
    // The free try is already used, so only IsRv can explain why the tickets stay at 4. The game
    // still counts in num_tries, and num_rv goes up with it.
    Run(EventHighScoreBeginCommand::Create({.EventId = Event, .IsRv = true}));
    EXPECT_EQ(Tickets(), 4) << "a video game is free";
    Run(EventHighScoreBeginCommand::Create({.EventId = Event}));
    EXPECT_EQ(Tickets(), 1) << "then tickets";
    EXPECT_EQ(Entry().num_tries(), 3);
    EXPECT_EQ(Entry().num_rv(), 1);

    // One ticket is left against a price of 3. The refused begin must not count as a try: the
    // video game after it brings num_tries from 3 to 4, not 5.
    EXPECT_EQ(Refusal(EventHighScoreBeginCommand::Create({.EventId = Event})), "not enough tickets");
    Run(EventHighScoreBeginCommand::Create({.EventId = Event, .IsRv = true}));
    EXPECT_EQ(Tickets(), 1);
    EXPECT_EQ(Entry().num_tries(), 4);
}

TEST_F(ScoreEventCommandTest, ATicketPriceBelowZeroChargesNothingAndPaysNothing) {
    // No free tries are given, so the price is really consulted. Subtracting -3 as it stands would
    // raise the wallet from 4 to 7.
    UseContent({R"({"entityTemplateId": "e_feature_high_score_event", "components": {"highScoreEvent": {
        "ticketCost": -3, "numFreeTries": 0}}})"});
    Run(EventHighScoreBeginCommand::Create({.EventId = Event}));
    EXPECT_EQ(Tickets(), 4);
    EXPECT_EQ(Entry().num_tries(), 1);
}

TEST_F(ScoreEventCommandTest, TheFixedMatchIdIsFreedForEachGameAndResolvedAtItsEnd) {
    const std::string id = LocalMatchIds::HighScoreEvent;
    // The id starts out as resolved, between two other matches, as if an earlier game had ended.
    // Begin must take out just that id and keep the order of the rest.
    GivePlayer(R"({"resolvedMatches": ["m1", "high_score_event", "m2"], "playerTurnStates": {"high_score_event": {}},
                   "botLettersUsed": {"high_score_event": {}}})");
    Run(EventHighScoreBeginCommand::Create({.EventId = Event}));
    EXPECT_THAT(Player().Record().resolved_matches(), ElementsAre("m1", "m2"));
    // The second finish repeats the first, and the id must still appear only once in the list.
    for (int finish = 0; finish < 2; ++finish) {
        Run(EventHighScoreFinishCommand::Create({.EventId = Event, .Score = 0}));
    }
    EXPECT_THAT(Player().Record().resolved_matches(), ElementsAre("m1", "m2", id));
    EXPECT_FALSE(Player().Record().player_turn_states().contains(id));
    EXPECT_FALSE(Player().Record().bot_letters_used().contains(id));

    // The total-score twin keeps its own id and entries.
    Run(EventTotalScoreBeginCommand::Create({.EventId = Event}));
    Run(EventTotalScoreFinishCommand::Create({.EventId = Event}));
    EXPECT_THAT(Player().Record().resolved_matches(), ElementsAre("m1", "m2", id, LocalMatchIds::TotalScoreEvent));
    EXPECT_EQ(Player().Record().event_total_score_states().at(Event).num_tries(), 1);
}

TEST_F(ScoreEventCommandTest, AGameOfTheDeviceEndingAmongFiveHundredResolvedMatchesKeepsTheLatestFiveHundred) {
    const struct {
        std::string MatchId;
        game::PlayerCommand Finish;
    } ends[] = {
        {LocalMatchIds::HighScoreEvent, EventHighScoreFinishCommand::Create({.EventId = Event})},
        {LocalMatchIds::TotalScoreEvent, EventTotalScoreFinishCommand::Create({.EventId = Event})},
        {LocalMatchIds::TeamHighScoreEvent, TeamEventHighScoreFinishCommand::Create({.EventId = Event})},
        {LocalMatchIds::DuelJourney, DuelJourneyMatchFinishedCommand::Create({})},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.MatchId);
        // The cases share one player, so the list is refilled with m0 to m499 for each. Adding the
        // finished id would make 501, so m0 is dropped and m1 becomes the first.
        Player().Record().clear_resolved_matches();
        for (int match = 0; match < 500; ++match) {
            Player().Record().add_resolved_matches(fmt::format("m{}", match));
        }
        Run(end.Finish);
        const auto& resolved = Player().Record().resolved_matches();
        EXPECT_EQ(resolved.size(), 500);
        EXPECT_EQ(resolved.at(0), "m1") << "the oldest goes";
        EXPECT_EQ(resolved.at(resolved.size() - 1), end.MatchId);
    }
}

// The entry was the free try, so the tickets go from 4 to 9 with the 5 granted. The entry is
// removed whether or not the rank pays, which is why each pass of the loop has to begin again.
TEST_F(ScoreEventCommandTest, CollectPaysTheTierOfTheRankOnceAndRemovesTheEntry) {
    Run(EventHighScoreBeginCommand::Create({.EventId = Event}));
    const CommandResult paid = Run(EventHighScoreCollectCommand::Create({.EventId = Event, .Rank = 1}));
    EXPECT_EQ(Lines(paid.generic_grants_command_result().grants()),
              (GrantLines{{ResourceEventTicket, 5}, {PremiumCurrency, 75}}));
    EXPECT_EQ(Tickets(), 9);
    EXPECT_EQ(Player().GetCoins(Now()), 75);
    EXPECT_FALSE(Player().Record().event_high_score_states().contains(Event));

    // A score-event band of -1 holds no place, and no place pays nothing.
    for (const int rank : {2, -1, 30}) {
        Run(EventHighScoreBeginCommand::Create({.EventId = Event, .IsRv = true}));
        EXPECT_FALSE(Run(EventHighScoreCollectCommand::Create({.EventId = Event, .Rank = rank}))
                         .has_generic_grants_command_result());
        EXPECT_FALSE(Player().Record().event_high_score_states().contains(Event));
    }
    EXPECT_EQ(Player().GetCoins(Now()), 75);

    Run(EventHighScoreBeginCommand::Create({.EventId = 7, .IsRv = true}));
    // Event 8 was never begun, so the list may name ids that have no entry.
    Run(EventHighScoreCleanupCommand::Create({.EventIds = {7, 8}}));
    EXPECT_TRUE(Player().Record().event_high_score_states().empty());
}

// Two collects of one event may be queued before the first runs; only the one that finds the entry pays.
TEST_F(ScoreEventCommandTest, ACollectThatFindsNoEntryPaysNothing) {
    const std::vector gems{MakeResourceGrant(PremiumCurrency, 25)};
    const struct {
        const char* Gone;
        bool Played;
        std::function<void()> Close;
    } cases[] = {
        {"collected before", true, [] { Run(EventHighScoreCollectCommand::Create({.EventId = Event, .Rank = 1})); }},
        {"paid by the end reward", true,
         [&] { Run(LogEventRewardClaimedCommand::Create({.EventId = Event, .Grants = gems, .Threshold = -1})); }},
        {"cleaned up", true, [] { Run(EventHighScoreCleanupCommand::Create({.EventIds = {Event}})); }},
        {"never played", false, [] {}},
    };
    for (const auto& gone : cases) {
        SCOPED_TRACE(gone.Gone);
        // The first two cases record the event as claimed. Without this reset, the end reward of
        // the second case would be turned away as a duplicate of the first case's collect.
        Player().Record().clear_claimed_event_rewards();
        if (gone.Played) {
            Run(EventHighScoreBeginCommand::Create({.EventId = Event, .IsRv = true}));
        }
        gone.Close();
        // Read after Close, since the first two ways of closing pay gems themselves. Only what the
        // late collect adds is being measured.
        const int coins = Player().GetCoins(Now());
        const CommandResult again = Run(EventHighScoreCollectCommand::Create({.EventId = Event, .Rank = 1}));
        // Finding no entry counts as success without a grants result, not as a refusal.
        EXPECT_TRUE(again.successful());
        EXPECT_FALSE(again.has_generic_grants_command_result());
        EXPECT_EQ(Player().GetCoins(Now()), coins);
    }
}

TEST_F(ScoreEventCommandTest, AnEventRewardIsPaidOncePerTierAndOncePerEnd) {
    const std::vector gems{MakeResourceGrant(PremiumCurrency, 10)};
    // Tiers 1 and 3 pay 10 each. Then 2 lies below the highest claimed tier and 3 equals it, so
    // neither pays, and the total is 20 with 3 stored.
    for (const int threshold : {1, 3, 2, 3}) {
        Run(LogEventRewardClaimedCommand::Create({.EventId = Event, .Grants = gems, .Threshold = threshold}));
    }
    EXPECT_EQ(Player().GetCoins(Now()), 20);
    EXPECT_EQ(Player().Record().claimed_event_reward_thresholds().at(Event), 3);
    EXPECT_TRUE(TookError("Duplicate threshold claimed"));

    Run(LogEventRewardClaimedCommand::Create({.EventId = Event, .Threshold = -1}));
    // A threshold of 0 counts as an end claim just like -1, so it meets the claim made above and
    // its gems are not paid.
    Run(LogEventRewardClaimedCommand::Create({.EventId = Event, .Grants = gems, .Threshold = 0}));
    EXPECT_EQ(Player().GetCoins(Now()), 20) << "the end reward was claimed, with nothing in it";
    EXPECT_THAT(Player().Record().claimed_event_rewards(), ElementsAre(Event));
    EXPECT_TRUE(TookError("Duplicate event claimed"));
}

// The service's end reward and the score event's own claim pay the same place: whichever pays it first closes the
// other.
TEST_F(ScoreEventCommandTest, APlaceIsPaidOnceByTheEndRewardOrTheScoreEventsClaim) {
    const std::vector gems{MakeResourceGrant(PremiumCurrency, 25)};
    Run(EventHighScoreBeginCommand::Create({.EventId = Event}));
    // Both kinds of score event hold an entry under the same id, and the one paid end reward must
    // remove both.
    Run(EventTotalScoreBeginCommand::Create({.EventId = Event}));
    Run(LogEventRewardClaimedCommand::Create({.EventId = Event, .Grants = gems, .Threshold = -1}));
    EXPECT_EQ(Player().GetCoins(Now()), 25);
    EXPECT_FALSE(Player().Record().event_high_score_states().contains(Event)) << "nothing is left to claim";
    EXPECT_FALSE(Player().Record().event_total_score_states().contains(Event));

    // An end reward that paid nothing leaves the place to the score event's claim, which then closes the end reward.
    constexpr int64_t Other = Event + 1;
    Run(EventHighScoreBeginCommand::Create({.EventId = Other}));
    // No grants are passed, so the event is recorded as claimed while its entry stays. The collect
    // below must go by the entry and still pay 75, without listing the event a second time.
    Run(LogEventRewardClaimedCommand::Create({.EventId = Other, .Threshold = -1}));
    ASSERT_TRUE(Player().Record().event_high_score_states().contains(Other));
    constexpr int64_t Third = Event + 2;
    Run(EventHighScoreBeginCommand::Create({.EventId = Third}));
    for (const int64_t event : {Other, Third}) {
        Run(EventHighScoreCollectCommand::Create({.EventId = event, .Rank = 1}));
    }
    // 25 comes from the end reward of the first event, and 75 from the rank 1 tier for each of the
    // other two.
    EXPECT_EQ(Player().GetCoins(Now()), 25 + 75 + 75);
    EXPECT_THAT(Player().Record().claimed_event_rewards(), ElementsAre(Event, Other, Third)) << "each once";
    Run(LogEventRewardClaimedCommand::Create({.EventId = Third, .Grants = gems, .Threshold = -1}));
    EXPECT_EQ(Player().GetCoins(Now()), 25 + 75 + 75);
    EXPECT_TRUE(TookError("Duplicate event claimed"));

    // A rank that no tier pays leaves the end reward to the service.
    constexpr int64_t Unplaced = Event + 3;
    Run(EventHighScoreBeginCommand::Create({.EventId = Unplaced, .IsRv = true}));
    // The collect pays nothing here, so it must not record the event as claimed. Otherwise a later
    // end reward for it would be rejected as a duplicate.
    Run(EventHighScoreCollectCommand::Create({.EventId = Unplaced, .Rank = -1}));
    EXPECT_FALSE(Contains(Player().Record().claimed_event_rewards(), Unplaced));
}

} // namespace
} // namespace glimmer::test
