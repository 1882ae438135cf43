/*
 * Runs the team event commands through an event's life: begin, finish, reward and cleanup. They
 * meet in one stored state per event id, which holds the event's kind, tries, videos, best score
 * and how far rewards were paid. The tests check that games cost tickets only when they should,
 * that no chest or rank tier is paid twice, and that a refused command leaves the state as it was.
 * Treasure rewards go by the team's score and high score rewards by its final rank, but both mark
 * their progress in the same field.
 */
#include "commands/teamevents/TeamEventCommands.h"
#include "common/ProtoContainers.h"
#include "content/KnownETs.h"
#include "game/rules/MatchState.h"
#include "support/game/CommandTest.h"
#include "support/game/Grants.h"

namespace glimmer::test {
namespace {

using KnownETs::PremiumCurrency;
using KnownETs::ResourceEventTicket;
using KnownETs::TeamEventHighScore;
using KnownETs::TeamEventTreasure;
using testing::ElementsAre;

// The event that the helpers act on. Tests that need further states use small ids of their own.
constexpr int64_t Event = 170000004;

/// Three chests at 100, 300 and 600 paying 10, 20 and 40 gems, and rank tiers 1 and 2-3.
class TeamEventCommandTest : public CommandTest {
protected:
    TeamEventCommandTest() {
        UseContent({R"({"entityTemplateId": "e_team_event_treasure", "components": {"teamEvent": {
                        "eventType": "TeamEventType_Treasure", "perPlayerRewards": [
            {"chestType": "wood", "minScoreThreshold": 100, "grants": [
                {"grantType": "ResourceGrant", "grantAmount": 10, "grantSubjectId": "e_resource_gems"}]},
            {"chestType": "silver", "minScoreThreshold": 300, "grants": [
                {"grantType": "ResourceGrant", "grantAmount": 20, "grantSubjectId": "e_resource_gems"}]},
            {"chestType": "gold", "minScoreThreshold": 600, "grants": [
                {"grantType": "ResourceGrant", "grantAmount": 40, "grantSubjectId": "e_resource_gems"},
                {"grantType": "ResourceGrant", "grantAmount": 2, "grantSubjectId": "e_resource_event_ticket"}]}]}}})",
                    R"({"entityTemplateId": "e_team_event_high_score", "components": {"teamEvent": {
                        "eventType": "TeamEventType_HighScore", "perPlayerRewards": [
            {"chestType": "gold", "minRank": 1, "maxRank": 1, "grants": [
                {"grantType": "ResourceGrant", "grantAmount": 50, "grantSubjectId": "e_resource_gems"}]},
            {"chestType": "silver", "minRank": 2, "maxRank": 3, "grants": [
                {"grantType": "ResourceGrant", "grantAmount": 5, "grantSubjectId": "e_resource_gems"}]}]}}})"});
        // With no gems and one ticket at the start, Gems() equals the total paid, and a single
        // ticketed game uses up the tickets.
        GivePlayer(R"({"wallet": {"92653": 0, "92659": 1}})");
    }

    static int Tickets() { return Player().GetResourceValue(ResourceEventTicket, Now()); }
    static int Gems() { return Player().GetCoins(Now()); }
    // Needs an existing state, because at() does not tolerate a missing key. Tests that expect no
    // state ask contains() instead.
    static const game::TeamEventState& State() { return Player().Record().team_event_states().at(Event); }

    // `milestone` is the chest's index from 0, or AllReachedMilestones for every chest that the
    // score reaches.
    static CommandResult Treasure(int total, int milestone) {
        return Run(TeamEventRewardCommand::CreateTeamTreasure({.EventId = Event,
                                                               .ConfigEtid = TeamEventTreasure,
                                                               .NumTeamMembers = 3,
                                                               .TeamTotalScore = total,
                                                               .SpecificRewardMilestone = milestone}));
    }
    static std::string TreasureRefusal(int total, int milestone) {
        return Refusal(TeamEventRewardCommand::CreateTeamTreasure({.EventId = Event,
                                                                   .ConfigEtid = TeamEventTreasure,
                                                                   .TeamTotalScore = total,
                                                                   .SpecificRewardMilestone = milestone}));
    }
    // Returns the command without running it, so that a test can pass it to Run or to Refusal.
    static game::PlayerCommand Rank(int rank) {
        return TeamEventRewardCommand::CreateTeamHighScore(
            {.EventId = Event, .ConfigEtid = TeamEventHighScore, .NumTeamMembers = 4, .TeamFinalRank = rank});
    }
};

