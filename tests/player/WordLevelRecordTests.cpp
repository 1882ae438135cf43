/*
 * Checks what a player's record keeps about word stages and levels, and what bonus words and the
 * daily puzzle pay. The fixture installs one stage, two levels and a tuning with small limits.
 * Some tests go through the player's own record, including a save and load, while others hand in a
 * level state built on the spot, so that only the counters of the bonus word period come from the
 * record.
 */
#include "common/ProtoJson.h"
#include "player/records/WordLevels.h"
#include "support/game/PlayerTest.h"

namespace glimmer {
namespace {

using namespace std::chrono_literals;

// These ids are repeated as plain numbers in the fixture's JSON.
constexpr int Stage = 500'010;
constexpr int LevelA = 500'011;
constexpr int LevelB = 500'012;

class WordLevelRecords : public test::PlayerTest {
protected:
    // The bonus word grants are out of order on purpose, and length 5 appears twice: the first
    // entry's 10 is paid, never the 99. A word earns the grant of the greatest listed length that
    // it reaches, so four letters earn 1 and seven earn 10.
    WordLevelRecords() {
        UseContent({
            R"({"entityTemplateId": 500010, "name": "e_stage", "components": {"wordStage": {"stageId": 1}}})",
            R"({"entityTemplateId": 500011, "name": "e_a", "components": {"wordLevelReference": {"levelId": 1}}})",
            R"({"entityTemplateId": 500012, "name": "e_b", "components": {"wordLevelReference": {"levelId": 2}}})",
            R"({"entityTemplateId": "e_global_tuning", "components": {"globalTuning": {
                "bonusWordTimePeriod": 86400, "bonusWordGlobalLimit": 5, "bonusWordLevelLimit": 3,
                "bonusWordGrants": [{"wordLength": 5, "grants": [{"grantAmount": 10}]},
                                    {"wordLength": 3, "grants": [{"grantAmount": 1}]},
                                    {"wordLength": 5, "grants": [{"grantAmount": 99}]}],
                "dailyPuzzleGrants": [{"grantAmount": 1}, {"grantAmount": 10}, {"grantAmount": 100}]}}})",
        });
    }

    static game::WordLevelPersistentState WithBonusWords(std::vector<std::string> words) {
        game::WordLevelPersistentState level;
        level.mutable_current_bonus_words_found()->Add(words.begin(), words.end());
        return level;
    }

    // Keeps "no grant" apart from a grant of 0, which the daily puzzle test relies on.
    static std::optional<int> AmountOf(const std::optional<game::Grant>& grant) {
        return grant ? std::optional(grant->grant_amount()) : std::nullopt;
    }
};

TEST_F(WordLevelRecords, StartedStagesAndLevelsAreFoundAgainAfterALoad) {
    EXPECT_EQ(Player().GetStageState(Stage), nullptr);
    game::EntityInstance& stage = Player().StartStage(Template("e_stage"));
    // The second level is started first, so finding a level again cannot lean on the order of the
    // templates.
    Player().StartLevel(Template("e_b"), stage, Now());
    Player().StartLevel(Template("e_a"), stage, Now());
    Player().GetLevelState(LevelA)->set_has_ever_been_completed(true);

    // From here on the states are looked up anew instead of going through the references taken
    // before the load.
    ReloadPlayer();

    EXPECT_TRUE(Player().IsLevelCompleted(LevelA));
    EXPECT_FALSE(Player().IsLevelCompleted(LevelB));
    // One of the two started levels is still open.
    EXPECT_FALSE(Player().IsStageCompleted(Stage));
    game::EntityInstance* loaded = Player().GetStageState(Stage);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->instance_id(), 1001);
    // Both ways must lead to the same object: a change made through the player's lookup has to
    // land in the record that is saved.
    EXPECT_EQ(GetLevelState(*loaded->mutable_persistent_data()->mutable_word_stage(), LevelB),
              Player().GetLevelState(LevelB));
    // Numbering goes on after the ids already in the loaded record, where the stage has 1001.
    EXPECT_EQ(Player().CreateEntityInstance(Stage).instance_id(), 1002);
}

