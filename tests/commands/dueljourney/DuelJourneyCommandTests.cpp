/*
 * Runs the duel-journey commands on a test player and checks the one run that the record stores,
 * along with the match bookkeeping around it. A run belongs to one event: finishing a match or
 * choosing a layout for another event replaces it, while reset, revive and claim leave another
 * event's run as it is. Alongside the run, the tests follow the match id in resolved_matches and
 * the turn and bot letters that an old game leaves under that id.
 */
#include "commands/dueljourney/DuelJourneyCommands.h"
#include "commands/match/LocalMatchCommands.h"
#include "common/Containers.h"
#include "content/KnownETs.h"
#include "game/rules/MatchState.h"
#include "support/game/CommandTest.h"
#include "support/game/Grants.h"

namespace glimmer::test {
namespace {

// Both numbers also stand written out in the refusal texts that the claim test expects, so a
// change here must be made there too.
constexpr int64_t Journey = 160000150;
constexpr int64_t OlderJourney = 160000149;

class DuelJourneyCommandTest : public CommandTest {
protected:
    static game::Player& Record() { return Player().Record(); }
    static const game::DuelJourneyLocalState& Run_() { return Record().duel_journey_local_state(); }
    static bool IsResolved() { return Contains(Record().resolved_matches(), std::string(LocalMatchIds::DuelJourney)); }

    // Stores layout 1 and a best progress equal to the progress, so that a fresh run, with layout
    // -1, and a best that outlives a reset can be told apart. rewards_claimed is not touched.
    static void StoreRun(int64_t eventId, int progress, int livesLeft) {
        game::DuelJourneyLocalState& run = *Record().mutable_duel_journey_local_state();
        run.set_event_id(eventId);
        run.set_progress(progress);
        run.set_max_progress(progress);
        run.set_lives_left(livesLeft);
        run.set_lives_total(3);
        run.set_config_index(1);
    }

