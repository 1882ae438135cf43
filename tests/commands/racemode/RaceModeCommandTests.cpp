/*
 * Runs the race commands on a test player and reads what they did from the stored race state, the
 * balance and the raised events. A start command opens a race. The tests then write the score
 * straight into the record, since the commands that carry scores change nothing, and a claim pays
 * the race and moves on to the next tier. The fixture loads the race content first, and a test
 * that needs another win chance or a stored race replaces it before its first command.
 */
#include "commands/racemode/RaceModeCommands.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "events/ModelEventBus.h"
#include "game/racemode/RaceModeManager.h"
#include "game/racemode/RaceModeTestContent.h"
#include "support/game/CommandTest.h"

namespace glimmer::test {
namespace {

using testing::IsEmpty;

class RaceModeCommandTest : public CommandTest {
protected:
    RaceModeCommandTest() { UseContent({RaceModeContent()}); }

    static const game::RaceModeState& Race() { return Record().race_mode_state(); }
    static int Balance(int etid) { return Player().GetResourceValue(etid, Now()); }

    Object _owner;
};

TEST_F(RaceModeCommandTest, AStartKeepsTheConfigurationAndTierAndBeginsAFreshRace) {
    // Every field that a start must reset holds a value beforehand, so a reset shows. The flag
    // "other" proves that only the race's own flag is removed.
    GivePlayer(R"({"flags": {"RaceModeMatchEndLast": 1, "other": 1}, "raceModeState": {"configIndex": 0,
                   "tierIndex": 2, "score": 75, "prevScore": 40, "lastBotScores": [9, 9], "loggedFinish": true}})");
    Run(RaceModeStartRoundCommand::Create());
    EXPECT_EQ(Race().config_index(), 0);
    EXPECT_EQ(Race().tier_index(), 2);
    EXPECT_EQ(ToDateTime(Race().started_at()), Now());
    // With this content a race runs 7200 seconds, two hours. Both checks need the clock to stand
    // still between the command and the comparison.
    EXPECT_EQ(ToDateTime(Race().ends_at()), Now() + TimeSpan::FromSeconds(7200));
    EXPECT_EQ(Race().score(), 0);
    EXPECT_EQ(Race().prev_score(), 0);
    EXPECT_THAT(Race().last_bot_scores(), IsEmpty());
    EXPECT_FALSE(Race().logged_finish());
    EXPECT_THAT(Race().bot_ids(), IsEmpty()) << "no social service, so no bots";
    EXPECT_FALSE(Record().flags().contains("RaceModeMatchEndLast"));
    EXPECT_EQ(Record().flags().at("other"), 1);
}

TEST_F(RaceModeCommandTest, TheWinChanceDecidesWhetherThePlayerMayWin) {
    // Chances of 0 and 100 leave no room for luck, so every round must agree. 250 shows that a
    // chance above 100 also counts as certain.
    for (const auto& [chance, mayWin] : {std::pair{0, false}, std::pair{100, true}, std::pair{250, true}}) {
        UseContent({RaceModeContent(chance)});
        for (int round = 0; round < 5; ++round) {
            // Moves the clock on so that no two rounds start at the same moment.
            PassTime(1.013s);
            Run(RaceModeStartRoundCommand::Create());
            EXPECT_EQ(Race().should_player_win(), mayWin) << chance;
        }
    }
}

TEST_F(RaceModeCommandTest, AStoredTierPastShortenedContentStartsAtTheFirst) {
    GivePlayer(R"({"raceModeState": {"configIndex": 0, "tierIndex": 7}})");
    Run(RaceModeStartRoundCommand::Create());
    EXPECT_EQ(Race().tier_index(), 0);
    // 100 is the goal of the first tier, so the rules also follow the corrected index and not the
    // stored 7.
    EXPECT_EQ(RaceModeManager::RulesFor(*Record().mutable_race_mode_state(), Player(), Now()).GetGoalScore(), 100);
}