TEST_F(TeamEventCommandTest, BeginWithoutAMatchOnlyMakesTheStateAndKeepsItsKind) {
    GivePlayer(R"({"resolvedMatches": ["team_high_score_event"]})");
    // Without a match id no game begins: no try is counted and the match stays in the resolved
    // list.
    Run(TeamEventBeginCommand::Create({.EventId = Event, .EventConfigEtid = TeamEventTreasure}));
    EXPECT_EQ(State().event_config_etid(), TeamEventTreasure);
    EXPECT_EQ(State().num_tries(), 0);
    EXPECT_THAT(Player().Record().resolved_matches(), ElementsAre(LocalMatchIds::TeamHighScoreEvent));

    // With a match id a game does begin, so the match leaves the resolved list and can be played
    // again.
    Run(TeamEventBeginCommand::Create({.EventId = Event,
                                       .EventConfigEtid = TeamEventHighScore,
                                       .IsRv = true,
                                       .MatchId = LocalMatchIds::TeamHighScoreEvent}));
    EXPECT_EQ(State().event_config_etid(), TeamEventTreasure) << "an existing state keeps its kind";
    EXPECT_TRUE(Player().Record().resolved_matches().empty());
}

TEST_F(TeamEventCommandTest, GamesGoFreeThenByTicketAndVideosNeverCost) {
    const auto begin = [](bool isRv) {
        return TeamEventBeginCommand::Create({.EventId = Event,
                                              .EventConfigEtid = TeamEventHighScore,
                                              .IsRv = isRv,
                                              .MatchId = LocalMatchIds::TeamHighScoreEvent});
    };
    // A video game counts as a try as well as a video, so the ordinary game after it is the second
    // try and costs the one ticket.
    Run(begin(true));
    EXPECT_EQ(Tickets(), 1) << "a first game after a video is counted as a video game";
    EXPECT_EQ(State().num_rv(), 1);
    Run(begin(false));
    EXPECT_EQ(Tickets(), 0) << "not the first try, so a ticket";
    EXPECT_EQ(State().num_tries(), 2);

    // The refused game is not counted: the video game that follows makes the tries 3, not 4.
    EXPECT_EQ(Refusal(begin(false)), "not enough tickets");
    EXPECT_EQ(Tickets(), 0);
    Run(begin(true));
    EXPECT_EQ(State().num_tries(), 3);
    EXPECT_EQ(State().num_rv(), 2);

    // A fresh event: its first ordinary game is free.
    Run(TeamEventBeginCommand::Create(
        {.EventId = 9, .EventConfigEtid = TeamEventHighScore, .MatchId = LocalMatchIds::TeamHighScoreEvent}));
    EXPECT_EQ(Player().Record().team_event_states().at(9).num_tries(), 1);
}

TEST_F(TeamEventCommandTest, FinishKeepsTheBestScoreAndClosesThePseudoMatch) {
    const std::string id = LocalMatchIds::TeamHighScoreEvent;
    // Leftovers of a match are stored without any event state, to show that finishing clears them
    // even when there is no state to write a score to.
    GivePlayer(
        R"({"playerTurnStates": {"team_high_score_event": {}}, "botLettersUsed": {"team_high_score_event": {}}})");
    Run(TeamEventHighScoreFinishCommand::Create({.EventId = Event, .Score = 700}));
    EXPECT_FALSE(Player().Record().team_event_states().contains(Event)) << "finishing makes no state";
    EXPECT_FALSE(Player().Record().player_turn_states().contains(id));
    EXPECT_FALSE(Player().Record().bot_letters_used().contains(id));

    // Finishing makes no state, so a begin has to come first for a score to be kept.
    Run(TeamEventBeginCommand::Create({.EventId = Event, .EventConfigEtid = TeamEventHighScore, .MatchId = id}));
    // The best score comes first, so neither 0 nor 400 may replace it. The three finishes still
    // leave one entry in the resolved list.
    for (const int score : {900, 0, 400}) {
        Run(TeamEventHighScoreFinishCommand::Create({.EventId = Event, .Score = score}));
    }
    EXPECT_EQ(State().score(), 900);
    EXPECT_THAT(Player().Record().resolved_matches(), ElementsAre(id)) << "resolved once";
}

TEST_F(TeamEventCommandTest, AllReachedPaysEveryNewChestInOrderAndStopsAtTheFirstUnreached) {
    // 350 reaches the chests at 100 and 300 but not the one at 600, so 10 and 20 gems are paid.
    const CommandResult first = Treasure(350, TeamEventRewardCommand::AllReachedMilestones);
    const auto& paid = first.team_event_reward_result();
    EXPECT_EQ(Lines(paid.player_share_rewards()), (GrantLines{{PremiumCurrency, 10}, {PremiumCurrency, 20}}));
    EXPECT_EQ(paid.chest_type(), "silver") << "the highest chest paid";
    // The field counts the chests paid so far, so it is also the index of the next one due: after
    // chests 0 and 1 it is 2.
    EXPECT_EQ(State().last_rewarded_threshold(), 2);
    EXPECT_EQ(State().event_config_etid(), TeamEventTreasure) << "a state made by a reward names its event's kind";

    // Asking again for all reached chests is no error. It pays nothing and names no chest, unlike
    // a chosen chest, which is refused once paid.
    const CommandResult again = Treasure(350, TeamEventRewardCommand::AllReachedMilestones);
    EXPECT_TRUE(again.team_event_reward_result().player_share_rewards().empty());
    EXPECT_EQ(again.team_event_reward_result().chest_type(), "");

    // A score equal to the threshold reaches the chest. Only the third is still due, so the gems
    // come to 10 + 20 + 40 = 70 and the tickets to 1 + 2 = 3.
    Treasure(600, TeamEventRewardCommand::AllReachedMilestones);
    EXPECT_EQ(Gems(), 70);
    EXPECT_EQ(Tickets(), 3);
}