    // Naming a map entry with [] creates it, so the second line leaves an empty entry of bot
    // letters. That is enough, as the tests only ask whether the key is there.
    static void LeaveTurnOfOldGame() {
        (*Record().mutable_player_turn_states())[LocalMatchIds::DuelJourney].set_round_index(4);
        (*Record().mutable_bot_letters_used())[LocalMatchIds::DuelJourney];
    }
};

TEST_F(DuelJourneyCommandTest, AFinishedMatchMovesTheRunByItsOutcomeAndResolvesTheMatch) {
    struct Case {
        bool won;
        bool draw;
        int progress;
        int lives;
    };
    // From progress 2 and 2 lives, a win gives 3 and 2, a loss 2 and 1, and a draw changes
    // neither.
    for (const Case& outcome : {Case{true, false, 3, 2}, Case{false, false, 2, 1}, Case{false, true, 2, 2}}) {
        StoreRun(Journey, 2, 2);
        LeaveTurnOfOldGame();
        Run(DuelJourneyMatchFinishedCommand::Create(
            {.EventId = Journey, .PlayerWon = outcome.won, .Draw = outcome.draw}));
        EXPECT_EQ(Run_().progress(), outcome.progress) << outcome.won << outcome.draw;
        EXPECT_EQ(Run_().lives_left(), outcome.lives) << outcome.won << outcome.draw;
        EXPECT_FALSE(Record().player_turn_states().contains(LocalMatchIds::DuelJourney));
        EXPECT_FALSE(Record().bot_letters_used().contains(LocalMatchIds::DuelJourney));
        EXPECT_TRUE(IsResolved());
    }
    EXPECT_EQ(std::ranges::count(Record().resolved_matches(), std::string(LocalMatchIds::DuelJourney)), 1)
        << "marked resolved once only";
}

TEST_F(DuelJourneyCommandTest, TheFirstEndOfANewJourneyReplacesTheOldRunWithAFreshOne) {
    StoreRun(OlderJourney, 4, 1);
    // The win counts on the fresh run, not the old one: progress is 0 + 1 = 1, not 4 + 1 = 5. The
    // layout becomes -1 rather than 0, because 0 is a layout that can be chosen.
    Run(DuelJourneyMatchFinishedCommand::Create({.EventId = Journey, .PlayerWon = true}));
    EXPECT_EQ(Run_().event_id(), Journey);
    EXPECT_EQ(Run_().progress(), 1);
    EXPECT_EQ(Run_().max_progress(), 1);
    EXPECT_EQ(Run_().lives_left(), 3) << "the tuning's lives";
    EXPECT_EQ(Run_().config_index(), -1);
}

TEST_F(DuelJourneyCommandTest, WithoutAnEventNothingIsStoredButTheMatchIsStillResolved) {
    StoreRun(OlderJourney, 4, 1);
    LeaveTurnOfOldGame();
    // Event id 0 means that the match belongs to no event. The loss therefore takes no life from
    // the stored run, which keeps its 1, but the old turn is still removed.
    Run(DuelJourneyMatchFinishedCommand::Create({.EventId = 0, .PlayerWon = false}));
    EXPECT_EQ(Run_().event_id(), OlderJourney);
    EXPECT_EQ(Run_().lives_left(), 1);
    EXPECT_TRUE(IsResolved());
    EXPECT_FALSE(Record().player_turn_states().contains(LocalMatchIds::DuelJourney));
}

TEST_F(DuelJourneyCommandTest, ResetAndReviveRefillTheLivesOfTheStoredRunOnly) {
    StoreRun(Journey, 3, 0);
    // Reset and revive both set the lives back to 3; they differ in the progress, which reset puts
    // at 0 and revive leaves at 3.
    Run(ResetDuelJourneyStateCommand::Create(Journey));
    EXPECT_EQ(Run_().progress(), 0);
    EXPECT_EQ(Run_().lives_left(), 3);
    EXPECT_EQ(Run_().max_progress(), 3) << "the best progress stays";
    EXPECT_EQ(Run_().config_index(), 1) << "the chosen layout stays";

    StoreRun(Journey, 3, 0);
    Run(DuelJourneyReviveCommand::Create(Journey));
    EXPECT_EQ(Run_().progress(), 3);
    EXPECT_EQ(Run_().lives_left(), 3);

    StoreRun(OlderJourney, 3, 0);
    Run(DuelJourneyReviveCommand::Create(Journey));
    Run(ResetDuelJourneyStateCommand::Create(Journey));
    EXPECT_EQ(Run_().event_id(), OlderJourney) << "another event's run is not stored";
    EXPECT_EQ(Run_().lives_left(), 0);
    EXPECT_EQ(Run_().progress(), 3);
}

TEST_F(DuelJourneyCommandTest, TheLayoutChoiceIsStoredWithANewRun) {
    StoreRun(OlderJourney, 2, 2);
    Run(DuelJourneySetConfigIndexCommand::Create({.EventId = Journey, .ConfigIndex = 0}));
    EXPECT_EQ(Run_().event_id(), Journey);
    EXPECT_EQ(Run_().config_index(), 0);
    EXPECT_EQ(Run_().progress(), 0);
}

TEST_F(DuelJourneyCommandTest, AClaimMarksTheRunAndPaysTheRewardsInOrder) {
    StoreRun(Journey, 5, 2);
    const int coins = Player().GetCoins(Now());
    game::Grant gems;
    gems.set_grant_type(game::ResourceGrant);
    gems.set_grant_subject_id(KnownETs::Coins);
    gems.set_grant_amount(75);
    game::Grant tickets = gems;
    tickets.set_grant_subject_id(KnownETs::ResourceEventTicket);
    tickets.set_grant_amount(2);
    // The command itself carries the rewards, and the result lists them in the same order as they
    // were passed.
    const CommandResult result =
        Run(ClaimDuelJourneyRewardsCommand::Create({.EventId = Journey, .Rewards = {gems, tickets}}));
    EXPECT_TRUE(Run_().rewards_claimed());
    EXPECT_EQ(Player().GetCoins(Now()), coins + 75);
    const auto& granted = result.claim_duel_journey_rewards_result().grants();
    ASSERT_EQ(granted.size(), 2);
    EXPECT_EQ(granted[0].grant_subject_id(), KnownETs::Coins);
    EXPECT_EQ(granted[0].grant_amount(), 75);
    EXPECT_EQ(granted[1].grant_subject_id(), KnownETs::ResourceEventTicket);
}

TEST_F(DuelJourneyCommandTest, ARunPaysOnceAndOnlyARunThatWasPlayed) {
    game::Grant gems;
    gems.set_grant_type(game::ResourceGrant);
    gems.set_grant_subject_id(KnownETs::Coins);
    gems.set_grant_amount(75);
    StoreRun(OlderJourney, 5, 2);
    const int coins = Player().GetCoins(Now());
    // Unlike a finished match, a claim does not replace a run of another event with a fresh one;
    // it is refused, and nothing is paid.
    EXPECT_EQ(Refusal(ClaimDuelJourneyRewardsCommand::Create({.EventId = Journey, .Rewards = {gems}})),
              "No duel-journey run of event 160000150 to claim");
    EXPECT_EQ(Run_().event_id(), OlderJourney) << "the stored run stays";

    Run(ClaimDuelJourneyRewardsCommand::Create({.EventId = OlderJourney, .Rewards = {gems}}));
    EXPECT_EQ(Refusal(ClaimDuelJourneyRewardsCommand::Create({.EventId = OlderJourney, .Rewards = {gems}})),
              "The duel-journey run of event 160000149 was claimed already");
    EXPECT_EQ(Player().GetCoins(Now()), coins + 75);
}

TEST_F(DuelJourneyCommandTest, BeginningAMatchTakesItsIdOffTheResolvedOnesAndADiscoveredBossHasNoDefeats) {
    Record().add_resolved_matches("some_match");
    Record().add_resolved_matches(LocalMatchIds::DuelJourney);
    Run(BeginDuelJourneyMatchCommand::Create());
    EXPECT_THAT(Record().resolved_matches(), testing::ElementsAre("some_match"));
    Run(BeginDuelJourneyMatchCommand::Create());
    EXPECT_THAT(Record().resolved_matches(), testing::ElementsAre("some_match"));

    (*Record().mutable_duel_journey_boss_counts())["old_pike"] = 2;
    Run(DiscoveredDuelJourneyBossCommand::Create("baron_croak"));
    Run(DiscoveredDuelJourneyBossCommand::Create("old_pike"));
    EXPECT_EQ(Record().duel_journey_boss_counts().at("baron_croak"), 0);
    EXPECT_EQ(Record().duel_journey_boss_counts().at("old_pike"), 2) << "a boss met before keeps its defeats";
}

TEST_F(DuelJourneyCommandTest, ANewGameUnderTheJourneysIdStartsWithoutTheOldGamesTurnAndBotLetters) {
    LeaveTurnOfOldGame();
    // No finish command ran for the old game, so its turn and letters are still there. Creating
    // the new game under the same id has to drop them, or it would inherit round index 4.
    Run(CreateLocalMatchCommand::Create({.UniqueId = LocalMatchIds::DuelJourney, .EventId = Journey}));
    EXPECT_FALSE(Record().player_turn_states().contains(LocalMatchIds::DuelJourney));
    EXPECT_FALSE(Record().bot_letters_used().contains(LocalMatchIds::DuelJourney));
    EXPECT_EQ(Record().local_matches().at(LocalMatchIds::DuelJourney).event_id(), Journey);
}

} // namespace
} // namespace glimmer::test