TEST_F(RaceModeCommandTest, AClaimPaysTheTierAndMovesOnWrappingAfterTheLast) {
    int claimed = 0;
    Player().Events().Subscribe<game::RaceModeRewardsClaimedModelEvent>(&_owner, [&] { ++claimed; });
    const int gems = Balance(KnownETs::Coins);
    std::vector<int> tiers;
    for (int claim = 0; claim < 3; ++claim) {
        Run(RaceModeStartRoundCommand::Create());
        // Scores of 100, 200 and 300 win tiers 0, 1 and 2 in turn.
        Record().mutable_race_mode_state()->set_score(100 * (claim + 1));
        Run(RaceModeClaimRewardsCommand::Create());
        // Read after the claim, so this is the tier that comes next: 0 gives 1, 1 gives 2, and 2
        // wraps to 0.
        tiers.push_back(Race().tier_index());
    }
    EXPECT_THAT(tiers, testing::ElementsAre(1, 2, 0));
    EXPECT_EQ(Balance(KnownETs::Coins), gems + 10 + 20 + 30);
    EXPECT_EQ(claimed, 3);
    // A claim leaves no race under way, which is why the loop starts one before each claim.
    EXPECT_FALSE(Race().has_started_at());
    EXPECT_FALSE(Race().should_player_win());
    EXPECT_THAT(Race().bot_ids(), IsEmpty());
    EXPECT_EQ(RaceModeManager::RulesFor(*Record().mutable_race_mode_state(), Player(), Now()).GetRoundState(),
              RaceModeRules::RoundState::NotStarted);
}

// A claim pays a won race once: repeated, it finds the next tier's race not started; on a race still running it pays
// nothing and leaves the race as it is.
TEST_F(RaceModeCommandTest, OnlyAWonRacePaysAndOnlyOnce) {
    const int gems = Balance(KnownETs::Coins);
    Run(RaceModeStartRoundCommand::Create());
    Record().mutable_race_mode_state()->set_score(60);
    Run(RaceModeClaimRewardsCommand::Create());
    EXPECT_EQ(Balance(KnownETs::Coins), gems) << "a race still running";
    EXPECT_EQ(Race().score(), 60);
    EXPECT_TRUE(Race().has_started_at());

    // A score equal to the goal already wins.
    Record().mutable_race_mode_state()->set_score(100);
    Run(RaceModeClaimRewardsCommand::Create());
    // The second claim meets tier 1, not started, so the balance rises by 10 once and the tier
    // stays at 1.
    Run(RaceModeClaimRewardsCommand::Create());
    EXPECT_EQ(Balance(KnownETs::Coins), gems + 10);
    EXPECT_EQ(Race().tier_index(), 1);
    EXPECT_TRUE(TookError("no won race to pay"));
}

TEST_F(RaceModeCommandTest, TheCommandsThatCarryScoresApplyNone) {
    GivePlayer(R"({"raceModeState": {"configIndex": 0, "score": 40, "lastBotScores": [3]}})");
    // This has to be a copy: Record() gives the live record, and comparing that with itself would
    // pass whatever the commands did.
    const game::Player before = Record();
    Run(RaceModeScoreCommand::Create({.Amt = 500}));
    Run(RaceModeSaveBotScoresCommand::Create({.BotScores = {90, 80}, .PlayerScore = 70}));
    EXPECT_EQ(Race().SerializeAsString(), before.race_mode_state().SerializeAsString());

    // A record of a configuration that no longer applies is replaced by a fresh one, which the log mark then takes.
    GivePlayer(R"({"raceModeState": {"configIndex": 3, "score": 40}})");
    Run(RaceModeLoggedFinishCommand::Create());
    EXPECT_EQ(Race().config_index(), 0);
    EXPECT_EQ(Race().score(), 0);
    EXPECT_TRUE(Race().logged_finish());
}

} // namespace
} // namespace glimmer::test