TEST_F(WordLevelRecords, WhatTheContentNoLongerHasIsKeptAndSkipped) {
    // Three cases in one save: a stage whose template is unknown, a known stage with one unknown
    // level, and a second instance of the known stage without stage data.
    GivePlayer(R"({"levelProgressionState": {
        "1001": {"instanceId": 1001, "entityTemplateId": 777, "persistentData": {"wordStage": {}}},
        "1002": {"instanceId": 1002, "entityTemplateId": 500010, "persistentData": {"wordStage": {"levels": [
            {"levelEntityTemplateId": 778}, {"levelEntityTemplateId": 500011, "hasEverBeenCompleted": true}]}}},
        "1003": {"instanceId": 1003, "entityTemplateId": 500010}}})");
    // Map entries have no fixed order in ordinary serialization, so comparing bytes needs the
    // deterministic form.
    const std::string saved = ToDeterministicBytes(Record());

    ReloadPlayer();

    EXPECT_TRUE(TookError("777"));
    EXPECT_TRUE(TookError("778"));
    EXPECT_EQ(ToDeterministicBytes(Record()), saved);
    // Instance 1003 has the same template but no stage data, and must not take the place of 1002.
    EXPECT_EQ(Player().GetStageState(Stage)->instance_id(), 1002);
    EXPECT_TRUE(Player().IsLevelCompleted(LevelA));
}

TEST_F(WordLevelRecords, TheWrongKindOfTemplateIsLogged) {
    EXPECT_FALSE(Player().IsStageCompleted(LevelA));
    EXPECT_TRUE(TookError("500011 was not a stage"));
    EXPECT_FALSE(Player().IsLevelCompleted(Stage));
    EXPECT_TRUE(TookError("e_stage was not a level"));
}

TEST_F(WordLevelRecords, ARestartForgetsTheAttemptButNotTheLayout) {
    // The first three lines hold what belongs to an attempt and has to go; the last holds what
    // outlives it.
    auto level = ParseProtoJson<game::WordLevelPersistentState>(R"({
        "currentWordsFound": ["a"], "currentBonusWordsFound": ["b"], "unlockedHints": [{}], "revealedLetters": [{}],
        "levelHash": "h", "hasUsedCoinSpray": true, "letterOfInterest": {}, "pointsAccumulated": 3,
        "hasDoneInitialLoiPlacement": true,
        "layoutHash": "l", "coinLayout": [{}], "hasEverBeenCompleted": true, "freeRevealCount": 2})");

    Player::RestartLevel(Template("e_a"), Now(), level);

    // JSON leaves out fields at their defaults, so comparing the whole text shows both what was
    // cleared and what a restart sets: the time, the state and the two marks that begin as true.
    EXPECT_EQ(ToProtoJson(level),
              R"({"levelEntityTemplateId":500011,"lastAttemptedOn":"2026-03-11T12:00:00Z",)"
              R"("levelState":"WordLevelState_InProgress","layoutHash":"l","coinLayout":[{}],)"
              R"("hasEverBeenCompleted":true,"isFlawless":true,"isSublime":true,"freeRevealCount":2})");
}

TEST_F(WordLevelRecords, BonusWordsArePaidByLengthUpToTheLimitsOfLevelAndPeriod) {
    // "öl" has two letters, and earns nothing.
    auto level = WithBonusWords({"öl", "four", "sixsix", "seventh"});
    const auto claim = [&] { return AmountOf(Player().GetBonusWordGrant(level, Now())); };

    // The level limit cuts the list to its first three words. The two-letter one takes a place but
    // pays nothing, then come 1 and 10. Counted in bytes it would have three and earn 1.
    EXPECT_EQ(claim(), 11);
    EXPECT_EQ(claim(), 11);
    // Only paying words are booked, two for each claim.
    EXPECT_EQ(Record().bonus_word_count(), 4);

    level = WithBonusWords({"three", "words", "found"});
    // Four of the period's five are used, so one of the three words is paid.
    EXPECT_EQ(claim(), 10);
    PassTime(24h);
    // Exactly one period after the first claim the old count still holds; a second later all three
    // words are paid again.
    EXPECT_EQ(claim(), std::nullopt);
    PassTime(1s);
    EXPECT_EQ(claim(), 30);

    level.set_has_ever_been_completed(true);
    // Two of the period's five are still free, so it is the completed level that stops the
    // payment.
    EXPECT_EQ(claim(), std::nullopt);
}