TEST_F(TeamEventCommandTest, AChosenChestAlsoPaysTheUnpaidChestsBelowIt) {
    // Index 2 is the gold chest at 600. Nothing was paid before, so wood and silver come with it,
    // lowest first.
    const CommandResult paid = Treasure(650, 2);
    EXPECT_EQ(
        Lines(paid.team_event_reward_result().player_share_rewards()),
        (GrantLines{{PremiumCurrency, 10}, {PremiumCurrency, 20}, {PremiumCurrency, 40}, {ResourceEventTicket, 2}}));
    EXPECT_EQ(paid.team_event_reward_result().chest_type(), "gold");
    EXPECT_EQ(State().last_rewarded_threshold(), 3);
    EXPECT_EQ(Gems(), 70);

    // Chest 0 was never chosen itself, but it was paid along with chest 2, so asking for it now is
    // refused.
    EXPECT_EQ(TreasureRefusal(650, 0), "already rewarded team treasure threshold 0");
    EXPECT_EQ(TreasureRefusal(650, 2), "already rewarded team treasure threshold 2");
    EXPECT_EQ(Gems(), 70);
}

TEST_F(TeamEventCommandTest, AChestOutOfReachIsRefusedWithoutChange) {
    Treasure(120, 0);
    // 299 is one point short of the silver chest, and the refusal leaves the count of paid chests
    // at 1.
    EXPECT_EQ(TreasureRefusal(299, 1), "not enough score for reward team treasure threshold 1");
    EXPECT_EQ(State().last_rewarded_threshold(), 1);
    EXPECT_EQ(Gems(), 10);
    // At exactly 300 the silver chest pays, and alone, because the wood chest was paid by the
    // first call.
    const CommandResult second = Treasure(300, 1);
    EXPECT_EQ(Lines(second.team_event_reward_result().player_share_rewards()), (GrantLines{{PremiumCurrency, 20}}));
}

TEST_F(TeamEventCommandTest, TheRankTierIsHandledOnceEvenWhenItPaysNothing) {
    EXPECT_FALSE(Run(Rank(0)).has_team_event_reward_result()) << "no rank: nothing at all";
    // The state exists even so, but its mark is still 0, so a later call with a real rank can pay.
    EXPECT_FALSE(Player().Record().team_event_states().at(Event).last_rewarded_threshold());

    // Rank 3 is the last of the tier 2-3, which pays 5 gems. The result names no chest for a rank,
    // though the tier has one in the content.
    const CommandResult second = Run(Rank(3));
    EXPECT_EQ(Lines(second.team_event_reward_result().player_share_rewards()), (GrantLines{{PremiumCurrency, 5}}));
    EXPECT_EQ(second.team_event_reward_result().chest_type(), "");
    // Rank 1 would pay 50, but the mark belongs to the event and not to the tier, so a better rank
    // gets nothing more.
    EXPECT_EQ(Refusal(Rank(1)), "already rewarded team high score event");
    EXPECT_EQ(Gems(), 5);

    // Removing the state removes its mark too, so the event can be handled anew.
    Run(TeamEventCleanupCommand::Create(Event));
    // Rank 7 lies beyond both tiers. It pays nothing but still sets the mark, so the next call is
    // refused.
    EXPECT_TRUE(Run(Rank(7)).team_event_reward_result().player_share_rewards().empty()) << "outside every tier";
    EXPECT_EQ(State().last_rewarded_threshold(), 1);
    EXPECT_EQ(Refusal(Rank(7)), "already rewarded team high score event");
}

TEST_F(TeamEventCommandTest, CleanupRemovesTheNamedStatesAndPassesOverUnknownIds) {
    for (const int64_t id : {1, 2, 3}) {
        Run(TeamEventBeginCommand::Create({.EventId = id, .EventConfigEtid = TeamEventHighScore}));
    }
    // An empty list removes nothing; it does not stand for all states.
    Run(TeamEventCleanupCommand::Create(std::vector<int64_t>{}));
    Run(TeamEventCleanupCommand::Create(std::vector<int64_t>{3, 44, 1}));
    // The keys are sorted because a protobuf map has no fixed order.
    EXPECT_THAT(SortedKeys(Player().Record().team_event_states()), ElementsAre(2));
}

} // namespace
} // namespace glimmer::test