TEST_F(WordLevelRecords, APeekTellsWhichLimitWasMetAndBooksNothing) {
    struct Case {
        std::size_t Words;
        int Used;
        std::optional<int> Amount;
        // In the order of the array that the check below builds from the peek.
        std::array<bool, 4> AtAndOverLevelThenDailyCap;
    };
    // Without a period that is running now, the used counts set below would belong to one long
    // over.
    Record().set_bonus_word_start_time(static_cast<int>(ToUnixSeconds(Now())));

    // Each "cat" pays 1, so amounts equal paid words. Four words with two used: the level allows
    // 3, which brings the period to exactly 5, hence over the level's limit and at the daily one.
    for (const Case& c : {Case{2, 0, 2, {}}, Case{3, 0, 3, {true}}, Case{4, 2, 3, {false, true, true}},
                          Case{2, 4, 1, {false, false, false, true}}, Case{1, 5, {}, {false, false, false, true}}}) {
        SCOPED_TRACE(fmt::format("{} words, {} used", c.Words, c.Used));
        Record().set_bonus_word_count(c.Used);

        const auto peek = Player().PeekBonusWordGrant(WithBonusWords(std::vector<std::string>(c.Words, "cat")), Now());

        EXPECT_EQ(AmountOf(peek.Grant), c.Amount);
        EXPECT_EQ((std::array{peek.AtLevelCap, peek.ExceededLevelCap, peek.AtDailyCap, peek.ExceededDailyCap}),
                  c.AtAndOverLevelThenDailyCap);
    }
}

TEST_F(WordLevelRecords, APeekAtThePeriodsLastSecondPromisesWhatTheGrantPays) {
    Record().set_bonus_word_start_time(static_cast<int>(ToUnixSeconds(Now())));
    Record().set_bonus_word_count(5);
    const auto level = WithBonusWords({"cat"});

    // The period's limit is used up until a whole period has passed, and free again a second later.
    PassTime(24h);
    EXPECT_EQ(AmountOf(Player().PeekBonusWordGrant(level, Now()).Grant), std::nullopt);
    EXPECT_EQ(AmountOf(Player().GetBonusWordGrant(level, Now())), std::nullopt);

    PassTime(1s);
    // The peek comes first because the grant books the word and changes the count that both read.
    EXPECT_EQ(AmountOf(Player().PeekBonusWordGrant(level, Now()).Grant), 1);
    EXPECT_EQ(AmountOf(Player().GetBonusWordGrant(level, Now())), 1);
}

TEST_F(WordLevelRecords, TheDailyPuzzlePaysForStarsNotRewardedBefore) {
    const auto reward = [](int stars) { return AmountOf(GetDailyPuzzleReward(Player(), stars)); };
    EXPECT_EQ(reward(3), std::nullopt);

    GivePlayer(R"({"dailyPuzzle": {"twoStarRewarded": true}})");
    EXPECT_EQ(reward(0), std::nullopt);
    // The second star was rewarded before, so only the first one's 1 is paid.
    EXPECT_EQ(reward(2), 1);
    // Stars 1 and 3 pay 1 and 100; stars beyond the third add nothing.
    EXPECT_EQ(reward(5), 101);

    UseContent(
        {R"({"entityTemplateId": "e_global_tuning", "components": {"globalTuning": {"dailyPuzzleGrants": []}}})"});
    // With no grants listed there is still a grant, of amount 0.
    EXPECT_EQ(reward(3), 0);
}

} // namespace
} // namespace glimmer
